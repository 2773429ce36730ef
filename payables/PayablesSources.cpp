/*
 * Describes the vendor and payables lists as ListQuery values: source, filter, bound values, sort
 * keys, row key and whether rows are read in pages. Sort fields chosen by the user go through
 * columnKey, which quotes them with Db::quoteColumn for their table. When that fails, the whole
 * query is returned as the error.
 */
#include "payables/PayablesSources.h"

#include "platform/Database.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"

#include <QFileInfo>

namespace PayablesSources {

namespace {

ListQuery vendors()
{
    ListQuery q;
    q.from = "[Vendors]";
    q.rowKey = "[Vendors].rowid";
    return q;
}

Result<SortKey> columnKey(const QSqlDatabase& db, const QString& table, const QString& field,
                          Vendors::SortOrder order)
{
    auto column = Db::quoteColumn(db, table, field);
    if (!column)
        return column.error();
    // The table is bracketed and joined to the quoted column, and the descending flag comes from
    // the sort order.
    return SortKey{Db::bracket(table) + "." + column.value(), order == Vendors::SortOrder::Descending, false};
}

} // namespace

ListQuery vendorsByName()
{
    ListQuery q = vendors();
    q.order = {SortKey{"[Vendors].[Company Name]", false, true}};
    q.paged = true;
    return q;
}

Result<ListQuery> vendorsInFindOrder(const QSqlDatabase& othersDb, const QString& field,
                                     Vendors::SortOrder order)
{
    auto key = columnKey(othersDb, "Vendors", field, order);
    if (!key)
        return key.error();
    ListQuery q = vendors();
    q.order = {key.value()};
    // Company Name is added as a second key unless it is already the chosen field (in any letter
    // case), so rows with equal values still come in name order.
    if (field.compare("Company Name", Qt::CaseInsensitive) != 0)
        q.order << SortKey{"[Vendors].[Company Name]", false, true};
    return q;
}

Result<ListQuery> vendorsByColumn(const QSqlDatabase& othersDb, const QString& field,
                                  Vendors::SortOrder order)
{
    auto key = columnKey(othersDb, "Vendors", field, order);
    if (!key)
        return key.error();
    ListQuery q = vendors();
    q.order = {key.value()};
    return q;
}

Result<ListQuery> vendorInvoices(const QSqlDatabase& othersDb, qint32 vendorId, bool outstandingOnly,
                                 const QString& field, Vendors::SortOrder order)
{
    ListQuery q;
    q.from = "[Payables]";
    // Outstanding only keeps balances above zero; otherwise every invoice of the vendor is listed.
    q.where = outstandingOnly ? "[Vendor ID] = ? AND [Balance] > 0" : "[Vendor ID] = ?";
    q.values = {vendorId};
    q.rowKey = "[Payables].rowid";
    // An empty field leaves the query unsorted rather than failing.
    if (!field.isEmpty()) {
        auto key = columnKey(othersDb, "Payables", field, order);
        if (!key)
            return key.error();
        q.order = {key.value()};
    }
    return q;
}

Result<ListQuery> payablesList(const QSqlDatabase& othersDb, const std::optional<Aging::ListOrder>& order)
{
    ListQuery q;
    if (!order) {
        // `PayableList` read a page at a time: the vendors lead in the order of their names (CROSS
        // JOIN keeps SQLite to that order), so the first page needs no sort of every open payable.
        q.columns = "v.[Company Name] AS [Company Name], p.*";
        q.from = "[Vendors] v CROSS JOIN [Payables] p ON p.[Vendor ID] = v.[ID]";
        // This unsorted page-by-page list keeps every nonzero balance, negative ones included,
        // while the sorted list below keeps only balances above zero.
        q.where = "p.[Balance] <> 0";
        q.order = {SortKey{"v.[Company Name]", false, true}};
        q.rowKey = "p.rowid";
        q.paged = true;
        return q;
    }
    // A chosen order reads the PayableList source sorted by that column, and it is not paged.
    auto key = columnKey(othersDb, "PayableList", order->field, order->order);
    if (!key)
        return key.error();
    q.from = "[PayableList]";
    q.where = "[Balance] > 0";
    q.order = {key.value()};
    return q;
}

} // namespace PayablesSources

namespace PayablesOpening {

Result<QSqlDatabase> openOthersDatabase(const QString& connection)
{
    // Opens the Others database at its configured path under the given connection name.
    return OpenOthersDb(OthersDbPath(), connection);
}

} // namespace PayablesOpening
