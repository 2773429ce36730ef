/*
 * Keeps each data file at the schema its DataFileSchema describes. OpenDataFile is the way in: it
 * has a missing file made by a maker, refuses an empty file or one that is not a database, opens a
 * connection and passes it to UpgradeDatabase. UpgradeDatabase runs every step above the file's
 * user_version and records that step's version with it. The steps are built from the SchemaChange
 * functions, which compare the schema's definitions with what sqlite_master holds and return
 * without writing when they already match. PrepareDataFile does the same opening and then closes
 * the connection at once.
 */
#include "startup/SchemaUpgrade.h"

#include "platform/Database.h"
#include "startup/SchemaFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Case-insensitive lookup that returns the first table of that name, or nullptr when the schema
// defines none.
const TableDefinition* findTable(const DataFileSchema& schema, const QString& name)
{
    for (const TableDefinition& table : schema.tables) {
        if (name.compare(QLatin1String(table.name), Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

// Turns a missing definition into an error that names the schema's file, so a step that names a
// wrong table fails with a clear error.
Result<const TableDefinition*> definitionOf(const DataFileSchema& schema, const QString& name)
{
    if (const TableDefinition* table = findTable(schema, name))
        return table;
    return Error::fromText(QString("%1 defines no table '%2'.").arg(schema.fileName, name));
}

// Keeps only whether the statement succeeded and drops its query.
Result<void> run(const QSqlDatabase& db, const QString& sql)
{
    auto r = Db::exec(db, sql);
    if (!r)
        return r.error();
    return {};
}

// Whether a table of another name refers to `table` by a foreign key.
Result<bool> isReferred(const QSqlDatabase& db, const QString& table)
{
    auto r =
        Db::scalar(db,
                   "SELECT 1 FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                   "WHERE m.type = 'table' AND m.name <> ? COLLATE NOCASE AND f.\"table\" = ? COLLATE NOCASE "
                   "LIMIT 1",
                   {table, table});
    if (!r)
        return r.error();
    return !r.value().isNull();
}

// Whether the file begins as every database file does. A file that cannot be read is left to
// the opening, which names the reason.
bool hasDatabaseHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    // Compares the first 16 bytes with "SQLite format 3" plus its closing zero byte. A file
    // shorter than 16 bytes reads fewer bytes and fails the comparison.
    return file.read(16) == QByteArray("SQLite format 3", 16);
}

} // namespace

const TableDefinition& DataFileSchema::table(const QString& name) const
{
    // The caller must name a table the schema defines, in any letter case.
    const TableDefinition* found = findTable(*this, name);
    Q_ASSERT(found);
    return *found;
}

QStringList DataFileSchema::creationStatements() const
{
    QStringList statements;
    for (const TableDefinition& table : tables) {
        // Each table is followed by its own indexes, so an index is always created after the table
        // it is on.
        statements << QString::fromUtf8(table.create);
        for (const IndexDefinition& index : table.indexes)
            statements << QString::fromUtf8(index.create);
    }
    statements << seeds << views;
    // The new file is stamped with the latest version, so no step ever runs on it. For example,
    // with steps 1 and 2 it gets user_version = 2.
    statements << "PRAGMA user_version = " + QString::number(latestVersion());
    return statements;
}

Result<void> UpgradeDatabase(const QSqlDatabase& db, const DataFileSchema& schema, const QString& path)
{
    auto version = Db::userVersion(db);
    if (!version)
        return version.error();
    const int latest = schema.latestVersion();
    // A newer file is refused before any transaction starts, so it is left exactly as it was.
    if (version.value() > latest)
        return Error::fromText(
            QString("The file '%1' was written by a newer version of Tolvane (data version %2; "
                    "this version reads up to %3). Open it with the newer version.")
                .arg(native(path))
                .arg(version.value())
                .arg(latest));
    // Steps must be in increasing version order. A file at version 1 with steps 1 and 2 runs only
    // step 2.
    for (const SchemaStep& step : schema.steps) {
        if (step.version <= version.value())
            continue;
        Db::Transaction transaction(db);
        // A transaction that fails to start is handled like a failed step and reported in the same
        // way.
        Result<void> done = transaction.started() ? step.run(db) : Result<void>(transaction.startError());
        if (done)
            done = Db::setUserVersion(db, step.version);
        if (done)
            done = transaction.commit();
        if (!done) {
            Error failed = done.error();
            // Every failure is reported as an Engine error with the file's path. When the error
            // has no text, its detail is used instead. The steps after the failing one do not run.
            failed.kind = ErrorKind::Engine;
            failed.text = QString("Could not bring the file '%1' up to date: %2")
                              .arg(native(path), failed.text.isEmpty() ? failed.detail : failed.text);
            return failed;
        }
    }
    return {};
}

Result<void> PrepareDataFile(const QString& path, const DataFileSchema& schema, const CreateDataFile& create)
{
    const QString connection = "Prepare " + schema.fileName;
    // The maker first checks that the folder exists, so a missing folder is reported by its own
    // path. It then uses the caller's maker, or else builds the file from the schema's creation
    // statements.
    auto db = OpenDataFile(path, schema, connection, [&schema, &create](const QString& file) -> Result<void> {
        const QString folder = QFileInfo(file).absolutePath();
        if (!QFileInfo(folder).isDir())
            return Error::fromText(QString("Path not found: '%1'.").arg(native(folder)));
        return create ? create(file) : CreateDatabaseFile(file, schema.creationStatements());
    });
    if (!db)
        return db.error();
    // Releases this handle before Db::close, so no QSqlDatabase of the connection is still held
    // while it closes.
    db = QSqlDatabase();
    Db::close(connection);
    return {};
}

Result<QSqlDatabase> OpenDataFile(const QString& path, const DataFileSchema& schema,
                                  const QString& connection, const CreateDataFile& create)
{
    const QFileInfo info(path);
    // A folder or a link to nothing is said to be what it is; only a name that holds nothing at
    // all is a file to make.
    if (!info.exists() && !info.isSymLink() && create) {
        if (auto created = create(path); !created)
            return created.error();
    } else if (const QString missing = Db::notAFileText(path); !missing.isEmpty()) {
        return Error::fromText(missing);
    }
    // A file the program makes anew can be moved aside; the others come with the program.
    const QString remedy = create ? QString("Restore it from a backup, or move it out of its folder so that "
                                            "Tolvane makes a new, empty one.")
                                  : QString("Restore it from a backup, or install Tolvane again.");
    // SQLite takes a zero-length file for a new, empty database; here it is a book that lost
    // its contents, and reading it would only fail later on a missing table.
    if (QFileInfo(path).size() == 0)
        return Error::fromText(QString("The file '%1' is empty. %2").arg(native(path), remedy));
    // Runs after the size check, so this only rejects a non-empty file whose header is wrong.
    if (!hasDatabaseHeader(path))
        return Error::fromText(QString("The file '%1' is not a database file. %2").arg(native(path), remedy));
    Result<void> upgraded;
    {
        auto db = Db::open(path, connection);
        if (!db)
            return db.error();
        upgraded = UpgradeDatabase(db.value(), schema, path);
        if (upgraded)
            return db;
    }
    Db::close(connection);
    return upgraded.error();
}

namespace SchemaChange {

Result<void> addMissingColumns(const QSqlDatabase& db, const DataFileSchema& schema, const QString& table)
{
    auto definition = definitionOf(schema, table);
    if (!definition)
        return definition.error();
    const QStringList existing = Db::columns(db, table);
    // An empty column list is taken to mean that the table does not exist.
    if (existing.isEmpty())
        return Error::fromText(QString("Could not find table '%1'.").arg(table));
    // Walks the columns in the definition's order and appends each missing one with its full
    // definition text. If the definition has [A], [B] and [C] and the table holds [A] and [B],
    // only [C] is added. The loop stops at the first failing ALTER.
    for (const ColumnDefinition& column : columnDefinitions(QString::fromUtf8(definition.value()->create))) {
        if (existing.contains(column.name, Qt::CaseInsensitive))
            continue;
        if (auto added = run(db, "ALTER TABLE " + Db::bracket(table) + " ADD COLUMN " + column.definition);
            !added)
            return added;
    }
    return {};
}

Result<void> addIndex(const QSqlDatabase& db, const DataFileSchema& schema, const QString& table,
                      const QString& index)
{
    auto definition = definitionOf(schema, table);
    if (!definition)
        return definition.error();
    const IndexDefinition* found = nullptr;
    // If several names match, the loop keeps the last one.
    for (const IndexDefinition& candidate : definition.value()->indexes) {
        if (index.compare(QLatin1String(candidate.name), Qt::CaseInsensitive) == 0)
            found = &candidate;
    }
    if (!found)
        return Error::fromText(
            QString("%1 defines no index '%2' on '%3'.").arg(schema.fileName, index, table));
    // Existence is checked by index name only. An index of that name with other columns is left as
    // it is.
    auto there = Db::scalar(
        db, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE", {index});
    if (!there)
        return there.error();
    if (!there.value().isNull())
        return {};
    return run(db, QString::fromUtf8(found->create));
}

Result<void> rebuildTable(const QSqlDatabase& db, const DataFileSchema& schema, const QString& table)
{
    auto definition = definitionOf(schema, table);
    if (!definition)
        return definition.error();
    const TableDefinition& wanted = *definition.value();
    auto stored = Db::scalar(
        db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {table});
    if (!stored)
        return stored.error();
    if (stored.value().isNull())
        return Error::fromText(QString("Could not find table '%1'.").arg(table));
    // Layout and quoting are ignored, but letter case is not: "CREATE TABLE [T] ([A] TEXT)" and
    // "CREATE TABLE T (A  TEXT)" both become "CREATETABLET(ATEXT)", so the table is not rebuilt.
    if (comparableSql(stored.value().toString()) == comparableSql(QString::fromUtf8(wanted.create)))
        return {};
    auto referred = isReferred(db, table);
    if (!referred)
        return referred.error();
    if (referred.value())
        return Error::fromText(
            QString("The table '%1' cannot be rebuilt: other tables refer to it.").arg(table));

    const QStringList before = Db::columns(db, table);
    QStringList kept;
    // Only columns that both definitions share are copied. An old column that is no longer defined
    // is dropped, and a new column gets its default.
    for (const ColumnDefinition& column : columnDefinitions(QString::fromUtf8(wanted.create))) {
        if (before.contains(column.name, Qt::CaseInsensitive))
            kept << Db::bracket(column.name);
    }
    const QString aside = "temp.[schema upgrade rows]";
    // CREATE TABLE AS does not keep row ids, so the rowid is copied into its own column and
    // written back, which keeps every row's id unchanged.
    QStringList statements{
        "CREATE TEMP TABLE [schema upgrade rows] AS SELECT rowid AS [schema upgrade rowid], * FROM main."
            + Db::bracket(table),
        "DROP TABLE main." + Db::bracket(table), QString::fromUtf8(wanted.create)};
    // The indexes are created before the rows go back, so a unique index checks each returned row.
    for (const IndexDefinition& index : wanted.indexes)
        statements << QString::fromUtf8(index.create);
    statements << "INSERT INTO main." + Db::bracket(table) + " (rowid, " + kept.join(", ")
                      + ") SELECT [schema upgrade rowid], " + kept.join(", ") + " FROM " + aside;
    statements << "DROP TABLE " + aside;
    for (const QString& sql : statements) {
        if (auto done = run(db, sql); !done)
            return done;
    }
    return {};
}

} // namespace SchemaChange

// Only items that begin with a bracketed name count as columns. The text between the first '(' and
// the last ')' is split on commas outside parentheses and brackets. For example, "[A] TEXT, [B]
// DECIMAL(10, 2), PRIMARY KEY ([A])" yields A and B, and the key is skipped. With no parentheses
// the result is empty.
std::vector<ColumnDefinition> columnDefinitions(const QString& createTable)
{
    std::vector<ColumnDefinition> columns;
    const qsizetype open = createTable.indexOf('(');
    const qsizetype close = createTable.lastIndexOf(')');
    if (open < 0 || close <= open)
        return columns;
    const QString body = createTable.mid(open + 1, close - open - 1);
    QStringList items;
    int depth = 0;
    bool inName = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (inName) {
            // Inside a bracketed name, a comma or parenthesis does not split the item or change
            // the depth.
            inName = c != ']';
        } else if (c == '[') {
            inName = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 0) {
            items << body.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    items << body.mid(start).trimmed();
    // Items that do not begin with a bracketed name are table constraints.
    for (const QString& item : items) {
        if (!item.startsWith('['))
            continue;
        const qsizetype end = item.indexOf(']');
        columns.push_back({item.mid(1, end - 1), item});
    }
    return columns;
}

QString comparableSql(const QString& sql)
{
    QString result;
    result.reserve(sql.size());
    for (const QChar c : sql) {
        // Whitespace, square brackets and double quotes are dropped. Letter case and single-quoted
        // text are kept as they are.
        if (!c.isSpace() && c != '[' && c != ']' && c != '"')
            result += c;
    }
    return result;
}

namespace SchemaChange {

Result<void> emptyTextForNoValue(const QSqlDatabase& db, const QString& table, const QString& column)
{
    auto quoted = Db::quoteColumn(db, table, column);
    if (!quoted)
        return quoted.error();
    auto stored = Db::quoteTable(db, table);
    if (!stored)
        return stored.error();
    // Only rows that hold NULL change; rows that already hold a value, including the empty text,
    // are left alone.
    return run(db, "UPDATE " + stored.value() + " SET " + quoted.value() + " = '' WHERE " + quoted.value()
                       + " IS NULL");
}

} // namespace SchemaChange

namespace SchemaChange {

Result<void> declareDatesAsText(const QSqlDatabase& db)
{
    // A bracketed column name followed by the type DATETIME that is not yet DATETIME TEXT.
    static const QRegularExpression plainDate(R"((\]\s+)DATETIME\b(?!\s+TEXT\b))",
                                              QRegularExpression::CaseInsensitiveOption);
    auto rows = Db::exec(db, "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql IS NOT NULL");
    if (!rows)
        return rows.error();
    QList<QPair<QString, QString>> changed;
    while (rows.value().next()) {
        QString sql = rows.value().value(1).toString();
        if (!sql.contains(plainDate))
            continue;
        // The captured "]" and whitespace are written back, so "[Date] DATETIME NOT NULL" becomes
        // "[Date] DATETIME TEXT NOT NULL". The lookahead leaves "[Date] DATETIME TEXT" unchanged.
        sql.replace(plainDate, "\\1DATETIME TEXT");
        changed.append({rows.value().value(0).toString(), sql});
    }
    // Every statement is read and the query is finished before sqlite_master is written.
    rows.value().finish();
    if (changed.isEmpty())
        return {};
    // The version is read before the edits so that it can be raised by exactly one.
    auto schemaVersion = Db::scalar(db, "PRAGMA schema_version");
    if (!schemaVersion)
        return schemaVersion.error();
    if (auto on = run(db, "PRAGMA writable_schema = ON"); !on)
        return on;
    Result<void> done;
    for (const auto& [name, sql] : changed) {
        auto updated = Db::exec(db, "UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?",
                                {sql, name});
        if (!updated) {
            done = updated.error();
            break;
        }
    }
    // A new schema version makes every connection read the changed statements again.
    if (done)
        done = run(db, "PRAGMA schema_version = " + QString::number(schemaVersion.value().toLongLong() + 1));
    // writable_schema is switched off even after a failure. Its own error is kept only when
    // everything before it succeeded.
    if (auto off = run(db, "PRAGMA writable_schema = OFF"); done && !off)
        done = off;
    return done;
}

} // namespace SchemaChange
