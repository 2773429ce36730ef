#include "banks/BankImport.h"

#include "platform/Database.h"
#include "platform/WriteAccess.h"

namespace BankImport {

Result<Outcome> importAccount(const QSqlDatabase& generalDb, const QString& account)
{
    auto watermark = Db::scalar(
        generalDb, "SELECT MAX(IFNULL([Entry Number], 0)) FROM Bank WHERE [Account Number] = ?", {account});
    if (!watermark)
        return watermark.error();
    const qint64 w = watermark->toLongLong();
    auto highest = Db::scalar(generalDb, "SELECT jNum FROM MaxJNumber");
    if (!highest)
        return highest.error();
    Outcome outcome;
    outcome.watermark = w;
    if (highest->isNull() || highest->toLongLong() <= w)
        return outcome;
    const qint64 j = highest->toLongLong();
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();

    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    // One check is one item: the lines of an entry that share a check number and a date (a check
    // paying several invoices) become one item holding their sum, as the bank's statement shows
    // it. A credit line without a check number stays an item of its own.
    auto checks = Db::exec(generalDb,
                           "INSERT INTO BankEntries ([Account Number], Credit, [Check Number], "
                           "[Transaction Date], [Entry Number], Month, Status) "
                           "SELECT ?, SUM(Credit), [Check Number], [Transaction Date], [Entry Number], '  ', 'C' "
                           "FROM Journal WHERE [Account Number] = ? AND [Entry Number] > ? AND Credit > 0 "
                           "GROUP BY [Entry Number], [Transaction Date], "
                           "CASE WHEN TRIM(IFNULL([Check Number], '')) = '' THEN 'line ' || rowid "
                           "ELSE 'check ' || [Check Number] END "
                           "ORDER BY [Entry Number], MIN(rowid)",
                           {account, account, w});
    if (!checks)
        return checks.error();
    outcome.checks = checks->numRowsAffected();
    auto deposits =
        Db::exec(generalDb,
                 "INSERT INTO BankEntries ([Account Number], Debit, [Transaction Date], Month, Status) "
                 "SELECT ?, SUM(Debit), [Transaction Date], '  ', 'D' "
                 "FROM Journal WHERE [Account Number] = ? AND [Entry Number] > ? AND Debit > 0 "
                 "GROUP BY [Transaction Date] ORDER BY [Transaction Date]",
                 {account, account, w});
    if (!deposits)
        return deposits.error();
    outcome.deposits = deposits->numRowsAffected();
    auto moved =
        Db::exec(generalDb, "UPDATE Bank SET [Entry Number] = ? WHERE [Account Number] = ?", {j, account});
    if (!moved)
        return moved.error();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    outcome.watermark = j;
    return outcome;
}

Result<void> resetWatermarks(const QSqlDatabase& generalDb)
{
    auto reset = Db::exec(generalDb, "UPDATE Bank SET [Entry Number] = 0");
    if (!reset)
        return reset.error();
    return {};
}

} // namespace BankImport
