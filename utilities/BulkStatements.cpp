#include "utilities/BulkStatements.h"

#include "journal/JournalChanges.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/WriteAccess.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"
#include "startup/SchemaUpgrade.h"

#include <QDir>
#include <QFileInfo>

namespace BulkStatements {

namespace {

const QString SourceAlias = QStringLiteral("BulkSource");
const QString SourceConnection = QStringLiteral("BulkSourceCheck");

Result<void> requireRights(const QString& command)
{
    if (auto admin = WriteAccess::requireAdministrator(command); !admin)
        return admin;
    return WriteAccess::require();
}

// The table as the file spells it, when it is one of `offered`.
Result<QString> offeredTable(const QStringList& offered, const QString& table)
{
    for (const QString& name : offered) {
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return name;
    }
    return Error::invalid(QString("'%1' is not a table that can be changed here.").arg(table));
}

struct Statement {
    QString where; // " WHERE …" or empty
    QVariantList values;
};

Result<Statement> whereOf(const QSqlDatabase& db, const QString& table, const Scope& scope)
{
    if (!scope)
        return Statement{};
    auto clause = where(db, table, *scope);
    if (!clause)
        return clause.error();
    return Statement{" WHERE " + clause->sql, clause->values};
}

bool isSystemTable(const QString& table)
{
    return table.compare("System", Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList tables(const QSqlDatabase& db)
{
    QStringList names;
    auto rows =
        Db::exec(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                     "ESCAPE '\\' ORDER BY rowid");
    if (!rows)
        return names;
    while (rows.value().next())
        names << rows.value().value(0).toString();
    return names;
}

QStringList appendTables(const QSqlDatabase& db)
{
    QStringList names = tables(db);
    names.removeIf([](const QString& name) {
        return isSystemTable(name) || name.compare("Users", Qt::CaseInsensitive) == 0;
    });
    return names;
}

Result<qint64> count(const QSqlDatabase& db, const QString& table, const Scope& scope)
{
    auto name = offeredTable(tables(db), table);
    if (!name)
        return name.error();
    auto statement = whereOf(db, *name, scope);
    if (!statement)
        return statement.error();
    auto n =
        Db::scalar(db, "SELECT count(*) FROM " + Db::bracket(*name) + statement->where, statement->values);
    if (!n)
        return n.error();
    return n->toLongLong();
}

Result<qint64> deleteRows(const QSqlDatabase& db, const QString& table, const Scope& scope)
{
    if (auto rights = requireRights("Delete records"); !rights)
        return rights.error();
    auto name = offeredTable(tables(db), table);
    if (!name)
        return name.error();
    auto statement = whereOf(db, *name, scope);
    if (!statement)
        return statement.error();
    const QString quoted = Db::bracket(*name);
    const bool journal = JournalChanges::isJournal(*name);

    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    if (journal) {
        JournalChanges::clearNoted(db);
        if (auto noted = JournalChanges::noteEntries(
                db, "SELECT [Entry Number] FROM [Journal]" + statement->where, statement->values);
            !noted)
            return noted.error();
    }
    auto deleted = Db::exec(db, "DELETE FROM " + quoted + statement->where, statement->values);
    if (!deleted)
        return deleted.error();
    const qint64 changed = deleted->numRowsAffected();
    if (isSystemTable(*name)) {
        auto left = Db::scalar(db, "SELECT count(*) FROM " + quoted);
        if (!left)
            return left.error();
        if (left->toLongLong() == 0)
            return Error{ErrorKind::Conflict, {}, systemRowText(), {}};
    }
    if (journal) {
        if (auto kept = JournalChanges::checkNoted(db); !kept)
            return kept.error();
    }
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return changed;
}

Result<qint64> updateField(const QSqlDatabase& db, const QString& table, const QString& field,
                           const QString& newValue, const Scope& scope)
{
    if (auto rights = requireRights("Edit Field Content"); !rights)
        return rights.error();
    auto name = offeredTable(tables(db), table);
    if (!name)
        return name.error();
    const auto column = FieldConversion::field(db, *name, field);
    if (!column)
        return Error::invalid(QString("The field '%1' does not exist in '%2'.").arg(field, *name));
    auto value = FieldConversion::toStored(column->type, newValue);
    if (!value)
        return value.error();
    auto statement = whereOf(db, *name, scope);
    if (!statement)
        return statement.error();
    const bool entries = JournalChanges::affectsEntries(*name, column->name);

    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    if (entries) {
        JournalChanges::clearNoted(db);
        if (auto noted = JournalChanges::noteEntries(
                db, "SELECT [Entry Number] FROM [Journal]" + statement->where, statement->values);
            !noted)
            return noted.error();
        if (column->name.compare("Entry Number", Qt::CaseInsensitive) == 0) {
            if (auto noted = JournalChanges::noteEntries(db, "SELECT ?", {*value}); !noted)
                return noted.error();
        }
    }
    auto updated = Db::exec(
        db, "UPDATE " + Db::bracket(*name) + " SET " + Db::bracket(column->name) + " = ?" + statement->where,
        QVariantList{*value} + statement->values);
    if (!updated)
        return updated.error();
    const qint64 changed = updated->numRowsAffected();
    if (entries) {
        if (auto kept = JournalChanges::checkNoted(db); !kept)
            return kept.error();
    }
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return changed;
}

Result<void> checkAppendSource(const QString& path)
{
    const QFileInfo source(path);
    const QFileInfo system(programFile("Accsys.mdb"));
    if (source.fileName().compare("Accsys.mdb", Qt::CaseInsensitive) == 0
        && source.absoluteDir().canonicalPath() == system.absoluteDir().canonicalPath())
        return Error::invalid(
            QString("%1 holds the program's settings and users: its records are not appended.")
                .arg(source.fileName()));
    return {};
}

namespace {

// The source file opened read-only on a connection of its own while its table, columns and
// criterion are checked.
class SourceFile {
public:
    explicit SourceFile(const QString& path) : m_db(Db::open(path, SourceConnection, Db::Access::ReadOnly)) {}
    ~SourceFile()
    {
        if (m_db) {
            m_db = Error{}; // the last handle goes before the connection is removed
            Db::close(SourceConnection);
        }
    }
    const Result<QSqlDatabase>& db() const { return m_db; }

private:
    Result<QSqlDatabase> m_db;
};

struct SourceCheck {
    QString table;
    Statement statement;
    QStringList columns;
};

bool defines(const DataFileSchema& schema, const QString& table)
{
    for (const TableDefinition& t : schema.tables) {
        if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The data file whose table `table` is: the target file's when it holds a table of that name,
// else the one data file that does; none for a table of neither.
const DataFileSchema* schemaOf(const QString& table, const QString& targetFile)
{
    const DataFileSchema* general = &GeneralSchema();
    const DataFileSchema* others = &OthersSchema();
    if (targetFile.compare(GeneralDbName, Qt::CaseInsensitive) == 0 && defines(*general, table))
        return general;
    if (targetFile.compare(OthersDbName, Qt::CaseInsensitive) == 0 && defines(*others, table))
        return others;
    if (defines(*general, table) != defines(*others, table))
        return defines(*general, table) ? general : others;
    return nullptr;
}

// A source written by a newer version of the program may hold its rows in a form this version
// does not know: it is refused.
Result<void> checkSourceVersion(const QSqlDatabase& db, const QString& sourcePath, const QString& table,
                                const QString& targetFile)
{
    const DataFileSchema* schema = schemaOf(table, targetFile);
    if (!schema)
        return {};
    auto version = Db::userVersion(db);
    if (!version)
        return version.error();
    if (version.value() > schema->latestVersion())
        return Error::invalid(QString("%1 was written by a newer version of the program: its records are "
                                      "not appended.")
                                  .arg(QDir::toNativeSeparators(sourcePath)));
    return {};
}

Result<SourceCheck> checkSource(const QString& sourcePath, const QString& source, const Scope& scope,
                                const QString& targetFile)
{
    if (auto allowed = checkAppendSource(sourcePath); !allowed)
        return allowed.error();
    SourceFile file(sourcePath);
    if (!file.db())
        return file.db().error();
    const QSqlDatabase& db = *file.db();
    auto name = offeredTable(appendTables(db), source);
    if (!name)
        return name.error();
    if (auto current = checkSourceVersion(db, sourcePath, *name, targetFile); !current)
        return current.error();
    auto statement = whereOf(db, *name, scope);
    if (!statement)
        return statement.error();
    return SourceCheck{*name, *statement, Db::columns(db, *name)};
}

} // namespace

Result<QStringList> sharedColumns(const QSqlDatabase& db, const QString& target, const QString& sourcePath,
                                  const QString& source)
{
    auto checked = checkSource(sourcePath, source, std::nullopt, QFileInfo(db.databaseName()).fileName());
    if (!checked)
        return checked.error();
    QStringList shared;
    for (const QString& column : Db::columns(db, target)) {
        if (checked->columns.contains(column, Qt::CaseInsensitive))
            shared << column;
    }
    return shared;
}

Result<QStringList> leftOutColumns(const QSqlDatabase& db, const QString& target, const QString& sourcePath,
                                   const QString& source)
{
    auto checked = checkSource(sourcePath, source, std::nullopt, QFileInfo(db.databaseName()).fileName());
    if (!checked)
        return checked.error();
    const QStringList targetColumns = Db::columns(db, target);
    QStringList leftOut;
    for (const QString& column : checked->columns) {
        if (!targetColumns.contains(column, Qt::CaseInsensitive))
            leftOut << column;
    }
    return leftOut;
}

Result<qint64> countSource(const QString& sourcePath, const QString& source, const Scope& scope,
                           const QString& targetFile)
{
    auto checked = checkSource(sourcePath, source, scope, targetFile);
    if (!checked)
        return checked.error();
    SourceFile file(sourcePath);
    if (!file.db())
        return file.db().error();
    auto n = Db::scalar(*file.db(),
                        "SELECT count(*) FROM " + Db::bracket(checked->table) + checked->statement.where,
                        checked->statement.values);
    if (!n)
        return n.error();
    return n->toLongLong();
}

Result<qint64> appendRows(const QSqlDatabase& db, const QString& target, const QString& sourcePath,
                          const QString& source, const Scope& scope)
{
    if (auto rights = requireRights("Add Records"); !rights)
        return rights.error();
    auto into = offeredTable(appendTables(db), target);
    if (!into)
        return into.error();
    auto checked = checkSource(sourcePath, source, scope, QFileInfo(db.databaseName()).fileName());
    if (!checked)
        return checked.error();
    QStringList shared;
    for (const QString& column : Db::columns(db, *into)) {
        if (checked->columns.contains(column, Qt::CaseInsensitive))
            shared << Db::bracket(column);
    }
    if (shared.isEmpty())
        return Error::invalid(QString("%1 and %2 have no field in common.").arg(checked->table, *into));
    const QString from = SourceAlias + "." + Db::bracket(checked->table) + checked->statement.where;
    const bool journal = JournalChanges::isJournal(*into);

    QSqlDatabase connection = db;
    if (auto attached = Db::attach(connection, sourcePath, SourceAlias, Db::Access::ReadOnly); !attached)
        return attached.error();
    // Appending many rows updates every index of the target: a page cache that holds the indexes
    // of a large journal keeps that from going to the disk page by page.
    Db::exec(connection, "PRAGMA main.cache_size = -131072");
    const auto appended = [&]() -> Result<qint64> {
        Db::Transaction transaction(connection);
        if (!transaction.started())
            return transaction.startError();
        if (journal) {
            JournalChanges::clearNoted(connection);
            if (auto noted = JournalChanges::noteEntries(connection, "SELECT [Entry Number] FROM " + from,
                                                         checked->statement.values);
                !noted)
                return noted.error();
        }
        const QString columns = shared.join(", ");
        auto inserted = Db::exec(connection,
                                 "INSERT INTO main." + Db::bracket(*into) + " (" + columns + ") SELECT "
                                     + columns + " FROM " + from,
                                 checked->statement.values);
        if (!inserted)
            return inserted.error();
        const qint64 changed = inserted->numRowsAffected();
        if (journal) {
            if (auto kept = JournalChanges::checkNoted(connection); !kept)
                return kept.error();
        }
        if (auto committed = transaction.commit(); !committed)
            return committed.error();
        return changed;
    }();
    Db::detach(connection, SourceAlias);
    return appended;
}

Result<QVariant> writeCell(const QSqlDatabase& db, const QString& table, qint64 rowid, const QString& field,
                           const QString& typed)
{
    if (auto rights = requireRights("Browse a Table"); !rights)
        return rights.error();
    auto name = offeredTable(tables(db), table);
    if (!name)
        return name.error();
    const auto column = FieldConversion::field(db, *name, field);
    if (!column)
        return Error::invalid(QString("The field '%1' does not exist in '%2'.").arg(field, *name));
    auto value = FieldConversion::toStored(column->type, typed);
    if (!value)
        return value.error();
    const bool entries = JournalChanges::affectsEntries(*name, column->name);

    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    if (entries) {
        JournalChanges::clearNoted(db);
        if (auto noted = JournalChanges::noteEntries(
                db, "SELECT [Entry Number] FROM [Journal] WHERE rowid = ?", {rowid});
            !noted)
            return noted.error();
        if (column->name.compare("Entry Number", Qt::CaseInsensitive) == 0) {
            if (auto noted = JournalChanges::noteEntries(db, "SELECT ?", {*value}); !noted)
                return noted.error();
        }
    }
    auto updated = Db::exec(
        db, "UPDATE " + Db::bracket(*name) + " SET " + Db::bracket(column->name) + " = ? WHERE rowid = ?",
        {*value, rowid});
    if (!updated)
        return updated.error();
    if (entries) {
        if (auto kept = JournalChanges::checkNoted(db); !kept)
            return kept.error();
    }
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return *value;
}

Result<void> deleteRow(const QSqlDatabase& db, const QString& table, qint64 rowid)
{
    if (auto rights = requireRights("Browse a Table"); !rights)
        return rights;
    auto name = offeredTable(tables(db), table);
    if (!name)
        return name.error();
    const QString quoted = Db::bracket(*name);
    const bool journal = JournalChanges::isJournal(*name);
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    if (journal) {
        JournalChanges::clearNoted(db);
        if (auto noted = JournalChanges::noteEntries(
                db, "SELECT [Entry Number] FROM [Journal] WHERE rowid = ?", {rowid});
            !noted)
            return noted;
    }
    auto deleted = Db::exec(db, "DELETE FROM " + quoted + " WHERE rowid = ?", {rowid});
    if (!deleted)
        return deleted.error();
    if (isSystemTable(*name)) {
        auto left = Db::scalar(db, "SELECT count(*) FROM " + quoted);
        if (!left)
            return left.error();
        if (left->toLongLong() == 0)
            return Error{ErrorKind::Conflict, {}, systemRowText(), {}};
    }
    if (journal) {
        if (auto kept = JournalChanges::checkNoted(db); !kept)
            return kept;
    }
    return transaction.commit();
}

QString systemRowText()
{
    return QStringLiteral("The System table keeps its one row: it cannot be deleted.");
}

} // namespace BulkStatements
