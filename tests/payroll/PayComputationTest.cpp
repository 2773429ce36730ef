/*
 * Tests the payroll pay arithmetic without a database. boxes() builds pay boxes from text, and
 * their layout hides or shows the hours boxes for salaried or hourly pay and marks which deduction
 * slots are in use. ComputePay turns the boxes into totals, and any total can be empty when its
 * step does not fit. readPay reads the same boxes strictly and refuses text that is no number or a
 * total that is out of range. fillPay writes an employee's defaults into the boxes, defaultValue
 * turns a stored amount or percentage into a figure of the gross, and followGross works the shares
 * out again after the gross changes.
 */
#include "payroll/PayComputation.h"

#include <gtest/gtest.h>

using namespace Payroll;

namespace {

// Slot 1 (pension) and slot 3 (union) in use, the others not.
Settings twoSlots()
{
    Settings s;
    // A slot is in use only when it has an account. Index 0 is slot 1 and index 2 is slot 3, so
    // slot 2 stays unused.
    s.deductionAccount[0] = "2310";
    s.deductionAccount[2] = "2330";
    return s;
}

PayBoxes boxes(bool hourly, const QStringList& texts, const Settings& settings = twoSlots())
{
    PayBoxes b;
    // The layout is set before the texts, so a box the layout hides can still hold text that the
    // pay functions skip.
    b.setLayout(hourly, settings);
    // Boxes past the given texts get 0.00, so each case lists only the leading boxes it needs,
    // with box 0 as the date.
    for (int i = 0; i < BoxCount; ++i)
        b.text[size_t(i)] = i < texts.size() ? texts[i] : QString("0.00");
    return b;
}

// A figure as plain text; empty when it was not computed.
QString money(std::optional<Currency> c)
{
    return c ? c->formatPlain() : QString();
}

} // namespace

TEST(ComputePay, TotalsOfSalariedAndHourlyPays)
{
    struct Case {
        const char* name;
        bool hourly;
        QStringList texts; // boxes 0 to 11
        const char* gross;
        const char* taxable;
        const char* deductions;
        const char* premiums;
        const char* net;
    };
    // In the first case the salaried layout hides the hours boxes, so the gross is rate 1,000.00
    // plus overtime 50.00 = 1,050.00. Taxable income adds benefits of 20.00 to give 1,070.00,
    // deductions are tax 100.00 plus slot 1's 25.00 = 125.00, and the 30.00 in box 10 is that
    // slot's premium, which leaves the net at 1,050.00 − 125.00 = 925.00.
    const Case cases[] = {
        {"salaried with overtime, benefits, a deduction and its premium",
         false,
         {"", "1,000.00", "0", "50.00", "0", "0.00", "0.00", "20.00", "100.00", "25.00", "30.00"},
         "1050.00",
         "1070.00",
         "125.00",
         "30.00",
         "925.00"},
        {"hourly with overtime",
         false,
         {"", "12.50", "40", "18.75", "2"},
         "31.25",
         "31.25",
         "0.00",
         "0.00",
         "31.25"},
        {"hourly boxes shown",
         true,
         {"", "12.50", "40", "18.75", "2"},
         "537.50",
         "537.50",
         "0.00",
         "0.00",
         "537.50"},
        // 14.15 × 7.5 h is 106.125: wages are rounded to the cent once.
        {"wages rounded to the cent",
         true,
         {"", "14.15", "7.5", "0", "0"},
         "106.13",
         "106.13",
         "0.00",
         "0.00",
         "106.13"},
        {"vacation pay and other income are paid",
         false,
         {"", "100", "0", "0", "0", "40", "10"},
         "150.00",
         "150.00",
         "0.00",
         "0.00",
         "150.00"},
        {"deductions larger than the gross",
         false,
         {"", "100", "0", "0", "0", "0", "0", "0", "125"},
         "100.00",
         "100.00",
         "125.00",
         "0.00",
         "-25.00"},
        {"a box past four decimals", false, {"", "7.123456"}, "7.12", "7.12", "0.00", "0.00", "7.12"},
        {"other income no number: gross 0, taxable the benefits",
         false,
         {"", "500", "0", "0", "0", "0", "1.2.3", "20", "10"},
         "0.00",
         "20.00",
         "10.00",
         "0.00",
         "-10.00"},
        {"a deduction no number counts nothing",
         false,
         {"", "500", "0", "0", "0", "0", "0", "0", "10", "x"},
         "500.00",
         "500.00",
         "10.00",
         "0.00",
         "490.00"},
    };
    // The same five texts give 12.50 + 18.75 = 31.25 in the salaried layout, where overtime is an
    // amount, but 12.50 × 40 + 18.75 × 2 = 537.50 in the hourly layout. An income box that is no
    // number makes the gross 0.00, so taxable is 0 + 20 = 20.00 and net 0 − 10 = −10.00. A
    // deduction that is no number counts only itself as nothing: 500 − 10 = 490.00.
    for (const Case& c : cases) {
        const KeyedTotals t = ComputePay(boxes(c.hourly, c.texts));
        EXPECT_EQ(money(t.gross), c.gross) << c.name;
        EXPECT_EQ(money(t.taxable), c.taxable) << c.name;
        EXPECT_EQ(money(t.deductions), c.deductions) << c.name;
        EXPECT_EQ(money(t.premiums), c.premiums) << c.name;
        EXPECT_EQ(money(t.net), c.net) << c.name;
    }
}

