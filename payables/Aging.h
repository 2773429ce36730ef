#pragma once

#include "payables/Vendors.h"
#include "platform/RecordSource.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The aging list of payables. On screen it is read straight from the open payables, a page at a
// time; for printing the work table `Aging` of Others.mdb (shared with the receivables window) is
// emptied and refilled with the same rows at the moment the list prints, so what the grid shows
// is what prints whatever the other window wrote there. A work table for printing, so a read-only
// user may rebuild it too.
namespace Aging {

enum class Bucket { None, Days30, Days60, Days90, Over90 };

// The bucket of an invoice dated `invoiceDate` on `today`: the age is the number of days between
// the two either way; up to 30 days "30 Days", up to 60 "60 Days", up to 90 "90 Days", beyond
// "Over 90". No date: no bucket.
Bucket bucketFor(const QDate& invoiceDate, const QDate& today);

// The order of the list of payables after a header click on its grid: the column of
// `PayableList` and the direction; the list then holds the positive balances only.
struct ListOrder {
    QString field;
    Vendors::SortOrder order = Vendors::SortOrder::Ascending;
};

// The payables the aging lists, as the list of payables holds them: every payable not settled
// (`PayableList` as stored, credit notes too), or, once a header click re-sorted that list, the
// payables with a balance above 0.
enum class Listed { Unsettled, Owed };
Listed listedBy(const std::optional<ListOrder>& payablesOrder);

// Empties `Aging` and writes one row per payable listed with its number, date, amount and company
// name and its balance in its bucket; `Current` stays empty. One transaction: the table holds all
// the new rows or keeps the old ones. Gives the rows written.
Result<int> rebuild(const QSqlDatabase& othersDb, const QDate& today, Listed listed = Listed::Unsettled);

// The rows `rebuild` would write on `today`, as the Aging List shows them: by company name, a
// vendor's payables in the order they were entered.
Result<ListQuery> list(const QSqlDatabase& othersDb, const QDate& today, Listed listed);

// The same rows ordered by the list's column `field` (as a header click orders them).
Result<ListQuery> listByColumn(const QSqlDatabase& othersDb, const QDate& today, Listed listed,
                               const QString& field, Vendors::SortOrder order);

} // namespace Aging
