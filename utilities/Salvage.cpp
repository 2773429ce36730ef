#include "utilities/Salvage.h"

#include "platform/Database.h"

#include <QDir>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <limits>
#include <optional>

namespace Salvage {
namespace {

const QString DamagedConnection = QStringLiteral("SalvageDamaged");
const QString TargetConnection = QStringLiteral("SalvageTarget");

// A name the damaged file holds, quoted for SQL whatever it contains.
QString quoted(const QString& name)
{
    return '"' + QString(name).replace('"', QLatin1String("\"\"")) + '"';
}

struct SchemaRow {
    QString type;
    QString name;
    QString table;
    QString sql;
};

// Copies the rows of one table, range by range, past the pages that cannot be read.
class TableCopy {
public:
    TableCopy(const QSqlDatabase& from, const QSqlDatabase& to, const QString& table, const QStringList& columns)
        : m_from(from)
    {
        QStringList names{QStringLiteral("rowid")};
        QStringList marks{QStringLiteral("?")};
        for (const QString& column : columns) {
            names << quoted(column);
            marks << QStringLiteral("?");
        }
        m_select = "SELECT " + names.join(", ") + " FROM " + quoted(table)
                   + " WHERE rowid >= ? AND rowid <= ? ORDER BY rowid ";
        m_probe = "SELECT rowid FROM " + quoted(table) + " WHERE rowid >= ? AND rowid <= ? ORDER BY rowid ";
        m_last = "SELECT rowid FROM " + quoted(table) + " ORDER BY rowid DESC LIMIT 1";
        m_insert = QSqlQuery(to);
        m_insert.prepare("INSERT INTO " + quoted(table) + " (" + names.join(", ") + ") VALUES ("
                         + marks.join(", ") + ")");
    }

    // Copies the rows between `from` and `to` (row ids, both included). Row ids are positive as a
    // rule (the engine numbers rows from 1): the searches past damaged pages at either end start
    // from 1, where the rows are, and not from the far end of the range.
    void copyAll(qint64 from, qint64 to)
    {
        if (from < 1 && to > 1) {
            explore(from, 0);
            explore(1, to);
        } else {
            explore(from, to);
        }
    }
    // The same, reading only from either end of the range.
    void scanEnds(qint64 from, qint64 to)
    {
        const Scan forward = scan(from, to, true);
        if (!forward.whole && !(forward.any && forward.last == to))
            scan(forward.any ? forward.last + 1 : from, to, false);
    }
    // Whether the table's last row (the highest row id) can be reached.
    bool endReadable()
    {
        QSqlQuery query(m_from);
        query.setForwardOnly(true);
        if (!query.exec(m_last))
            return false;
        query.next();
        return !query.lastError().isValid();
    }
    qint64 read() const { return m_read; }
    qint64 refused() const { return m_refused; }
    bool hadDamage() const { return m_damaged; }

private:
    struct Scan {
        bool whole = false; // reached the end of the range without an unreadable page
        bool any = false;
        qint64 last = 0;
    };

    // Reads the rows of [from, to] in one direction, copying each, until the range ends or a
    // page cannot be read.
    Scan scan(qint64 from, qint64 to, bool ascending)
    {
        Scan result;
        QSqlQuery query(m_from);
        query.setForwardOnly(true);
        if (!query.prepare(m_select + (ascending ? "ASC" : "DESC"))) {
            m_damaged = true;
            return result;
        }
        query.addBindValue(from);
        query.addBindValue(to);
        if (!query.exec()) {
            m_damaged = true;
            return result;
        }
        while (query.next()) {
            const QSqlRecord row = query.record();
            for (int c = 0; c < row.count(); ++c)
                m_insert.bindValue(c, row.value(c));
            if (m_insert.exec())
                ++m_read;
            else
                ++m_refused;
            result.any = true;
            result.last = row.value(0).toLongLong();
        }
        result.whole = !query.lastError().isValid();
        if (!result.whole)
            m_damaged = true;
        return result;
    }

