/*
 * Maps the bank tab's Record of typed strings to the columns of Bank and back. textField and
 * budgetField name a column by box index, editedColumns lists all of them in a fixed order, and
 * fields turns a Record into the values a row stores. save validates the record, then either
 * updates an opened row through EditedRow::store or inserts a new row over the same columns;
 * remove deletes and budgets reads by rowid. save and remove first pass WriteAccess::require.
 */
#include "banks/BankAccounts.h"

#include "banks/BanksMessages.h"
#include "journal/JournalLimits.h"
#include "ledger/AccountUse.h"
#include "platform/Database.h"
#include "platform/WriteAccess.h"

#include <QStringList>

namespace BankAccounts {

// An index outside 0 to 7 yields an empty string from QStringList::value.
QString textField(int i)
{
    static const QStringList fields = {"Bank",    "Address1", "Address2", "Address3",
                                       "Account", "Phone",    "Fax",      "Email"};
    return fields.value(i);
}

QString budgetField(int k)
{
    // k = 0 to 11 gives RBudget1 to RBudget12 and k = 12 to 23 gives EBudget1 to EBudget12; for
    // example k = 14 gives "EBudget" + (14 % 12 + 1), that is EBudget3.
    return (k < 12 ? "RBudget" : "EBudget") + QString::number(k % 12 + 1);
}

Result<Currency> budgetAmount(const QString& text)
{
    // Text that is empty or not a number fails to parse and is refused with the currency-value
    // message.
    auto amount = Currency::parse(text);
    if (!amount)
        return stringError(ErrorKind::InvalidInput, BanksText::EnterCurrencyValue);
    // A budget is compared with the journal's amounts: it holds no more than one line may.
    if (auto fits = JournalLimits::checkLine(*amount); !fits)
        return fits.error();
    return *amount;
}

QStringList editedColumns()
{
    // This order is the column order of the insert in save: account, GL name, eight texts, then 24
    // budgets, 34 columns in all.
    QStringList columns = {QStringLiteral("Account Number"), QStringLiteral("GL Name")};
    for (int i = 0; i < 8; ++i)
        columns << textField(i);
    for (int k = 0; k < 24; ++k)
        columns << budgetField(k);
    return columns;
}

EditedRow::Fields fields(const Record& record)
{
    // An empty string becomes a null QVariant, so the column stores no value rather than an empty
    // text.
    auto textOrNone = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    EditedRow::Fields stored{{QStringLiteral("Account Number"), record.account},
                             {QStringLiteral("GL Name"), textOrNone(record.glName)}};
    for (int i = 0; i < 8; ++i)
        stored.insert(textField(i), textOrNone(record.texts[i]));
    for (int k = 0; k < 24; ++k) {
        QVariant budget;
        // A blank budget stays null, a parsable one is stored as an amount, and any other text is
        // kept as typed, though save refuses such a record before it calls fields.
        if (!record.budgets[k].trimmed().isEmpty()) {
            const auto amount = Currency::parse(record.budgets[k]);
            budget = amount ? amount->toVariant() : QVariant(record.budgets[k]);
        }
        stored.insert(budgetField(k), budget);
    }
    return stored;
}

Result<qint64> save(const QSqlDatabase& generalDb, std::optional<qint64> rowId, const Record& record,
                    const EditedRow::Opened& opened)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    // Checks run in order (write access, a non-blank account, a postable account, then the
    // budgets), and the first failure returns before anything is written.
    if (record.account.trimmed().isEmpty())
        return stringError(ErrorKind::InvalidInput, BanksText::SpecifyGlAccount);
    if (auto postable = AccountUse::checkAccount(generalDb, "Bank", "Account Number", record.account);
        !postable)
        return postable.error();
    // Blank budgets are skipped; each other one must parse and fit a single journal line's limit
    // through budgetAmount.
    for (int k = 0; k < 24; ++k) {
        if (record.budgets[k].trimmed().isEmpty())
            continue;
        if (auto amount = budgetAmount(record.budgets[k]); !amount)
            return amount.error();
    }
    const EditedRow::Fields values = fields(record);
    if (rowId) {
        // For an edit, the name passed to EditedRow::store is the GL name, or the account number
        // when that is empty.
        const QString name = record.glName.isEmpty() ? record.account : record.glName;
        auto stored = EditedRow::store(generalDb, QStringLiteral("Bank"), {QStringLiteral("rowid"), *rowId},
                                       opened, values, name);
        if (!stored)
            return stored.error();
        // An update returns the row's own id unchanged.
        return *rowId;
    }
    QStringList columns;
    QStringList marks;
    QVariantList bound;
    // Builds one bracketed column, one placeholder and one bound value for each edited column, so
    // a new row receives all 34 values, nulls included; its rowid comes back from lastInsertId.
    for (const QString& column : editedColumns()) {
        columns << Db::bracket(column);
        marks << "?";
        bound << values.value(column);
    }
    auto added = Db::exec(
        generalDb, "INSERT INTO Bank (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")", bound);
    if (!added)
        return added.error();
    return added->lastInsertId().toLongLong();
}

Result<void> remove(const QSqlDatabase& generalDb, qint64 rowId)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed;
    auto removed = Db::exec(generalDb, "DELETE FROM Bank WHERE rowid = ?", {rowId});
    if (!removed)
        return removed.error();
    return {};
}

Result<Budgets> budgets(const QSqlDatabase& generalDb, qint64 rowId)
{
    QStringList columns;
    for (int k = 0; k < 24; ++k)
        columns << Db::bracket(budgetField(k));
    auto query = Db::read(generalDb, "SELECT " + columns.join(", ") + " FROM Bank WHERE rowid = ?", {rowId});
    if (!query)
        return query.error();
    Budgets result;
    // When no row has this rowid, every budget stays none; a null column likewise gives none, and
    // k from 12 to 23 lands in expenses[k - 12].
    if (query.value().next()) {
        for (int k = 0; k < 24; ++k) {
            const QVariant value = query.value().value(k);
            std::optional<Currency> amount;
            if (!value.isNull())
                amount = Currency::fromVariant(value);
            (k < 12 ? result.receipts[k] : result.expenses[k - 12]) = amount;
        }
    }
    return result;
}

} // namespace BankAccounts
