#pragma once

#include "platform/Currency.h"
#include "platform/RecordSource.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// What a payment tab lists before a payment is posted, whoever the party is (a vendor paid by
// check, a customer whose receipt is applied): the parties with open items, and the payment's
// amount box as invoices move to and from the list to pay. Values are bound.
namespace OpenItems {

// A vendor or customer as the party list shows it.
struct Party {
    qint32 id = 0;
    QString name;
};

// Where a kind of open item is kept in Others.mdb: the parties' table (with [ID] and
// [Company Name]), the items' table (with [Invoice Number], [Date] and [Balance]), its column
// naming the party, the word for a party in the program's messages, and what those messages say
// of an item whose balance is 0 (a vendor's invoice is settled only by a payment, a customer's
// also by a write-off). Fixed names and words of the caller's, never a user's text.
struct ItemTables {
    const char* parties;
    const char* items;
    const char* partyColumn;
    const char* partyWord;
    const char* noBalanceWords;
};

// Every party with an item whose balance is not zero, once, by company name and then ID, as a
// record source reads it a page at a time: the fields [Company Name] and [ID], so that a list
// shows the name. A page ends as soon as it is full, so the first page of a long list is read
// without going through the parties further down.
ListQuery partiesWithOpenItemsList(const ItemTables& tables);
// The same list read whole.
Result<QVector<Party>> partiesWithOpenItems(const QSqlDatabase& othersDb, const ItemTables& tables);

// One open item of the lists: its row (an invoice spread over cost centers has a row per center
// with the same number), number, date and balance.
struct OpenItem {
    qint64 rowId = 0;
    QString number;
    QDate date;
    Currency balance;
    // The three cells of the grid: number, short date (empty for none), balance "##,###,##0.00".
    QStringList cells() const;
};

// A party's items whose balance is not zero (credits too), in the order they were written.
Result<QVector<OpenItem>> openItems(const QSqlDatabase& othersDb, const ItemTables& tables, qint32 partyId);

// What the amount box does with a text that is no currency value when an invoice moves: takes it
// as zero, or refuses the move with 482 "Enter a currency value.".
enum class UnreadableAmount { CountsAsZero, Refused };

// The amount box after an invoice of `balance` moved to the list to pay: an empty box takes the
// balance, else the sum, "##,###,##0.00".
Result<QString> addToAmount(const QString& amountText, Currency balance, UnreadableAmount rule);
// ... and after one moved back: an empty box stays empty, else the difference.
Result<QString> takeFromAmount(const QString& amountText, Currency balance, UnreadableAmount rule);

} // namespace OpenItems
