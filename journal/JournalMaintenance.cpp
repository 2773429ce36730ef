#include "journal/JournalMaintenance.h"

#include "journal/LedgerSql.h"
#include "platform/Database.h"

#include <QSqlQuery>

namespace JournalMaintenance {
namespace {

QString journal(const QString& ledger)
{
    return Db::bracket(ledger) + ".[Journal]";
}

struct Index {
    QString name;
    QString create;
};

// The journal's indexes as the file defines them (the automatic ones of constraints have no
// statement and stay). Each statement is made to create its index in `ledger` again: the engine
// stores it as "CREATE [UNIQUE ]INDEX <name> ...", without the schema.
Result<QList<Index>> journalIndexes(const QSqlDatabase& db, const QString& ledger)
{
    auto q =
        Db::read(db, "SELECT [name], [sql] FROM " + Db::bracket(ledger)
                         + ".sqlite_master WHERE [type] = 'index' AND [tbl_name] = 'Journal' COLLATE NOCASE "
                           "AND [sql] IS NOT NULL ORDER BY rowid");
    if (!q)
        return q.error();
    QList<Index> indexes;
    while (q.value().next()) {
        QString create = q.value().value(1).toString();
        for (const QString& start :
             {QStringLiteral("CREATE INDEX "), QStringLiteral("CREATE UNIQUE INDEX ")}) {
            if (create.startsWith(start, Qt::CaseInsensitive)) {
                create.insert(start.size(), Db::bracket(ledger) + ".");
                break;
            }
        }
        const QString name = q.value().value(0).toString();
        // A name the brackets cannot hold is left to the line-by-line delete.
        if (name.contains(']'))
            return QList<Index>();
        indexes << Index{name, create};
    }
    return indexes;
}

// Whether deleting `going` of `lines` lines is quicker with the indexes built again afterwards
// than kept up line by line: each deleted line costs a search in every index, while a rebuild
// sorts the lines that stay once.
bool rebuildIsQuicker(qint64 going, qint64 lines)
{
    return going > 0 && going * 2 >= lines - going;
}

} // namespace

Result<int> deleteBetween(const QSqlDatabase& db, const QDate& first, const QDate& last,
                          const QString& ledger)
{
    const QVariantList dates{LedgerSql::dayStart(first), LedgerSql::dayAfter(last)};
    auto counted = Db::read(db,
                            "SELECT count(*), count(CASE WHEN " + LedgerSql::datesWithin(std::nullopt)
                                + " THEN 1 END) FROM " + journal(ledger),
                            dates);
    if (!counted)
        return counted.error();
    counted.value().next();
    const qint64 lines = counted.value().value(0).toLongLong();
    const qint64 going = counted.value().value(1).toLongLong();
    counted.value().finish();

    QList<Index> dropped;
    if (rebuildIsQuicker(going, lines)) {
        auto indexes = journalIndexes(db, ledger);
        if (!indexes)
            return indexes.error();
        dropped = indexes.value();
        for (const Index& index : dropped)
            if (auto r = Db::exec(db, "DROP INDEX " + Db::bracket(ledger) + "." + Db::bracket(index.name));
                !r)
                return r.error();
    }
    auto deleted = Db::exec(
        db, "DELETE FROM " + journal(ledger) + " WHERE " + LedgerSql::datesWithin(std::nullopt), dates);
    if (!deleted)
        return deleted.error();
    const int count = deleted.value().numRowsAffected();
    deleted.value().finish();
    for (const Index& index : dropped)
        if (auto r = Db::exec(db, index.create); !r)
            return r.error();
    return count;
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
