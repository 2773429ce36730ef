#include "utilities/DataRepair.h"

#include "journal/EntryBalances.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/FileUse.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "startup/DataFileCheck.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"
#include "startup/SchemaUpgrade.h"
#include "utilities/CheckedFile.h"
#include "utilities/FilePaths.h"
#include "utilities/LostEntries.h"
#include "utilities/Salvage.h"
#include "utilities/UtilitiesMessages.h"
#include "utilities/WorkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <filesystem>
#include <system_error>

namespace DataRepair {
namespace {

const QString WorkConnection = QStringLiteral("RepairWork");

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The schema of a data file by its name; none for a file the program has no schema of.
const DataFileSchema* schemaOf(const QString& path)
{
    const QString name = FilePaths::fileName(path);
    if (name.compare(GeneralDbName, Qt::CaseInsensitive) == 0)
        return &GeneralSchema();
    if (name.compare(OthersDbName, Qt::CaseInsensitive) == 0)
        return &OthersSchema();
    return nullptr;
}

bool hasIndex(const QSqlDatabase& db, const QString& index)
{
    auto found = Db::scalar(db,
                            "SELECT count(*) FROM sqlite_master WHERE [type] = 'index' AND [name] = ? "
                            "COLLATE NOCASE",
                            {index});
    return found && found.value().toInt() > 0;
}

// The name a CREATE VIEW statement gives its view.
QString viewName(const QString& create)
{
    static const QRegularExpression name(R"(CREATE\s+VIEW\s+\[([^\]]+)\])",
                                         QRegularExpression::CaseInsensitiveOption);
    return name.match(create).captured(1);
}

// Brings the work file to the latest version of its schema and makes the tables, indexes and
// views of the schema that it lacks.
Result<void> completeSchema(const QString& work, const DataFileSchema& schema)
{
    Result<void> result;
    {
        auto opened = Db::open(work, WorkConnection);
        if (!opened)
            return opened.error();
        const QSqlDatabase db = opened.value();
        result = UpgradeDatabase(db, schema, work);
        Db::Transaction transaction(db);
        if (result && !transaction.started())
            result = transaction.startError();
        for (const TableDefinition& table : schema.tables) {
            if (!result)
                break;
            const QString name = QString::fromUtf8(table.name);
            if (!Db::hasTable(db, name))
                if (auto r = Db::exec(db, QString::fromUtf8(table.create)); !r)
                    result = r.error();
            for (const IndexDefinition& index : table.indexes)
                if (result && !hasIndex(db, QString::fromUtf8(index.name)))
                    if (auto r = Db::exec(db, QString::fromUtf8(index.create)); !r)
                        result = r.error();
        }
        for (const QString& view : schema.views) {
            const QString name = viewName(view);
            if (result && !name.isEmpty() && !Db::hasTable(db, name))
                if (auto r = Db::exec(db, view); !r)
                    result = r.error();
        }
        if (result)
            result = transaction.commit();
    }
    Db::close(WorkConnection);
    return result;
}

// The version of `path`'s schema; refused when a newer program wrote it.
Result<void> checkVersion(const QString& path, const DataFileSchema& schema)
{
    // Read in a scope of its own, so that no handle of the connection is left when it closes.
    const Result<int> version = [&]() -> Result<int> {
        auto db = Db::open(path, WorkConnection, Db::Access::ReadOnly);
        if (!db)
            return db.error();
        return Db::userVersion(db.value());
    }();
    Db::close(WorkConnection);
    // A file whose version cannot be read is damaged: the salvage reads what it can.
    if (version && version.value() > schema.latestVersion())
        return Error::invalid(QString("%1 was written by a newer version of the program.").arg(shown(path)));
    return {};
}

Result<void> vacuumInto(const QString& path, const QString& work)
{
    const QString connection = QStringLiteral("RepairCompaction");
    Result<void> vacuumed;
    {
        auto db = Db::open(path, connection);
        if (!db)
            vacuumed = db.error();
        else
            for (const char* sql :
                 {"PRAGMA mmap_size = 1073741824", "PRAGMA cache_size = -65536", "PRAGMA synchronous = OFF"})
                if (vacuumed)
                    if (auto r = Db::exec(db.value(), sql); !r)
                        vacuumed = r.error();
        if (vacuumed)
            if (auto r = Db::exec(db.value(), "VACUUM INTO ?", {work}); !r)
                vacuumed = r.error();
    }
    Db::close(connection);
    return vacuumed;
}

QStringList tablesOf(const DataFileSchema* schema)
{
    QStringList tables;
    if (schema)
        for (const TableDefinition& table : schema->tables)
            tables << QString::fromUtf8(table.name);
    return tables;
}

// Makes the work file from what can be read of the damaged file, complete and checked.
Result<Salvage::Report> salvage(const QString& path, const QString& work, const DataFileSchema* schema)
{
    WorkFiles::discard(work);
    auto copied = Salvage::copyReadable(path, work);
    if (!copied)
        return copied.error();
    if (schema)
        if (auto r = completeSchema(work, *schema); !r)
            return r.error();
    if (auto r = DataFiles::checkFile(work, tablesOf(schema), schema ? schema->latestVersion() : -1); !r)
        return r.error();
    return copied.value();
}

// The entries listed in the question at most; a longer list would push the question's buttons off
// the screen.
constexpr int ListedEntries = 20;

// The journal entries of a salvaged General.mdb that no longer balance (part of an entry was on
// a page that could not be read), one line each for the question, after a line that says what
// to do; empty when every entry balances.
Result<QString> unbalancedEntriesText(const QString& work)
{
    // Read in a scope of its own, so that no handle of the connection is left when it closes.
    const Result<QVector<UnbalancedEntry>> found = [&]() -> Result<QVector<UnbalancedEntry>> {
        auto db = Db::open(work, WorkConnection, Db::Access::ReadOnly);
        if (!db)
            return db.error();
        return UnbalancedEntries(db.value());
    }();
    Db::close(WorkConnection);
    if (!found)
        return found.error();
    const QVector<UnbalancedEntry>& entries = found.value();
    if (entries.isEmpty())
        return QString();
    QStringList lines{QStringLiteral("These entries are no longer in balance; key them again:")};
    for (qsizetype i = 0; i < entries.size() && i < ListedEntries; ++i) {
        const UnbalancedEntry& entry = entries[i];
        const QString head =
            QString("Entry %1, dated %2: ").arg(entry.number).arg(DateText::formatShort(entry.date));
        if (!entry.difference)
            lines << head + QStringLiteral("debits and credits differ");
        else if (entry.difference->isNegative())
            lines << head + QString("credits exceed debits by %1").arg(entry.difference->abs().format());
        else
            lines << head + QString("debits exceed credits by %1").arg(entry.difference->format());
    }
    if (entries.size() > ListedEntries)
        lines << QString("and %1 more entries").arg(QLocale().toString(entries.size() - ListedEntries));
    return lines.join('\n');
}

// Keeps the damaged file under its own name beside the file: a hard link costs no copy.
Result<void> keepDamaged(const QString& path)
{
    const QString kept = damagedCopy(path);
    QFile::remove(kept);
    std::error_code error;
    std::filesystem::create_hard_link(path.toStdString(), kept.toStdString(), error);
    if (!error)
        return {};
    auto copied = CheckedFile::copy(path, kept);
    if (!copied && !CheckedFile::isNoRoom(copied.error()))
        return Error::fromText(QString("Could not keep a copy of %1.").arg(shown(path)),
                               copied.error().detail);
    return copied;
}

} // namespace

QString damagedCopy(const QString& path)
{
    return path + ".damaged";
}

Result<void> repair(const QString& path, const DataFiles::Ask& ask)
{
    // The repair is an administrator's, whoever calls it.
    if (auto allowed = WriteAccess::requireAdministrator(LoadResString(UtilitiesText::RepairCaption));
        !allowed)
        return allowed;
    const QString work = DataFiles::workFile(QFileInfo(path).absolutePath());
    WorkFiles::Lock lock(work);
    if (!lock.held())
        return lock.refusal();
    // Nobody else has the file open from before it is copied until the copy has taken its place:
    // what another copy of the program committed meanwhile would be in neither file.
    FileUse::Sole books(path);
    if (!books.held())
        return books.refusal();
    if (auto cleared = DataFiles::clearWorkFile(work, ask); !cleared)
        return cleared;
    const DataFileSchema* schema = schemaOf(path);
    if (schema)
        if (auto r = checkVersion(path, *schema); !r)
            return r;
    DataFiles::closeConnectionsTo(path);

    Result<void> copied = vacuumInto(path, work);
    if (copied && schema)
        copied = completeSchema(work, *schema);
    if (copied)
        copied = DataFiles::checkFile(work, tablesOf(schema), schema ? schema->latestVersion() : -1);
    if (!copied) {
        WorkFiles::discard(work);
        // A file that is not damaged failed for another reason (held by another program, no
        // room): that failure is reported and nothing is salvaged.
        const bool damaged = !DataFileCheck::quickCheck(path) || !DataFiles::checkFile(path, {});
        if (!damaged)
            return copied;
        auto salvaged = salvage(path, work, schema);
        if (!salvaged) {
            WorkFiles::discard(work);
            return Error::fromText(QString("%1 is damaged and could not be repaired.").arg(shown(path)),
                                   salvaged.error().message() + "\n" + salvaged.error().detail);
        }
        QString recovered = Salvage::describe(salvaged.value());
        if (schema == &GeneralSchema()) {
            // The entries lost whole, then those that lost part of their lines.
            auto lost = LostEntries::find(path, work);
            if (!lost) {
                WorkFiles::discard(work);
                return lost.error();
            }
            if (!lost.value().isEmpty())
                recovered += '\n' + LostEntries::describe(lost.value(), ListedEntries);
            auto unbalanced = unbalancedEntriesText(work);
            if (!unbalanced) {
                WorkFiles::discard(work);
                return unbalanced.error();
            }
            if (!unbalanced.value().isEmpty())
                recovered += '\n' + unbalanced.value();
        }
        const QString name = FilePaths::fileName(path);
        const QString question =
            QString("%1 is damaged. What could be read of it was copied into a new file, which passed the "
                    "check:\n%2\nThe damaged file will be kept as %3. Put the new file in the place of %1?")
                .arg(name, recovered, FilePaths::fileName(damagedCopy(path)));
        if (!ask || !ask(question)) {
            WorkFiles::discard(work);
            return DataFiles::declined();
        }
        if (auto kept = keepDamaged(path); !kept) {
            WorkFiles::discard(work);
            return kept;
        }
    }
    // From here the work file is a whole copy: a run killed before it takes the file's place
    // leaves it marked so.
    WorkFiles::markWhole(work, FilePaths::fileName(path));
    if (auto replaced = DataFiles::replaceWith(work, path); !replaced) {
        WorkFiles::discard(work);
        return replaced;
    }
    WorkFiles::unmarkWhole(work);
    DataFileCheck::markSound(path);
    return {};
}

} // namespace DataRepair
