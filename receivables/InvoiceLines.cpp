/*
 * Builds, writes and totals invoice lines in fixed-point currency. makeLine parses the boxes and
 * decides between a priced line and a text line; write checks rights and inserts what makeLine
 * built. totals sums the stored line totals and adds both taxes. Products are formed in 128-bit
 * integers and rounded once to the cent, so no step loses precision.
 */
#include "receivables/InvoiceLines.h"

#include "journal/JournalWriter.h"
#include "platform/Database.h"
#include "platform/WriteAccess.h"
#include "receivables/ReceivablesMessages.h"

#include <QSqlQuery>
#include <limits>

namespace InvoiceLines {

namespace {

// The column widths of Description and Unit.
constexpr int DescriptionWidth = 200;
constexpr int UnitWidth = 10;
// The largest 16-bit line number.
constexpr qint32 LargestLineNumber = 32767;

// `value` / `perCent` rounded half away from zero: the cents of an exact product.
std::int64_t centsOf(__int128 value, __int128 perCent)
{
    // With perCent 10, a value of 25 gives (25 + 5) / 10 = 3, and -25 gives -3: halves round away
    // from zero.
    const __int128 half = perCent / 2;
    return std::int64_t(value >= 0 ? (value + half) / perCent : -((-value + half) / perCent));
}

// Two amounts of four decimals multiply to 10^8 parts of a unit: 10^6 parts of a cent.
constexpr __int128 ProductPerCent = 1000000;

// An absent amount is stored as SQL NULL.
QVariant amountOrNull(const std::optional<Currency>& amount)
{
    return amount ? amount->toVariant() : QVariant();
}

} // namespace

Result<std::optional<Currency>> readNumber(const QString& text)
{
    // A blank box is no value, not an error.
    if (text.trimmed().isEmpty())
        return std::optional<Currency>();
    const auto value = Currency::parse(text.trimmed());
    if (!value)
        return stringError(ErrorKind::InvalidInput, ReceivablesText::EnterCurrencyValue);
    return std::optional<Currency>(value);
}

Currency taxOn(Currency subtotal, Currency rate)
{
    // The rate is a percentage: one more factor of 100.
    return Currency::fromCents(centsOf(__int128(subtotal.raw()) * rate.raw(), ProductPerCent * 100));
}

Result<Line> makeLine(const Input& input, qint32 nextLineNumber)
{
    if (auto fits =
            JournalWriter::checkWidth(QStringLiteral("Description"), input.description, DescriptionWidth);
        !fits)
        return fits.error();
    auto quantity = readNumber(input.quantity);
    if (!quantity)
        return quantity.error();
    auto price = readNumber(input.price);
    if (!price)
        return price.error();
    Line line;
    line.description = input.description;
    // A text line stores an empty unit, not NULL. A priced line overwrites it below.
    line.unit = QStringLiteral(""); // a text line stores the empty unit
    line.revenueAccount = input.revenueAccount.trimmed();
    line.quantity = quantity.value();
    // Only a line with both values is priced. A quantity alone stays on a text line.
    if (quantity.value() && price.value()) {
        // Checked only for priced lines, since text lines take number 0.
        if (nextLineNumber > LargestLineNumber)
            return Error::invalid(
                QStringLiteral("An invoice holds at most %1 priced lines.").arg(LargestLineNumber));
        if (auto fits = JournalWriter::checkWidth(QStringLiteral("Unit"), input.unit, UnitWidth); !fits)
            return fits.error();
        line.itemId = nextLineNumber;
        line.unit = input.unit;
        line.price = price.value();
        // A quantity of 3 (raw 30000) times 1.25 (raw 12500) is 375,000,000, which rounds to 375
        // cents, that is 3.75.
        const __int128 product = __int128(quantity.value()->raw()) * price.value()->raw();
        // The cap keeps the cents at or below the int64 maximum divided by 100, so the
        // four-decimal raw value (cents times 100) still fits in 64 bits.
        const __int128 largest = __int128(std::numeric_limits<std::int64_t>::max() / 100) * ProductPerCent;
        if (product > largest || product < -largest)
            return Error::invalid(QStringLiteral("The line total is too large."));
        line.total = Currency::fromCents(centsOf(product, ProductPerCent));
    }
    return line;
}

Result<Line> write(const QSqlDatabase& othersDb, qint32 invoiceNumber, const Input& input,
                   qint32 nextLineNumber)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    auto line = makeLine(input, nextLineNumber);
    if (!line)
        return line;
    const Line& l = line.value();
    auto r = Db::exec(
        othersDb,
        "INSERT INTO [Invoice Details] ([Item ID], [Invoice Number], [Description], [Unit], [Price], "
        "[Total], [Quantity], [Revenue Account]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {l.itemId, invoiceNumber, l.description, l.unit, amountOrNull(l.price), amountOrNull(l.total),
         l.quantity ? QVariant(l.quantity->toDouble()) : QVariant(), l.revenueAccount});
    if (!r)
        return r.error();
    return line;
}

Result<qint32> nextLineNumber(const QSqlDatabase& othersDb, qint32 invoiceNumber)
{
    auto top = Db::scalar(othersDb, "SELECT max([Item ID]) FROM [Invoice Details] WHERE [Invoice Number] = ?",
                          {invoiceNumber});
    if (!top)
        return top.error();
    // An invoice with no lines yet starts at 1. Text lines hold 0, so they never raise the next
    // number.
    return top.value().isNull() ? 1 : top.value().toInt() + 1;
}

Result<Totals> totals(const QSqlDatabase& othersDb, qint32 invoiceNumber, std::optional<Currency> localRate,
                      std::optional<Currency> federalRate)
{
    auto r = Db::exec(othersDb, "SELECT [Total] FROM [Invoice Details] WHERE [Invoice Number] = ?",
                      {invoiceNumber});
    if (!r)
        return r.error();
    Totals t;
    CurrencySum sum;
    while (r.value().next()) {
        ++t.lines;
        // Text lines count toward `lines` but add nothing to the sum.
        if (r.value().value(0).isNull())
            continue;
        ++t.priced;
        sum += Currency::fromVariant(r.value().value(0));
    }
    const auto subtotal = sum.value();
    // An empty sum means the running total overflowed.
    if (!subtotal)
        return Error::invalid(QStringLiteral("The invoice total is too large."));
    t.subtotal = *subtotal;
    t.localTax = localRate ? taxOn(t.subtotal, *localRate) : Currency();
    t.federalTax = federalRate ? taxOn(t.subtotal, *federalRate) : Currency();
    const auto withLocal = t.subtotal.plus(t.localTax);
    // Either addition can overflow; an empty result from either becomes the same error.
    const auto total = withLocal ? withLocal->plus(t.federalTax) : std::nullopt;
    if (!total)
        return Error::invalid(QStringLiteral("The invoice total is too large."));
    t.total = *total;
    return t;
}

} // namespace InvoiceLines
