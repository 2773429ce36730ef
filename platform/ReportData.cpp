/*
 * Reads the rows of a report definition's source from the book files one at a time, and reads the
 * organisation's letterhead. ReportCursor::open checks the files through BookFileGate and opens
 * data file 0 on a fresh connection. It takes either a table's stored name or a query's text, then
 * learns the column names and their kinds from a query that returns no rows. Callers then call
 * start with a filter and an order, and call next until it yields no row; the column kinds learnt
 * in open decide how each value is converted. readLetterhead opens its own short-lived connection.
 */
#include "platform/ReportData.h"

#include "platform/AddressLine.h"

#include "platform/BookFileGate.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"

#include <QSqlError>
#include <QSqlRecord>
#include <atomic>

namespace {

// The report's rows could not be read: a file the books need that is missing a table, damaged or
// held elsewhere is named in the system's words; any other failure says so, the engine's text and
// the statement as its detail.
Error readError(const QSqlQuery& query, const QString& connection, const QString& sql)
{
    // For errors that FileError recognises, Db::queryError builds the message; the false argument
    // fetches the named connection without opening it.
    if (FileError::kindOf(query.lastError()) != FileError::Kind::None)
        return Db::queryError(query, QSqlDatabase::database(connection, false));
    return Error::fromText(
        QString("The data of the report cannot be read: %1").arg(query.lastError().databaseText()), sql);
}

QString connectionName()
{
    // Each call yields a new name ("report-1", "report-2", …), so no two cursors or letterhead
    // reads share a connection; the atomic keeps this so across threads.
    static std::atomic<int> counter{0};
    return QString("report-%1").arg(++counter);
}

bool sameField(const FieldRef& a, const FieldRef& b)
{
    // Both parts are compared ignoring case; unlike hasField, an empty table here matches only an
    // empty table.
    return a.field.compare(b.field, Qt::CaseInsensitive) == 0
           && a.table.compare(b.table, Qt::CaseInsensitive) == 0;
}

} // namespace