TEST(ComputePay, RowsNotInUseAreIgnoredAndTotalsShowAsTheTabShowsThem)
{
    PayBoxes b = boxes(false, {"", "1000"});
    // Slot 2 has no account in twoSlots(), so 99.00 in both of its boxes leaves deductions and
    // premiums at zero.
    b.text[size_t(employeeBox(2))] = "99.00"; // slot 2 not in use
    b.text[size_t(premiumBox(2))] = "99.00";
    const KeyedTotals t = ComputePay(b);
    EXPECT_EQ(money(t.deductions), "0.00");
    EXPECT_EQ(money(t.premiums), "0.00");
    // A negated zero still shows as 0.00 with no sign. Totals show without a currency sign, while
    // net pay shows with a dollar sign, digit grouping and the minus placed before the sign.
    EXPECT_EQ(totalText(t.deductions->negated()), "0.00");
    EXPECT_EQ(totalText(Currency::fromUnits(-125)), "-125.00");
    EXPECT_EQ(netPayText(Currency::fromUnits(-25)), "-$25.00");
    EXPECT_EQ(netPayText(Currency::fromUnits(1234)), "$1,234.00");
}

TEST(ReadPay, RefusesABoxThatIsNotANumberAndNamesIt)
{
    // Each of these texts is refused, and readPay reports the index of the offending box through
    // its second argument.
    for (const QString& text : QStringList{"12..5", "-", ".", "1/2", "abc"}) {
        PayBoxes b = boxes(false, {"", "1000"});
        b.text[size_t(employeeBox(3))] = text;
        int bad = -1;
        auto read = readPay(b, &bad);
        ASSERT_FALSE(read) << text.toStdString();
        EXPECT_EQ(read.error().message(), "Enter a currency value.");
        EXPECT_EQ(bad, employeeBox(3));
    }
    // A hidden box is not read.
    PayBoxes b = boxes(false, {"", "1000", "1.2.3"});
    // ComputePay still gives totals when a box is bad, whereas readPay refuses the pay unless the
    // layout hides that box, as it hides the salaried hours box here.
    EXPECT_TRUE(readPay(b));
}

