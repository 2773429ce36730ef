#include "startup/SchemaFile.h"

#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace {

const QString BuildConnection = QStringLiteral("CreateDatabaseFile");
const QString CheckConnection = QStringLiteral("CreateDatabaseFile check");

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A symbolic link, pointing somewhere or nowhere, is never created through: the new book would
// land wherever the link points.
Result<void> refuseLink(const QString& path)
{
    if (QFileInfo(path).isSymLink())
        return Error::fromText(
            QString("The file '%1' is a symbolic link: a new book is not created through it.")
                .arg(native(path)));
    return {};
}

// Every table, view and index of the database, as "type name", in a fixed order.
Result<QStringList> schemaObjects(const QSqlDatabase& db)
{
    auto r = Db::exec(db, "SELECT type || ' ' || name FROM sqlite_master ORDER BY type, name");
    if (!r)
        return r.error();
    QStringList objects;
    while (r.value().next())
        objects << r.value().value(0).toString();
    return objects;
}

// Runs the statements and `fill` on the new file `file` in one transaction and returns what it
// then holds. `created` tells whether the file was made, so the caller removes it on failure.
Result<QStringList> build(const QString& file, const QStringList& statements, const FillNewFile& fill,
                          bool& created)
{
    Result<QStringList> result = QStringList();
    {
        auto db = Db::create(file, BuildConnection);
        if (!db)
            return db.error();
        created = true;
        Db::Transaction transaction(db.value());
        if (!transaction.started())
            result = transaction.startError();
        for (qsizetype i = 0; result && i < statements.size(); ++i) {
            auto r = Db::exec(db.value(), statements[i]);
            if (!r)
                result = r.error();
        }
        if (result && fill) {
            auto filled = fill(db.value());
            if (!filled)
                result = filled.error();
        }
        if (result)
            result = schemaObjects(db.value());
        if (result) {
            auto committed = transaction.commit();
            if (!committed)
                result = committed.error();
        }
    }
    Db::close(BuildConnection);
    return result;
}

// Opens the closed file again and compares what it holds with what was built.
Result<void> check(const QString& file, const QStringList& built)
{
    Result<void> result;
    {
        auto db = Db::open(file, CheckConnection, Db::Access::ReadOnly);
        if (!db)
            return db.error();
        auto objects = schemaObjects(db.value());
        if (!objects)
            result = objects.error();
        else if (objects.value() != built)
            result =
                Error::fromText(QString("The new file '%1' does not hold what was built.").arg(native(file)));
    }
    Db::close(CheckConnection);
    return result;
}

// A work file left by a creation that was interrupted: empty, or a database file begun by us.
bool isLeftoverWorkFile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(16);
    return head.isEmpty() || head == QByteArray("SQLite format 3", 16);
}

// Removes the work file and its rollback journal; an interrupted creation may have left both,
// and a journal left beside a new work file would be played back into it.
Result<void> removeLeftover(const QString& temporary)
{
    for (const QString& file : {temporary, temporary + "-journal"}) {
        QFile f(file);
        if (f.exists() && !f.remove())
            return Error::fromText(QString("Could not remove the unfinished file '%1'. Check your rights on "
                                           "its folder, then try again.")
                                       .arg(native(file)),
                                   f.errorString());
    }
    return {};
}

} // namespace

QString DatabaseBuildPath(const QString& path)
{
    return path + ".new";
}

Result<void> CreateDatabaseFile(const QString& path, const QStringList& statements, const FillNewFile& fill)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        return Error::fromText(QString("Path not found: '%1'.").arg(native(folder)));
    const QString existing = Files::findNoCase(folder, target.fileName());
    if (auto link = refuseLink(target.absoluteFilePath()); !link)
        return link;
    if (auto link = refuseLink(existing); !link)
        return link;
    if (QFileInfo::exists(existing))
        return Error::fromText(QString("The file '%1' already exists.").arg(native(existing)));
    const QString temporary = DatabaseBuildPath(target.absoluteFilePath());
    // One creation at a time, whichever copy of the program runs it; the lock of a creation that
    // was killed is taken over, and what it left is then ours to remove.
    QLockFile creation(temporary + ".lock");
    creation.setStaleLockTime(0);
    if (!creation.tryLock(0)) {
        if (creation.error() == QLockFile::LockFailedError)
            return Error::fromText(
                QString("The file '%1' is being created by another program. Try again later.")
                    .arg(native(path)));
        return Error::fromText(
            QString("Could not create the file '%1'. Check your rights on the folder '%2'.")
                .arg(native(path), native(folder)));
    }
    if (auto link = refuseLink(temporary); !link)
        return link;
    if (QFileInfo::exists(temporary) && !isLeftoverWorkFile(temporary))
        return Error::fromText(QString("The file '%1' already exists.").arg(native(temporary)));
    if (auto removed = removeLeftover(temporary); !removed)
        return removed;

    bool created = false;
    auto built = build(temporary, statements, fill, created);
    Result<void> result;
    if (!built)
        result = built.error();
    else
        result = check(temporary, built.value());
    // QFile::rename never replaces an existing file, so a target made meanwhile by another
    // program stays as it is.
    if (result) {
        QFile file(temporary);
        if (!file.rename(target.absoluteFilePath()))
            result = Error::fromText(
                QString("Could not create the file '%1'.").arg(native(target.absoluteFilePath())),
                file.errorString());
    }
    if (!result && created)
        QFile::remove(temporary);
    return result;
}
