#pragma once

#include "platform/Currency.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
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

// The parties `query` lists, a row each of (id, name), in the query's order. The query is a
// fixed text of the caller's and binds no value.
Result<QVector<Party>> parties(const QSqlDatabase& othersDb, const QString& query);

// What the amount box does with a text that is no currency value when an invoice moves: takes it
// as zero, or refuses the move with 482 "Enter a currency value.".
enum class UnreadableAmount { CountsAsZero, Refused };

// The amount box after an invoice of `balance` moved to the list to pay: an empty box takes the
// balance, else the sum, "##,###,##0.00".
Result<QString> addToAmount(const QString& amountText, Currency balance, UnreadableAmount rule);
// ... and after one moved back: an empty box stays empty, else the difference.
Result<QString> takeFromAmount(const QString& amountText, Currency balance, UnreadableAmount rule);

} // namespace OpenItems
