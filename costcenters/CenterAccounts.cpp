/*
 * Adds and removes a cost center's ledger accounts and stores the opening and budget figures typed
 * for them, all in the general database. Each add or remove checks write access first. It then
 * resolves the center's table through centerTable, which refuses the main ledger. Its checks and
 * its single INSERT or DELETE run inside one Db::Transaction that is committed only as the last
 * step. The figure stores give AccountFigures or Budgets a figuresTable callback, which looks up
 * the center's accounts table only when the store calls it.
 */
#include "costcenters/CenterAccounts.h"

#include "costcenters/CenterMessages.h"
#include "costcenters/CenterTables.h"
#include "journal/CenterLedgerTables.h"
#include "ledger/AccountFigures.h"
#include "ledger/AccountUse.h"
#include "ledger/BudgetsAndSettings.h"
#include "ledger/LedgerMessages.h"
#include "platform/Database.h"
#include "platform/StringError.h"
#include "platform/WriteAccess.h"
#include "startup/Globals.h"

#include <QFileInfo>

namespace CenterAccounts {

namespace {

// The chart columns an added account takes with it.
const QString AddedColumns = "[Account Number], [Account Name], [Code], [Type], [Opening], [Starting], "
                             "[Budget], [Entries], [Balance], [Number/Name]";

// Refuses a blank or main-ledger ID with NoCenterSelected before any lookup. A failed lookup is
// reworded with the NothingSaved text, so the refusal tells that the change was not kept.
Result<QString> centerTable(const QSqlDatabase& db, const QString& centerId)
{
    if (CenterTables::isMainLedger(centerId))
        return stringError(ErrorKind::InvalidInput, CenterText::NoCenterSelected);
    auto table = CenterTables::ledgerTable(db, centerId);
    if (!table)
        return CenterTables::toldWith(table.error(), CenterTables::NothingSaved);
    return table;
}

// Where a figure typed for the center is kept, found inside the figure's transaction.
AccountFigures::TableOf figuresTable(const QSqlDatabase& db, const QString& centerId)
{
    // The lambda captures the database and ID by value so it can be called after figuresTable
    // returns. Unlike centerTable it does not refuse the main ledger; accountsTable decides the
    // table for a blank ID.
    return [db, centerId]() -> Result<QString> {
        auto table = CenterTables::accountsTable(db, centerId);
        if (!table)
            return CenterTables::toldWith(table.error(), CenterTables::NothingSaved);
        return table;
    };
}

// The query yields 1 on a match and a null value when no row matches, so null maps to false.
// `table` is pasted into the SQL and must already be quoted; only the account number is bound.
Result<bool> holds(const QSqlDatabase& db, const QString& table, const QString& accountNumber)
{
    auto found =
        Db::scalar(db, "SELECT 1 FROM " + table + " WHERE [Account Number] = ? LIMIT 1", {accountNumber});
    if (!found)
        return found.error();
    return !found.value().isNull();
}

} // namespace

Result<void> addAccount(const QSqlDatabase& generalDb, const QString& centerId, const QString& accountNumber)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed;
    auto table = centerTable(generalDb, centerId);
    if (!table)
        return table.error();
    // The duplicate and chart checks run inside the transaction, so they read the same state the
    // INSERT then writes into.
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    auto present = holds(generalDb, table.value(), accountNumber);
    if (!present)
        return present.error();
    if (present.value())
        return Error::fromText(QString("The account %1 is already in the cost center.").arg(accountNumber));
    auto inChart = holds(generalDb, "[Chart]", accountNumber);
    if (!inChart)
        return inChart.error();
    if (!inChart.value())
        return stringError(ErrorKind::InvalidInput, LedgerText::NoAccountSelected);
    // The same column list names both sides of the INSERT ... SELECT, so each chart value lands in
    // the center's column of the same name.
    auto r = Db::exec(generalDb,
                      "INSERT INTO " + table.value() + " (" + AddedColumns + ") SELECT " + AddedColumns
                          + " FROM [Chart] WHERE [Account Number] = ?",
                      {accountNumber});
    if (!r)
        return r.error();
    // Every earlier return leaves the transaction uncommitted.
    return transaction.commit();
}

Result<void> removeAccount(const QSqlDatabase& generalDb, const QString& centerId,
                           const QString& accountNumber)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed;
    auto table = centerTable(generalDb, centerId);
    if (!table)
        return table.error();
    // The chart rules come from the center's plain ledger table name before the transaction
    // starts. Without them the removal stops with a message naming the trimmed ID.
    const auto chart = AccountUse::chartTable(generalDb, CenterLedgerTables::tableName(centerId));
    if (!chart)
        return Error::fromText(QString("Cost center %1 has no ledger table.").arg(centerId.trimmed()));
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    // The others database is looked for beside the general database file, its name matched without
    // regard to case.
    const QString others =
        Files::findNoCase(QFileInfo(generalDb.databaseName()).absolutePath(), OthersDbName);
    // The first refusal for this one account is returned as it is, before the DELETE runs.
    if (auto kept = AccountUse::checkAccountsStay(generalDb, others, *chart, {accountNumber},
                                                  AccountUse::cannotBeDeleted());
        !kept)
        return kept;
    auto r =
        Db::exec(generalDb, "DELETE FROM " + table.value() + " WHERE [Account Number] = ?", {accountNumber});
    if (!r)
        return r.error();
    return transaction.commit();
}

Result<QVariant> storeOpening(const QSqlDatabase& generalDb, const QString& centerId,
                              const QString& accountNumber, const QString& text, const QVariant& shown)
{
    const QString opening = QStringLiteral("Opening");
    return AccountFigures::store(generalDb, figuresTable(generalDb, centerId),
                                 {accountNumber, opening, opening, text, shown});
}

Result<QVariant> storeBudget(const QSqlDatabase& generalDb, const QString& centerId,
                             const QString& accountNumber, const QString& column, const QString& text,
                             const QVariant& shown)
{
    // Passes the same lazy figuresTable callback as storeOpening, so the center's accounts table
    // is found at store time.
    return Budgets::storeFigure(generalDb, accountNumber, column, text, shown,
                                figuresTable(generalDb, centerId));
}

} // namespace CenterAccounts
