/*
 * Implements the fixed-point money type: it reads typed text and database values into a count of
 * ten-thousandths, writes its text forms, and does arithmetic that reports overflow. Products,
 * quotients and rounding to cents or units go through quotientRounded in 128 bits, and fitting
 * narrows the result back to int64 or refuses it. The operators turn a refusal into a fatal stop
 * through checked. CurrencySum keeps a 128-bit total and narrows it only when it is read.
 */
#include "platform/Currency.h"

#include <QLocale>
#include <cmath>

namespace {

// Rounds numerator / denominator to the nearest integer, halves away from zero.
__int128 quotientRounded(__int128 numerator, __int128 denominator)
{
    // Flipping both signs makes the denominator positive, so the remainder tests below compare
    // against it alone.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    __int128 quotient = numerator / denominator;
    const __int128 remainder = numerator % denominator;
    // Division truncates toward zero and the remainder takes the numerator's sign; a remainder of
    // at least half steps one further from zero: 25/10 is 2 remainder 5, so 3; -25/10 is -2
    // remainder -5, so -3.
    if (remainder * 2 >= denominator)
        ++quotient;
    else if (remainder * 2 <= -denominator)
        --quotient;
    return quotient;
}

// The same, for a quotient known to fit.
std::int64_t divideRounded(__int128 numerator, __int128 denominator)
{
    return std::int64_t(quotientRounded(numerator, denominator));
}

QString groupedUnits(std::int64_t units)
{
    return QLocale().toString(qlonglong(units));
}

} // namespace

std::optional<Currency> Currency::parse(const QString& text)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    const QLocale locale;
    bool negative = false;
    // Parentheses make the amount negative, and a minus inside them flips it back: "(-5)" reads as
    // 5.
    if (s.startsWith('(') && s.endsWith(')')) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    if (s.startsWith('-') || s.startsWith('+')) {
        negative = negative != (s[0] == '-');
        s = s.mid(1).trimmed();
    }
    if (s.startsWith('$'))
        s = s.mid(1).trimmed();
    // A minus after the dollar sign, as in "$-5", also negates; when the amount is already
    // negative the minus stays, and the loop below refuses the text.
    if (s.startsWith('-') && !negative) {
        negative = true;
        s = s.mid(1).trimmed();
    }
    // The locale's first character is used for the decimal point and the group separator, with '.'
    // and ',' when the locale gives none.
    const QChar point = locale.decimalPoint().isEmpty() ? QChar('.') : locale.decimalPoint().at(0);
    const QChar group = locale.groupSeparator().isEmpty() ? QChar(',') : locale.groupSeparator().at(0);

    __int128 whole = 0;
    __int128 fraction = 0; // in ten-thousandths, before rounding of further digits
    int fractionDigits = 0;
    bool roundUp = false;
    bool seenPoint = false;
    bool seenDigit = false;
    for (QChar c : s) {
        if (c.isDigit()) {
            seenDigit = true;
            const int d = c.digitValue();
            if (!seenPoint) {
                whole = whole * 10 + d;
                // The whole part is refused as soon as it alone would overflow once multiplied by
                // Scale.
                if (whole > __int128(INT64_MAX / Scale))
                    return std::nullopt;
            } else if (fractionDigits < 4) {
                fraction = fraction * 10 + d;
                ++fractionDigits;
            } else if (fractionDigits == 4) {
                roundUp = d >= 5;
                ++fractionDigits;
            }
        } else if (c == point && !seenPoint) {
            seenPoint = true;
        } else if (c == group && !seenPoint) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    // Pads the fraction to four digits: ".5" is read as 5 with one digit and becomes 5000.
    for (int i = std::min(fractionDigits, 4); i < 4; ++i)
        fraction *= 10;
    // The rounding step is added to the magnitude before the sign is applied, so a negative amount
    // also rounds away from zero.
    __int128 value = whole * Scale + fraction + (roundUp ? 1 : 0);
    if (value > INT64_MAX)
        return std::nullopt;
    return Currency(std::int64_t(negative ? -value : value));
}

Currency Currency::fromVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return Currency();
    bool ok = false;
    // A value that converts to an integer is taken as raw ten-thousandths. Otherwise its double is
    // divided by Scale and multiplied back in fromDouble, which rounds it to the nearest
    // ten-thousandth.
    const qlonglong v = value.toLongLong(&ok);
    if (ok)
        return Currency(v);
    return fromDouble(value.toDouble() / Scale);
}

Currency Currency::fromDouble(double value)
{
    // A double past the range (or no number) has no currency value: it saturates rather than
    // giving an undefined conversion.
    const double scaled = std::round(value * Scale);
    // The negated test also catches NaN. The low bound is INT64_MIN + 1, so the result can still
    // be negated.
    if (!(scaled > -9.2233720368547748e18))
        return Currency(std::isnan(scaled) ? 0 : INT64_MIN + 1);
    // The constant is 2^63, which does not fit int64, so it and anything above saturate.
    if (scaled >= 9.2233720368547748e18)
        return Currency(INT64_MAX);
    return Currency(std::int64_t(scaled));
}

