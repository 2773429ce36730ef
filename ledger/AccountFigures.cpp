/*
 * Stores one figure typed into a grid into an account's row, following the edited-row rule. Write
 * access is checked and the text is parsed before any transaction opens, so bad input touches
 * nothing. Inside the transaction the holding table is resolved and the row's current figure and
 * Number/Name are read fresh. EditedRow::toWrite then weighs the grid's figure against the stored
 * one, and the UPDATE runs only when it reports changes. The value returned is the stored row
 * merged with those changes.
 */
#include "ledger/AccountFigures.h"

#include "ledger/LedgerMessages.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/EditedRow.h"
#include "platform/StringError.h"
#include "platform/WriteAccess.h"

#include <optional>

namespace AccountFigures {

namespace {

// The figure as the column stores it: a Currency count, or no value for an empty text.
Result<QVariant> typedValue(const QString& text)
{
    // A blank text becomes a null typed as a 64-bit integer, so the column ends up holding no
    // value rather than zero.
    if (text.trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::LongLong));
    const auto amount = Currency::parse(text);
    if (!amount)
        return stringError(ErrorKind::InvalidInput, LedgerText::EnterCurrencyValue);
    return amount->toVariant();
}

} // namespace

Result<QVariant> store(const QSqlDatabase& db, const TableOf& table, const Typed& typed)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    auto value = typedValue(typed.text);
    if (!value)
        return value.error();
    // The table lookup, the fresh read and the update all run inside this one transaction, so the
    // figure compared is the figure overwritten.
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    auto holder = table();
    if (!holder)
        return holder.error();
    const QString column = Db::bracket(typed.column);
    auto now = Db::exec(
        db, "SELECT " + column + ", [Number/Name] FROM " + holder.value() + " WHERE [Account Number] = ?",
        {typed.account});
    if (!now)
        return now.error();
    std::optional<EditedRow::Fields> stored;
    // Without a row, the account number names the record and `stored` stays empty, which is how
    // toWrite learns the row is gone (rule 3).
    QString record = typed.account;
    if (now.value().next()) {
        stored = EditedRow::Fields{{typed.column, now.value().value(0)}};
        record = now.value().value(1).toString();
    }
    // Releases the SELECT before the UPDATE runs on the same connection.
    now.value().finish();
    const EditedRow::Fields shown{{typed.column, typed.shown}};
    auto changes = EditedRow::toWrite({shown, shown, {{typed.column, typed.label}}},
                                      {{typed.column, value.value()}}, stored, record);
    if (!changes)
        return changes.error();
    // An empty change set is rule 1: the figure the grid showed was typed again, so nothing is
    // written and the stored figure stays.
    if (!changes.value().isEmpty()) {
        auto written =
            Db::exec(db, "UPDATE " + holder.value() + " SET " + column + " = ? WHERE [Account Number] = ?",
                     {value.value(), typed.account});
        if (!written)
            return written.error();
    }
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    // This is the typed value after a write; under rule 1 it is the figure the books already held.
    return EditedRow::merged(*stored, changes.value()).value(typed.column);
}

} // namespace AccountFigures
