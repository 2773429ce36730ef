#include "utilities/DataFiles.h"

#include "platform/Database.h"
#include "platform/FileUse.h"
#include "platform/UserRights.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "startup/DataFileCheck.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"
#include "startup/SchemaUpgrade.h"
#include "utilities/BackupFile.h"
#include "utilities/CheckedFile.h"
#include "utilities/EngineWriteLock.h"
#include "utilities/FilePaths.h"
#include "utilities/RowDigest.h"
#include "utilities/UtilitiesMessages.h"
#include "utilities/Volumes.h"
#include "utilities/WorkFiles.h"
#include "utilities/YearendCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <thread>
#include <vector>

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

// Renames `from` over `to` in one step (the system's rename replaces an existing file), once
// `from` is on the disk: it was written without waiting for the disk, and checked, before.
Result<void> replaceFile(const QString& from, const QString& to)
{
    QString reason;
    switch (FilePaths::putInPlace(from, to, &reason)) {
    case FilePaths::Placing::Done:
        return {};
    case FilePaths::Placing::NotSynced:
        return Error::fromText(QString("Could not write %1 to the disk.").arg(shown(from)));
    case FilePaths::Placing::NotRenamed:
        break;
    }
    return Error::fromText(QString("Could not rename %1 to %2.").arg(shown(from), shown(to)), reason);
}

// Whether a copy of `needed` bytes into `folder` that failed with `error` lacked room: the engine
// said the disk is full, or the volume has less than that left.
bool lacksRoom(const Error& error, const QString& folder, qint64 needed)
{
    if ((error.text + error.detail).contains(QLatin1String("disk is full"), Qt::CaseInsensitive))
        return true;
    const qint64 free = Volumes::freeBytes(folder);
    return free >= 0 && free < needed;
}

// A journal the engine left beside a file belongs to that file; beside its replacement it would
// be played back into data it was not written for.
void dropJournal(const QString& path)
{
    QFile::remove(path + "-journal");
}

// The most of a file that is read through memory mapped from it.
constexpr qint64 MappedBytes = 1073741824;

// Reads a file that is checked or copied through memory mapped from it (its first `mapped`
// bytes) rather than through the engine's small page cache, which would read most pages many
// times over. The pages read through the map count as the program's memory, so connections that
// read one file side by side share one map's worth between them.
Result<void> readMapped(const QSqlDatabase& db, qint64 mapped = MappedBytes)
{
    const QStringList pragmas{QString("PRAGMA mmap_size = %1").arg(mapped), "PRAGMA cache_size = -16384"};
    for (const QString& pragma : pragmas)
        if (auto r = Db::exec(db, pragma); !r)
            return r.error();
    return {};
}

qint64 splitRows = 50000;

