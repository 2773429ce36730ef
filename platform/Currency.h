#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

// Money as a fixed-point count of ten-thousandths, like the database's currency columns.
// Arithmetic is exact; the only rounding is the explicit one to cents (half away from zero).
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency fromCents(std::int64_t cents) { return Currency(cents * 100); }
    static constexpr Currency fromUnits(std::int64_t units) { return Currency(units * Scale); }

    // Reads typed or stored text: optional sign, digits with optional thousands separators,
    // optional decimal point and digits, optional "$" and parentheses for a negative amount.
    // Digits past the fourth decimal are rounded half away from zero. Empty text is no value.
    static std::optional<Currency> parse(const QString& text);
    // A database value: the stored integer of ten-thousandths; null gives zero.
    static Currency fromVariant(const QVariant& value);
    // The nearest currency value to a double (tax rates and the like), half away from zero.
    static Currency fromDouble(double value);

    constexpr std::int64_t raw() const { return m_value; }
    double toDouble() const { return double(m_value) / Scale; }
    QVariant toVariant() const { return QVariant::fromValue<qlonglong>(m_value); }
    constexpr bool isZero() const { return m_value == 0; }
    constexpr bool isNegative() const { return m_value < 0; }

    Currency roundedToCents() const;
    // The amount without its sign; the smallest value, whose magnitude does not fit, stays as is.
    Currency abs() const { return Currency(m_value < 0 && m_value != INT64_MIN ? -m_value : m_value); }
    // The whole units, truncated toward zero, and the cents of the rounded value.
    std::int64_t wholeUnits() const { return m_value / Scale; }

    // "##,##0.00": thousands grouped, two decimals, "-" before a negative amount.
    QString format() const;
    // "##,###.00": as format(), without a zero before the decimal point (".50", "-.50").
    QString formatNoLeadingZero() const;
    // "#,##0": whole units rounded half away from zero, thousands grouped.
    QString formatWhole() const;
    // "0.00": two decimals, no grouping.
    QString formatPlain() const;
    // "$##,##0.00".
    QString formatDollars() const;
    // The four stored decimals with trailing zeros dropped (the general number form): "12.3456", "12.5", "12".
    QString formatGeneral() const;
    // The same with "." as the decimal point whatever the locale: the form formulas and stored
    // texts use.
    QString toPlainString() const;

    constexpr auto operator<=>(const Currency&) const = default;

    // Checked arithmetic: no value when the result is too large for a currency value. Every sum,
    // difference and product of amounts goes through these (or a CurrencySum), so no amount ever
    // wraps around into a wrong figure.
    std::optional<Currency> plus(Currency o) const;
    std::optional<Currency> minus(Currency o) const;
    std::optional<Currency> negated() const;
    // Products keep four decimals, rounding half away from zero.
    std::optional<Currency> times(Currency o) const;
    std::optional<Currency> times(std::int64_t factor) const;
    // Division by zero has no value, nor a quotient too large.
    std::optional<Currency> dividedBy(Currency o) const;

    // The operators check as plus() and minus() do; a result that does not fit stops the program
    // rather than giving a wrong amount. They serve amounts known to be bounded far below the
    // range (a journal line, the total of an entry, a pay whose parts were read checked); sums
    // of stored or typed amounts use plus() and minus(), or a CurrencySum, and refuse.
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator-() const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }

private:
    constexpr explicit Currency(std::int64_t v) : m_value(v) {}
    std::int64_t m_value = 0;
};

// A running sum of amounts that cannot wrap around: it counts in 128 bits, so it stays exact
// however many amounts are added, and value() says whether the total is a currency value.
class CurrencySum {
public:
    CurrencySum& operator+=(Currency amount)
    {
        m_total += amount.raw();
        return *this;
    }
    CurrencySum& operator-=(Currency amount)
    {
        m_total -= amount.raw();
        return *this;
    }
    CurrencySum& operator+=(const CurrencySum& other)
    {
        m_total += other.m_total;
        return *this;
    }
    // The total; no value when it is too large for a currency value.
    std::optional<Currency> value() const;
    // Whether the total, without its sign, is above `limit`.
    bool exceeds(Currency limit) const;

private:
    __int128 m_total = 0;
};
