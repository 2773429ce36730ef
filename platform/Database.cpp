#include "platform/Database.h"

#include "platform/EngineError.h"
#include "platform/FileError.h"
#include "platform/FileUse.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QUrl>
#include <sqlite3.h>
#include <unistd.h>

namespace Db {

namespace {

// The connections this thread opened and has not closed: every connection lives on the thread
// that made it, and only that thread may look at it (reopenReplaced).
thread_local QSet<QString> openedHere;

// The program's functions installed on each connection of this thread, installed again when it
// is opened again.
struct InstalledFunction {
    QByteArray name;
    int arguments = 0;
    EngineFunction function = nullptr;
};
thread_local QHash<QString, QList<InstalledFunction>> installedFunctions;

bool install(sqlite3* handle, const InstalledFunction& f)
{
    return handle
           && sqlite3_create_function_v2(handle, f.name.constData(), f.arguments,
                                         SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.function, nullptr,
                                         nullptr, nullptr)
                  == SQLITE_OK;
}

// The files of a connection are named by EngineError when the error is about a file.
Error engineError(const QString& what, const QSqlError& error, const QStringList& files,
                  const QVariantList& values = {})
{
    return EngineError::fromStatement(error, what, values, QSqlDatabase(), files);
}

Error engineError(const QString& what, const QSqlError& error, const QSqlDatabase& db,
                  const QVariantList& values = {})
{
    return EngineError::fromStatement(error, what, values, db);
}

// How long an opening waits for a lock or a rollback that another copy of the program holds
// before it reports the file as unusable.
constexpr int BusyTimeoutMs = 5000;

// Whether a first read failed only because another connection was busy with the file: it held
// a lock beyond the busy timeout's reach, or it rolled back and removed its journal between our
// finding the journal and opening it, which the engine reports as a file it cannot open.
bool isPassing(const QSqlError& error, const QString& path)
{
    const FileError::Kind kind = FileError::kindOf(error);
    return kind == FileError::Kind::Locked
           || (kind == FileError::Kind::CannotOpen && QFileInfo::exists(path));
}

// Enforces foreign keys and the rollback journal; fails for a file that is not a database.
Result<void> configure(QSqlDatabase& db, const QString& path)
{
    QSqlQuery q(db);
    // Reading the schema fails at once for a file that is not a database. The first read also
    // plays back a journal left by a copy that was killed; while another copy does so, the
    // read is tried again until the busy timeout has passed.
    QElapsedTimer waited;
    waited.start();
    bool read = q.exec("SELECT count(*) FROM sqlite_master");
    while (!read && isPassing(q.lastError(), path) && waited.elapsed() < BusyTimeoutMs) {
        QThread::msleep(10);
        read = q.exec("SELECT count(*) FROM sqlite_master");
    }
    if (!read)
        return Error::fromText(QString("'%1' is not a database file that can be opened (%2).")
                                   .arg(QDir::toNativeSeparators(path), q.lastError().databaseText()));
    q.exec("PRAGMA foreign_keys = ON");
    if (!db.connectOptions().contains("READONLY"))
        q.exec("PRAGMA journal_mode = DELETE");
    return {};
}

Result<QSqlDatabase> openConnection(const QString& path, const QString& connection, Access access)
{
    close(connection);
    // No file is opened while another copy of the program puts another file in its place.
    if (auto shared = FileUse::share(path, connection, BusyTimeoutMs); !shared)
        return shared.error();
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
    db.setDatabaseName(path);
    QString options = QString("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs);
    if (access == Access::ReadOnly)
        options += ";QSQLITE_OPEN_READONLY";
    db.setConnectOptions(options);
    if (!db.open()) {
        // Not a failure of a statement: a file that cannot be opened names itself.
        Error error = engineError(QString(), db.lastError(), QStringList{path});
        if (FileError::kindOf(db.lastError()) == FileError::Kind::None)
            error.text = QString("Could not open '%1'.").arg(QDir::toNativeSeparators(path));
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
        FileUse::releaseConnection(connection);
        return error;
    }
    if (auto configured = configure(db, path); !configured) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
        FileUse::releaseConnection(connection);
        return configured.error();
    }
    openedHere.insert(connection);
    return db;
}

// The connection a query ran on, found by its driver: an error names the files of that
// connection, whoever reports it. A query runs on a connection of its own thread, so only this
// thread's connections are looked at: asking for another thread's (a report being laid out on the
// preview's worker, the sums of a statement) is refused by the engine's driver with a warning.
QSqlDatabase connectionOf(const QSqlQuery& query)
{
    for (const QString& name : std::as_const(openedHere)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isValid() && db.driver() == query.driver())
            return db;
    }
    return {};
}

} // namespace

