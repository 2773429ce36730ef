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
#include "utilities/EngineWriteLock.h"
#include "utilities/FilePaths.h"
#include "utilities/LostEntries.h"
#include "utilities/Salvage.h"
#include "utilities/UtilitiesMessages.h"
#include "utilities/WorkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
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

// Employees of Others.mdb that share an ID each get one of their own, before the schema's unique
// index of the IDs is made; what moved is added to `told`.
Result<void> separateEmployeeIds(const QSqlDatabase& db, const DataFileSchema& schema, QStringList& told)
{
    if (&schema != &OthersSchema() || !Db::hasTable(db, QStringLiteral("Payroll")))
        return {};
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    auto moved = SeparateEmployeeIds(db);
    if (!moved)
        return moved.error();
    if (auto committed = transaction.commit(); !committed)
        return committed;
    told << moved.value();
    return {};
}

// Brings the work file to the latest version of its schema and makes the tables, indexes and
// views of the schema that it lacks; what that changed in the rows is added to `told`.
Result<void> completeSchema(const QString& work, const DataFileSchema& schema, QStringList& told)
{
    Result<void> result;
    {
        auto opened = Db::open(work, WorkConnection);
        if (!opened)
            return opened.error();
        const QSqlDatabase db = opened.value();
        result = separateEmployeeIds(db, schema, told);
        if (result)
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
Result<Salvage::Report> salvage(const QString& path, const QString& work, const DataFileSchema* schema,
                                QStringList& told)
{
    WorkFiles::discard(work);
    auto copied = Salvage::copyReadable(path, work);
    if (!copied)
        return copied.error();
    if (schema)
        if (auto r = completeSchema(work, *schema, told); !r)
            return r.error();
    if (auto r = DataFiles::checkFile(work, tablesOf(schema), schema ? schema->latestVersion() : -1); !r)
        return r.error();
    return copied.value();
}

// Whether the salvage read the journal to its end (no journal read at all: not).
bool journalEndRead(const Salvage::Report& report)
{
    for (const Salvage::TableRows& rows : report)
        if (rows.table.compare("Journal", Qt::CaseInsensitive) == 0)
            return rows.endRead;
    return false;
}

// The journal entries of a salvaged General.mdb that no longer balance (part of an entry was on
// a page that could not be read), one line each with the lines kept of it, after a line that says
// how to bring the book back into balance; empty when every entry balances. A new entry cannot
// balance the book again, since each entry posted balances: the kept lines go, and the entry is
// keyed again whole.
Result<QStringList> unbalancedEntriesText(const QString& work)
{
    // Read in a scope of its own, so that no handle of the connection is left when it closes.
    const Result<QStringList> found = [&]() -> Result<QStringList> {
        auto db = Db::open(work, WorkConnection, Db::Access::ReadOnly);
        if (!db)
            return db.error();
        auto entries = UnbalancedEntries(db.value());
        if (!entries)
            return entries.error();
        QStringList lines;
        for (const UnbalancedEntry& entry : entries.value()) {
            QString line =
                QString("Entry %1, dated %2: ").arg(entry.number).arg(DateText::formatShort(entry.date));
            if (!entry.difference)
                line += QStringLiteral("debits and credits differ");
            else if (entry.difference->isNegative())
                line += QString("credits exceed debits by %1").arg(entry.difference->abs().format());
            else
                line += QString("debits exceed credits by %1").arg(entry.difference->format());
            auto kept =
                Db::read(db.value(),
                         "SELECT [Account Number], [Debit], [Credit] FROM [Journal] WHERE [Entry Number] = ? "
                         "ORDER BY rowid",
                         {entry.number});
            if (!kept)
                return kept.error();
            QStringList keptLines;
            while (kept.value().next())
                keptLines << keptLine(kept.value().value(0).toString(), kept.value().value(1),
                                      kept.value().value(2));
            lines << line + "; kept: " + keptLines.join(", ") + '.';
        }
        return lines;
    }();
    Db::close(WorkConnection);
    if (!found || found.value().isEmpty())
        return found;
    return QStringList{QStringLiteral(
               "These entries lost some of their lines and no longer balance. For each, delete the lines "
               "that were kept (System, Database Utilities, Delete records: General.mdb, Journal, "
               "User-Defined Query, Entry Number Equal to its number), then key the whole entry again:")}
           + found.value();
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

QString keptLine(const QString& account, const QVariant& debit, const QVariant& credit)
{
    const Currency debits = Currency::fromVariant(debit);
    const bool isDebit = !debits.isZero() || (Currency::fromVariant(credit).isZero() && !debit.isNull());
    return QString("%1 %2 on %3")
        .arg(isDebit ? "debit" : "credit", (isDebit ? debits : Currency::fromVariant(credit)).format(),
             account);
}

QString damagedCopy(const QString& path)
{
    return path + ".damaged";
}

Result<void> repair(const QString& path, const Ask& ask, QStringList* changed)
{
    QStringList told;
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
    DataFiles::Ask askPlain;
    if (ask)
        askPlain = [&ask](const QString& text) { return ask(Question{text, {}}); };
    if (auto cleared = DataFiles::clearWorkFile(work, askPlain); !cleared)
        return cleared;
    const DataFileSchema* schema = schemaOf(path);
    if (schema)
        if (auto r = checkVersion(path, *schema); !r)
            return r;
    DataFiles::closeConnectionsTo(path);
    // Nor does a program that takes no use lock commit into the file from its copy on.
    EngineWriteLock writes(path);
    if (!writes.ok())
        return writes.refusal();

    Result<void> copied = vacuumInto(path, work);
    if (copied && schema)
        copied = completeSchema(work, *schema, told);
    if (copied)
        copied = DataFiles::checkFile(work, tablesOf(schema), schema ? schema->latestVersion() : -1);
    if (!copied) {
        WorkFiles::discard(work);
        // A file that is not damaged failed for another reason (held by another program, no
        // room): that failure is reported and nothing is salvaged.
        const bool damaged = !DataFileCheck::quickCheck(path) || !DataFiles::checkFile(path, {});
        if (!damaged)
            return copied;
        told.clear();
        auto salvaged = salvage(path, work, schema, told);
        if (!salvaged) {
            WorkFiles::discard(work);
            return Error::fromText(QString("%1 is damaged and could not be repaired.").arg(shown(path)),
                                   salvaged.error().message() + "\n" + salvaged.error().detail);
        }
        QStringList lost{Salvage::describe(salvaged.value())};
        if (schema == &GeneralSchema()) {
            // The entries lost whole, then those that lost part of their lines.
            auto whole = LostEntries::find(path, work, journalEndRead(salvaged.value()));
            if (!whole) {
                WorkFiles::discard(work);
                return whole.error();
            }
            if (!whole.value().isEmpty())
                lost << LostEntries::describe(whole.value()).join('\n');
            auto unbalanced = unbalancedEntriesText(work);
            if (!unbalanced) {
                WorkFiles::discard(work);
                return unbalanced.error();
            }
            if (!unbalanced.value().isEmpty())
                lost << unbalanced.value().join('\n');
        }
        // The question stays short; the list, however long, is shown scrolled beneath it.
        const QString name = FilePaths::fileName(path);
        const Question question{
            QString("%1 is damaged. What could be read of it was copied into a new file, which passed the "
                    "check; the list below tells what was lost. The damaged file will be kept as %2. Put the "
                    "new file in the place of %1?")
                .arg(name, FilePaths::fileName(damagedCopy(path))),
            {},
            lost.join("\n\n")};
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
    if (changed)
        *changed = told;
    return {};
}

} // namespace DataRepair
