#pragma once

#include "openitems/Parties.h"
#include "platform/NameLookup.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <optional>

// The vendors of Others.mdb, a table of parties (openitems/Parties.h): the record the Vendors tab
// holds and the calls it makes.
namespace Vendors {

// The record boxes of a vendor: a party's, its products and its credit line.
struct Vendor : Parties::Party {
    QString products;
    QString creditLine; // the box's text; empty for none
};

// The vendors as a party table: `Vendors`, numbered by the stored query `MaxVNumber`; a credit
// line that is not a currency value is refused as the database refuses it.
const Parties::Table<Vendor>& table();

inline Result<qint32> nextId(const QSqlDatabase& othersDb)
{
    return Parties::nextId(othersDb, table().kind);
}
inline Result<qint64> count(const QSqlDatabase& othersDb)
{
    return Parties::count(othersDb, table().kind);
}
// A vendor already called `name` (any letter case), whichever it is.
inline Result<std::optional<QString>> existingName(const QSqlDatabase& othersDb, const QString& name)
{
    return Parties::existingName(othersDb, table().kind, name);
}
inline Result<std::optional<Vendor>> find(const QSqlDatabase& othersDb, qint32 id)
{
    return table().find(othersDb, id);
}
inline Result<void> save(const QSqlDatabase& othersDb, const Vendor& vendor, bool isNew)
{
    return table().save(othersDb, vendor, isNew);
}
// Its `Payables` rows go with it.
inline Result<void> remove(const QSqlDatabase& othersDb, qint32 id)
{
    return Parties::remove(othersDb, table().kind, id);
}

// Find over the vendors (NameLookup on `Vendors`).
using SortOrder = NameLookup::SortOrder;
using LookupEntry = NameLookup::Entry;
inline QString orderWord(SortOrder order)
{
    return NameLookup::orderWord(order);
}
inline Result<QString> findOrder(const QSqlDatabase& othersDb, const QString& field, SortOrder order)
{
    return Parties::findOrder(othersDb, table().kind, field, order);
}
inline Result<QVector<LookupEntry>> lookup(const QSqlDatabase& othersDb, const QString& field,
                                           SortOrder order)
{
    return Parties::lookup(othersDb, table().kind, field, order);
}

} // namespace Vendors
