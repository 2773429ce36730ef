#include "utilities/DataFiles.h"

#include "platform/Database.h"
#include "startup/DataFileCheck.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"
#include "startup/SchemaUpgrade.h"
#include "utilities/BackupFile.h"
#include "utilities/FilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <filesystem>
#include <system_error>

namespace DataFiles {
namespace {

const QString WorkFileName = QStringLiteral("Temp.MDB");
const QString CheckConnection = QStringLiteral("DataFilesCheck");

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString samePathKey(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toLower();
}

// Renames `from` over `to` in one step (the system's rename replaces an existing file).
Result<void> replaceFile(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    if (error)
        return Error::fromText(QString("Could not rename %1 to %2.").arg(shown(from), shown(to)),
                               QString::fromStdString(error.message()));
    return {};
}

// A journal the engine left beside a file belongs to that file; beside its replacement it would
// be played back into data it was not written for.
void dropJournal(const QString& path)
{
    QFile::remove(path + "-journal");
}

// Opens `path` alone and checks that it is sound, holds `tables` and is no newer than
// `latestVersion` (none: not checked).
Result<void> checkFile(const QString& path, const QStringList& tables, int latestVersion = -1)
{
    Result<void> result;
    {
        auto db = Db::open(path, CheckConnection, Db::Access::ReadOnly);
        if (!db)
            return db.error();
        auto check = Db::read(db.value(), "PRAGMA integrity_check");
        if (!check) {
            result = check.error();
        } else {
            QStringList findings;
            while (check.value().next())
                findings << check.value().value(0).toString();
            if (findings != QStringList{"ok"})
                result = Error::fromText(QString("%1 is damaged.").arg(shown(path)), findings.join('\n'));
        }
        for (const QString& table : tables)
            if (result && !Db::hasTable(db.value(), table))
                result = Error::invalid(QString("%1 does not hold the table %2.").arg(shown(path), table));
        if (result && latestVersion >= 0) {
            auto version = Db::userVersion(db.value());
            if (!version)
                result = version.error();
            else if (version.value() > latestVersion)
                result = Error::invalid(
                    QString("%1 was written by a newer version of the program.").arg(shown(path)));
        }
    }
    Db::close(CheckConnection);
    return result;
}

QStringList tablesOf(const QString& path)
{
    QStringList tables;
    {
        auto db = Db::open(path, CheckConnection, Db::Access::ReadOnly);
        if (db)
            tables = db.value().tables(QSql::Tables);
    }
    Db::close(CheckConnection);
    return tables;
}

} // namespace

QString workFile(const QString& dataFolder)
{
    return Files::findNoCase(dataFolder, WorkFileName);
}

QStringList repairable(const QString& dataFolder)
{
    QDir dir(dataFolder);
    dir.setNameFilters({"*.mdb"});
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (name.compare(SystemDbName, Qt::CaseInsensitive) != 0
            && name.compare(WorkFileName, Qt::CaseInsensitive) != 0)
            files << name;
    return files;
}

void closeConnectionsTo(const QString& path)
{
    const QString key = samePathKey(path);
    for (const QString& name : QSqlDatabase::connectionNames()) {
        bool same = false;
        {
            const QSqlDatabase db = QSqlDatabase::database(name, false);
            same = samePathKey(db.databaseName()) == key;
        }
        if (same)
            Db::close(name);
    }
}

Result<void> compact(const QString& path)
{
    const QString work = workFile(QFileInfo(path).absolutePath());
    if (QFileInfo::exists(work))
        return Error::fromText(QString("%1 is left from an earlier compaction and may hold the only copy of "
                                       "its data. Move it out of the folder and try again.")
                                   .arg(shown(work)));
    const QStringList tables = tablesOf(path);
    closeConnectionsTo(path);
    const QString connection = QStringLiteral("Compaction");
    Result<void> vacuumed;
    {
        auto db = Db::open(path, connection);
        if (!db) {
            vacuumed = db.error();
        } else if (auto r = Db::exec(db.value(), "VACUUM INTO ?", {work}); !r) {
            vacuumed = r.error();
        }
    }
    Db::close(connection);
    auto checked = vacuumed ? checkFile(work, tables) : vacuumed;
    if (!checked) {
        QFile::remove(work);
        return checked.error();
    }
    dropJournal(path);
    if (auto replaced = replaceFile(work, path); !replaced) {
        QFile::remove(work);
        return replaced.error();
    }
    return {};
}

Result<QString> restoreTarget(const QString& backup, const QString& dataFolder)
{
    const QString name = FilePaths::restoredName(backup);
    for (const QString& dataFile : {GeneralDbName, OthersDbName})
        if (name.compare(dataFile, Qt::CaseInsensitive) == 0)
            return Files::findNoCase(dataFolder, dataFile);
    return Error::invalid(QString("Only General.mdb and Others.mdb are restored from a backup; %1 is "
                                  "not a backup of either.")
                              .arg(shown(backup)));
}

QString keptCopy(const QString& target)
{
    return target + ".old";
}

Result<void> restore(const QString& backup, const QString& target)
{
    const bool general = FilePaths::fileName(target).compare(GeneralDbName, Qt::CaseInsensitive) == 0;
    const DataFileSchema& schema = general ? GeneralSchema() : OthersSchema();
    QStringList tables;
    for (const TableDefinition& table : schema.tables)
        tables << QString::fromLatin1(table.name);

    const QString work = FilePaths::inFolder(QFileInfo(target).absolutePath(), "Restore.tmp");
    QFile::remove(work);
    auto inflated = BackupFile::decompress(backup, work);
    auto checked = inflated ? checkFile(work, tables, schema.latestVersion()) : inflated;
    if (!checked) {
        QFile::remove(work);
        QFile::remove(work + "-journal");
        return checked.error();
    }

    closeConnectionsTo(target);
    if (QFileInfo::exists(target)) {
        // The old file stays under another name: a hard link costs no copy, and the rename
        // below replaces only the name, so the link keeps the old data.
        const QString kept = keptCopy(target);
        QFile::remove(kept);
        std::error_code error;
        std::filesystem::create_hard_link(target.toStdString(), kept.toStdString(), error);
        if (error && !QFile::copy(target, kept)) {
            QFile::remove(work);
            return Error::fromText(QString("Could not keep a copy of %1.").arg(shown(target)));
        }
    }
    dropJournal(target);
    if (auto replaced = replaceFile(work, target); !replaced) {
        QFile::remove(work);
        return replaced.error();
    }
    DataFileCheck::markSound(target);
    return {};
}

} // namespace DataFiles