QString notAFileText(const QString& path)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (info.isFile())
        return {};
    if (info.isDir())
        return QString("'%1' is a folder, not a database file.").arg(shown);
    if (info.isSymLink())
        return QString("'%1' is a link to '%2', which does not exist.")
            .arg(shown, QDir::toNativeSeparators(info.symLinkTarget()));
    return QString("Could not find file '%1'.").arg(shown);
}

Result<QSqlDatabase> open(const QString& path, const QString& connection, Access access)
{
    if (const QString missing = notAFileText(path); !missing.isEmpty())
        return Error::fromText(missing);
    return openConnection(path, connection, access);
}

Result<QSqlDatabase> create(const QString& path, const QString& connection)
{
    if (QFileInfo::exists(path))
        return Error::fromText(QString("The file '%1' already exists.").arg(QDir::toNativeSeparators(path)));
    // A link to nothing would have the engine make the file it points to.
    if (QFileInfo(path).isSymLink())
        return Error::fromText(notAFileText(path));
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return Error::fromText(
            QString("Path not found: '%1'.").arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
    return openConnection(path, connection, Access::ReadWrite);
}

void close(const QString& connection)
{
    if (!QSqlDatabase::contains(connection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    FileUse::releaseConnection(connection);
    openedHere.remove(connection);
    installedFunctions.remove(connection);
}

Result<void> attach(QSqlDatabase& db, const QString& path, const QString& alias, Access access)
{
    if (const QString missing = notAFileText(path); !missing.isEmpty())
        return Error::fromText(missing);
    static const QRegularExpression plainName("^[A-Za-z_][A-Za-z0-9_]*$");
    if (!plainName.match(alias).hasMatch())
        return Error::fromText(QString("'%1' is not a valid schema name.").arg(alias));
    const QString owner = FileUse::ownerOf(db.connectionName(), alias);
    if (auto shared = FileUse::share(path, owner, BusyTimeoutMs); !shared)
        return shared.error();
    QSqlQuery q(db);
    const QString sql = "ATTACH DATABASE ? AS " + alias;
    if (!q.prepare(sql)) {
        FileUse::release(owner);
        return engineError(sql, q.lastError(), db);
    }
    q.addBindValue(access == Access::ReadOnly
                       ? QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                             + "?mode=ro"
                       : path);
    // A file that cannot be attached is named itself, not the file it was to be attached to.
    if (!q.exec()) {
        FileUse::release(owner);
        return engineError(sql, q.lastError(), QStringList{path});
    }
    return {};
}

Result<void> detach(QSqlDatabase& db, const QString& alias)
{
    auto r = exec(db, "DETACH DATABASE " + bracket(alias));
    if (!r)
        return r.error();
    FileUse::release(FileUse::ownerOf(db.connectionName(), alias));
    return {};
}

Result<void> withAttached(QSqlDatabase db, const QList<AttachedFile>& files,
                          const std::function<Result<void>(const QSqlDatabase&)>& work)
{
    auto release = [&] {
        for (const AttachedFile& file : files)
            detach(db, file.alias);
    };
    release();
    for (const AttachedFile& file : files) {
        if (auto attached = attach(db, file.path, file.alias); !attached) {
            release();
            return attached.error();
        }
    }
    Result<void> result = work(db);
    release();
    return result;
}

namespace {

bool reopenForWriting(QSqlDatabase db);

Result<QSqlQuery> run(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                      bool forwardOnly, bool mayReopen = true)
{
    QSqlQuery q(db);
    q.setForwardOnly(forwardOnly);
    if (!q.prepare(sql))
        return engineError(sql, q.lastError(), db);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        const Error error = engineError(sql, q.lastError(), db, values);
        // A write refused because the connection could only read its file when it was opened
        // goes through once the file can be written again.
        if (mayReopen && FileError::kindOf(q.lastError()) == FileError::Kind::ReadOnly) {
            q = QSqlQuery();
            if (reopenForWriting(db))
                return run(db, sql, values, forwardOnly, false);
        }
        return error;
    }
    return q;
}

} // namespace

Error queryError(const QSqlQuery& query, const QSqlDatabase& db)
{
    return EngineError::fromStatement(query.lastError(), query.lastQuery(), query.boundValues(),
                                      db.isValid() ? db : connectionOf(query));
}

Result<QSqlQuery> exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    return run(db, sql, values, false);
}

Result<QSqlQuery> read(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    return run(db, sql, values, true);
}

Result<QVariant> scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    auto r = exec(db, sql, values);
    if (!r)
        return r.error();
    QSqlQuery& q = r.value();
    if (!q.next())
        return QVariant();
    return q.value(0);
}

