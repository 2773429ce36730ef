#pragma once

#include "openitems/Parties.h"
#include "platform/NameLookup.h"
#include "platform/RecordSource.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <optional>

// The customers of Others.mdb, a table of parties (openitems/Parties.h): the record the Customers
// tab holds, the calls it makes, and the lists it shows.
namespace Customers {

// The record boxes of a customer: a party's and its credit limit. `Outstanding` is the
// subledger's own and is never written from the boxes.
struct Customer : Parties::Party {
    QString creditLimit; // the box's text; empty for none
};

// The customers as a party table: `Customers`, numbered by the stored query `MaxCNumber`
// (`NewCustomerID`); a credit limit that is not a currency value gives 482 "Enter a currency
// value.".
const Parties::Table<Customer>& table();

inline Result<qint32> nextId(const QSqlDatabase& othersDb)
{
    return Parties::nextId(othersDb, table().kind);
}
inline Result<qint64> count(const QSqlDatabase& othersDb)
{
    return Parties::count(othersDb, table().kind);
}
// Another customer called `name`; `exceptId` is the customer being edited (0 when adding).
inline Result<std::optional<QString>> existingName(const QSqlDatabase& othersDb, const QString& name,
                                                   qint32 exceptId = 0)
{
    return Parties::existingName(othersDb, table().kind, name, exceptId);
}
inline Result<std::optional<Customer>> find(const QSqlDatabase& othersDb, qint32 id)
{
    return table().find(othersDb, id);
}
inline Result<void> save(const QSqlDatabase& othersDb, const Customer& customer, bool isNew)
{
    return table().save(othersDb, customer, isNew);
}
// Its invoices and their lines go with it.
inline Result<void> remove(const QSqlDatabase& othersDb, qint32 id)
{
    return Parties::remove(othersDb, table().kind, id);
}
inline Result<QString> findOrder(const QSqlDatabase& othersDb, const QString& field,
                                 NameLookup::SortOrder order)
{
    return Parties::findOrder(othersDb, table().kind, field, order);
}
inline Result<QVector<NameLookup::Entry>> lookup(const QSqlDatabase& othersDb, const QString& field,
                                                 NameLookup::SortOrder order)
{
    return Parties::lookup(othersDb, table().kind, field, order);
}

// The customers in Find's order: by the company name alone, or by `field` and then by company
// name. The field is checked against the columns of `Customers` (475 when it is not one).
Result<ListQuery> inFindOrder(const QSqlDatabase& othersDb, const QString& field,
                              NameLookup::SortOrder order);

// The saved invoices of a customer: all of them, or only the open ones (a balance above zero);
// ordered by `field`, a column of `Invoice` (475 when it is not one), or by number when empty.
Result<ListQuery> invoices(const QSqlDatabase& othersDb, qint32 customerId, bool outstandingOnly,
                           const QString& field = {},
                           NameLookup::SortOrder order = NameLookup::SortOrder::Ascending);

} // namespace Customers