Result<std::unique_ptr<ReportCursor>> ReportCursor::open(const ReportSource& source, const QString& dataFile0,
                                                         const QString& dataFile1)
{
    std::unique_ptr<ReportCursor> cursor(new ReportCursor);
    // A source of kind None gets no connection; next hands it a single empty row.
    if (source.kind == ReportSource::Kind::None) {
        cursor->m_none = true;
        return cursor;
    }
    if (dataFile0.isEmpty())
        return Error::fromText("The report reads a database, but no data file is given.");
    for (const QString& file : {dataFile0, dataFile1}) {
        // Each named file is checked before any is opened, and the first failure is returned; an
        // empty second file is skipped.
        if (auto ready = file.isEmpty() ? Result<void>() : BookFileGate::check(file); !ready)
            return ready.error();
    }
    // The name is stored before the connection is opened, so that any early return below destroys
    // the cursor and its destructor closes the connection.
    cursor->m_connection = connectionName();
    auto db = Db::open(dataFile0, cursor->m_connection, Db::Access::ReadOnly);
    if (!db)
        return db.error();
    if (!dataFile1.isEmpty()) {
        if (auto attached = Db::attach(db.value(), dataFile1, "file1"); !attached)
            return attached.error();
    }

    // The columns whose kind is known before the rows are read.
    QVector<Column> known;
    ReportSource named = source;
    if (source.kind == ReportSource::Kind::Table) {
        QString schema = "main";
        QString name = source.name;
        // For example "file1.Accounts" becomes schema file1 and name Accounts; mid(6) drops the
        // six characters of "file1.".
        if (name.startsWith("file1.", Qt::CaseInsensitive)) {
            schema = "file1";
            name = name.mid(6);
        }
        // The case-insensitive lookup returns the name as the file stores it, e.g. "accounts"
        // yields "Accounts", and that spelling is used from here on.
        auto real =
            Db::scalar(db.value(),
                       "SELECT name FROM " + schema
                           + ".sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE",
                       {name});
        if (!real)
            return Error::fromText(
                QString("The data of the report cannot be read: %1").arg(real.error().text));
        const QString table = real.value().toString();
        // An empty result means no table or view of that name; a name holding ']' is refused the
        // same way.
        if (table.isEmpty() || table.contains(']'))
            return Error::fromText(QString("The report's table '%1' does not exist.").arg(source.name));
        auto info = Db::exec(db.value(), "SELECT name, type FROM pragma_table_info(?, ?) ORDER BY cid",
                             {table, schema});
        if (!info)
            return info.error();
        while (info.value().next()) {
            const QString type = info.value().value(1).toString().toUpper();
            Column c{FieldRef{table, info.value().value(0).toString()}, QString(), Kind::Plain};
            // The check is on text inside the declared type, so "DATETIME" also counts as a date.
            if (type.contains("CURRENCY"))
                c.kind = Kind::Money;
            else if (type.contains("DATE"))
                c.kind = Kind::Date;
            known.append(c);
        }
        named.name = table;
        cursor->m_sql = "SELECT * FROM " + schema + "." + Db::bracket(table);
    } else {
        // Date fields are added after money fields, and the loop at 121 keeps the last match, so a
        // field listed under both ends up as a date.
        for (const FieldRef& f : source.moneyFields)
            known.append({f, QString(), Kind::Money});
        for (const FieldRef& f : source.dateFields)
            known.append({f, QString(), Kind::Date});
        cursor->m_sql = source.sql;
    }

    // The source's columns, learnt without reading a row.
    auto q = Db::exec(db.value(), "SELECT * FROM (" + cursor->m_sql + ") LIMIT 0");
    if (!q)
        return Error::fromText(QString("The data of the report cannot be read: %1").arg(q.error().text),
                               q.error().detail);
    const QSqlRecord record = q.value().record();
    for (int i = 0; i < record.count(); ++i) {
        Column c;
        c.name = record.fieldName(i);
        const qsizetype dot = c.name.indexOf('.');
        // A name such as "Accounts.Amount" splits at its first dot; a name with no dot, or one
        // that starts with a dot, takes the source's name as its table: the stored table name, or
        // the query's name.
        c.ref = dot > 0 ? FieldRef{c.name.left(dot), c.name.mid(dot + 1)} : FieldRef{named.name, c.name};
        for (const Column& k : known) {
            if (sameField(k.ref, c.ref))
                c.kind = k.kind;
        }
        // Both lists keep the query's column order; next reads values by that same position.
        cursor->m_sqlColumns.append(c);
        cursor->m_columns.append(c.ref);
    }
    return cursor;
}

ReportCursor::~ReportCursor()
{
    // The query runs on the connection, so it is destroyed before the connection is closed.
    m_query.reset();
    if (!m_connection.isEmpty())
        Db::close(m_connection);
}

