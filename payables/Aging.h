#pragma once

#include "payables/Vendors.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The aging list of payables: the work table `Aging` of Others.mdb, emptied and refilled from
// the list of payables each time the Aging List is chosen. A work table for printing, so a
// read-only user may rebuild it too.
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

// Empties `Aging` and writes one row per payable of the list (`PayableList`, or its re-sorted
// form) with its number, date, amount and company name and its balance in its bucket; `Current`
// stays empty. One transaction: the table holds all the new rows or keeps the old ones.
Result<int> rebuild(const QSqlDatabase& othersDb, const QDate& today,
                    const std::optional<ListOrder>& order = {});

// The statement of the list of payables: `PayableList` as stored, or re-sorted. A field that is
// no column of the list is refused.
Result<QString> payablesListSql(const QSqlDatabase& othersDb, const std::optional<ListOrder>& order);

} // namespace Aging
