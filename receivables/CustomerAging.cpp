#include "receivables/CustomerAging.h"

#include "openitems/Aging.h"

namespace CustomerAging {

namespace {

// At most 30 days old `Current`, then `30 Days`, `60 Days` and `90 Days`; `Over 90` stays empty.
// An invoice dated after today, or with no date, is `Current`.
const OpenItemsAging::Bands& bands()
{
    static const OpenItemsAging::Bands receivables{{"Current", "30 Days", "60 Days", "90 Days"}, false, true};
    return receivables;
}

const OpenItemsAging::ItemSource& openInvoices()
{
    static const OpenItemsAging::ItemSource invoices{"Invoice", "Customers", "Customer ID",
                                                     "i.[Balance] > 0"};
    return invoices;
}

} // namespace

Bucket bucketFor(const QDate& invoiceDate, const QDate& today)
{
    return Bucket(OpenItemsAging::bandFor(bands(), invoiceDate, today));
}

Result<int> rebuild(const QSqlDatabase& othersDb, const QDate& today)
{
    return OpenItemsAging::rebuild(othersDb, OpenItemsAging::itemsSql(openInvoices()), bands(), today);
}

Result<ListQuery> list(const QSqlDatabase& othersDb, const QDate& today)
{
    return OpenItemsAging::list(othersDb, openInvoices(), bands(), today, "i.[Invoice Number]");
}

Result<ListQuery> listByColumn(const QSqlDatabase& othersDb, const QDate& today, const QString& field,
                               bool descending)
{
    return OpenItemsAging::listByColumn(othersDb, openInvoices(), bands(), today, field, descending);
}

} // namespace CustomerAging
