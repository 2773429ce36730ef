#include "startup/DataFileCheck.h"

#include "platform/FileError.h"
#include "platform/WriteAccess.h"
#include "startup/Globals.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace DataFileCheck {

namespace {

QMutex& lock()
{
    static QMutex mutex;
    return mutex;
}

QSet<QString>& damaged()
{
    static QSet<QString> files;
    return files;
}

QString key(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// What to do about a damaged file: restore it, or, for a data file, repair it (the system
// database is not one the repair offers).
QString remedy(const QString& path)
{
    if (QFileInfo(path).fileName().compare(SystemDbName, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Restore it from a backup.");
    return QStringLiteral("Restore it from a backup, or repair it with Repair Database in the File menu.");
}

Error damagedFile(const QString& path, const QString& findings)
{
    return Error::fromText(
        QString("The file '%1' is damaged. %2").arg(QDir::toNativeSeparators(path), remedy(path)), findings);
}

// What the check found ("ok" alone for a sound file), or the engine's error when it could not run.
struct Findings {
    QStringList rows;
    QSqlError error;
};

Findings runQuickCheck(const QString& path, const QString& connection)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
    db.setDatabaseName(path);
    db.setConnectOptions("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000");
    if (!db.open())
        return {{}, db.lastError()};
    QSqlQuery q(db);
    if (!q.exec("PRAGMA quick_check"))
        return {{}, q.lastError()};
    Findings findings;
    while (q.next())
        findings.rows << q.value(0).toString();
    findings.error = q.lastError();
    return findings;
}

} // namespace

Result<void> quickCheck(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return {};
    static QAtomicInt checks;
    const QString connection = QString("DataFileCheck-%1").arg(checks.fetchAndAddRelaxed(1));
    const Findings findings = runQuickCheck(path, connection);
    QSqlDatabase::removeDatabase(connection);
    if (findings.error.isValid()) {
        // A file the engine finds damaged while checking is damaged; one it could not read now
        // (held by another program) is not judged.
        if (FileError::kindOf(findings.error) == FileError::Kind::Damaged)
            return damagedFile(path, findings.error.databaseText());
        return {};
    }
    if (findings.rows == QStringList{"ok"})
        return {};
    return damagedFile(path, findings.rows.mid(0, 10).join('\n'));
}

void markDamaged(const QString& path)
{
    {
        QMutexLocker locker(&lock());
        damaged().insert(key(path));
    }
    // From now on every write asks whether the books are sound. A posting writes General.mdb
    // with Accsys.mdb (its staged lines) or Others.mdb (the subledger rows) in one transaction,
    // so a write is refused while any of the three is damaged.
    WriteAccess::setSoundnessCheck([] { return requireBooksSound(); });
}

bool isDamaged(const QString& path)
{
    QMutexLocker locker(&lock());
    return damaged().contains(key(path));
}

void markSound(const QString& path)
{
    QMutexLocker locker(&lock());
    damaged().remove(key(path));
}

void clear()
{
    QMutexLocker locker(&lock());
    damaged().clear();
}

Result<void> requireSound(const QString& path)
{
    if (!isDamaged(path))
        return {};
    return Error::fromText(QString("The file '%1' is damaged and is not changed. %2")
                               .arg(QDir::toNativeSeparators(path), remedy(path)));
}

Result<void> booksFoundSound()
{
    for (const QString& path : {GeneralDbPath(), OthersDbPath(), SystemDbPath()}) {
        if (isDamaged(path))
            return damagedFile(path, {});
    }
    return {};
}

Result<void> requireBooksSound()
{
    for (const QString& path : {GeneralDbPath(), OthersDbPath(), SystemDbPath()}) {
        if (auto sound = requireSound(path); !sound)
            return sound;
    }
    return {};
}

} // namespace DataFileCheck