// A step that does not fit leaves its figure, and the figures resting on it, empty on the tab
// (the deductions stand on their own), and the pay is refused for posting and printing.
TEST(ReadPay, RefusesAPayWhoseProductOrTotalDoesNotFit)
{
    // Boxes: date, rate, hours, overtime rate, overtime hours, vacation, other, benefits, tax,
    // the employee part of deduction 1. The largest currency value is 922,337,203,685,477.5807.
    const struct {
        const char* what;
        bool hourly;
        QStringList texts;
        // As the tab shows them: gross, taxable income, deductions, net pay.
        QString gross;
        QString taxable;
        QString deductions;
        QString net;
    } cases[] = {
        // 922,337,203,685.48 × 2,000 = 1,844,674,407,370,960: twice the largest value. The
        // overtime (24.60 × 3 = 73.80) alone is not a gross.
        {"rate x 2,000 hours",
         true,
         {"", "922,337,203,685.48", "2000", "24.60", "3", "0", "0", "0", "115.32"},
         "",
         "",
         "-115.32",
         ""},
        // About 1.5 × 10^26.
        {"rate and hours of 14 digits",
         true,
         {"", "12,345,678,901,234", "12,345,678,901,234", "0", "0", "0", "0", "0", "80"},
         "",
         "",
         "-80.00",
         ""},
        {"rate x 1,000 hours", true, {"", "5,000,000,000,000", "1000"}, "", "", "0.00", ""},
        // The regular 10 × 40 = 400.00 is no gross without its overtime.
        {"overtime past the range",
         true,
         {"", "10", "40", "922,337,203,685.48", "20000"},
         "",
         "",
         "0.00",
         ""},
        // 900 + 100 trillion = 10^15.
        {"a gross past the range",
         false,
         {"", "900,000,000,000,000", "0", "0", "0", "0", "100,000,000,000,000"},
         "",
         "",
         "0.00",
         ""},
        // The taxable income goes; the net pay does not rest on it.
        {"taxable income past the range",
         false,
         {"", "900,000,000,000,000", "0", "0", "0", "0", "0", "100,000,000,000,000"},
         "900000000000000.00",
         "",
         "0.00",
         "900000000000000.00"},
        {"deductions past the range",
         false,
         {"", "1000", "0", "0", "0", "0", "0", "0", "900,000,000,000,000", "100,000,000,000,000"},
         "1000.00",
         "1000.00",
         "",
         ""},
        // 900 trillion less a deduction of minus 100 trillion.
        {"net pay past the range",
         false,
         {"", "900,000,000,000,000", "0", "0", "0", "0", "0", "0", "-100,000,000,000,000"},
         "900000000000000.00",
         "900000000000000.00",
         "100000000000000.00",
         ""},
    };
    for (const auto& c : cases) {
        const PayBoxes b = boxes(c.hourly, c.texts);
        const KeyedTotals t = ComputePay(b);
        // In the deductions case, tax of 900 trillion plus 100 trillion does not fit, so the
        // deductions and the net that rests on them go empty while the gross and taxable income of
        // 1,000.00 stay.
        EXPECT_TRUE(t.outOfRange()) << c.what;
        EXPECT_EQ(money(t.gross), c.gross) << c.what;
        EXPECT_EQ(money(t.taxable), c.taxable) << c.what;
        // Deductions are compared negated, as the tab shows them. In the first case only the tax
        // of 115.32 counts because the gross is out of range.
        EXPECT_EQ(money(t.deductions ? t.deductions->negated() : std::nullopt), c.deductions) << c.what;
        EXPECT_EQ(money(t.net), c.net) << c.what;
        // netPayText is empty whenever the net is empty.
        EXPECT_EQ(netPayText(t.net).isEmpty(), c.net.isEmpty()) << c.what;
        auto read = readPay(b);
        ASSERT_FALSE(read) << c.what;
        // readPay gives the same message whichever step did not fit.
        EXPECT_EQ(read.error().message(), "The line total is too large.") << c.what;
    }

    // 92,233,720,368.5477 × 10,000 = 922,337,203,685,477.00: the largest product that fits.
    const PayBoxes largest = boxes(true, {"", "92,233,720,368.5477", "10000"});
    const KeyedTotals t = ComputePay(largest);
    // The product is just below the largest value, so nothing is out of range and readPay accepts
    // it. totalText groups the digits while money() shows the plain figure.
    EXPECT_FALSE(t.outOfRange());
    EXPECT_EQ(totalText(t.gross), "922,337,203,685,477.00");
    EXPECT_EQ(netPayText(t.net), "$922,337,203,685,477.00");
    auto read = readPay(largest);
    ASSERT_TRUE(read);
    EXPECT_EQ(money(read.value().totals.net), "922337203685477.00");
}

