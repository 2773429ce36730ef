#include "platform/ReportData.h"

#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/ProgramFolder.h"

#include <QSqlRecord>
#include <atomic>

namespace
{

enum class ColumnKind { Plain, Money, Date };

QString connectionName()
{
    static std::atomic<int> counter{0};
    return QString("report-%1").arg(++counter);
}

bool sameField(const FieldRef& a, const FieldRef& b)
{
    return a.field.compare(b.field, Qt::CaseInsensitive) == 0 &&
           a.table.compare(b.table, Qt::CaseInsensitive) == 0;
}

ReportValue toValue(const QVariant& v, ColumnKind kind)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (kind) {
    case ColumnKind::Money:
        return ReportValue::number(Currency::fromVariant(v));
    case ColumnKind::Date:
        return ReportValue::date(DateText::fromStored(v));
    case ColumnKind::Plain:
        break;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return ReportValue::number(Currency::fromUnits(v.toLongLong()));
    case QMetaType::Double:
        return ReportValue::number(Currency::fromDouble(v.toDouble()));
    default:
        return ReportValue::text(v.toString());
    }
}

struct Column {
    FieldRef ref;
    ColumnKind kind = ColumnKind::Plain;
};

Result<ReportTable> readQuery(QSqlDatabase& db, const QString& sql, const QVector<Column>& known,
                              const ReportSource& source)
{
    auto q = Db::exec(db, sql);
    if (!q)
        return Error::fromText(QString("The data of the report cannot be read: %1").arg(q.error().text),
                               q.error().detail);
    QSqlQuery& query = q.value();
    const QSqlRecord record = query.record();
    QVector<Column> columns;
    ReportTable table;
    for (int i = 0; i < record.count(); ++i) {
        Column c;
        const QString name = record.fieldName(i);
        const qsizetype dot = name.indexOf('.');
        c.ref = dot > 0 ? FieldRef{name.left(dot), name.mid(dot + 1)} : FieldRef{source.name, name};
        for (const Column& k : known) {
            if (sameField(k.ref, c.ref))
                c.kind = k.kind;
        }
        columns.append(c);
        table.columns.append(c.ref);
    }
    while (query.next()) {
        ReportRow row;
        for (int i = 0; i < columns.size(); ++i)
            row.append(columns[i].ref.table, columns[i].ref.field, toValue(query.value(i), columns[i].kind));
        table.rows.append(row);
    }
    return table;
}

Result<ReportTable> readTable(QSqlDatabase& db, const ReportSource& source)
{
    QString schema = "main";
    QString name = source.name;
    if (name.startsWith("file1.", Qt::CaseInsensitive)) {
        schema = "file1";
        name = name.mid(6);
    }
    auto real = Db::scalar(db,
                           "SELECT name FROM " + schema +
                               ".sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE",
                           {name});
    if (!real)
        return Error::fromText(QString("The data of the report cannot be read: %1").arg(real.error().text));
    const QString table = real.value().toString();
    if (table.isEmpty() || table.contains(']'))
        return Error::fromText(QString("The report's table '%1' does not exist.").arg(source.name));
    auto info = Db::exec(db, "SELECT name, type FROM pragma_table_info(?, ?) ORDER BY cid", {table, schema});
    if (!info)
        return info.error();
    QVector<Column> known;
    while (info.value().next()) {
        const QString type = info.value().value(1).toString().toUpper();
        Column c{FieldRef{table, info.value().value(0).toString()}, ColumnKind::Plain};
        if (type.contains("CURRENCY"))
            c.kind = ColumnKind::Money;
        else if (type.contains("DATE"))
            c.kind = ColumnKind::Date;
        known.append(c);
    }
    ReportSource named = source;
    named.name = table;
    return readQuery(db, "SELECT * FROM " + schema + "." + Db::bracket(table), known, named);
}

} // namespace

bool ReportTable::hasField(const FieldRef& ref) const
{
    for (const FieldRef& c : columns) {
        if (c.field.compare(ref.field, Qt::CaseInsensitive) == 0 &&
            (ref.table.isEmpty() || c.table.compare(ref.table, Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

Result<ReportTable> readReportTable(const ReportSource& source, const QString& dataFile0,
                                    const QString& dataFile1)
{
    if (source.kind == ReportSource::Kind::None) {
        ReportTable none;
        none.rows.append(ReportRow());
        return none;
    }
    if (dataFile0.isEmpty())
        return Error::fromText("The report reads a database, but no data file is given.");
    const QString connection = connectionName();
    Result<ReportTable> result = Error();
    {
        auto db = Db::open(dataFile0, connection, Db::Access::ReadOnly);
        if (!db)
            return db.error();
        if (!dataFile1.isEmpty()) {
            auto attached = Db::attach(db.value(), dataFile1, "file1");
            if (!attached) {
                db = Error();
                Db::close(connection);
                return attached.error();
            }
        }
        if (source.kind == ReportSource::Kind::Table) {
            result = readTable(db.value(), source);
        } else {
            QVector<Column> known;
            for (const FieldRef& f : source.moneyFields)
                known.append({f, ColumnKind::Money});
            for (const FieldRef& f : source.dateFields)
                known.append({f, ColumnKind::Date});
            result = readQuery(db.value(), source.sql, known, source);
        }
    }
    Db::close(connection);
    return result;
}

Letterhead Letterhead::fromFields(const QString& name, const QString& street, const QString& city,
                                  const QString& state, const QString& zipcode, const QString& phone)
{
    Letterhead l;
    l.name = name;
    if (!street.isEmpty())
        l.address += street + ", ";
    if (!city.isEmpty())
        l.address += city + ", ";
    l.address += state + "  " + zipcode;
    l.phone = "Phone: " + phone;
    return l;
}

Letterhead readLetterhead()
{
    const QString connection = connectionName();
    Letterhead letterhead;
    {
        auto db = Db::open(programFile("Accsys.mdb"), connection, Db::Access::ReadOnly);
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
