/*
 * Builds the sort order and the lookup list that Find uses over a table of names. findOrder checks
 * the chosen field through Db::quoteColumn and refuses unknown fields with message 475. lookup
 * reuses that order, quotes the table, and reads every row whose field is not null. It writes each
 * field value by its column's declared type (kindOf, then valueText) before the company name.
 */
#include "platform/NameLookup.h"

#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/StringError.h"

#include <QSqlQuery>

namespace NameLookup {

namespace {

const QString CompanyName = QStringLiteral("Company Name");
constexpr MessageNumber CannotSortOnField{475}; // "You can not sort on field "

// How Find writes a field's value by the column's declared type.
enum class Kind { Text, Money, Date, Number };

Kind kindOf(const QSqlDatabase& db, const QString& table, const QString& column)
{
    auto r =
        Db::exec(db, "SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE", {table, column});
    if (!r || !r.value().next())
        return Kind::Text;
    const QString type = r.value().value(0).toString().toUpper();
    if (type.contains("CURRENCY"))
        return Kind::Money;
    if (type.contains("DATE"))
        return Kind::Date;
    if (type.contains("INT") || type.contains("FLOAT") || type.contains("DOUBLE"))
        return Kind::Number;
    return Kind::Text;
}

QString valueText(Kind kind, const QVariant& value)
{
    switch (kind) {
    case Kind::Money:
        return Currency::fromVariant(value).formatGeneral();
    case Kind::Date:
        return DateText::formatShort(DateText::fromStored(value));
    // Numbers are written as QVariant's plain text, the same as Text.
    case Kind::Number:
    case Kind::Text:
        break;
    }
    return value.toString();
}

} // namespace

QString orderWord(SortOrder order)
{
    return order == SortOrder::Descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
}

Result<QString> findOrder(const QSqlDatabase& db, const QString& table, const QString& field, SortOrder order)
{
    auto column = Db::quoteColumn(db, table, field);
    if (!column)
        return stringError(ErrorKind::InvalidInput, CannotSortOnField,
                           LoadResString(CannotSortOnField) + field);
    // Sorting on the company name already orders by it, so no tiebreak is added.
    if (field.compare(CompanyName, Qt::CaseInsensitive) == 0)
        return column.value() + " " + orderWord(order);
    return column.value() + " " + orderWord(order) + ", [Company Name] ASC";
}

Result<QVector<Entry>> lookup(const QSqlDatabase& db, const QString& table, const QString& field,
                              SortOrder order)
{
    auto orderBy = findOrder(db, table, field, order);
    if (!orderBy)
        return orderBy.error();
    auto quotedTable = Db::quoteTable(db, table);
    if (!quotedTable)
        return quotedTable.error();
    const bool byName = field.compare(CompanyName, Qt::CaseInsensitive) == 0;
    const QString column = Db::quoteColumn(db, table, field).value();
    // The company name is plain text, so its type is never looked up.
    const Kind kind = byName ? Kind::Text : kindOf(db, table, field);
    auto r = Db::exec(db, "SELECT " + column + ", [Company Name], [ID] FROM " + quotedTable.value()
                              + " WHERE " + column + " IS NOT NULL ORDER BY " + orderBy.value());
    if (!r)
        return r.error();
    QVector<Entry> entries;
    QSqlQuery& q = r.value();
    while (q.next()) {
        // Columns are 0 for the field, 1 for the company name and 2 for the ID. For example, field
        // City with the value "Oslo" and the company "Acme" gives "Oslo - Acme".
        const QString name =
            byName ? q.value(1).toString() : valueText(kind, q.value(0)) + " - " + q.value(1).toString();
        entries.append({name, q.value(2).toInt()});
    }
    return entries;
}

} // namespace NameLookup
