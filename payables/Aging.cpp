/*
 * Ages the open payables through the shared open-items aging code. Every function here passes the
 * same fixed payables bands and a payables source whose balance filter `Listed` picks. So the
 * on-screen list, its column-sorted form and the rebuilt print table all age the same rows in the
 * same way.
 */
#include "payables/Aging.h"

#include "openitems/Aging.h"

namespace Aging {

namespace {

// Up to 30 days either way "30 Days", up to 60 "60 Days", up to 90 "90 Days", beyond "Over 90";
// `Current` stays empty. No date: no bucket.
const OpenItemsAging::Bands& bands()
{
    static const OpenItemsAging::Bands payables{{"30 Days", "60 Days", "90 Days", "Over 90"}, true, false};
    return payables;
}

OpenItemsAging::ItemSource openPayables(Listed listed)
{
    // Owed keeps positive balances only. Unsettled keeps any non-zero balance, so credit notes
    // with a negative balance are listed too.
    return {"Payables", "Vendors", "Vendor ID",
            listed == Listed::Owed ? QStringLiteral("i.[Balance] > 0") : QStringLiteral("i.[Balance] <> 0")};
}

} // namespace

Bucket bucketFor(const QDate& invoiceDate, const QDate& today)
{
    // The +1 shifts the band index past `Bucket::None`, which is 0: band 0 ("30 Days") becomes
    // `Days30`, band 3 ("Over 90") becomes `Over90`.
    return Bucket(OpenItemsAging::bandFor(bands(), invoiceDate, today) + 1);
}

// Any order at all means a header click re-sorted the payables list.
Listed listedBy(const std::optional<ListOrder>& payablesOrder)
{
    return payablesOrder ? Listed::Owed : Listed::Unsettled;
}

Result<int> rebuild(const QSqlDatabase& othersDb, const QDate& today, Listed listed)
{
    return OpenItemsAging::rebuild(othersDb, OpenItemsAging::itemsSql(openPayables(listed)), bands(), today);
}

Result<ListQuery> list(const QSqlDatabase& othersDb, const QDate& today, Listed listed)
{
    return OpenItemsAging::list(othersDb, openPayables(listed), bands(), today, "i.rowid");
}

Result<ListQuery> listByColumn(const QSqlDatabase& othersDb, const QDate& today, Listed listed,
                               const QString& field, Vendors::SortOrder order)
{
    return OpenItemsAging::listByColumn(othersDb, openPayables(listed), bands(), today, field,
                                        order == Vendors::SortOrder::Descending);
}

} // namespace Aging
