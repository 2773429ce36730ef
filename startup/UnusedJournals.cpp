#include "startup/UnusedJournals.h"

#include "platform/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace UnusedJournals {
namespace {

const QString Connection = QStringLiteral("UnusedJournals");

// A journal with nothing to roll back: the engine treats one whose first byte is zero, or that
// is empty, as not hot.
bool holdsNothing(const QString& journal)
{
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    char first = 0;
    return !file.getChar(&first) || first == 0;
}

// Removes `database`'s journal under the file's write lock; false when it stays.
bool removeUnder(const QString& database, const QString& journal)
{
    bool removed = false;
    {
        auto db = Db::open(database, Connection);
        if (!db)
            return false;
        QSqlQuery q(db.value());
        // Another copy writing the file holds the lock: its journal stays, and so does the wait.
        if (q.exec("PRAGMA busy_timeout = 0") && q.exec("BEGIN IMMEDIATE")) {
            removed = QFileInfo::exists(journal) && holdsNothing(journal) && QFile::remove(journal);
            q.exec("ROLLBACK");
        }
    }
    Db::close(Connection);
    return removed;
}

} // namespace

QStringList remove(const QStringList& databases)
{
    QStringList removed;
    for (const QString& database : databases) {
        const QString journal = database + "-journal";
        if (QFileInfo(database).isFile() && QFileInfo::exists(journal) && removeUnder(database, journal))
            removed << journal;
    }
    return removed;
}

} // namespace UnusedJournals
