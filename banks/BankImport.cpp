#include "banks/BankImport.h"

#include "platform/Database.h"
#include "platform/WriteAccess.h"

#include <optional>

namespace BankImport {

namespace {

// The account's watermark (rule 1) and the highest entry number of the journal (none for an empty
// journal).
struct Marks {
    qint64 watermark = 0;
    std::optional<qint64> highest;
    bool somethingNew() const { return highest && *highest > watermark; }
};

Result<Marks> readMarks(const QSqlDatabase& generalDb, const QString& account)
{
    auto watermark = Db::scalar(
        generalDb, "SELECT MAX(IFNULL([Entry Number], 0)) FROM Bank WHERE [Account Number] = ?", {account});
    if (!watermark)
        return watermark.error();
    auto highest = Db::scalar(generalDb, "SELECT jNum FROM MaxJNumber");
    if (!highest)
        return highest.error();
    Marks marks;
    marks.watermark = watermark->toLongLong();
    if (!highest->isNull())
        marks.highest = highest->toLongLong();
    return marks;
}

} // namespace

Result<Outcome> importAccount(const QSqlDatabase& generalDb, const QString& account)
{
    // A first look, which takes no lock: most runs find nothing new.
    auto looked = readMarks(generalDb, account);
    if (!looked)
        return looked.error();
    Outcome outcome;
    outcome.watermark = looked->watermark;
    if (!looked->somethingNew())
        return outcome;
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();

    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    // Read again inside the transaction, which no other import enters: another copy of the
    // program may have imported these lines since the first look, and moved the watermark.
    auto marks = readMarks(generalDb, account);
    if (!marks)
        return marks.error();
    outcome.watermark = marks->watermark;
    if (!marks->somethingNew())
        return outcome;
    const qint64 w = marks->watermark;
    const qint64 j = *marks->highest;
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
