#pragma once

#include "platform/RecordSource.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>

// The aging list of receivables. On screen it is read straight from the invoices with a positive
// balance, a page at a time; for printing the work table `Aging` of Others.mdb (shared with the
// payables window) is emptied and refilled with the same rows. A work table for printing, so a
// read-only user may rebuild it too.
namespace CustomerAging {

enum class Bucket { Current, Days30, Days60, Days90 };

// The bucket of an invoice dated `invoiceDate` on `today`: at most 30 days old `Current`, 31 to
// 60 `30 Days`, 61 to 90 `60 Days`, older `90 Days`. An invoice dated after today (or with no
// date) is `Current`.
Bucket bucketFor(const QDate& invoiceDate, const QDate& today);

// Empties `Aging` and writes one row per invoice whose balance is above 0, of every customer:
// number, date, amount, company name and the balance in its bucket; `Over 90` stays empty.
// One transaction: the table holds all the new rows or keeps the old ones. Gives the rows written.
Result<int> rebuild(const QSqlDatabase& othersDb, const QDate& today);

// The rows `rebuild` would write on `today`, as the Aging List shows them: by company name, a
// customer's invoices by number.
Result<ListQuery> list(const QSqlDatabase& othersDb, const QDate& today);

// The same rows ordered by the list's column `field` (as a heading click orders them).
Result<ListQuery> listByColumn(const QSqlDatabase& othersDb, const QDate& today, const QString& field,
                               bool descending);

} // namespace CustomerAging
