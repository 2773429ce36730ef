#pragma once

#include "platform/Currency.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The posting gate of a funds transfer between cost centers (the Funds Transfer tab): one entry
// of four journal lines, module "C". The rules it enforces, in order:
//
//  1. A read-only user posts nothing, however the transfer is reached (WriteAccess).
//  2. The amount is a currency value (237), rounded to the cent, and above zero (297); it stays
//     within the journal's limit for a line (462, JournalLimits).
//  3. The date is a date from 1900 to 2100 (387).
//  4. Both centers exist in `Cost Center` (the main ledger's row " " included): a center the tab
//     listed that is no longer on record was deleted by another window or copy of the program
//     (CenterTables::deletedMeanwhile, "Nothing was posted."); and each account is a postable
//     account (code R or L) of its center's ledger table, or of `Chart` for the main ledger (284).
//  5. The two sides are not the same center and account (sameSidesText()).
//  6. The general ledger's `Retained Earnings` is set (393, 392).
//  7. The remark fits `Description` (60 characters), refused with the column's name.
//  8. The entry keeps the number shown when the transfer began unless the journal took that
//     number meanwhile (the general-ledger window may post at the same time); then it takes
//     the next free one. Numbers are 32-bit, taken inside the posting's transaction.
//  9. The four lines are written by the journal writer (JournalWriter), in one transaction: all
//     or none.
//
// Line 1 moves the from account: a credit when its first character is above "4" or below "2"
// (assets and expenses), else a debit. Line 2 is `Retained Earnings` on the from center, on the
// other side. Line 3 moves the to account the other way round (a debit for assets and
// expenses), line 4 is `Retained Earnings` on the to center, on the side opposite to line 3.
namespace FundsTransfer {

// What the tab proposes for a new transfer: the next entry number (1 for an empty journal) and
// today's date kept inside the fiscal year.
struct Proposal {
    qint32 number = 1;
    QDate date;
    QString remark;
};
Result<Proposal> propose(const QSqlDatabase& generalDb, QDate today, QDate fiscalStart, QDate fiscalEnd);

// A transfer as the tab holds it: centers as their `ID` values (" " for the main ledger),
// accounts as their account numbers; date and amount as typed.
struct Transfer {
    // The entry number the tab showed; the transfer takes the journal's next number all the same
    // (JournalWriter rule 9).
    qint64 shownNumber = 0;
    QString dateText;
    QString remark;
    QString amountText;
    QString fromCenter;
    QString fromAccount;
    QString toCenter;
    QString toAccount;
};

// Whether a transfer's account is credited on the giving side (assets and expenses).
bool creditedWhenGiving(const QString& accountNumber);

// Posts the transfer; returns the entry number it was posted under.
Result<qint32> post(const QSqlDatabase& generalDb, const Transfer& transfer);

// Rule 5's refusal.
QString sameSidesText();

// The confirmation after a transfer: "$1,500.00 transferred from Youth account 10100 - Cash" and,
// on the next line, "ToBuilding account 51000 - Repairs".
QString confirmation(const QString& amountText, const QString& fromCenterName, const QString& fromAccountText,
                     const QString& toCenterName, const QString& toAccountText);

} // namespace FundsTransfer