namespace {

QString realTableName(const QSqlDatabase& db, const QString& table)
{
    auto r = scalar(
        db, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE",
        {table});
    return r ? r.value().toString() : QString();
}

} // namespace

bool hasTable(const QSqlDatabase& db, const QString& table)
{
    return !realTableName(db, table).isEmpty();
}

Result<int> userVersion(const QSqlDatabase& db)
{
    auto r = scalar(db, "PRAGMA user_version");
    if (!r)
        return r.error();
    return r.value().toInt();
}

Result<void> setUserVersion(const QSqlDatabase& db, int version)
{
    // A pragma takes no bound value; the number is the program's own.
    auto r = exec(db, "PRAGMA user_version = " + QString::number(version));
    if (!r)
        return r.error();
    return {};
}

QStringList columns(const QSqlDatabase& db, const QString& table)
{
    QStringList names;
    const QString real = realTableName(db, table);
    if (real.isEmpty())
        return names;
    auto r = exec(db, "SELECT name FROM pragma_table_info(?) ORDER BY cid", {real});
    if (!r)
        return names;
    while (r.value().next())
        names << r.value().value(0).toString();
    return names;
}

QString bracket(const QString& name)
{
    return "[" + name + "]";
}

sqlite3* engine(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

Result<void> installFunction(const QSqlDatabase& db, const char* name, int arguments, EngineFunction function)
{
    const InstalledFunction f{name, arguments, function};
    if (!install(engine(db), f))
        return Error::fromText(QStringLiteral("The function ") + QLatin1String(name)
                               + QStringLiteral(" can not be installed on ") + db.databaseName() + ".");
    QList<InstalledFunction>& installed = installedFunctions[db.connectionName()];
    for (InstalledFunction& held : installed) {
        if (held.name == f.name && held.arguments == arguments) {
            held.function = function;
            return {};
        }
    }
    installed.append(f);
    return {};
}

Result<QString> quoteTable(const QSqlDatabase& db, const QString& table)
{
    const QString real = realTableName(db, table);
    if (real.isEmpty() || real.contains(']'))
        return Error::fromText(QString("The table '%1' does not exist.").arg(table));
    return bracket(real);
}

Result<QString> quoteColumn(const QSqlDatabase& db, const QString& table, const QString& column)
{
    for (const QString& name : columns(db, table)) {
        if (name.compare(column, Qt::CaseInsensitive) == 0 && !name.contains(']'))
            return bracket(name);
    }
    return Error::fromText(QString("The field '%1' does not exist in '%2'.").arg(column, table));
}

QStringList replacedFiles(const QSqlDatabase& db)
{
    QStringList replaced;
    sqlite3* handle = engine(db);
    if (!handle)
        return replaced;
    QList<std::pair<QByteArray, QString>> schemas;
    {
        QSqlQuery q(db);
        if (!q.exec("PRAGMA database_list"))
            return replaced;
        while (q.next())
            if (!q.value(2).toString().isEmpty())
                schemas.append({q.value(1).toString().toUtf8(), q.value(2).toString()});
    }
    for (const auto& [schema, file] : schemas) {
        int moved = 0;
        if (sqlite3_file_control(handle, schema.constData(), SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK
            && moved)
            replaced << file;
    }
    return replaced;
}

namespace {

// Opens `db` again on the files its paths name now, under the same connection, with the same
// schemas attached as they were; false when it cannot be done here: inside a transaction, while
// a statement of the connection is still being read, or when a file does not open.
bool reopen(QSqlDatabase db)
{
    sqlite3* handle = engine(db);
    if (!handle || !sqlite3_get_autocommit(handle))
        return false;
    for (sqlite3_stmt* statement = sqlite3_next_stmt(handle, nullptr); statement;
         statement = sqlite3_next_stmt(handle, statement))
        if (sqlite3_stmt_busy(statement))
            return false;
    QList<AttachedFile> attached;
    QList<Access> access;
    {
        QSqlQuery q(db);
        if (!q.exec("PRAGMA database_list"))
            return false;
        while (q.next()) {
            const QString alias = q.value(1).toString();
            if (alias == QLatin1String("main") || alias == QLatin1String("temp")
                || q.value(2).toString().isEmpty())
                continue;
            attached.append({q.value(2).toString(), alias});
            access.append(sqlite3_db_readonly(handle, alias.toUtf8().constData()) == 1 ? Access::ReadOnly
                                                                                       : Access::ReadWrite);
        }
    }
    db.close();
    if (!db.open() || !configure(db, db.databaseName()))
        return false;
    for (qsizetype i = 0; i < attached.size(); ++i)
        if (!attach(db, attached[i].path, attached[i].alias, access[i]))
            return false;
    for (const InstalledFunction& f : installedFunctions.value(db.connectionName()))
        if (!install(engine(db), f))
            return false;
    return true;
}

// The engine opens a file it cannot write for reading only, whatever the connection asked for, and
// the connection stays so: a book made read-only for a moment would refuse every write of the
// window that opened it then, until the window is closed and what was keyed in it lost. A
// connection that asked to write (it was not opened read-only) and reads its file only, though
// the file can be written now, is opened again as it asked. False when nothing was opened again.
bool reopenForWriting(QSqlDatabase db)
{
    sqlite3* handle = engine(db);
    if (!handle || db.connectOptions().contains("READONLY") || sqlite3_db_readonly(handle, "main") != 1)
        return false;
    if (::access(QFile::encodeName(db.databaseName()).constData(), W_OK) != 0)
        return false;
    return reopen(db);
}

} // namespace

Reopened reopenReplaced()
{
    Reopened reopened;
    for (const QString& connection : openedHere) {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        const QStringList replaced = replacedFiles(db);
        if (replaced.isEmpty())
            continue;
        reopened.replaced << replaced;
        if (!reopen(db))
            reopened.stuck << replaced;
    }
    reopened.replaced.removeDuplicates();
    reopened.stuck.removeDuplicates();
    return reopened;
}

// A file that another file has replaced takes no write through a connection that opened the old
// one: what it committed would go to a file that is no longer in the folder. The transaction is
// refused before anything is written, and the connection opened again on the file now in place,
// so that the user, told so, can try again with what was keyed (which lives in files of its own).
Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    if (const QStringList replaced = replacedFiles(m_db); !replaced.isEmpty()) {
        m_error = Error::fromText(reopen(m_db) ? FileError::reopenedText(replaced)
                                               : FileError::message(FileError::Kind::Replaced, replaced));
        return;
    }
    reopenForWriting(m_db);
    QSqlQuery q(m_db);
    m_started = q.exec("BEGIN IMMEDIATE");
    if (!m_started)
        m_error = engineError("BEGIN IMMEDIATE", q.lastError(), m_db);
}

Transaction::~Transaction()
{
    rollback();
}

Result<void> Transaction::commit()
{
    if (!m_started)
        return m_error;
    if (m_done)
        return Error::fromText("The transaction has already ended.");
    QSqlQuery q(m_db);
    if (!q.exec("COMMIT")) {
        const Error error = engineError("COMMIT", q.lastError(), m_db);
        rollback();
        return error;
    }
    m_done = true;
    return {};
}

void Transaction::rollback()
{
    if (!m_started || m_done)
        return;
    m_done = true;
    QSqlQuery q(m_db);
    q.exec("ROLLBACK");
}

} // namespace Db

namespace Files {

QString findNoCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(name);
}

bool existsNoCase(const QString& folder, const QString& name)
{
    return QFileInfo::exists(findNoCase(folder, name));
}

} // namespace Files
