/*
 * Reads the number a text begins with into a currency value counted in ten-thousandths, in one
 * pass that stops at the first character that is neither a digit nor the first decimal point.
 */
#include "journal/LeadingNumber.h"

#include <limits>

Currency leadingNumber(const QString& text)
{
    int i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Counted in ten-thousandths; a number too large for a currency value saturates.
    constexpr __int128 Largest = std::numeric_limits<qint64>::max();
    __int128 value = 0;
    int decimals = -1;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        // Digits past the fourth decimal are dropped, not rounded: "1.23456" gives 1.2345.
        if (decimals >= 4)
            continue;
        if (value <= Largest)
            value = value * 10 + (c.unicode() - '0');
        if (decimals >= 0)
            ++decimals;
    }
    // Scales the value to four decimals: "12.5" holds 125 with one decimal, and three
    // multiplications by 10 give 125000.
    for (int d = decimals < 0 ? 0 : decimals; d < 4 && value <= Largest; ++d)
        value *= 10;
    const qint64 clamped = value > Largest ? std::numeric_limits<qint64>::max() : qint64(value);
    return Currency::fromRaw(negative ? -clamped : clamped);
}
