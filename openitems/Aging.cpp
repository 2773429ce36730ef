/*
 * Sorts open items into four age bands in two ways. rebuild reads a list of items, bands each one
 * in C++ with bandFor, and writes the rows to the Aging table inside one transaction. list and
 * listByColumn write nothing: they build a paged query whose band columns call an SQL function,
 * aging_band. That function is installed on the connection and calls bandFor too, so the live list
 * and the table put each item in the same band. The function is installed before either query is
 * returned, so the query has to run on that same connection.
 */
#include "openitems/Aging.h"

#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DateText.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

namespace OpenItemsAging {

namespace {

// What SQLite holds in `value`, as the database driver reads it.
QVariant variantOf(sqlite3_value* value)
{
    // SQLite's integer, real and text values keep their kind. NULL and blobs become an empty
    // QVariant.
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                 sqlite3_value_bytes(value));
    default:
        return {};
    }
}

// aging_band(date, today as a Julian day, age either way, undated in first): the band bandFor
// gives the item, or Null for none.
void agingBand(sqlite3_context* context, int, sqlite3_value** values)
{
    // The arguments are read by position, in the order columnExpression writes them. Today arrives
    // as a Julian day number and is turned back into a date. For an item dated 45 days before that
    // day, bandFor returns 1.
    Bands bands;
    bands.ageEitherWay = sqlite3_value_int(values[2]) != 0;
    bands.undatedInFirst = sqlite3_value_int(values[3]) != 0;
    const int band = bandFor(bands, DateText::fromStored(variantOf(values[0])),
                             QDate::fromJulianDay(sqlite3_value_int64(values[1])));
    if (band < 0)
        sqlite3_result_null(context);
    else
        sqlite3_result_int(context, band);
}

Result<void> installBandFunction(const QSqlDatabase& db)
{
    // The function takes four arguments. If it cannot be installed, the list cannot be read at
    // all, so the error names the database file.
    if (!Db::installFunction(db, "aging_band", 4, agingBand))
        return Error::fromText(QStringLiteral("The aging list can not be read from ") + db.databaseName()
                               + ".");
    return {};
}

// The expression of the list's column `field` on `i` and `p`; empty for no column of the list.
QString columnExpression(const Bands& bands, const QDate& today, const QString& field)
{
    // The fixed names are checked before the band columns, and the comparisons ignore letter case.
    if (field.compare("Name", Qt::CaseInsensitive) == 0)
        return QStringLiteral("p.[Company Name]");
    if (field.compare("Date", Qt::CaseInsensitive) == 0)
        return QStringLiteral("i.[Date]");
    if (field.compare("Amount", Qt::CaseInsensitive) == 0)
        return QStringLiteral("i.[Amount]");
    // Written to the work table as text, and ordered there as text in any letter case.
    if (field.compare("Number", Qt::CaseInsensitive) == 0)
        return QStringLiteral("CAST(i.[Invoice Number] AS TEXT) COLLATE NOCASE");
    // Each band column becomes a CASE that yields the balance only when the item's band equals
    // that column's index. For any other band, or for -1, it yields NULL, so a row shows its
    // balance in one column at most, just as rebuild writes it. Today's date and the two flags are
    // written into the text as literals.
    for (int b = 0; b < bands.columns.size(); ++b) {
        if (field.compare(bands.columns[b], Qt::CaseInsensitive) == 0)
            return QString("CASE aging_band(i.[Date], %1, %2, %3) WHEN %4 THEN i.[Balance] END")
                .arg(today.toJulianDay())
                .arg(bands.ageEitherWay ? 1 : 0)
                .arg(bands.undatedInFirst ? 1 : 0)
                .arg(b);
    }
    return {};
}

// Every column is aliased to its field name in brackets, so the names match those the Aging table
// uses. The order is left to the callers, and i.rowid identifies a row from one page to the next.
ListQuery baseList(const ItemSource& source, const Bands& bands, const QDate& today)
{
    QStringList columns;
    for (const QString& field : QStringList{"Name", "Date", "Number", "Amount"} + bands.columns)
        columns << columnExpression(bands, today, field) + " AS " + Db::bracket(field);
    ListQuery q;
    q.columns = columns.join(", ");
    // The parties lead (CROSS JOIN keeps SQLite to that order): in the order of their names the
    // first page is read from the index of names without sorting every open item.
    q.from =
        QString("%1 p CROSS JOIN %2 i ON i.%3 = p.[ID]")
            .arg(Db::bracket(source.parties), Db::bracket(source.items), Db::bracket(source.partyColumn));
    q.where = source.open;
    q.rowKey = QStringLiteral("i.rowid");
    q.paged = true;
    return q;
}

} // namespace

