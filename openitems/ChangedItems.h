#pragma once

#include "openitems/OpenItemsSelection.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

// What a payment, a receipt or a write-off says when an item it listed is no longer in the books
// as listed: another copy of the program (or another window) settled it, changed its balance,
// deleted it, or deleted its party meanwhile. The posting looks inside its own transaction, so
// the words tell what the books hold at the moment it was refused, and nothing is posted.
namespace OpenItems {

// An item as the payment listed it: its row (0 when the item is found by its number alone, as a
// customer's invoice is), its number and its party.
struct ListedItem {
    qint64 rowId = 0;
    QString number;
    qint32 partyId = 0;
};

// The refusal for `item`, read on `db`, on which Others.mdb is `main`; a conflict:
//  - its party is no longer on record: "The vendor of invoice A-101 is no longer on record:
//    another copy of the program deleted it. Nothing was posted." (the tables' `partyWord`);
//  - its balance is 0: "Invoice A-101 is paid already. Nothing was posted." (the tables'
//    `noBalanceWords`);
//  - another balance: "Invoice 60 was changed by another copy: its balance is now 100.00. Nothing
//    was posted.";
//  - the item itself is gone: "Invoice A-101 is no longer in the books. Nothing was posted.".
// An error of the engine reading them is returned in its place.
Error changedItem(const QSqlDatabase& db, const ItemTables& tables, const ListedItem& item);

// Whether `error` is such a refusal: the window then shows its lists as the books hold them.
bool isChangedItem(const Error& error);

// The refusal of an invoice being saved for the party `name` (of the tables' kind) that another
// copy of the program deleted since it was chosen: "The vendor ACME is no longer on record:
// another copy of the program deleted it. Choose a vendor from the list. Nothing was posted."
// (`outcome` last).
QString partyGoneText(const ItemTables& tables, const QString& name, const QString& outcome);

// Looks inside the caller's transaction on `db` (Others.mdb as `main`) whether the party
// `partyId`, chosen as `name`, is still on record: a conflict in partyGoneText's words where it
// is not, an error of the engine reading it in its place.
Result<void> partyOnRecord(const QSqlDatabase& db, const ItemTables& tables, qint32 partyId, const QString& name,
                           const QString& outcome);

} // namespace OpenItems