TEST(DefaultValue, AmountsAndPercentagesOfTheGross)
{
    // A gross of 1,050.00, given in cents.
    const Currency gross = Currency::fromCents(105000);
    const std::pair<const char*, const char*> cases[] = {
        {"10%", "105.00"}, {" 2.5 % ", "26.25"}, {"25", "25.00"}, {"", "0.00"},
        {"%", "0.00"},     {"abc", "0.00"},      {"0%", "0.00"},  {"0.333%", "3.50"},
    };
    // A stored value ending in %, with blanks around it allowed, is that share of the gross, so
    // 0.333 % gives 3.4965, rounded to 3.50. Plain text is an amount, and text that is empty, a
    // bare % or no number gives 0.00.
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(money(defaultValue(stored, gross)), expected) << stored;
}

namespace {

Employee salaried()
{
    Employee e;
    e.id = 1;
    e.firstName = "Ada";
    e.lastName = "Byron";
    // A salary of 1,000.00 with tax of 10 %, and fixed amounts for slot 1: 25.00 withheld from the
    // employee and a premium of 30.00.
    e.salary = Currency::fromUnits(1000);
    e.tax = "10%";
    e.deduction[0] = "25.00";
    e.employerDeduction[0] = "30.00";
    return e;
}

} // namespace

TEST(FillPay, SalariedAndHourlyDefaults)
{
    Settings settings = twoSlots();
    PayBoxes b;
    // With false, fillPay writes the defaults. The salaried layout hides both hours boxes, and the
    // rate box holds the salary with its digits grouped.
    fillPay(b, salaried(), settings, false);
    EXPECT_FALSE(b.shown[HoursBox]);
    EXPECT_FALSE(b.shown[OvertimeHoursBox]);
    EXPECT_EQ(b.text[RateBox], "1,000.00");
    EXPECT_EQ(b.text[TaxBox], "100.00");
    EXPECT_EQ(b.text[size_t(employeeBox(1))], "25.00");
    EXPECT_EQ(b.text[size_t(premiumBox(1))], "30.00");
    // The net is 1,000.00 less tax 100.00 less 25.00 = 875.00, and the 30.00 premium is not taken
    // off it.
    EXPECT_EQ(money(ComputePay(b).net), "875.00");

    Employee hourly;
    hourly.hourlyRate = Currency::fromCents(1640);
    hourly.hours = 37.5;
    hourly.overtimeRate = Currency::fromCents(2460);
    hourly.overtimeHours = 3;
    hourly.deduction[0] = "5%";
    hourly.employerDeduction[0] = "5%";
    // The same boxes are filled again for an hourly employee, and the layout switches to show the
    // hours.
    fillPay(b, hourly, settings, false);
    EXPECT_TRUE(b.shown[HoursBox]);
    EXPECT_EQ(b.text[RateBox], "16.40");
    EXPECT_EQ(b.text[HoursBox], "37.50");
    EXPECT_EQ(b.text[OvertimeHoursBox], "3.00");
    // 615.00 + 73.80 = 688.80; 5 % is 34.44.
    EXPECT_EQ(money(ComputePay(b).gross), "688.80");
    // Both percentages are taken of the gross that the boxes add up to, 688.80, and not of the
    // rate.
    EXPECT_EQ(b.text[size_t(employeeBox(1))], "34.44");
    EXPECT_EQ(b.text[size_t(premiumBox(1))], "34.44");
}