bool ReportCursor::hasField(const FieldRef& ref) const
{
    for (const FieldRef& c : m_columns) {
        // An empty table in ref matches a field of any table.
        if (c.field.compare(ref.field, Qt::CaseInsensitive) == 0
            && (ref.table.isEmpty() || c.table.compare(ref.table, Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

QString ReportCursor::sqlColumn(const FieldRef& ref, bool* plain) const
{
    for (const Column& c : m_sqlColumns) {
        if (c.ref.field.compare(ref.field, Qt::CaseInsensitive) == 0
            && (ref.table.isEmpty() || c.ref.table.compare(ref.table, Qt::CaseInsensitive) == 0)) {
            // A column name holding ']' is reported as missing.
            if (c.name.contains(']'))
                return QString();
            if (plain)
                *plain = c.kind == Kind::Plain;
            // The "src" alias is the one start gives the subquery, so text built from this fits
            // start's WHERE and ORDER BY.
            return "src." + Db::bracket(c.name);
        }
    }
    return QString();
}

Result<void> ReportCursor::start(const QString& where, const QVariantList& values, const QString& orderBy)
{
    if (m_none)
        return {};
    // Each call builds a new query and replaces the previous one, so reading can be started again.
    QString sql = "SELECT * FROM (" + m_sql + ") AS src";
    if (!where.isEmpty())
        sql += " WHERE " + where;
    if (!orderBy.isEmpty())
        sql += " ORDER BY " + orderBy;
    m_query = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connection, false));
    m_query->setForwardOnly(true);
    if (!m_query->prepare(sql))
        return readError(*m_query, m_connection, sql);
    // Values are bound by position, in the order of the '?' placeholders in where.
    for (int i = 0; i < values.size(); ++i)
        m_query->bindValue(i, values[i]);
    if (!m_query->exec())
        return readError(*m_query, m_connection, sql);
    return {};
}

Result<std::optional<ReportRow>> ReportCursor::next()
{
    if (m_none) {
        if (m_noneGiven)
            return std::optional<ReportRow>();
        m_noneGiven = true;
        return std::optional<ReportRow>(ReportRow());
    }
    // Before start there is no query, and next yields no row; after the last row, a set lastError
    // tells a failed read from a normal end.
    if (!m_query || !m_query->next()) {
        if (m_query && m_query->lastError().isValid())
            return readError(*m_query, m_connection, {});
        return std::optional<ReportRow>();
    }
    ReportRow row;
    for (int i = 0; i < m_sqlColumns.size(); ++i) {
        const Column& c = m_sqlColumns[i];
        const QVariant v = m_query->value(i);
        ReportValue value;
        // NULL or invalid values stay an empty ReportValue.
        if (!v.isNull() && v.isValid()) {
            switch (c.kind) {
            case Kind::Money:
                value = ReportValue::number(Currency::fromVariant(v));
                break;
            case Kind::Date:
                value = ReportValue::date(DateText::fromStored(v));
                break;
            case Kind::Plain:
                // Integers and booleans become whole numbers (true gives 1), doubles go through
                // fromDouble, and any other type is kept as text.
                switch (v.typeId()) {
                case QMetaType::Int:
                case QMetaType::LongLong:
                case QMetaType::UInt:
                case QMetaType::ULongLong:
                case QMetaType::Bool:
                    value = ReportValue::number(Currency::fromUnits(v.toLongLong()));
                    break;
                case QMetaType::Double:
                    value = ReportValue::number(Currency::fromDouble(v.toDouble()));
                    break;
                default:
                    value = ReportValue::text(v.toString());
                }
            }
        }
        row.append(c.ref.table, c.ref.field, value);
    }
    return std::optional<ReportRow>(std::move(row));
}

Letterhead Letterhead::fromFields(const QString& name, const QString& street, const QString& city,
                                  const QString& state, const QString& zipcode, const QString& phone)
{
    Letterhead l;
    l.name = name;
    l.address = AddressLine::join({street, city, state}, zipcode, 2);
    // A phone of blanks only leaves phone empty.
    if (!phone.trimmed().isEmpty())
        l.phone = "Phone: " + phone;
    return l;
}

Letterhead readLetterhead()
{
    // Any failed step leaves the letterhead empty; the connection is closed by name whether or not
    // it was opened.
    const QString connection = connectionName();
    Letterhead letterhead;
    const QString system = programFile("Accsys.mdb");
    if (BookFileGate::check(system)) {
        auto db = Db::open(system, connection, Db::Access::ReadOnly);
        if (db) {
            auto q = Db::exec(db.value(), "SELECT [Name], [Street], [City], [State], [Zipcode], [Phone] "
                                          "FROM [System] ORDER BY rowid LIMIT 1");
            if (q && q.value().next()) {
                const QSqlQuery& r = q.value();
                letterhead = Letterhead::fromFields(r.value(0).toString(), r.value(1).toString(),
                                                    r.value(2).toString(), r.value(3).toString(),
                                                    r.value(4).toString(), r.value(5).toString());
            }
        }
    }
    Db::close(connection);
    return letterhead;
}
