#include "journal/JournalMaintenance.h"

#include "journal/LedgerSql.h"
#include "platform/Database.h"

namespace JournalMaintenance {
namespace {

QString journal(const QString& ledger)
{
    return Db::bracket(ledger) + ".[Journal]";
}

} // namespace

Result<int> deleteBetween(const QSqlDatabase& db, const QDate& first, const QDate& last,
                          const QString& ledger)
{
    auto deleted =
        Db::exec(db, "DELETE FROM " + journal(ledger) + " WHERE " + LedgerSql::datesWithin(std::nullopt),
                 {LedgerSql::dayStart(first), LedgerSql::dayAfter(last)});
    if (!deleted)
        return deleted.error();
    return deleted.value().numRowsAffected();
}

Result<void> renumber(const QSqlDatabase& db, const QString& ledger)
{
    // The new number of each old one, looked up by its key while the lines are rewritten.
    const QString numbers = QStringLiteral("temp.[JournalRenumbering]");
    const QStringList statements{
        "DROP TABLE IF EXISTS " + numbers,
        "CREATE TABLE " + numbers + " ([Old] INTEGER PRIMARY KEY, [New] INTEGER NOT NULL)",
        "INSERT INTO " + numbers
            + " ([Old], [New]) SELECT [Entry Number], ROW_NUMBER() OVER (ORDER BY [Entry Number]) "
              "FROM (SELECT DISTINCT [Entry Number] FROM "
            + journal(ledger) + ")",
        "UPDATE " + journal(ledger) + " SET [Entry Number] = (SELECT [New] FROM " + numbers
            + " WHERE [Old] = [Journal].[Entry Number]) WHERE [Entry Number] <> (SELECT [New] FROM " + numbers
            + " WHERE [Old] = [Journal].[Entry Number])",
        "DROP TABLE " + numbers,
    };
    for (const QString& sql : statements)
        if (auto r = Db::exec(db, sql); !r)
            return r.error();
    return {};
}

} // namespace JournalMaintenance