quint32 bigEndian(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// The size a database file's header declares (page size times page count), 0 for a head that
// is no database's: a backup inflates to no more than the file it was made of.
qint64 declaredSize(const QByteArray& head)
{
    if (head.size() < 100 || !head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return 0;
    const quint32 pageSize = bigEndian(head, 16, 2) == 1 ? 65536 : bigEndian(head, 16, 2);
    const quint32 pages = bigEndian(head, 28, 4);
    // The page count is valid only while the header's change counter matches the version it was
    // written by; files of old engines may not carry it.
    if (pages == 0 || bigEndian(head, 24, 4) != bigEndian(head, 92, 4))
        return -1;
    return qint64(pageSize) * pages;
}

// A text as an SQL string literal.
QString literal(const QString& text)
{
    return "'" + QString(text).replace('\'', QLatin1String("''")) + "'";
}

// Whether the engine runs `check` by searching the index `u` on every key column and the row id.
bool searchesByRowId(const QSqlDatabase& db, const QString& check)
{
    auto plan = Db::read(db, "EXPLAIN QUERY PLAN " + check);
    if (!plan)
        return false;
    while (plan.value().next()) {
        const QString detail = plan.value().value(3).toString();
        if (detail.startsWith(QLatin1String("SEARCH u USING COVERING INDEX "))
            && detail.endsWith(QLatin1String(" AND rowid=?)")))
            return true;
    }
    return false;
}

// Whether the engine runs the digest `check` by reading the index `u` alone.
bool readsIndexAlone(const QSqlDatabase& db, const QString& check)
{
    auto plan = Db::read(db, "EXPLAIN QUERY PLAN " + check);
    if (!plan)
        return false;
    bool index = false;
    bool table = false;
    while (plan.value().next()) {
        const QString detail = plan.value().value(3).toString();
        index = index || detail.startsWith(QLatin1String("SCAN u USING COVERING INDEX "));
        table = table || detail == QLatin1String("SCAN t");
    }
    return index && table;
}

// The checks that compare `table` (given quoted) with each of its indexes on its own, so that
// the indexes of one large table are compared side by side: they find what the engine's
// integrity check of the table finds, in its words. Empty when the table has an index they
// cannot serve (partial, on an expression, a name that cannot be quoted, a collation the index
// does not keep, a column named as the row id, any error of the engine): the table is then checked whole.
QStringList indexChecks(const QSqlDatabase& db, const QString& table, const QString& quoted, bool digest)
{
    // A column named as the row id would stand for it in the checks below.
    auto shadowed = Db::scalar(db,
                               "SELECT count(*) FROM pragma_table_info(?) WHERE lower([name]) IN ('rowid', "
                               "'oid', '_rowid_')",
                               {table});
    if (!shadowed || shadowed.value().toInt() != 0)
        return {};
    auto indexes = Db::read(db, "SELECT [name], [unique], [partial] FROM pragma_index_list(?)", {table});
    if (!indexes)
        return {};
    struct Index {
        QString name;
        bool unique = false;
    };
    QList<Index> list;
    while (indexes.value().next()) {
        if (indexes.value().value(2).toInt() != 0)
            return {};
        list << Index{indexes.value().value(0).toString(), indexes.value().value(1).toInt() != 0};
    }
    QStringList checks;
    QStringList lookUps;
    QStringList digests;
    for (const Index& index : list) {
        if (index.name.contains(']'))
            return {};
        const QString idx = Db::bracket(index.name);
        auto columns =
            Db::read(db, "SELECT [cid], [name] FROM pragma_index_xinfo(?) WHERE [key] = 1 ORDER BY [seqno]",
                     {index.name});
        if (!columns)
            return {};
        QStringList same;
        QStringList keys;
        QStringList notNull;
        while (columns.value().next()) {
            const QString column = columns.value().value(1).toString();
            if (columns.value().value(0).toInt() < 0 || column.isEmpty() || column.contains(']'))
                return {};
            const QString c = Db::bracket(column);
            same << QString("u.%1 IS t.%1").arg(c);
            keys << c;
            notNull << c + " IS NOT NULL";
        }
        if (keys.isEmpty())
            return {};
        const QString name = literal(index.name);
        if (digest) {
            // The index's entries and the table's rows give the same digest: one pass over each.
            QStringList fromIndex;
            QStringList fromTable;
            for (const QString& key : keys) {
                fromIndex << "u." + key;
                fromTable << "t." + key;
            }
            digests << QString("SELECT 'index ' || %1 || ' does not match table ' || %2 WHERE (SELECT "
                               "row_digest(%3, u.rowid) FROM %4 AS u INDEXED BY %5) IS NOT (SELECT "
                               "row_digest(%6, t.rowid) FROM %4 AS t NOT INDEXED)")
                           .arg(name, literal(table), fromIndex.join(", "), quoted, idx,
                                fromTable.join(", "));
            checks << digests.last();
            if (index.unique)
                checks << QString("SELECT 'non-unique entry in index ' || %1 FROM %2 INDEXED BY %3 WHERE %4 "
                                  "GROUP BY %5 HAVING count(*) > 1 LIMIT 100")
                              .arg(name, quoted, idx, notNull.join(" AND "), keys.join(", "));
            continue;
        }
        // Every row has its entry: one look-up in the index per row of the table, the values
        // coming from the index alone.
        lookUps
            << QString(
                   "SELECT 'row ' || t.rowid || ' missing from index ' || %1 FROM %2 AS t NOT INDEXED "
                   "WHERE NOT EXISTS (SELECT 1 FROM %2 AS u INDEXED BY %3 WHERE %4 AND u.rowid = t.rowid) "
                   "LIMIT 100")
                   .arg(name, quoted, idx, same.join(" AND "));
        checks << lookUps.last();
        // No entry more: with every row found above, as many entries as rows. The entries are
        // counted by row id: a plain count(*) counts whichever b-tree the engine finds smallest,
        // the table itself too, whatever index was named.
        checks << QString(
                      "SELECT 'wrong # of entries in index ' || %1 WHERE (SELECT count(u.rowid) FROM %2 AS u "
                      "INDEXED BY %3) <> (SELECT count(*) FROM %2 NOT INDEXED)")
                      .arg(name, quoted, idx);
        // No two entries of a unique index share a key without a NULL in it.
        if (index.unique)
            checks << QString("SELECT 'non-unique entry in index ' || %1 FROM %2 INDEXED BY %3 WHERE %4 "
                              "GROUP BY %5 HAVING count(*) > 1 LIMIT 100")
                          .arg(name, quoted, idx, notNull.join(" AND "), keys.join(", "));
    }
    // The engine must be able to run each as written: what it cannot prepare is not run at all.
    for (const QString& check : checks) {
        QSqlQuery query(db);
        if (!query.prepare(check))
            return {};
        // A row's entry must be found by one search of its index on the whole key and row id;
        // an index whose collation differs from its column's could only be scanned for each row.
        if (lookUps.contains(check) && !searchesByRowId(db, check))
            return {};
        // The index's side must be read from the index alone.
        if (digests.contains(check) && !readsIndexAlone(db, check))
            return {};
    }
    return checks;
}

// Runs `checks` on `path` over up to four read-only connections of their own, each in its own
// thread. What the checks found that is not "ok", or the engine's error.
Result<QStringList> runChecks(const QString& path, const QStringList& checks)
{
    const int workers = std::clamp(QThread::idealThreadCount(), 1, std::min<int>(4, checks.size()));
    const qint64 mapped = std::min(MappedBytes, QFileInfo(path).size()) / workers;
    std::atomic<int> next{0};
    std::mutex lock;
    QStringList findings;
    std::optional<Error> failure;
    auto work = [&](int worker) {
        const QString connection = CheckConnection + QString::number(worker);
        {
            auto db = Db::open(path, connection, Db::Access::ReadOnly);
            Result<void> ready = db ? readMapped(db.value(), mapped) : Result<void>(db.error());
            if (ready && !RowDigest::install(db.value()))
                ready = Error::fromText("The file check could not start.");
            for (int i = next++; ready && i < checks.size(); i = next++) {
                auto found = Db::read(db.value(), checks[i]);
                if (!found) {
                    ready = found.error();
                    break;
                }
                while (found.value().next()) {
                    const QString line = found.value().value(0).toString();
                    if (line != QLatin1String("ok")) {
                        std::lock_guard guard(lock);
                        findings << line;
                    }
                }
            }
            if (!ready) {
                std::lock_guard guard(lock);
                if (!failure)
                    failure = ready.error();
            }
        }
        Db::close(connection);
    };
    std::vector<std::thread> threads;
    for (int worker = 1; worker < workers; ++worker)
        threads.emplace_back(work, worker);
    work(0);
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        return *failure;
    return findings;
}

// An index whose digest differs from its table's is compared again row by row, so that the
// findings name the rows, in the engine's words.
Result<QStringList> detailed(const QSqlDatabase& db, const QString& path, const QStringList& findings)
{
    static const QRegularExpression mismatch("^index .* does not match table (.*)$");
    QStringList kept;
    QStringList tables;
    for (const QString& line : findings) {
        const QRegularExpressionMatch match = mismatch.match(line);
        if (!match.hasMatch()) {
            kept << line;
            continue;
        }
        if (!tables.contains(match.captured(1)))
            tables << match.captured(1);
    }
    for (const QString& table : tables) {
        auto quoted = Db::quoteTable(db, table);
        QStringList checks = quoted ? indexChecks(db, table, quoted.value(), false) : QStringList();
        if (checks.isEmpty())
            checks << "PRAGMA integrity_check(" + (quoted ? quoted.value() : Db::bracket(table)) + ")";
        auto found = runChecks(path, checks);
        if (!found)
            return found.error();
        kept << found.value();
        if (found.value().isEmpty())
            kept << QString("The indexes of %1 do not match it.").arg(table);
    }
    return kept;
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

Result<void> checkFile(const QString& path, const QStringList& tables, int latestVersion,
                       const QString& shownAs)
{
    const QString named = shownAs.isEmpty() ? path : shownAs;
    Result<void> result;
    {
        auto db = Db::open(path, CheckConnection, Db::Access::ReadOnly);
        if (!db) {
            if (shownAs.isEmpty())
                return db.error();
            Db::close(CheckConnection);
            return Error::invalid(QString("%1 holds no database file.").arg(shown(named)));
        }
        QStringList checks = integrityChecks(db.value());
        if (checks.isEmpty())
            checks << QStringLiteral("PRAGMA integrity_check");
        auto findings = runChecks(path, checks);
        if (findings)
            findings = detailed(db.value(), path, findings.value());
        if (!findings && shownAs.isEmpty())
            result = findings.error();
        else if (!findings)
            result = Error::fromText(QString("%1 is damaged.").arg(shown(named)), findings.error().detail);
        else if (!findings.value().isEmpty())
            result =
                Error::fromText(QString("%1 is damaged.").arg(shown(named)), findings.value().join('\n'));
        for (const QString& table : tables)
            if (result && !Db::hasTable(db.value(), table))
                result = Error::invalid(QString("%1 does not hold the table %2.").arg(shown(named), table));
        if (result && latestVersion >= 0) {
            auto version = Db::userVersion(db.value());
            if (!version)
                result = version.error();
            else if (version.value() > latestVersion)
                result = Error::invalid(
                    QString("%1 was written by a newer version of the program.").arg(shown(named)));
        }
    }
    Db::close(CheckConnection);
    return result;
}

QStringList integrityChecks(const QSqlDatabase& db)
{
    // The digests need their function on the connection that prepares the checks too.
    const bool digest = RowDigest::install(db);
    auto names = Db::read(db, "SELECT [name] FROM sqlite_master WHERE [type] = 'table' ORDER BY rowid");
    if (!names)
        return {};
    QStringList tables;
    while (names.value().next())
        tables << names.value().value(0).toString();
    QList<std::pair<qint64, QString>> sized;
    for (const QString& table : tables) {
        auto quoted = Db::quoteTable(db, table);
        if (!quoted)
            return {};
        // The largest row id stands for the table's size; a table without one counts as small.
        auto rows = Db::scalar(db, "SELECT max(rowid) FROM " + quoted.value());
        const qint64 size = rows ? rows.value().toLongLong() : 0;
        const QStringList split =
            size >= splitRows ? indexChecks(db, table, quoted.value(), digest) : QStringList();
        if (split.isEmpty())
            sized << std::pair{size, "PRAGMA integrity_check(" + quoted.value() + ")"};
        for (const QString& check : split)
            sized << std::pair{size, check};
    }
    std::stable_sort(sized.begin(), sized.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList checks{QStringLiteral("PRAGMA quick_check")};
    for (const auto& [size, check] : sized)
        checks << check;
    return checks;
}

void setSplitCheckRows(qint64 rows)
{
    splitRows = rows;
}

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

Error declined()
{
    return Error{ErrorKind::Conflict, {}, {}, {}};
}

bool isDeclined(const Error& error)
{
    return error.kind == ErrorKind::Conflict && error.text.isEmpty() && error.detail.isEmpty();
}

Result<void> clearWorkFile(const QString& work, const Ask& ask)
{
    if (!QFileInfo::exists(work)) {
        WorkFiles::discard(work);
        return {};
    }
    const QString copyOf = WorkFiles::wholeCopyOf(work);
    if (!copyOf.isEmpty()) {
        if (!ask)
            return Error::fromText(QString("%1 is a whole copy of %2 left by a repair that did not finish. "
                                           "Repair the file to remove it.")
                                       .arg(shown(work), copyOf));
        if (!ask(QString("%1 is a whole copy of %2 left by a repair that did not finish; %2 itself was "
                         "not changed. Delete the copy and go on?")
                     .arg(shown(work), copyOf)))
            return declined();
    }
    WorkFiles::discard(work);
    if (QFileInfo::exists(work))
        return Error::fromText(QString("Could not delete %1.").arg(shown(work)));
    return {};
}

Result<void> replaceWith(const QString& work, const QString& path)
{
    dropJournal(path);
    return replaceFile(work, path);
}

Snapshot::Snapshot(const QString& work) : m_work(work), m_lock(work) {}

Snapshot::~Snapshot()
{
    if (m_owned)
        WorkFiles::discard(m_work);
}

namespace {

// VACUUM INTO the work file: a compacted copy, made inside one read transaction.
Result<void> vacuumInto(const QString& path, const QString& work)
{
    const QString connection = QStringLiteral("SnapshotSource");
    Result<void> vacuumed;
    {
        // Opened for writing, although nothing of it is written: on a file opened read-only the
        // engine builds the copy's indexes afresh, and the damage of an index would go unseen.
        auto db = Db::open(path, connection);
        // The work file is written without a sync per step: nothing depends on it being on the
        // disk before the backup made of it is.
        if (!db)
            vacuumed = db.error();
        else if (auto r = readMapped(db.value()); !r)
            vacuumed = r;
        else if (auto off = Db::exec(db.value(), "PRAGMA synchronous = OFF"); !off)
            vacuumed = off.error();
        else if (auto r = Db::exec(db.value(), "VACUUM INTO ?", {work}); !r)
            vacuumed = r.error();
    }
    Db::close(connection);
    return vacuumed;
}

// The engine's copy of every page into the new work file, inside one read transaction: the file
// as it is, not compacted, damaged pages and all.
Result<void> copyPages(const QString& path, const QString& work)
{
    const QString source = QStringLiteral("SnapshotSource");
    const QString copy = QStringLiteral("SnapshotCopy");
    Result<void> copied;
    {
        auto from = Db::open(path, source, Db::Access::ReadOnly);
        auto to = from ? Db::create(work, copy) : Result<QSqlDatabase>(from.error());
        if (!from || !to) {
            copied = from ? to.error() : from.error();
        } else {
            sqlite3* target = Db::engine(to.value());
            sqlite3_backup* backup = sqlite3_backup_init(target, "main", Db::engine(from.value()), "main");
            const int step = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(target);
            const int finished = backup ? sqlite3_backup_finish(backup) : SQLITE_OK;
            if (step != SQLITE_DONE || finished != SQLITE_OK)
                copied =
                    Error::fromText(QString("Could not copy %1.").arg(shown(path)),
                                    QString::fromUtf8(sqlite3_errstr(step != SQLITE_DONE ? step : finished)));
        }
    }
    Db::close(copy);
    Db::close(source);
    return copied;
}

} // namespace

Result<std::unique_ptr<Snapshot>> snapshot(const QString& path, bool compacted, const Ask& ask,
                                           const CopyAsItIs& copyAsItIs)
{
    if (UserLevel < 0)
        return Error{ErrorKind::ReadOnly, {}, QStringLiteral("Log in before you make a backup."), {}};
    const QString folder = QFileInfo(path).absolutePath();
    std::unique_ptr<Snapshot> shot(new Snapshot(workFile(folder)));
    if (!shot->m_lock.held())
        return shot->m_lock.refusal();
    // A whole copy a repair left stays unless the user lets it go.
    if (auto cleared = clearWorkFile(shot->path(), ask); !cleared)
        return cleared.error();
    shot->m_owned = true;
    const QStringList tables = compacted ? tablesOf(path) : QStringList();
    // A copy that failed for want of room says so: the file is not the cause.
    const auto roomLacking = [&](const Result<void>& made) {
        return !made
               && (CheckedFile::isNoRoom(made.error())
                   || lacksRoom(made.error(), folder, QFileInfo(path).size()));
    };
    Result<void> made = compacted ? vacuumInto(path, shot->path()) : copyPages(path, shot->path());
    if (roomLacking(made))
        return CheckedFile::noRoom(folder);
    if (made && compacted)
        made = checkFile(shot->path(), tables);
    if (!made && compacted && copyAsItIs) {
        if (!copyAsItIs(made.error()))
            return declined();
        WorkFiles::discard(shot->path());
        made = copyPages(path, shot->path());
        if (roomLacking(made))
            return CheckedFile::noRoom(folder);
    }
    if (!made)
        return made.error();
    return shot;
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

QString restoreWorkFile(const QString& dataFolder)
{
    return FilePaths::inFolder(dataFolder, QStringLiteral("Restore.tmp"));
}

void settleLeftovers(const QString& dataFolder)
{
    WorkFiles::removeUnused(restoreWorkFile(dataFolder));
    // A compaction's work file is never the only copy of anything: it takes its file's place in
    // one step, and until then that file is as it was.
    WorkFiles::removeUnused(workFile(dataFolder));
    YearendCopies::settle(dataFolder);
}

QString keptCopy(const QString& target)
{
    return target + ".old";
}

Result<void> restore(const QString& backup, const QString& target)
{
    if (auto allowed = WriteAccess::requireAdministrator(LoadResString(UtilitiesText::RestoreCaption));
        !allowed)
        return allowed;
    const bool general = FilePaths::fileName(target).compare(GeneralDbName, Qt::CaseInsensitive) == 0;
    const DataFileSchema& schema = general ? GeneralSchema() : OthersSchema();
    QStringList tables;
    for (const TableDefinition& table : schema.tables)
        tables << QString::fromLatin1(table.name);

    const QString work = restoreWorkFile(QFileInfo(target).absolutePath());
    WorkFiles::Lock lock(work);
    if (!lock.held())
        return lock.refusal();
    // Nobody else has the file open from here until the restored file has taken its place.
    FileUse::Sole books(target);
    if (!books.held())
        return books.refusal();
    WorkFiles::discard(work);
    auto inflated = BackupFile::decompress(backup, work, {}, declaredSize);
    auto checked = inflated ? checkFile(work, tables, schema.latestVersion(), backup) : inflated;
    if (!checked) {
        WorkFiles::discard(work);
        return checked.error();
    }

    closeConnectionsTo(target);
    // Nor does a program that takes no use lock commit into the file from here on; what a writer
    // killed part-way left in it is rolled back first, so the file kept aside is whole.
    EngineWriteLock writes(target);
    if (!writes.ok()) {
        WorkFiles::discard(work);
        return writes.refusal();
    }
    if (QFileInfo::exists(target)) {
        // The old file stays under another name: a hard link costs no copy, and the rename
        // below replaces only the name, so the link keeps the old data.
        const QString kept = keptCopy(target);
        QFile::remove(kept);
        std::error_code error;
        std::filesystem::create_hard_link(target.toStdString(), kept.toStdString(), error);
        if (error)
            if (auto copied = CheckedFile::copy(target, kept); !copied) {
                QFile::remove(work);
                if (CheckedFile::isNoRoom(copied.error()))
                    return copied.error();
                return Error::fromText(QString("Could not keep a copy of %1.").arg(shown(target)),
                                       copied.error().detail);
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