    // The first row id of [from, to] (the last one when not `ascending`) that a search of the
    // table reaches: nothing when the search fails or finds no row.
    std::optional<qint64> firstReachable(qint64 from, qint64 to, bool* none, bool ascending = true)
    {
        *none = false;
        QSqlQuery query(m_from);
        query.setForwardOnly(true);
        if (!query.prepare(m_probe + (ascending ? "ASC LIMIT 1" : "DESC LIMIT 1")))
            return std::nullopt;
        query.addBindValue(from);
        query.addBindValue(to);
        if (!query.exec())
            return std::nullopt;
        if (query.next())
            return query.value(0).toLongLong();
        *none = !query.lastError().isValid();
        return std::nullopt;
    }

    // Copies the rows of [from, to]: forward and backward scans, then searches at growing steps
    // past the first unreadable row for the next readable one; the gap between the last failed
    // search and the row found is explored the same way.
    void explore(qint64 from, qint64 to)
    {
        if (from > to)
            return;
        const Scan forward = scan(from, to, true);
        if (forward.whole || (forward.any && forward.last == to))
            return;
        const qint64 lo = forward.any ? forward.last + 1 : from;
        const Scan backward = scan(lo, to, false);
        if (backward.whole || (backward.any && backward.last == lo))
            return;
        const qint64 hi = backward.any ? backward.last - 1 : to;
        // The first row at or after `lo` and the last at or before `hi` cannot be read.
        if (lo >= hi)
            return;
        const quint64 span = quint64(hi) - quint64(lo);
        qint64 failed = lo;
        for (quint64 step = 1; step <= span; step *= 2) {
            const qint64 probe = qint64(quint64(lo) + step);
            bool none = false;
            const auto found = firstReachable(probe, hi, &none);
            if (found) {
                explore(*found, hi);
                explore(failed + 1, probe - 1);
                return;
            }
            if (none) {
                explore(failed + 1, probe - 1);
                return;
            }
            failed = probe;
            if (step > span / 2)
                break;
        }
        // Past the last search: the same from the end of the range backwards.
        for (quint64 step = 1; failed < hi && step <= quint64(hi) - quint64(failed); step *= 2) {
            const qint64 probe = qint64(quint64(hi) - step);
            bool none = false;
            const auto found = firstReachable(failed + 1, probe, &none, false);
            if (found) {
                explore(failed + 1, *found);
                return;
            }
            if (none || step > (quint64(hi) - quint64(failed)) / 2)
                return;
        }
    }

