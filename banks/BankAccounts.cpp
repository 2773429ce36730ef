#include "banks/BankAccounts.h"

#include "banks/BanksMessages.h"
#include "journal/JournalLimits.h"
#include "ledger/AccountUse.h"
#include "platform/Database.h"
#include "platform/WriteAccess.h"

#include <QStringList>

namespace BankAccounts {

QString textField(int i)
{
    static const QStringList fields = {"Bank",    "Address1", "Address2", "Address3",
                                       "Account", "Phone",    "Fax",      "Email"};
    return fields.value(i);
}

QString budgetField(int k)
{
    return (k < 12 ? "RBudget" : "EBudget") + QString::number(k % 12 + 1);
}

Result<Currency> budgetAmount(const QString& text)
{
    auto amount = Currency::parse(text);
    if (!amount)
        return stringError(ErrorKind::InvalidInput, BanksText::EnterCurrencyValue);
    // A budget is compared with the journal's amounts: it holds no more than one line may.
    if (auto fits = JournalLimits::checkLine(*amount); !fits)
        return fits.error();
    return *amount;
}

Result<qint64> save(const QSqlDatabase& generalDb, std::optional<qint64> rowId, const Record& record)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (record.account.trimmed().isEmpty())
        return stringError(ErrorKind::InvalidInput, BanksText::SpecifyGlAccount);
    if (auto postable = AccountUse::checkAccount(generalDb, "Bank", "Account Number", record.account);
        !postable)
        return postable.error();
    QStringList columns = {"[Account Number]", "[GL Name]"};
    QVariantList values = {record.account, record.glName.isEmpty() ? QVariant() : QVariant(record.glName)};
    for (int i = 0; i < 8; ++i) {
        columns << Db::bracket(textField(i));
        values << (record.texts[i].isEmpty() ? QVariant() : QVariant(record.texts[i]));
    }
    for (int k = 0; k < 24; ++k) {
        columns << Db::bracket(budgetField(k));
        if (record.budgets[k].trimmed().isEmpty()) {
            values << QVariant();
            continue;
        }
        auto amount = budgetAmount(record.budgets[k]);
        if (!amount)
            return amount.error();
        values << amount->toVariant();
    }
    if (!rowId) {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << "?";
        auto added = Db::exec(
            generalDb, "INSERT INTO Bank (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")",
            values);
        if (!added)
            return added.error();
        return added->lastInsertId().toLongLong();
    }
    QStringList sets;
    for (const QString& column : columns)
        sets << column + " = ?";
    values << *rowId;
    auto updated = Db::exec(generalDb, "UPDATE Bank SET " + sets.join(", ") + " WHERE rowid = ?", values);
    if (!updated)
        return updated.error();
    return *rowId;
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
