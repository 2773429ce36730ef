/*
 * Converts the Configure tab's box texts to and from their stored forms and filters the characters
 * typed into them. Rates pass through single precision both ways, so a box shows what the field
 * keeps.
 */
#include "ledger/SettingsEntry.h"

#include <cmath>

namespace {

Error conversionError()
{
    return Error::fromText("Data type conversion error.");
}

} // namespace

QString rateText(const std::optional<double>& rate)
{
    if (!rate)
        return QString();
    // Narrowing to float first means a stored 0.1 shows as "0.1" at seven digits, instead of the
    // longer double expansion.
    return QString::number(double(float(*rate)), 'g', 7);
}

Result<std::optional<double>> readRate(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::optional<double>();
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return conversionError();
    // The same narrowing is applied here, so the value returned equals what the field will hold.
    return std::optional<double>(double(float(d)));
}

Result<std::optional<int>> readInvoiceNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::optional<int>();
    bool ok = false;
    const double d = t.toDouble(&ok);
    // Text with a fraction, such as "12.5", is refused as a conversion error.
    if (!ok || d != std::floor(d))
        return conversionError();
    // For example, "40000" is a whole number but gives the overflow message.
    if (d < -32768 || d > 32767)
        return Error::fromText("Numeric field overflow.");
    return std::optional<int>(int(d));
}

SalesTaxCaptions salesTaxCaptions(const QString& version)
{
    // The comparison ignores case, so "canada" also selects the second pair.
    if (version.toUpper() == "CANADA")
        return {381, 382};
    return {341, 342};
}

bool checkNumberAccepts(QChar c)
{
    const ushort u = c.unicode();
    return u == 8 || (u >= 43 && u <= 57);
}

bool rateBoxAccepts(QChar c)
{
    const ushort u = c.unicode();
    return u == 8 || (u >= 46 && u <= 57);
}
