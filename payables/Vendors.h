#pragma once

#include "openitems/Parties.h"
#include "platform/NameLookup.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <optional>

// The vendors of Others.mdb: numbering, saving and deleting, and the lists the Vendors tab finds
// and sorts by. Every value is bound.
namespace Vendors {

// The record boxes of a vendor: a party's (openitems/Parties.h), its products and its credit line.
struct Vendor : Parties::Party {
    QString products;
    QString creditLine; // the box's text; empty for none
};

// The vendors as a table of parties, which does the work of the calls below.
const Parties::Table<Vendor>& table();

// The ID of a new vendor: the highest ID (stored query `MaxVNumber`) plus 1, or 1 for none.
// IDs are 16-bit: past 32767 the error "Overflow".
Result<qint32> nextId(const QSqlDatabase& othersDb);

// The number of vendors.
Result<qint64> count(const QSqlDatabase& othersDb);

// The stored name of a vendor called `name` in any letter case, leading and trailing blanks
// aside, or none.
Result<std::optional<QString>> existingName(const QSqlDatabase& othersDb, const QString& name);

// Reads one vendor; none when the ID is unknown.
Result<std::optional<Vendor>> find(const QSqlDatabase& othersDb, qint32 id);

// Saves a vendor and gives back its ID: a new one under `vendor.id`, or the next free ID when
// another copy took that one meanwhile; an existing one over its row. Refused for a read-only
// user (WriteAccess); a name blank after trimming gives 458 "Company Name must have a value."
// (the name is stored as typed). A credit line that is not a currency value is refused as the
// database refuses it.
// An edited vendor is saved as Parties::save says: only what the user changed of `opened`.
Result<qint32> save(const QSqlDatabase& othersDb, const Vendor& vendor, bool isNew,
                    const EditedRow::Opened& opened = {});

// Deletes a vendor; its `Payables` rows go with it (the relation cascades), its journal lines
// stay. Refused for a read-only user.
Result<void> remove(const QSqlDatabase& othersDb, qint32 id);

// Find over the vendors (NameLookup on `Vendors`).
using SortOrder = NameLookup::SortOrder;
using LookupEntry = NameLookup::Entry;
inline Result<QString> findOrder(const QSqlDatabase& othersDb, const QString& field, SortOrder order)
{
    return NameLookup::findOrder(othersDb, QStringLiteral("Vendors"), field, order);
}
inline Result<QVector<LookupEntry>> lookup(const QSqlDatabase& othersDb, const QString& field,
                                           SortOrder order)
{
    return NameLookup::lookup(othersDb, QStringLiteral("Vendors"), field, order);
}

} // namespace Vendors