TEST(FillPay, YearlyMaximaCapTheDeductionAndZeroItsPremium)
{
    struct Case {
        const char* name;
        const char* maximum; // "" none
        const char* yearToDate;
        const char* deduction;
        const char* premium;
    };
    const Case cases[] = {
        {"below the maximum", "1000", "950", "50", "30.00"},
        {"maximum reached", "1000", "1000", "0.00", "0.00"},
        {"maximum passed", "1000", "1020", "0.00", "0.00"},
        {"room for all", "1000", "100", "100.00", "30.00"},
        {"no maximum", "", "5000", "100.00", "30.00"},
        {"partly: a plain decimal", "30", "24", "6", "30.00"},
    };
    for (const Case& c : cases) {
        Settings settings = twoSlots();
        if (*c.maximum)
            settings.maxDeduction[0] = Currency::parse(c.maximum);
        Employee e = salaried();
        e.deduction[0] = "100.00";
        e.ytdDeduction[0] = *Currency::parse(c.yearToDate);
        PayBoxes b;
        fillPay(b, e, settings, false);
        // The deduction is limited to the maximum less the year to date, so 1,000 − 950 leaves
        // room for 50. A capped figure is written as a plain decimal without cents, while an
        // uncapped 100.00 keeps two decimals. With no room left the deduction is 0.00 and its
        // premium is zeroed too, but a partial cap keeps the 30.00 premium.
        EXPECT_EQ(b.text[size_t(employeeBox(1))], c.deduction) << c.name;
        EXPECT_EQ(b.text[size_t(premiumBox(1))], c.premium) << c.name;
    }
}

TEST(FillPay, ADeductionOfZeroZeroesItsPremiumAndDefaultsToZeroFillEveryBox)
{
    Settings settings = twoSlots();
    Employee e = salaried();
    e.deduction[0] = "0%";
    PayBoxes b;
    // A deduction of 0 % zeroes its premium even though the employee's premium is the fixed 30.00.
    fillPay(b, e, settings, false);
    EXPECT_EQ(b.text[size_t(employeeBox(1))], "0.00");
    EXPECT_EQ(b.text[size_t(premiumBox(1))], "0.00");

    // Cleared defaults come back with the premium rule, as first filled.
    fillPay(b, e, settings, true);
    fillPay(b, e, settings, false);
    EXPECT_EQ(b.text[size_t(premiumBox(1))], "0.00");

    fillPay(b, e, settings, true);
    // After a fill with true, every box from 1 onward holds a plain 0, and boxes filled this way
    // total zero.
    for (int i = 1; i < BoxCount; ++i)
        EXPECT_EQ(b.text[size_t(i)], "0") << i;
    EXPECT_FALSE(b.shown[HoursBox]); // the layout still follows the employee
    const KeyedTotals t = ComputePay(b);
    EXPECT_EQ(money(t.gross), "0.00");
    EXPECT_EQ(money(t.net), "0.00");
}

