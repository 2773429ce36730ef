/*
 * Reads and writes the integration, tax and check-printing settings held in the System table's
 * first row by rowid. Loading turns Null text into empty strings and Null flags into false, and
 * shows rates through rateText. Saving validates the rates, invoice number and check-number length
 * first. It then, inside one transaction, adds a row if the table is empty and updates the first
 * row with bound values. The remaining helpers give the sales-tax caption string numbers and the
 * check-number and rate boxes' key filters.
 */
#include "ledger/IntegrationSettings.h"

#include "platform/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace
{

// Targets the lowest rowid, the same row loadIntegrationSettings reads, even when the table holds
// several rows.
const char* const RowCondition = " WHERE rowid = (SELECT rowid FROM [System] ORDER BY rowid LIMIT 1)";

QString text(const QSqlRecord& r, const char* field)
{
    const QVariant v = r.value(field);
    return v.isNull() ? QString() : v.toString();
}

bool yes(const QSqlRecord& r, const char* field)
{
    const QVariant v = r.value(field);
    return !v.isNull() && v.toLongLong() != 0;
}

QVariant textValue(const QString& s)
{
    // An empty box is stored as Null rather than as an empty string.
    return s.isEmpty() ? QVariant() : QVariant(s);
}

Error conversionError()
{
    return Error::fromText("Data type conversion error.");
}

// A rate as the single-precision field stores it.
Result<QVariant> rateValue(const QString& s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    const double d = t.toDouble(&ok);
    // Text that is not a number is refused, and so are infinities and NaN.
    if (!ok || !std::isfinite(d))
        return conversionError();
    // Rounding through float gives the value the single-precision field holds; 0.1, for example,
    // becomes 0.100000001490116.
    return QVariant(double(float(d)));
}

Result<QVariant> invoiceValue(const QString& s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    const double d = t.toDouble(&ok);
    // Only whole numbers pass: "12.5" is a conversion error, while "12" becomes 12.
    if (!ok || d != std::floor(d))
        return conversionError();
    // The 16-bit signed range; 40000, for example, is a numeric field overflow.
    if (d < -32768 || d > 32767)
        return Error::fromText("Numeric field overflow.");
    return QVariant(int(d));
}

} // namespace

Result<IntegrationSettings> loadIntegrationSettings(const QSqlDatabase& db)
{
    auto q = Db::exec(db, "SELECT * FROM [System] ORDER BY rowid LIMIT 1");
    if (!q)
        return q.error();
    IntegrationSettings s;
    // An empty table gives the default settings: empty texts and false flags.
    if (!q.value().next())
        return s;
    const QSqlRecord r = q.value().record();
    s.bank = text(r, "Bank");
    s.payable = text(r, "Payable");
    s.receivable = text(r, "Receivable");
    s.retainedEarnings = text(r, "Retained Earnings");
    s.currentEarnings = text(r, "Current Earnings");
    s.printChecks = yes(r, "Print Checks");
    s.printLetterhead = yes(r, "Print Letterhead");
    s.printCheckNumber = yes(r, "Print Check Number");
    s.checkNumber = text(r, "Check Number");
    s.federalTax = rateText(r.value("Federal Tax"));
    s.federalAccount = text(r, "Federal Account");
    s.localTax = rateText(r.value("Local Tax"));
    s.localAccount = text(r, "Local Account");
    s.invoiceNumber = text(r, "Invoice Number");
    s.preprintedInvoice = yes(r, "Preprinted Invoice");
    s.comments = text(r, "Comments");
    return s;
}

Result<void> saveIntegrationSettings(const QSqlDatabase& db, const IntegrationSettings& s)
{
    // Every value is checked before the transaction starts, so a bad rate, invoice number or
    // over-long check number writes nothing.
    auto federal = rateValue(s.federalTax);
    if (!federal)
        return federal.error();
    auto local = rateValue(s.localTax);
    if (!local)
        return local.error();
    auto invoice = invoiceValue(s.invoiceNumber);
    if (!invoice)
        return invoice.error();
    // Length is counted in UTF-16 code units; 11 characters are refused.
    if (s.checkNumber.size() > 10)
        return Error::fromText("The field is too small to accept the amount of data you attempted to add.");

    // Print Letterhead and Comments are not among the assignments, so the row keeps what it holds
    // for them. The order of values matches the placeholders below.
    const QVariantList values = {textValue(s.bank),
                                 textValue(s.payable),
                                 textValue(s.receivable),
                                 textValue(s.retainedEarnings),
                                 textValue(s.currentEarnings),
                                 s.printChecks ? 1 : 0,
                                 s.printCheckNumber ? 1 : 0,
                                 textValue(s.checkNumber),
                                 federal.value(),
                                 textValue(s.federalAccount),
                                 local.value(),
                                 textValue(s.localAccount),
                                 invoice.value(),
                                 s.preprintedInvoice ? 1 : 0};
    const QString assignments =
        "[Bank] = ?, [Payable] = ?, [Receivable] = ?, [Retained Earnings] = ?, "
        "[Current Earnings] = ?, [Print Checks] = ?, [Print Check Number] = ?, "
        "[Check Number] = ?, [Federal Tax] = ?, [Federal Account] = ?, [Local Tax] = ?, "
        "[Local Account] = ?, [Invoice Number] = ?, [Preprinted Invoice] = ?";
    // The count, any insert and the update share one transaction; an early return on error skips
    // the commit.
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    auto rows = Db::scalar(db, "SELECT count(*) FROM [System]");
    if (!rows)
        return rows.error();
    // An empty table gets a row with its four flags at 0, so the UPDATE below has a row to change.
    if (rows.value().toInt() == 0) {
        auto added =
            Db::exec(db, "INSERT INTO [System] ([Print Checks], [Print Letterhead], [Print Check Number], "
                         "[Preprinted Invoice]) VALUES (0, 0, 0, 0)");
        if (!added)
            return added.error();
    }
    auto updated = Db::exec(db, "UPDATE [System] SET " + assignments + RowCondition, values);
    if (!updated)
        return updated.error();
    return transaction.commit();
}

QString rateText(const QVariant& stored)
{
    if (stored.isNull())
        return QString();
    bool ok = false;
    const double d = stored.toDouble(&ok);
    // A stored value that does not read as a number is shown as its own text.
    if (!ok)
        return stored.toString();
    // Seven significant digits match float precision, so a stored 0.100000001490116 shows as 0.1.
    return QString::number(double(float(d)), 'g', 7);
}

SalesTaxCaptions salesTaxCaptions(const QString& version)
{
    // The comparison ignores case: "canada" picks strings 381 and 382, and any other version picks
    // 341 and 342.
    if (version.toUpper() == "CANADA")
        return {381, 382};
    return {341, 342};
}

bool checkNumberAccepts(QChar c)
{
    const ushort u = c.unicode();
    // Codes 43 to 57 accept '+', ',', '-', '.', '/' and the digits, and 8 is Backspace.
    return u == 8 || (u >= 43 && u <= 57);
}

bool rateBoxAccepts(QChar c)
{
    const ushort u = c.unicode();
    // Codes 46 to 57 accept '.', '/' and the digits, and 8 is Backspace.
    return u == 8 || (u >= 46 && u <= 57);
}