    QSqlDatabase m_from;
    QString m_select;
    QString m_probe;
    QString m_last;
    QSqlQuery m_insert;
    qint64 m_read = 0;
    qint64 m_refused = 0;
    bool m_damaged = false;
};

// What the indexes of `table` in the damaged file that can be read whole tell of its rows: the
// most rows any of them counts (-1 when none can be read) and the lowest and highest row id.
struct Indexed {
    qint64 rows = -1;
    qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 highest = std::numeric_limits<qint64>::max();
};

Indexed indexed(const QSqlDatabase& db, const QString& table, const QList<SchemaRow>& schema)
{
    Indexed found;
    for (const SchemaRow& row : schema) {
        if (row.type != QLatin1String("index") || row.table != table)
            continue;
        auto counted = Db::read(db, QString("SELECT count(u.rowid), min(u.rowid), max(u.rowid) FROM %1 AS u "
                                            "INDEXED BY %2")
                                        .arg(quoted(table), quoted(row.name)));
        if (!counted || !counted.value().next())
            continue;
        const qint64 rows = counted.value().value(0).toLongLong();
        if (rows <= found.rows)
            continue;
        found.rows = rows;
        if (rows > 0) {
            found.lowest = counted.value().value(1).toLongLong();
            found.highest = counted.value().value(2).toLongLong();
        }
    }
    return found;
}

Result<Report> copyInto(const QSqlDatabase& from, const QSqlDatabase& to)
{
    auto listed = Db::read(from, "SELECT [type], [name], [tbl_name], [sql] FROM sqlite_master ORDER BY rowid");
    if (!listed)
        return listed.error();
    QList<SchemaRow> schema;
    while (listed.value().next())
        schema << SchemaRow{listed.value().value(0).toString(), listed.value().value(1).toString(),
                            listed.value().value(2).toString(), listed.value().value(3).toString()};
    if (listed.value().lastError().isValid())
        return Error::fromText("The list of the file's tables cannot be read.", listed.value().lastError().text());
    auto version = Db::userVersion(from);

    for (const char* pragma : {"PRAGMA journal_mode = MEMORY", "PRAGMA synchronous = OFF"})
        if (auto r = Db::exec(to, pragma); !r)
            return r.error();
    Db::Transaction transaction(to);
    if (!transaction.started())
        return transaction.startError();
    Report report;
    for (const SchemaRow& row : schema) {
        if (row.type != QLatin1String("table") || row.sql.isEmpty() || row.name.startsWith("sqlite_"))
            continue;
        if (auto r = Db::exec(to, row.sql); !r)
            return r.error();
        QStringList columns;
        auto info = Db::read(to, "SELECT [name] FROM pragma_table_info(?) ORDER BY [cid]", {row.name});
        if (!info)
            return info.error();
        while (info.value().next())
            columns << info.value().value(0).toString();
        // The table's indexes, when they can be read, say where its rows lie: the searches past
        // damaged pages then cover that range closely. Rows outside it are read where they can
        // be reached from either end.
        const Indexed index = indexed(from, row.name, schema);
        TableCopy copy(from, to, row.name, columns);
        constexpr qint64 Lowest = std::numeric_limits<qint64>::min();
        constexpr qint64 Highest = std::numeric_limits<qint64>::max();
        if (index.lowest > Lowest)
            copy.scanEnds(Lowest, index.lowest - 1);
        copy.copyAll(index.lowest, index.highest);
        if (index.highest < Highest)
            copy.scanEnds(index.highest + 1, Highest);
        TableRows rows{row.name, copy.read(), copy.refused(), true, true};
        if (copy.hadDamage()) {
            rows.endRead = copy.endReadable();
            if (index.rows < 0)
                rows.lostKnown = false;
            else
                rows.lost = std::max<qint64>(rows.lost, index.rows - rows.recovered);
        }
        report << rows;
    }
    // Indexes (those the tables' constraints make come with the tables), views and triggers.
    for (const char* type : {"index", "view", "trigger"})
        for (const SchemaRow& row : schema)
            if (row.type == QLatin1String(type) && !row.sql.isEmpty())
                if (auto r = Db::exec(to, row.sql); !r)
                    return r.error();
    if (version)
        if (auto r = Db::setUserVersion(to, version.value()); !r)
            return r.error();
    if (auto r = transaction.commit(); !r)
        return r.error();
    return report;
}

} // namespace

Result<Report> copyReadable(const QString& damaged, const QString& target)
{
    Result<Report> result = Report{};
    {
        // Opened as it is: the program's own opening reads more of the file than the salvage needs.
        Result<QSqlDatabase> from = QSqlDatabase::addDatabase("QSQLITE", DamagedConnection);
        from.value().setDatabaseName(damaged);
        from.value().setConnectOptions("QSQLITE_OPEN_READONLY");
        if (!from.value().open())
            from = Error::fromText(QString("%1 cannot be opened.").arg(QDir::toNativeSeparators(damaged)),
                                   from.value().lastError().text());
        // The engine then reads a file shorter than its header says, as far as it goes.
        else if (auto r = Db::exec(from.value(), "PRAGMA writable_schema = ON"); !r)
            from = r.error();
        auto to = from ? Db::create(target, TargetConnection) : Result<QSqlDatabase>(from.error());
        if (!from)
            result = from.error();
        else if (!to)
            result = to.error();
        else
            result = copyInto(from.value(), to.value());
    }
    Db::close(DamagedConnection);
    Db::close(TargetConnection);
    return result;
}

QString describe(const Report& report)
{
    const QLocale locale;
    QStringList lines;
    for (const TableRows& rows : report) {
        const QString count = locale.toString(rows.recovered);
        const QString unit = rows.recovered + rows.lost == 1 ? QStringLiteral("row") : QStringLiteral("rows");
        if (!rows.lostKnown)
            lines << QString("%1: %2 %3; more could not be read").arg(rows.table, count, unit);
        else if (rows.lost > 0)
            lines << QString("%1: %2 of %3 %4")
                         .arg(rows.table, count, locale.toString(rows.recovered + rows.lost), unit);
        else
            lines << QString("%1: %2 %3").arg(rows.table, count, unit);
    }
    return lines.join('\n');
}

} // namespace Salvage
