/*
 * Keeps every cost center's ledger table in step with one chart account. `tables` lists each
 * center's ledger table, quoted through Db::quoteTable, and `copyAccount` and `removeAccount` run
 * one statement per table over that list. Each function stops at the first failure and returns its
 * error, leaving later tables untouched. Statements already run are left for the caller's
 * transaction to keep or roll back.
 */
#include "ledger/CostCenterLedgers.h"

#include "journal/CenterLedgerTables.h"
#include "platform/Database.h"

namespace CostCenterLedgers {

Result<QStringList> tables(const QSqlDatabase& generalDb)
{
    auto centers = CenterLedgerTables::centers(generalDb);
    if (!centers)
        return centers.error();
    QStringList quoted;
    for (const CenterLedgerTables::CenterLedger& center : centers.value()) {
        // quoteTable fails for a name that is not among the file's tables, so one missing center
        // table ends the whole list with that error.
        auto table = Db::quoteTable(generalDb, center.table);
        if (!table)
            return table.error();
        quoted << table.value();
    }
    return quoted;
}

Result<void> copyAccount(const QSqlDatabase& generalDb, const Account& account, bool isNew)
{
    auto ledgers = tables(generalDb);
    if (!ledgers)
        return ledgers.error();
    for (const QString& table : ledgers.value()) {
        // `isNew` picks an INSERT of the five chart columns or an UPDATE keyed on the account
        // number. The UPDATE binds the number last to match its WHERE placeholder, and it changes
        // no rows in a table that lacks the account.
        auto r =
            isNew ? Db::exec(generalDb,
                             "INSERT INTO " + table
                                 + " ([Account Number], [Account Name], [Code], [Type], [Number/Name]) "
                                   "VALUES (?, ?, ?, ?, ?)",
                             {account.number, account.name, account.code, account.type, account.numberName})
                  : Db::exec(generalDb,
                             "UPDATE " + table
                                 + " SET [Account Name] = ?, [Code] = ?, [Type] = ?, [Number/Name] = ? "
                                   "WHERE [Account Number] = ?",
                             {account.name, account.code, account.type, account.numberName, account.number});
        if (!r)
            return r.error();
    }
    return {};
}

Result<void> removeAccount(const QSqlDatabase& generalDb, const QString& accountNumber)
{
    auto ledgers = tables(generalDb);
    if (!ledgers)
        return ledgers.error();
    for (const QString& table : ledgers.value()) {
        auto r = Db::exec(generalDb, "DELETE FROM " + table + " WHERE [Account Number] = ?", {accountNumber});
        if (!r)
            return r.error();
    }
    return {};
}

} // namespace CostCenterLedgers
