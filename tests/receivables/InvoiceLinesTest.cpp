/*
 * Tests how InvoiceLines builds a line from keyed text and turns it into a total. It also covers
 * which inputs are refused and how each tax is rounded. Then it writes lines into an invoice
 * reserved before each test and reads the stored rows and totals back. The line number passed to
 * write moves on only after a priced line.
 */
#include "receivables/InvoiceLines.h"
#include "receivables/InvoiceNumbers.h"
#include "receivables/ReceivablesBook.h"

namespace {

// Turns an optional amount into text, with "none" for an absent one, so that both cases compare
// against one string column.
QString text(const std::optional<Currency>& amount)
{
    return amount ? amount->formatPlain() : QStringLiteral("none");
}

} // namespace

// A line total is quantity times price rounded to the cent; a line without both is a text line.
TEST(InvoiceLineTotals, RoundToTheCentAndTellPricedFromTextLines)
{
    const struct {
        const char* quantity;
        const char* price;
        const char* unit;
        qint32 itemId;
        const char* total;
        const char* storedUnit;
        const char* storedQuantity;
    } cases[] = {
        {"3", "19.99", "box", 4, "59.97", "box", "3.00"}, {"2.5", "0.21", "kg", 4, "0.53", "kg", "2.50"},
        {"1.5", "0.33", "", 4, "0.50", "", "1.50"},       {"1.1", "10", "", 4, "11.00", "", "1.10"},
        {"-2", "25", "", 4, "-50.00", "", "-2.00"},       {"2", "0", "", 4, "0.00", "", "2.00"},
        {"", "", "box", 0, "none", "", "none"},           {"2", "", "box", 0, "none", "", "2.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " x " + c.price);
        // The number 4 becomes the item id of a priced line. A line lacking either quantity or
        // price gets item id 0 and no total, and its unit is dropped. Examples: 2.5 × 0.21 = 0.525
        // gives 0.53, and 1.5 × 0.33 = 0.495 gives 0.50.
        auto line = InvoiceLines::makeLine({"Hymnals", c.quantity, c.unit, c.price, "4100"}, 4);
        ASSERT_TRUE(line.ok()) << line.error().message().toStdString();
        EXPECT_EQ(line->itemId, c.itemId);
        EXPECT_EQ(text(line->total), c.total);
        EXPECT_EQ(line->unit, c.storedUnit);
        EXPECT_EQ(text(line->quantity), c.storedQuantity);
        // A line counts as priced exactly when it was given an item id.
        EXPECT_EQ(line->priced(), c.itemId != 0);
    }
}

TEST(InvoiceLineTotals, RefuseWhatIsNotANumberOrDoesNotFit)
{
    // Quantities like "1/2" and "--2", a price of "abc", an 11-character unit and a 201-character
    // description are all refused as InvalidInput. The last case checks only the kind of error,
    // not its words.
    const struct {
        InvoiceLines::Input input;
        const char* message;
    } cases[] = {
        {{"Hymnals", "1/2", "", "3", "4100"}, "Enter a currency value."},
        {{"Hymnals", "--2", "", "3", "4100"}, "Enter a currency value."},
        {{"Hymnals", "2", "", "abc", "4100"}, "Enter a currency value."},
        {{"Hymnals", "2", "eleven char", "3", "4100"},
         "Unit holds at most 10 characters; \"eleven char\" is longer. Nothing was written."},
        {{QString(201, 'x'), "2", "", "3", "4100"}, nullptr},
    };
    for (const auto& c : cases) {
        auto line = InvoiceLines::makeLine(c.input, 1);
        ASSERT_FALSE(line.ok()) << c.input.quantity.toStdString() << " " << c.input.unit.toStdString();
        EXPECT_EQ(line.error().kind, ErrorKind::InvalidInput);
        if (c.message) {
            EXPECT_EQ(line.error().message(), c.message);
        }
    }
}

// Each tax is the subtotal times its rate, rounded; neither includes the other.
TEST(InvoiceLineTotals, TaxesAreTheSubtotalTimesEachRateRounded)
{
    const struct {
        const char* subtotal;
        const char* rate;
        const char* tax;
    } cases[] = {
        {"100", "8", "8.00"},       {"100", "7", "7.00"},  {"0.53", "5", "0.03"}, {"0.53", "9.975", "0.05"},
        {"10.10", "9.975", "1.01"}, {"-50", "8", "-4.00"}, {"0.10", "5", "0.01"}, {"0.09", "5", "0.00"},
    };
    // The rate is a percent. For example, 10.10 × 9.975% = 1.007475 gives 1.01, 0.10 × 5% = 0.005
    // gives 0.01, and 0.09 × 5% = 0.0045 gives 0.00.
    for (const auto& c : cases)
        EXPECT_EQ(InvoiceLines::taxOn(*Currency::parse(c.subtotal), *Currency::parse(c.rate)).formatPlain(),
                  c.tax)
            << c.subtotal << " at " << c.rate;
}

class InvoiceLinesOnBook : public ReceivablesBook {
protected:
    void SetUp() override
    {
        ReceivablesBook::SetUp();
        // Reserves an invoice for customer 1 before each test and keeps its number for the lines.
        auto number = InvoiceNumbers::reserve(others(), generalPath(), 1);
        ASSERT_TRUE(number.ok());
        invoice = number.value();
    }
    qint32 invoice = 0;
};

// Lines are written as keyed and the totals are read back from them.
TEST_F(InvoiceLinesOnBook, TotalsComeFromTheWrittenLines)
{
    ASSERT_TRUE(InvoiceLines::write(others(), invoice, {"Hymnals", "2.5", "kg", "0.21", "4100"}, 1).ok());
    // The text line is written with number 2, and so is the next priced line, because only priced
    // lines advance the number. The item ids come out as 1, 0 and 2.
    ASSERT_TRUE(InvoiceLines::write(others(), invoice, {"Delivered Tuesday", "", "", "", "4100"}, 2).ok());
    ASSERT_TRUE(InvoiceLines::write(others(), invoice, {"Hall", "1", "day", "100", "4200"}, 2).ok());
    // The text line stores null for price, total and quantity. The keyed quantity 2.5 is stored as
    // 2.5.
    EXPECT_EQ(rows(others(),
                   "SELECT [Item ID], [Description], [Unit], [Price], [Total], [Quantity], [Revenue Account] "
                   "FROM [Invoice Details] ORDER BY rowid",
                   {"Price", "Total"}),
              QStringList({"1|Hymnals|kg|0.21|0.53|2.5|4100", "0|Delivered Tuesday||null|null|null|4100",
                           "2|Hall|day|100.00|100.00|1|4200"}));
    EXPECT_EQ(InvoiceLines::nextLineNumber(others(), invoice).value(), 3);
    // The subtotal is 0.53 + 100.00 = 100.53. Local tax is 100.53 × 5% = 5.0265, giving 5.03.
    // Federal tax is 100.53 × 9.975% = 10.028, giving 10.03. The total is 115.59. There are 3
    // lines in all, 2 of them priced.
    auto t = InvoiceLines::totals(others(), invoice, Currency::parse("5"), Currency::parse("9.975"));
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t->subtotal.formatPlain(), "100.53");
    EXPECT_EQ(t->localTax.formatPlain(), "5.03");
    EXPECT_EQ(t->federalTax.formatPlain(), "10.03");
    EXPECT_EQ(t->total.formatPlain(), "115.59");
    EXPECT_EQ(t->lines, 3);
    EXPECT_EQ(t->priced, 2);
    // Without rates both taxes are zero, so the total equals the subtotal.
    auto noRates = InvoiceLines::totals(others(), invoice, std::nullopt, std::nullopt);
    EXPECT_EQ(noRates->total.formatPlain(), "100.53");
}

TEST_F(InvoiceLinesOnBook, AReadOnlyUserWritesNoLine)
{
    // Permission 1 refuses the write as ReadOnly and leaves no line behind.
    UserPermission = 1;
    auto line = InvoiceLines::write(others(), invoice, {"Hymnals", "2", "", "3", "4100"}, 1);
    ASSERT_FALSE(line.ok());
    EXPECT_EQ(line.error().kind, ErrorKind::ReadOnly);
    EXPECT_EQ(count(others(), "Invoice Details"), 0);
}
