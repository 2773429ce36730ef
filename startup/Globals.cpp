/*
 * Holds the process-wide data folder and editor path, finds the three databases' files, and reads
 * and writes the System table's row. Each SystemRecord call queries the system connection afresh
 * through SystemDb(), which only the main thread gets.
 */
#include "startup/Globals.h"

#include "platform/Database.h"
#include "platform/EditedRow.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QThread>

QString DataLocation;
QString TextEditor;

QSqlDatabase SystemDb()
{
    // The settings' connection belongs to the program's main thread, where start-up opened it: a
    // worker (a report laid out for the preview) has none, and asking for that one would be
    // refused with a warning.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        return QSqlDatabase();
    // The false keeps this lookup from opening the connection: it hands back the one start-up
    // opened.
    return QSqlDatabase::database(SystemDbConnection, false);
}

QString GeneralDbPath()
{
    return Files::findNoCase(DataLocation, GeneralDbName);
}

QString OthersDbPath()
{
    return Files::findNoCase(DataLocation, OthersDbName);
}

QString SystemDbPath()
{
    return programFile(SystemDbName);
}

QVariant SystemRecord::value(const QString& column) const
{
    const QSqlDatabase db = SystemDb();
    auto quoted = Db::quoteColumn(db, "System", column);
    if (!quoted)
        return {};
    // With more than one row, the lowest rowid is the one read.
    auto r = Db::scalar(db, "SELECT " + quoted.value() + " FROM [System] ORDER BY rowid LIMIT 1");
    return r ? r.value() : QVariant();
}

QString SystemRecord::text(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

bool SystemRecord::isYes(const QString& column) const
{
    const QVariant v = value(column);
    // Any nonzero number, such as -1 or 1, counts as Yes.
    return !v.isNull() && v.toLongLong() != 0;
}

Result<void> SystemRecord::update(const QVariantMap& values)
{
    return EditedRow::update(SystemDb(), "System", {}, values);
}

Result<void> SystemRecord::check() const
{
    auto r = Db::scalar(SystemDb(), "SELECT count(*) FROM [System]");
    if (!r)
        return r.error();
    // More than one row passes; only an empty table fails.
    if (r.value().toInt() < 1)
        return Error::fromText("No current record.");
    return {};
}

SystemRecord& SystemRs()
{
    // Built on the first call and shared by every caller after.
    static SystemRecord record;
    return record;
}