// The bands include their upper bound: an age of 30 days is band 0, and 31 is band 1. The days are
// positive when the date is before today. An item dated 10 days after today has days = -10, which
// is band 0 whether or not ageEitherWay is set. One dated 100 days after today is band 3 with
// ageEitherWay and band 0 without it.
int bandFor(const Bands& bands, const QDate& date, const QDate& today)
{
    if (!date.isValid())
        return bands.undatedInFirst ? 0 : -1;
    const qint64 days = date.daysTo(today);
    const qint64 age = bands.ageEitherWay ? qAbs(days) : days;
    if (age <= 30)
        return 0;
    if (age <= 60)
        return 1;
    if (age <= 90)
        return 2;
    return 3;
}

Result<int> rebuild(const QSqlDatabase& othersDb, const QString& listSql, const Bands& bands,
                    const QDate& today)
{
    // Every early return below happens before the commit, so the commit is reached only after all
    // rows were written.
    Db::Transaction transaction(othersDb);
    if (!transaction.started())
        return transaction.startError();
    if (auto emptied = Db::exec(othersDb, "DELETE FROM [Aging]"); !emptied)
        return emptied.error();
    auto list = Db::exec(othersDb, listSql);
    if (!list)
        return list.error();
    // The order of these names fixes the bind positions used below: 0 for number, 1 for date, 2
    // for amount, 3 for name, and 4 onward for the bands.
    QStringList columns = {"[Number]", "[Date]", "[Amount]", "[Name]"};
    for (const QString& column : bands.columns)
        columns << Db::bracket(column);
    QSqlQuery insert(othersDb);
    if (!insert.prepare("INSERT INTO [Aging] (" + columns.join(", ") + ") VALUES ("
                        + QStringList(columns.size(), QStringLiteral("?")).join(", ") + ")"))
        return Db::queryError(insert);
    int rows = 0;
    QSqlQuery& q = list.value();
    const QSqlRecord record = q.record();
    const int name = record.indexOf("Company Name");
    const int number = record.indexOf("Invoice Number");
    const int dated = record.indexOf("Date");
    const int amount = record.indexOf("Amount");
    const int balance = record.indexOf("Balance");
    while (q.next()) {
        const int band = bandFor(bands, DateText::fromStored(q.value(dated)), today);
        insert.bindValue(0, q.value(number));
        insert.bindValue(1, q.value(dated));
        insert.bindValue(2, q.value(amount));
        insert.bindValue(3, q.value(name));
        // Only the band's own column gets the balance, read through Currency. An item with band -1
        // gets none.
        for (int b = 0; b < bands.columns.size(); ++b)
            insert.bindValue(4 + b,
                             b == band ? Currency::fromVariant(q.value(balance)).toVariant() : QVariant());
        if (!insert.exec())
            return Db::queryError(insert);
        ++rows;
    }
    // The read is finished before the commit, so no statement of the list is left open on the
    // connection.
    q.finish();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return rows;
}

// The columns are named the way rebuild looks them up. Because of the INNER JOIN, an item whose
// party row is missing is not listed.
QString itemsSql(const ItemSource& source)
{
    return QString("SELECT i.[Invoice Number], i.[Date], i.[Amount], p.[Company Name], i.[Balance] FROM %1 i "
                   "INNER JOIN %2 p ON i.%3 = p.[ID] WHERE %4")
        .arg(Db::bracket(source.items), Db::bracket(source.parties), Db::bracket(source.partyColumn),
             source.open);
}

Result<ListQuery> list(const QSqlDatabase& othersDb, const ItemSource& source, const Bands& bands,
                       const QDate& today, const QString& itemOrder)
{
    if (auto installed = installBandFunction(othersDb); !installed)
        return installed.error();
    ListQuery q = baseList(source, bands, today);
    // Both keys are ascending: the party's name first, then the caller's order within each party.
    q.order = {SortKey{"p.[Company Name]", false, true}, SortKey{itemOrder, false, true}};
    return q;
}

Result<ListQuery> listByColumn(const QSqlDatabase& othersDb, const ItemSource& source, const Bands& bands,
                               const QDate& today, const QString& field, bool descending)
{
    // An unknown field is refused before anything is installed on the connection.
    const QString expression = columnExpression(bands, today, field);
    if (expression.isEmpty())
        return Error::invalid(QStringLiteral("The list can not be sorted on ") + field + ".");
    if (auto installed = installBandFunction(othersDb); !installed)
        return installed.error();
    ListQuery q = baseList(source, bands, today);
    // No index serves these orders: each page sorts the open items, so the pages are long.
    q.order = {SortKey{expression, descending, false}};
    q.pageSize = 2000;
    return q;
}

} // namespace OpenItemsAging
