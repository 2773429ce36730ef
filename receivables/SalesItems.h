#pragma once

#include "platform/EditedRow.h"
#include "platform/RecordSource.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// The sales items of Others.mdb (`Sales Items`, which has no key of its own: a row is known by
// its row id). The first row in stored order is the default item, whose revenue account a line
// takes when its description names no item.
namespace SalesItems {

struct Item {
    qint64 rowId = 0;
    QString description;
    QString unit;
    QString price; // the plain number text ("12.5"); empty for none
    QString revenueAccount;
};

// The items as the Items tab lists them: in stored order, or ascending by `field`, a column of
// `Sales Items` (475 when it is not one). Each row carries its row id as `Row`.
Result<ListQuery> listed(const QSqlDatabase& othersDb, const QString& field = {});

// The descriptions of the items in the order of `listed` (the invoice's item list follows the
// Items tab's order).
Result<QStringList> descriptions(const QSqlDatabase& othersDb, const QString& field = {});

// Reads one item; none when the row is gone.
Result<std::optional<Item>> find(const QSqlDatabase& othersDb, qint64 rowId);

// The item whose description is `description` in any letter case, else the default item; none
// when there is no item at all.
Result<std::optional<Item>> forLine(const QSqlDatabase& othersDb, const QString& description);

// Whether the default item exists and has a revenue account (the Invoice tab needs one: 601).
Result<bool> defaultItemHasAccount(const QSqlDatabase& othersDb);

// The columns of an item as it stores `item` (EditedRow): an empty box as no value, the price as
// an amount (a text that is no amount stays as typed, for save to refuse). An empty price box
// gives no price at all: an edited item keeps the price it has.
EditedRow::Fields fields(const Item& item);

// Saves an item and gives back its row id. A new item takes every box; an edited one, the item
// `opened` (as find read it when Edit started and as the boxes showed it, each as `fields`),
// only what the user changed, and keeps its price when the price box is empty (EditedRow: a box
// the user changed that another window or copy changed meanwhile refuses the save). Refused for
// a read-only user; a price that is not a currency value gives 482, a description or unit wider
// than its column the database's refusal.
Result<qint64> save(const QSqlDatabase& othersDb, const Item& item, bool isNew,
                    const EditedRow::Opened& opened = {});

// Deletes an item; invoice lines keep their own copy of it. Refused for a read-only user.
Result<void> remove(const QSqlDatabase& othersDb, qint64 rowId);

// The accounts a sales item may credit: the postable accounts (code R or L) of General.mdb whose
// number begins with "4", in number order.
Result<QStringList> revenueAccounts(const QSqlDatabase& generalDb);

} // namespace SalesItems
