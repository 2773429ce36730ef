/*
 * Builds the yes/no questions and plain texts that the payables entry tabs take from the books: a
 * duplicate invoice number, a duplicate vendor name, a bank overdraw warning, the staged lines'
 * description and the rows handed to the check dialog. Each question builder returns an empty
 * optional when there is nothing to ask, and passes a read failure through as the error, so a
 * caller can tell "no question" from "could not look".
 */
#include "payables/InvoiceEntry.h"

#include "journal/AccountTotals.h"
#include "ledger/JournalPosting.h"
#include "platform/Database.h"
#include "resources/StringTable.h"

namespace InvoiceEntry {

Result<std::optional<Prompt>> duplicateNumber(const QSqlDatabase& othersDb, std::optional<qint32> vendorId,
                                              const QString& number)
{
    // Without a vendor or a number there is nothing to match, so the database is not read at all.
    if (!vendorId || number.isEmpty())
        return std::optional<Prompt>();
    auto found = Db::scalar(othersDb,
                            "SELECT 1 FROM [Payables] WHERE [Vendor ID] = ? AND [Invoice Number] = ? LIMIT 1",
                            {*vendorId, number});
    if (!found)
        return found.error();
    // A null scalar means the query found no row, so this vendor has no invoice of that number.
    if (found.value().isNull())
        return std::optional<Prompt>();
    return std::optional<Prompt>(recordedQuestion(number));
}

Prompt recordedQuestion(const QString& number)
{
    return Prompt{"Invoice " + number + " has already been recorded." + QChar(13)
                      + "Do you want to continue?",
                  QStringLiteral("Invoice")};
}

Result<std::optional<Prompt>> duplicateVendor(const QSqlDatabase& othersDb, const QString& name)
{
    auto found = Vendors::existingName(othersDb, name);
    if (!found)
        return found.error();
    if (!found.value())
        return std::optional<Prompt>();
    return std::optional<Prompt>(
        Prompt{*found.value() + " already exists." + QChar(13) + "Create a new record?", "Vendor"});
}

Result<std::optional<Prompt>> bankWarning(const QSqlDatabase& generalDb, const QString& bankAccount,
                                          const QString& amountText)
{
    const auto amount = Currency::parse(amountText);
    if (!amount || bankAccount.isEmpty())
        return std::optional<Prompt>();
    auto balance = AccountTotals::bankBalance(generalDb, bankAccount);
    if (!balance)
        return balance.error();
    // No balance known for the account gives no warning rather than comparing against zero.
    if (!balance.value())
        return std::optional<Prompt>();
    const Currency inBooks = *balance.value();
    // The amount is rounded to cents before the comparison: 100.004 typed against a balance of
    // 100.00 rounds to 100.00 and raises no warning.
    if (amount->roundedToCents() <= inBooks)
        return std::optional<Prompt>();
    return std::optional<Prompt>(Prompt{LoadResString(796) + JournalPosting::formatBankBalance(inBooks)
                                            + LoadResString(797) + QChar(10) + LoadResString(800),
                                        LoadResString(799)});
}

QString description(const QString& remarks, const QString& vendorText)
{
    // Only a whitespace-only remark counts as blank; remarks that are not blank are returned
    // untrimmed.
    return remarks.trimmed().isEmpty() ? vendorText : remarks;
}

QVariantList checkHeader(const QString& dateText, const QString& amountText, const QString& checkNumber,
                         const Vendors::Vendor& vendor)
{
    return {2,
            dateText,
            amountText,
            checkNumber.isEmpty() ? QStringLiteral("1") : checkNumber,
            vendor.companyName,
            vendor.address1,
            vendor.address2,
            vendor.address3};
}

QVector<QVariantList> checkItems(const QVector<std::pair<QString, QString>>& invoices)
{
    QVector<QVariantList> items;
    for (const auto& [number, amount] : invoices)
        items.append({number, amount, QString()});
    // One empty row always closes the list: two invoices give three rows, and no invoices give
    // one.
    items.append({QString(), QString(), QString()});
    return items;
}

} // namespace InvoiceEntry
