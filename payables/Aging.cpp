#include "payables/Aging.h"

#include "openitems/Aging.h"
#include "platform/Database.h"

namespace Aging {

namespace {

// Up to 30 days either way "30 Days", up to 60 "60 Days", up to 90 "90 Days", beyond "Over 90";
// `Current` stays empty. No date: no bucket.
const OpenItemsAging::Bands& bands()
{
    static const OpenItemsAging::Bands payables{{"30 Days", "60 Days", "90 Days", "Over 90"}, true, false};
    return payables;
}

} // namespace

Bucket bucketFor(const QDate& invoiceDate, const QDate& today)
{
    return Bucket(OpenItemsAging::bandFor(bands(), invoiceDate, today) + 1);
}

Result<QString> payablesListSql(const QSqlDatabase& othersDb, const std::optional<ListOrder>& order)
{
    if (!order)
        return QStringLiteral("SELECT * FROM [PayableList]");
    auto column = Db::quoteColumn(othersDb, "PayableList", order->field);
    if (!column)
        return column.error();
    return "SELECT * FROM [PayableList] WHERE [Balance] > 0 ORDER BY " + column.value() + " "
           + Vendors::orderWord(order->order);
}

Result<int> rebuild(const QSqlDatabase& othersDb, const QDate& today, const std::optional<ListOrder>& order)
{
    auto sql = payablesListSql(othersDb, order);
    if (!sql)
        return sql.error();
    return OpenItemsAging::rebuild(othersDb, sql.value(), bands(), today);
}

} // namespace Aging
