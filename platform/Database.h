#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

// Access to the SQLite files that stand in for the system's database files.
namespace Db {

enum class Access { ReadWrite, ReadOnly };

// Opens an existing database file under the connection name `connection` (replacing an older
// connection of that name), with foreign keys enforced and the rollback journal. A missing
// file is never created: it gives an error naming the file, and so does a file that is not a
// database. A lock that another connection or copy of the program holds, and the rollback of
// a journal that another copy is playing back, are waited for up to five seconds before the
// file is reported as unusable.
Result<QSqlDatabase> open(const QString& path, const QString& connection, Access access = Access::ReadWrite);
// Why `path` cannot be opened as a database file when it is no file: a folder, a link to
// nothing, or nothing at all ("Could not find file"). Empty when it is a file.
QString notAFileText(const QString& path);
// Creates a new, empty database file (which must not exist yet) and opens it as `open` does.
Result<QSqlDatabase> create(const QString& path, const QString& connection);
// Closes and removes the connection; nothing happens when it is not open.
void close(const QString& connection);

// Attaches another database file to `db` as schema `alias`; the path is bound, never spliced.
// A file attached ReadOnly cannot be written through `db`.
Result<void> attach(QSqlDatabase& db, const QString& path, const QString& alias,
                    Access access = Access::ReadWrite);
Result<void> detach(QSqlDatabase& db, const QString& alias);

// Attaches each file under its alias, runs `work` and detaches them again whatever happened, so
// one transaction of `work` covers all the files. Aliases left attached by an earlier run that
// could not detach are let go first.
struct AttachedFile {
    QString path;
    QString alias;
};
Result<void> withAttached(QSqlDatabase db, const QList<AttachedFile>& files,
                          const std::function<Result<void>(const QSqlDatabase&)>& work);

// Runs one statement with the values bound in order. A refusal is told in the system's words
// (EngineError): a text too long, a key in use, a field left empty name the field and the value;
// an error about the file itself (it cannot be opened or written, another program holds it, it is
// damaged) names the connection's files and says what the user can do (FileError), with the
// engine's text as its detail; any other failure has the engine's text as its detail. So do the
// errors of open, attach and Transaction.
Result<QSqlQuery> exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// The same for a query whose rows are read once, from first to last (QSqlQuery::next only):
// no copy of the rows read is kept, which a large result would otherwise grow row by row.
Result<QSqlQuery> read(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// The error of a statement run on a QSqlQuery of its own, told as exec tells it; `db` is the
// connection it ran on, when the caller has it at hand; else the connection the query ran on
// is found by its driver, so that a file error names its files.
Error queryError(const QSqlQuery& query, const QSqlDatabase& db = {});
// The first column of the first row, or a null value when there is no row.
Result<QVariant> scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Whether a table (or view) of that name exists, in any letter case.
bool hasTable(const QSqlDatabase& db, const QString& table);
// The columns of a table in their order, as the database names them.
QStringList columns(const QSqlDatabase& db, const QString& table);

// The schema version a file carries (PRAGMA user_version): 0 for a file that never had one.
Result<int> userVersion(const QSqlDatabase& db);
// Stores the schema version. Inside a transaction a rollback takes it back with the rest.
Result<void> setUserVersion(const QSqlDatabase& db, int version);

// Quotes a table name that exists in `db` as "[Name]", spelt as the database spells it.
// A name that is no table or view of the database gives an error: no text from data or a user
// reaches SQL unless it names a real table.
Result<QString> quoteTable(const QSqlDatabase& db, const QString& table);
// The same for a column of a table.
Result<QString> quoteColumn(const QSqlDatabase& db, const QString& table, const QString& column);
// Brackets around a name the program itself wrote (a table or column name of its schema).
QString bracket(const QString& name);
// The SQLite connection under `db`, for what only SQLite's own interface offers (a function of
// the program's installed on the connection); null when `db` is not an open SQLite connection.
sqlite3* engine(const QSqlDatabase& db);

// A scalar function of the program's, `name` taking `arguments` values, installed on the engine
// of `db` (deterministic, UTF-8): the connection has it again whenever it is opened again (a file
// replaced under it, a file that became writable), so a list that calls it reads on.
using EngineFunction = void (*)(sqlite3_context*, int, sqlite3_value**);
Result<void> installFunction(const QSqlDatabase& db, const char* name, int arguments,
                             EngineFunction function);

// The files of `db` that another file has taken the place of since `db` opened them (a file
// restored or repaired where this connection's use of it was not seen, see FileUse): the engine
// refuses to write them, and what it reads of them is what they held when they were replaced.
QStringList replacedFiles(const QSqlDatabase& db);

// Every connection this thread opened (open, create) one of whose files was replaced is opened
// again on the files now in place, where it can be (outside a transaction, no statement being
// read), so that what it reads from now on is the file in the folder. `replaced`: the files found
// replaced; `stuck`: those of them a connection still has open as they were.
struct Reopened {
    QStringList replaced;
    QStringList stuck;
};
Reopened reopenReplaced();

// A transaction that rolls back unless committed. BEGIN IMMEDIATE takes the write lock at once.
// A connection one of whose files was replaced (replacedFiles) starts none: it is refused with a
// message that says so, and the connection is opened again on the files now in place, where it can
// be (outside a transaction, no statement being read), so that trying again writes there. A
// connection that could only read its file when it was opened (the file was read-only then) is
// opened again for writing first, where it can be, once the file can be written; so is one whose
// write outside a transaction (exec) was refused so.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool started() const { return m_started; }
    const Error& startError() const { return m_error; }
    Result<void> commit();
    void rollback();

private:
    QSqlDatabase m_db;
    bool m_started = false;
    bool m_done = false;
    Error m_error;
};

} // namespace Db

namespace Files {

// The entry of `folder` named `name` in any letter case, as a full path; when there is none,
// the path with the name as given (so a new file is made with the spelling the program uses).
QString findNoCase(const QString& folder, const QString& name);
bool existsNoCase(const QString& folder, const QString& name);

} // namespace Files
