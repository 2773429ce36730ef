/*
 * Builds the words of a refusal when an item a payment listed no longer matches the books. The
 * checks run in a fixed order: first the party, then the item's row, then its balance. The first
 * check that fails decides the message. Every refusal from changedItem carries a private mark in
 * its detail, and isChangedItem recognizes a refusal by that mark. partyOnRecord's conflict has no
 * mark.
 */
#include "openitems/ChangedItems.h"

#include "platform/Currency.h"
#include "platform/Database.h"

namespace OpenItems {

namespace {

// Marks the refusal; a conflict's detail is never shown.
const QString Mark = QStringLiteral("changed item");

Error conflict(const QString& text)
{
    // The closing sentence is added here, so none of the texts passed in ends with it.
    return Error{ErrorKind::Conflict, {}, text + QStringLiteral(" Nothing was posted."), Mark};
}

} // namespace

bool isChangedItem(const Error& error)
{
    // Both the kind and the mark must match. A conflict from partyOnRecord has an empty detail, so
    // it does not count.
    return error.kind == ErrorKind::Conflict && error.detail == Mark;
}

Error changedItem(const QSqlDatabase& db, const ItemTables& tables, const ListedItem& item)
{
    // The party is checked first, so a deleted party is reported even when its item is gone as
    // well.
    auto party = Db::scalar(db, QString("SELECT 1 FROM [main].[%1] WHERE [ID] = ?").arg(tables.parties),
                            {item.partyId});
    if (!party)
        return party.error();
    if (party.value().isNull())
        return conflict(QString("The %1 of invoice %2 is no longer on record: another copy of the program "
                                "deleted it.")
                            .arg(QString::fromUtf8(tables.partyWord), item.number));
    // A row of a payment is the one listed, as long as it is still the party's item of that number
    // (an item without a number is listed with the empty text).
    const QString number = QStringLiteral("[%2] = ? AND (([Invoice Number] IS NULL AND ? = '') OR "
                                          "[Invoice Number] = ?)");
    // When the row is known, its rowid is added in front of the condition and its value in front
    // of the values, keeping the placeholders in order: rowid, party, number, number. An empty
    // number also matches a NULL [Invoice Number].
    const QString where = item.rowId != 0 ? QStringLiteral("rowid = ? AND ") + number : number;
    QVariantList values{item.partyId, item.number, item.number};
    if (item.rowId != 0)
        values.prepend(item.rowId);
    auto balance = Db::scalar(
        db, QString("SELECT [Balance] FROM [main].[%1] WHERE " + where).arg(tables.items, tables.partyColumn),
        values);
    if (!balance)
        return balance.error();
    // When no balance comes back, the item counts as gone.
    if (!balance.value().isValid())
        return conflict(QString("Invoice %1 is no longer in the books.").arg(item.number));
    const Currency now = Currency::fromVariant(balance.value());
    // A zero balance uses the tables' own words. Any other balance is reported with its current
    // amount.
    if (now.isZero())
        return conflict(QString("Invoice %1 %2.").arg(item.number, QString::fromUtf8(tables.noBalanceWords)));
    return conflict(QString("Invoice %1 was changed by another copy: its balance is now %2.")
                        .arg(item.number, now.format()));
}

QString partyGoneText(const ItemTables& tables, const QString& name, const QString& outcome)
{
    const QString party = QString::fromUtf8(tables.partyWord);
    return QString("The %1 %2 is no longer on record: another copy of the program deleted it. Choose a %1 from "
                   "the list. %3")
        .arg(party, name, outcome);
}

Result<void> partyOnRecord(const QSqlDatabase& db, const ItemTables& tables, qint32 partyId, const QString& name,
                           const QString& outcome)
{
    // Runs the same party lookup as changedItem, but leaves the mark off the conflict.
    auto party = Db::scalar(db, QString("SELECT 1 FROM [main].[%1] WHERE [ID] = ?").arg(tables.parties), {partyId});
    if (!party)
        return party.error();
    if (party.value().isNull())
        return Error{ErrorKind::Conflict, {}, partyGoneText(tables, name, outcome), {}};
    return {};
}

} // namespace OpenItems
