#pragma once

#include "platform/RecordSource.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The aging list of open items: the work table `Aging` of Others.mdb, which the payables and the
// receivables windows both fill, each from its own list and into its own four columns. A work
// table for printing, so a read-only user may rebuild it too.
namespace OpenItemsAging {

// The four bands of a list, by the age of an item in days: up to 30 the first, up to 60 the
// second, up to 90 the third, older the fourth.
struct Bands {
    QStringList columns; // the four columns of `Aging` the bands fill, youngest first
    // Whether an item dated after today ages by its distance from today too; else it is as young
    // as can be (the first band).
    bool ageEitherWay = false;
    // Whether an item with no date falls in the first band; else it falls in none.
    bool undatedInFirst = false;
};

// The band (0 to 3) of an item dated `date` on `today`, or -1 for none.
int bandFor(const Bands& bands, const QDate& date, const QDate& today);

// Empties `Aging` and writes one row per item that `listSql` reads (by the names `Invoice Number`,
// `Date`, `Amount`, `Company Name` and `Balance`): its number, date, amount and company name and
// its balance in its band's column; the other columns stay empty. One transaction: the table holds
// all the new rows or keeps the old ones. Gives the rows written.
Result<int> rebuild(const QSqlDatabase& othersDb, const QString& listSql, const Bands& bands,
                    const QDate& today);

// Where the aging rows of a list are read from: the open items of one table, named `i`, with
// their parties, named `p`.
struct ItemSource {
    QString items;       // the table of items, e.g. "Invoice"
    QString parties;     // the table of parties, e.g. "Customers"
    QString partyColumn; // the column of `items` naming its party by [ID]
    QString open;        // the condition on `i` of an item listed, e.g. "i.[Balance] > 0"
};

// The statement of the items of `source` as `rebuild` reads them.
QString itemsSql(const ItemSource& source);

// The aging rows of `source` as a paged list in the order of the parties' names, then of `i`'s
// `itemOrder` (an expression on `i`, never Null): `Name`, `Date`, `Number`, `Amount` and the
// balance under the band's column, as `rebuild` writes them, without writing anything. The
// bands are the program's own (`bandFor`), read through a function installed on `othersDb`.
Result<ListQuery> list(const QSqlDatabase& othersDb, const ItemSource& source, const Bands& bands,
                       const QDate& today, const QString& itemOrder);

// The same list ordered by its column `field` ("Name", "Date", "Number", "Amount" or one of the
// bands' columns) in either direction; a field that is none of them is refused.
Result<ListQuery> listByColumn(const QSqlDatabase& othersDb, const ItemSource& source, const Bands& bands,
                               const QDate& today, const QString& field, bool descending);

} // namespace OpenItemsAging
