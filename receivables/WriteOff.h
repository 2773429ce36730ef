#pragma once

#include "platform/Currency.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <QtGlobal>

// The bad-debt write-off of one open invoice (Delete on the Payment tab, then frmWriteOff).
// The rules it enforces:
//
//  1. A read-only user writes nothing off (WriteAccess).
//  2. An invoice is chosen (not the grid's blank row) and a revenue account is chosen.
//  3. The invoice is found by customer, number and the balance shown, all bound; one that no
//     longer matches (another copy received it, wrote it off or changed it) is refused, saying
//     what the books hold now (Receipts::invoiceChanged), and nothing changes.
//  4. One entry "R" through the journal writer, dated `today`: the chosen account debited and
//     the receivable account credited with the balance, both described by 770, " - " and the
//     customer's name, cut to the 60 characters of `Description`; no check number, no cost
//     center.
//  5. The invoice's balance becomes 0 (its check number and date paid stay) in the writer's
//     transaction: the balance and both lines are written together or not at all.
namespace WriteOff {

// The accounts a write-off may debit: the postable revenue accounts (4xxxx of code R or L), by
// number; each its `Account Number` and the `Number/Name` the list shows.
struct Account {
    QString number;
    QString shown;
};
Result<QVector<Account>> revenueAccounts(const QSqlDatabase& generalDb);

struct Request {
    QSqlDatabase othersDb; // the window's connection of Others.mdb, not inside a transaction
    QString generalPath;
    qint32 customerId = 0;
    QString invoiceNumberText; // the grid row's number; empty for the blank row
    QString balanceText;       // the grid row's balance as shown
    QString account;           // the chosen revenue account; empty for none
    QDate today;
};

struct Outcome {
    qint32 entryNumber = 0;
    Currency amount;
    // "$1,234.50 written off."
    QString message;
};

Result<Outcome> writeOff(const Request& request);

// Rule 4's description for a customer.
QString description(const QString& customerName);

// The question Delete asks before the dialog opens: the customer's name, two line feeds, 768,
// the balance, 263, 588, the number and "?".
QString question(const QString& customerName, const QString& balanceText, const QString& invoiceNumberText);

// Rule 2's refusal when no account is chosen.
QString noAccountText();

} // namespace WriteOff
