#pragma once

#include "payables/Aging.h"
#include "payables/Vendors.h"
#include "platform/RecordSource.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>

// The record sources of the payables window's lists. Every text here is written by the program;
// a column named by a header click is checked against the table's own columns first.
namespace PayablesSources {

// The vendors by company name (Data1, Data9, the report list of vendors), read a page at a time.
ListQuery vendorsByName();
// The vendors in Find's order on `field` (Data1 during Find).
Result<ListQuery> vendorsInFindOrder(const QSqlDatabase& othersDb, const QString& field,
                                     Vendors::SortOrder order);
// The vendors ordered by a clicked column (the report list of vendors).
Result<ListQuery> vendorsByColumn(const QSqlDatabase& othersDb, const QString& field,
                                  Vendors::SortOrder order);

// A vendor's invoices, all of them or the outstanding ones, in the order written or by a clicked
// column (Data6, the report grid of a vendor's purchases).
Result<ListQuery> vendorInvoices(const QSqlDatabase& othersDb, qint32 vendorId, bool outstandingOnly,
                                 const QString& field = {},
                                 Vendors::SortOrder order = Vendors::SortOrder::Ascending);

// The list of payables (`PayableList`), or its re-sorted form after a header click (Data5).
Result<ListQuery> payablesList(const QSqlDatabase& othersDb, const std::optional<Aging::ListOrder>& order);

} // namespace PayablesSources

namespace PayablesOpening {

// Opens the data folder's Others.mdb under `connection`, creating it with its whole schema
// first when it is missing.
Result<QSqlDatabase> openOthersDatabase(const QString& connection);

} // namespace PayablesOpening