Currency Currency::roundedToCents() const
{
    // Raw 12345 (1.2345) divided by 100 is 123 remainder 45, which rounds to 123, giving 1.23; raw
    // 12350 gives 124, which is 1.24.
    return Currency(divideRounded(m_value, 100) * 100);
}

QString Currency::format() const
{
    const Currency cents = roundedToCents();
    const std::int64_t absolute = cents.m_value < 0 ? -cents.m_value : cents.m_value;
    const QLocale locale;
    // The cents are the leftover ten-thousandths divided by 100 and padded to two digits: raw
    // 10500 prints "1.05".
    QString text = groupedUnits(absolute / Scale) + locale.decimalPoint()
                   + QString::number((absolute % Scale) / 100).rightJustified(2, '0');
    return cents.m_value < 0 ? "-" + text : text;
}

QString Currency::formatNoLeadingZero() const
{
    QString text = format();
    const QString point = QLocale().decimalPoint();
    if (text.startsWith("0" + point))
        text.remove(0, 1);
    else if (text.startsWith("-0" + point))
        text.remove(1, 1);
    return text;
}

QString Currency::formatWhole() const
{
    // Rounds the raw count to whole units, half away from zero: 2.5 prints "3", -2.5 prints "-3".
    return groupedUnits(divideRounded(m_value, Scale));
}

QString Currency::formatPlain() const
{
    const Currency cents = roundedToCents();
    const std::int64_t absolute = cents.m_value < 0 ? -cents.m_value : cents.m_value;
    QString text = QString::number(absolute / Scale) + QLocale().decimalPoint()
                   + QString::number((absolute % Scale) / 100).rightJustified(2, '0');
    return cents.m_value < 0 ? "-" + text : text;
}

QString Currency::formatDollars() const
{
    const QString text = format();
    return text.startsWith('-') ? "-$" + text.mid(1) : "$" + text;
}

QString Currency::formatGeneral() const
{
    QString text = toPlainString();
    const qsizetype point = text.indexOf('.');
    if (point >= 0)
        text.replace(point, 1, QLocale().decimalPoint());
    return text;
}

QString Currency::toPlainString() const
{
    // The magnitude of the smallest value does not fit a signed count.
    const std::uint64_t absolute = m_value < 0 ? std::uint64_t(-(m_value + 1)) + 1 : std::uint64_t(m_value);
    QString text = QString::number(absolute / Scale);
    QString decimals = QString::number(absolute % Scale).rightJustified(4, '0');
    // An all-zero fraction is chopped away completely, so no point is added: raw 120000 gives
    // "12".
    while (decimals.endsWith('0'))
        decimals.chop(1);
    if (!decimals.isEmpty())
        text += '.' + decimals;
    return m_value < 0 ? "-" + text : text;
}

namespace {

std::optional<Currency> fitting(__int128 value)
{
    if (value > INT64_MAX || value < INT64_MIN)
        return std::nullopt;
    return Currency::fromRaw(std::int64_t(value));
}

Currency checked(std::optional<Currency> value, const char* operation)
{
    // qFatal ends the program, so the operators never return a wrapped amount.
    if (!value)
        qFatal("Currency %s out of range", operation);
    return *value;
}

} // namespace

std::optional<Currency> Currency::times(Currency o) const
{
    // Both factors are below 2^63, so their product fits 126 bits.
    return fitting(quotientRounded(__int128(m_value) * o.m_value, Scale));
}

std::optional<Currency> Currency::times(std::int64_t factor) const
{
    return fitting(__int128(m_value) * factor);
}

std::optional<Currency> Currency::dividedBy(Currency o) const
{
    if (o.m_value == 0)
        return std::nullopt;
    // The numerator is scaled first so the quotient keeps four decimals: 1 / 3 is 100000000 /
    // 30000, which rounds to 3333, giving 0.3333.
    return fitting(quotientRounded(__int128(m_value) * Scale, o.m_value));
}

std::optional<Currency> Currency::plus(Currency o) const
{
    std::int64_t sum = 0;
    // The builtin reports an overflow instead of letting the sum wrap.
    if (__builtin_add_overflow(m_value, o.m_value, &sum))
        return std::nullopt;
    return Currency(sum);
}

std::optional<Currency> Currency::minus(Currency o) const
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(m_value, o.m_value, &difference))
        return std::nullopt;
    return Currency(difference);
}

std::optional<Currency> Currency::negated() const
{
    // Computed as zero minus the value, so INT64_MIN, whose negation does not fit, has no
    // negation.
    return Currency().minus(*this);
}

Currency Currency::operator+(Currency o) const
{
    return checked(plus(o), "sum");
}

Currency Currency::operator-(Currency o) const
{
    return checked(minus(o), "difference");
}

Currency Currency::operator-() const
{
    return checked(negated(), "negation");
}

std::optional<Currency> CurrencySum::value() const
{
    if (m_total > INT64_MAX || m_total < INT64_MIN)
        return std::nullopt;
    return Currency::fromRaw(std::int64_t(m_total));
}

bool CurrencySum::exceeds(Currency limit) const
{
    // The magnitude is taken in 128 bits, so every total has one, however large.
    const __int128 magnitude = m_total < 0 ? -m_total : m_total;
    return magnitude > limit.raw();
}
