#include "payroll/PayComputation.h"

#include "payroll/PayrollMessages.h"

namespace Payroll {

namespace {

// A rate or a number of hours: read to four decimals, not rounded to the cent.
std::optional<Currency> factor(const QString& text)
{
    return Currency::parse(text.trimmed());
}

// Rate times hours, rounded to the cent; no value when a box is no number. A product too large
// for a currency value sets `outOfRange` and has no value either.
std::optional<Currency> product(const QString& rate, const QString& hours, bool& outOfRange)
{
    const auto r = factor(rate);
    const auto h = factor(hours);
    if (!r || !h)
        return std::nullopt;
    const auto p = r->times(*h);
    if (!p) {
        outOfRange = true;
        return std::nullopt;
    }
    return p->roundedToCents();
}

// a + b + ..., or no value when one of them has none or the sum does not fit (then `outOfRange`).
std::optional<Currency> sum(std::initializer_list<std::optional<Currency>> parts, bool& outOfRange)
{
    CurrencySum total;
    for (const auto& part : parts) {
        if (!part)
            return std::nullopt;
        total += *part;
    }
    const auto value = total.value();
    if (!value)
        outOfRange = true;
    return value;
}

// The sum of a step: 0 when a part is no number (the step counts nothing, as while a box is
// being typed), no value when the sum does not fit a currency value.
std::optional<Currency> stepSum(std::initializer_list<std::optional<Currency>> parts)
{
    bool out = false;
    const auto total = sum(parts, out);
    if (out)
        return std::nullopt;
    return total.value_or(Currency());
}

// A percentage of `base` to the cent, half away from zero, exactly: base and percent are both in
// ten-thousandths.
Currency percentOf(Currency base, Currency percent)
{
    const __int128 scaled = __int128(base.raw()) * percent.raw(); // units × 10^8 × 100
    const __int128 divisor = __int128(100) * 10000 * 100;         // to cents
    __int128 cents = scaled / divisor;
    const __int128 rest = scaled % divisor;
    if (rest * 2 >= divisor)
        ++cents;
    else if (rest * 2 <= -divisor)
        --cents;
    // A share too large for a currency value counts nothing, as a box that is no number.
    if (cents > INT64_MAX / 100 || cents < -(INT64_MAX / 100))
        return Currency();
    return Currency::fromCents(qint64(cents));
}

QString formatted(Currency amount)
{
    return amount.format();
}

QString formattedHours(double hours)
{
    return Currency::fromDouble(hours).format();
}

// The wage part and the overtime part of a pay: hourly when the hours box is shown.
std::optional<Currency> wagePart(const PayBoxes& b, bool& outOfRange)
{
    if (b.shown[HoursBox])
        return product(b.text[RateBox], b.text[HoursBox], outOfRange);
    return boxAmount(b.text[RateBox]);
}

std::optional<Currency> overtimePart(const PayBoxes& b, bool& outOfRange)
{
    if (b.shown[OvertimeHoursBox])
        return product(b.text[OvertimeBox], b.text[OvertimeHoursBox], outOfRange);
    return boxAmount(b.text[OvertimeBox]);
}

} // namespace

void PayBoxes::setLayout(bool hourlyPay, const Settings& settings)
{
    for (int i = 0; i < BoxCount; ++i)
        shown[size_t(i)] = true;
    shown[HoursBox] = hourlyPay;
    shown[OvertimeHoursBox] = hourlyPay;
    for (int n = 1; n <= DeductionSlots; ++n) {
        shown[size_t(employeeBox(n))] = settings.slotInUse(n - 1);
        shown[size_t(premiumBox(n))] = settings.slotInUse(n - 1);
    }
}

std::optional<Currency> boxAmount(const QString& text)
{
    const auto value = Currency::parse(text.trimmed());
    if (!value)
        return std::nullopt;
    return value->roundedToCents();
}

bool sameFigure(const QString& a, const QString& b)
{
    const auto first = boxAmount(a);
    const auto second = boxAmount(b);
    return first && second ? *first == *second : a.trimmed() == b.trimmed();
}

KeyedTotals ComputePay(const PayBoxes& b)
{
    KeyedTotals t;
    bool productOut = false;
    const auto w = wagePart(b, productOut);
    const auto o = overtimePart(b, productOut);
    if (!productOut) {
        t.wages = stepSum({w, o});
        t.gross = stepSum({w, o, boxAmount(b.text[OtherIncomeBox]), boxAmount(b.text[VacationPayBox])});
    }
    if (t.gross)
        t.taxable = stepSum({*t.gross, boxAmount(b.text[BenefitsBox])});
    t.deductions = boxAmount(b.text[TaxBox]).value_or(Currency());
    t.premiums = Currency();
    for (int n = 1; n <= DeductionSlots; ++n) {
        if (!b.rowShown(n))
            continue;
        const auto part = boxAmount(b.text[size_t(employeeBox(n))]);
        if (t.deductions && part)
            t.deductions = stepSum({*t.deductions, *part});
        const auto premium = boxAmount(b.text[size_t(premiumBox(n))]);
        if (t.premiums && premium)
            t.premiums = stepSum({*t.premiums, *premium});
    }
    if (t.gross && t.deductions)
        if (const auto less = t.deductions->negated())
            t.net = stepSum({*t.gross, *less});
    return t;
}

QString lineTotalTooLargeText()
{
    return QStringLiteral("The line total is too large.");
}

Result<PayAmounts> readPay(const PayBoxes& b, int* badBox)
{
    PayAmounts pay;
    for (int i = 1; i < BoxCount; ++i) {
        if (!b.shown[size_t(i)])
            continue;
        const bool hourlyFactor = b.hourly() && i <= OvertimeHoursBox;
        const auto value = hourlyFactor ? factor(b.text[size_t(i)]) : boxAmount(b.text[size_t(i)]);
        if (!value) {
            if (badBox)
                *badBox = i;
            return stringError(ErrorKind::InvalidInput, PayrollText::EnterCurrencyValue);
        }
        pay.box[size_t(i)] = *value;
    }
    // A product or a total past the range would be posted wrapped around: the pay is refused.
    const KeyedTotals t = ComputePay(b);
    if (t.outOfRange())
        return Error::invalid(lineTotalTooLargeText());
    pay.totals = PayTotals{*t.wages, *t.gross, *t.taxable, *t.deductions, *t.premiums, *t.net};
    return pay;
}

QString totalText(std::optional<Currency> amount)
{
    return amount ? amount->roundedToCents().format() : QString();
}

QString netPayText(std::optional<Currency> amount)
{
    return amount ? amount->roundedToCents().formatDollars() : QString();
}

Currency defaultValue(const QString& stored, Currency gross)
{
    const QString text = stored.trimmed();
    if (text.endsWith('%')) {
        const auto percent = Currency::parse(text.chopped(1).trimmed());
        return percent ? percentOf(gross, *percent) : Currency();
    }
    return boxAmount(text).value_or(Currency());
}

Currency cappedDeduction(const Employee& employee, const Settings& settings, int n, Currency amount)
{
    const auto& maximum = settings.maxDeduction[size_t(n)];
    if (!maximum)
        return amount;
    const Currency soFar = employee.ytdDeduction[size_t(n)];
    const auto after = soFar.plus(amount);
    if (after && *after <= *maximum)
        return amount;
    const auto rest = maximum->minus(soFar);
    if (!rest)
        return soFar.isNegative() ? amount : Currency();
    return rest->isNegative() ? Currency() : *rest;
}

namespace {

// The tax and deduction boxes of a pay whose gross is `gross`: amounts as stored, percentages of
// the gross, the yearly maxima and the premium rule.
void fillShares(PayBoxes& b, const Employee& e, const Settings& settings, Currency gross)
{
    b.text[TaxBox] = formatted(defaultValue(e.tax, gross));
    for (int n = 1; n <= DeductionSlots; ++n) {
        if (!b.rowShown(n))
            continue;
        const Currency part = defaultValue(e.deduction[size_t(n - 1)], gross);
        b.text[size_t(employeeBox(n))] = formatted(part);
        b.text[size_t(premiumBox(n))] = formatted(defaultValue(e.employerDeduction[size_t(n - 1)], gross));
        const Currency capped = cappedDeduction(e, settings, n - 1, part);
        if (capped != part)
            b.text[size_t(employeeBox(n))] = capped.formatGeneral();
        if (capped <= Currency()) {
            b.text[size_t(employeeBox(n))] = QStringLiteral("0.00");
            b.text[size_t(premiumBox(n))] = QStringLiteral("0.00");
        }
    }
}

bool isPercentage(const QString& stored)
{
    return stored.trimmed().endsWith('%');
}

// The boxes whose default rests on the gross: the tax and the employee parts stored as a
// percentage; a premium stored as one, or beside an employee part that is one (the premium rule
// zeroes it with its part).
std::array<bool, BoxCount> restsOnGross(const Employee& e)
{
    std::array<bool, BoxCount> rests{};
    rests[TaxBox] = isPercentage(e.tax);
    for (int n = 1; n <= DeductionSlots; ++n) {
        const bool part = isPercentage(e.deduction[size_t(n - 1)]);
        rests[size_t(employeeBox(n))] = part;
        rests[size_t(premiumBox(n))] = part || isPercentage(e.employerDeduction[size_t(n - 1)]);
    }
    return rests;
}

// Whether every box the gross reads holds a number.
bool grossReadable(const PayBoxes& b)
{
    for (int i = RateBox; i <= OtherIncomeBox; ++i) {
        if (b.shown[size_t(i)] && !Currency::parse(b.text[size_t(i)].trimmed()))
            return false;
    }
    return true;
}

} // namespace

void fillPay(PayBoxes& b, const Employee& e, const Settings& settings, bool zeros)
{
    const bool hourly = !e.salaried();
    b.setLayout(hourly, settings);
    if (zeros) {
        for (int i = 1; i < BoxCount; ++i)
            b.text[size_t(i)] = QStringLiteral("0");
        return;
    }
    if (hourly) {
        b.text[RateBox] = formatted(e.hourlyRate);
        b.text[HoursBox] = formattedHours(e.hours);
        b.text[OvertimeHoursBox] = formattedHours(e.overtimeHours);
    } else {
        b.text[RateBox] = formatted(*e.salary);
    }
    b.text[OvertimeBox] = formatted(e.overtimeRate);
    b.text[VacationPayBox] = formatted(Currency());
    b.text[OtherIncomeBox] = formatted(e.other);
    b.text[BenefitsBox] = formatted(e.benefits);

    // A gross that does not fit gives no percentage: the pay is refused when posted.
    fillShares(b, e, settings, ComputePay(b).gross.value_or(Currency()));
}

bool followGross(PayBoxes& b, const Employee& e, const Settings& settings,
                 const std::array<bool, BoxCount>& typed)
{
    if (!grossReadable(b))
        return false;
    const auto gross = ComputePay(b).gross;
    if (!gross)
        return false;
    PayBoxes worked = b;
    fillShares(worked, e, settings, *gross);
    const auto rests = restsOnGross(e);
    bool changed = false;
    for (int i = TaxBox; i < BoxCount; ++i) {
        const QString& now = b.text[size_t(i)];
        const QString& then = worked.text[size_t(i)];
        if (!rests[size_t(i)] || typed[size_t(i)] || !b.shown[size_t(i)] || sameFigure(now, then))
            continue;
        b.text[size_t(i)] = then;
        changed = true;
    }
    return changed;
}

} // namespace Payroll
