#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The schema of a data file and the one way it changes: numbered upgrade steps.
//
// Every table has one definition, its CREATE TABLE statement with its indexes, and both the
// creation of a new file and the upgrade steps use it: a new file is made from the definitions
// and marked with the latest version, and a step brings an older file's tables to the same
// definitions (it appends the columns a table lacks, rebuilds a table whose columns changed,
// creates an index that is missing). So a step does nothing to what is already there, and an
// upgraded file has the schema of a new one.
//
// The version is the file's `PRAGMA user_version`. A file that never had one is version 0: any
// older file, whatever the earlier releases of the program had added to it. Each step runs in
// its own transaction together with the new version number, so a failing step leaves the file
// at the version before it, unchanged. A file of a version above the latest step was written by
// a newer program and is refused.

struct IndexDefinition {
    const char* name;
    const char* create;
};

struct TableDefinition {
    const char* name;
    const char* create;
    std::vector<IndexDefinition> indexes;
};

struct SchemaStep {
    int version;
    std::function<Result<void>(const QSqlDatabase& db)> run;
};

struct DataFileSchema {
    QString fileName;
    // In order of creation; a table comes after the tables it refers to.
    std::vector<TableDefinition> tables;
    // Rows a new file starts with, then its views: run after the tables, in order.
    QStringList seeds;
    QStringList views;
    // In increasing version order, starting at 1.
    std::vector<SchemaStep> steps;

    int latestVersion() const { return steps.empty() ? 0 : steps.back().version; }
    const TableDefinition& table(const QString& name) const;
    // The statements that build a new file at the latest version.
    QStringList creationStatements() const;
};

// Runs the steps above the file's version on `db`, each in its own transaction. `path` names
// the file in the refusal of a newer file.
Result<void> UpgradeDatabase(const QSqlDatabase& db, const DataFileSchema& schema, const QString& path);

// Makes a book file that is missing (e.g. CreateGeneralDb).
using CreateDataFile = std::function<Result<void>(const QString& path)>;

// Creates the file `path` when it is missing, by `create` or else from `schema` alone
// (CreateDatabaseFile), or brings an existing file to the latest version (OpenDataFile). The file
// is opened and closed on a connection of its own.
Result<void> PrepareDataFile(const QString& path, const DataFileSchema& schema,
                             const CreateDataFile& create = {});

// Opens the book file `path` under `connection` and brings it to the latest version of `schema`
// on that same connection: every opening of General.mdb, Others.mdb and Accsys.mdb (and of the
// files of modules to come) goes through here. A missing file is made by `create`; without it
// a missing file is refused. Refused as well, each naming the file and saying what to do: an
// empty (zero-length) file, a file that is not a database, and a file of a newer program (left
// as it is). On a refusal no connection stays open.
Result<QSqlDatabase> OpenDataFile(const QString& path, const DataFileSchema& schema,
                                  const QString& connection, const CreateDataFile& create = {});

// What the steps are made of. Each brings one table of `db` to its definition in `schema`.
namespace SchemaChange {

// Appends the columns of the definition that the table lacks (by name), in the definition's
// order. Older tables hold a first part of the defined columns, so they end up in that order.
Result<void> addMissingColumns(const QSqlDatabase& db, const DataFileSchema& schema, const QString& table);
// Creates the named index of the table's definition when the file has no index of that name.
Result<void> addIndex(const QSqlDatabase& db, const DataFileSchema& schema, const QString& table,
                      const QString& index);
// Rebuilds a table whose stored definition differs from its definition (a changed width or
// rule, which SQLite cannot alter in place): its rows are kept aside, the table is made again
// with its indexes and the rows go back with their row ids, column by column where both
// definitions have the column. A row the new definition refuses fails the step. A table that
// other tables refer to is refused, because dropping it would delete their rows.
Result<void> rebuildTable(const QSqlDatabase& db, const DataFileSchema& schema, const QString& table);

// Stores the empty text in a text column where a row holds no value, as the general ledger
// stores a text left empty.
Result<void> emptyTextForNoValue(const QSqlDatabase& db, const QString& table, const QString& column);

// Declares every date column of every table of the file `DATETIME TEXT`, as the definitions do.
// A column declared plain `DATETIME` has numeric affinity: the ISO text it holds stays text, but
// every comparison with a date first tries to read the date as a number. Only the declared type
// changes, so the stored statements are rewritten in place (no row is touched, the indexes keep
// their order, since every value was text already) and the file's schema is read anew.
Result<void> declareDatesAsText(const QSqlDatabase& db);

} // namespace SchemaChange

// The column names and the full column definitions of a CREATE TABLE statement, in order.
struct ColumnDefinition {
    QString name;
    QString definition;
};
std::vector<ColumnDefinition> columnDefinitions(const QString& createTable);

// A schema statement with its layout and quoting dropped, for comparing what two files hold:
// SQLite keeps the statement as written, and a column added later is written into it.
QString comparableSql(const QString& sql);