// An hourly pay at 20.00 for 40 hours with a tax of 12 % and a pension of 5 % and its premium
// (slot 1), union dues of 12.00 (slot 3): filled, then a box changed, then the shares worked out
// again of the new gross.
TEST(FollowGross, SharesOfTheGrossFollowItAndAmountsStay)
{
    struct Case {
        const char* name;
        QList<std::pair<int, const char*>> keyed; // box, text
        QStringList shares;                       // tax, pension, premium, union
        bool changed = true;
        QList<int> typed = {};        // boxes typed over
        const char* yearToDate = "0"; // of the pension, whose maximum is 1,000.00
        const char* premium = "5%";
        double filledHours = 40;
    };
    const QStringList unchanged{"96.00", "40.00", "40.00", "12.00"};
    // Filled at 20.00 × 40 = 800.00, the shares are 96.00, 40.00, 40.00 and 12.00. Thirty hours
    // make 600.00, so 12 % is 72.00 and 5 % is 30.00, while the union amount stays at 12.00. Other
    // income of 100 plus overtime of 30 × 2 gives 960.00, which makes 115.20 and 48.00.
    const Case cases[] = {
        {.name = "hours down to 30",
         .keyed = {{HoursBox, "30"}},
         .shares = {"72.00", "30.00", "30.00", "12.00"}},
        {.name = "other income and overtime",
         .keyed = {{OtherIncomeBox, "100"}, {OvertimeBox, "30"}, {OvertimeHoursBox, "2"}},
         .shares = {"115.20", "48.00", "48.00", "12.00"}},
        {.name = "the tax typed over keeps its figure",
         .keyed = {{HoursBox, "30"}, {TaxBox, "50"}},
         .shares = {"50", "30.00", "30.00", "12.00"},
         .typed = {TaxBox}},
        {.name = "the pension typed over, its premium follows",
         .keyed = {{HoursBox, "30"}, {employeeBox(1), "7"}},
         .shares = {"72.00", "7", "30.00", "12.00"},
         .typed = {employeeBox(1)}},
        {.name = "hours up to the yearly maximum",
         .keyed = {{HoursBox, "50"}},
         .shares = {"120.00", "30", "50.00", "12.00"},
         .yearToDate = "970"},
        {.name = "maximum reached: no pension, no premium",
         .keyed = {{HoursBox, "30"}},
         .shares = {"72.00", "0.00", "0.00", "12.00"},
         .yearToDate = "1000"},
        // Filled for no hours: no pension, so no premium either, until the hours are keyed.
        {.name = "a premium of an amount comes back with its pension",
         .keyed = {{HoursBox, "40"}},
         .shares = {"96.00", "40.00", "30.00", "12.00"},
         .premium = "30",
         .filledHours = 0},
        {.name = "the same gross changes nothing",
         .keyed = {{HoursBox, "40.0"}},
         .shares = unchanged,
         .changed = false},
        {.name = "hours that are no number",
         .keyed = {{HoursBox, "1.2.3"}},
         .shares = unchanged,
         .changed = false},
        {.name = "a gross past the range",
         .keyed = {{HoursBox, "100,000,000,000,000"}},
         .shares = unchanged,
         .changed = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings = twoSlots();
        settings.maxDeduction[0] = Currency::fromUnits(1000);
        Employee e;
        e.hourlyRate = Currency::fromUnits(20);
        // filledHours sets the hours that fillPay starts from, so a case can begin at a different
        // gross from the one keyed afterwards.
        e.hours = c.filledHours;
        e.tax = "12%";
        e.deduction[0] = "5%";
        e.employerDeduction[0] = c.premium;
        e.deduction[2] = "12.00";
        // The pension's year to date counts against the 1,000.00 maximum set above. At 50 hours
        // the gross is 1,000.00, and 5 % would be 50.00, but a year to date of 970 leaves only 30
        // while the premium stays at 50.00.
        e.ytdDeduction[0] = *Currency::parse(c.yearToDate);
        PayBoxes b;
        fillPay(b, e, settings, false);
        // typed marks the boxes the user typed over. followGross keeps those and works out the
        // others again, and a typed pension still leaves its premium following the gross.
        std::array<bool, BoxCount> typed{};
        for (const auto& [box, text] : c.keyed)
            b.text[size_t(box)] = text;
        for (int box : c.typed)
            typed[size_t(box)] = true;
        // followGross returns false and leaves every box as it was when the gross is the same,
        // cannot be read or does not fit.
        EXPECT_EQ(followGross(b, e, settings, typed), c.changed);
        EXPECT_EQ((QStringList{b.text[TaxBox], b.text[size_t(employeeBox(1))], b.text[size_t(premiumBox(1))],
                               b.text[size_t(employeeBox(3))]}),
                  c.shares);
    }
}
