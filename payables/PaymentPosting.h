#pragma once

#include "journal/JournalWriter.h"
#include "openitems/OpenItemsSelection.h"
#include "payables/PayablesFiles.h"
#include "platform/Currency.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// The posting gate of a vendor payment: one check for up to twelve listed invoices of one vendor
// (Pay on the Payment tab). The rules it enforces:
//
//  1. A read-only user posts nothing (WriteAccess).
//  2. The list is not empty: 467 "There is no invoice to pay.".
//  3. It holds at most 12 invoices: 468.
//  4. The check amount is a currency value (482), not negative (385) and not zero (386); it is
//     rounded to the cent.
//  5. The listed balances are added with checked arithmetic; a list past what one payment can
//     hold (JournalLimits) is refused (tooLargeText()), never wrapped. The check amount is not
//     above the listed total: 469, the total, a line feed, 470, the amount as typed and ".".
//  6. The payment date is a date: 387.
//  7. Settlement (settle): the amount available is the check amount plus the credit notes of
//     the list; in list order a credit note is closed, an invoice is paid in full while the
//     amount lasts, the next in part, and every later one gets 0 and keeps its balance.
//  8. Every listed invoice is found again by its row, vendor, number and listed balance; when
//     one is not (another copy paid it, changed it, or deleted it or its vendor), nothing is
//     posted and the message says what the books hold now (OpenItems::changedItem).
//  9. Each invoice gets two journal lines under one free 32-bit entry number, posted by the
//     journal writer (JournalWriter): the payables account debited and the bank account
//     credited with the amount applied (negative or zero amounts as they stand), both with the
//     vendor's stored Company Name as description (read with the invoice, so that the payee
//     never depends on what a window shows), the invoice's cost center and module "P"; the bank
//     line carries the check number. Then each invoice gets its new balance, the check number and the
//     date paid.
// 10. A check number that another entry used on the bank account is posted only once the user
//     has agreed: nothing is written and the outcome lists it; the window asks and posts again
//     with it confirmed. The next check number becomes at least the check number's leading
//     number plus 1 (CheckNumbers::advance); a check whose following number does not fit is
//     refused first.
// 11. Rules 8 to 10 are one transaction over Others.mdb and General.mdb.
// 12. A check printed for the payment is posted only for the payment as printed: its amount, its
//     payee, its date and its stub, the invoices and the amounts applied (JournalWriter, rule 8).
namespace PaymentPosting {

inline constexpr int MaxInvoices = 12;

// Where a vendor's invoices are kept.
inline constexpr OpenItems::ItemTables VendorInvoices{"Vendors", "Payables", "Vendor ID", "vendor",
                                                      "is paid already"};

// One row of the to-be-paid list: the Payables row it was listed from, its number and the
// balance shown.
struct ListedInvoice {
    qint64 rowId = 0;
    QString invoiceNumber;
    Currency amount;
};

struct Request {
    QSqlDatabase othersDb; // the window's connection of Others.mdb, not inside a transaction
    QString generalDbPath;
    qint32 vendorId = 0;
    QVector<ListedInvoice> invoices;
    QString checkAmountText;
    QString paymentDateText;
    QString checkNumber;
    QString payableAccount;
    QString bankAccount;
    // Check numbers the user agreed to use although other entries used them (rule 10).
    QStringList confirmedChecks;
    // A trial before the check is printed (the journal writer's): every rule, nothing posted.
    bool trial = false;
};

// Rules 2 to 5, before a check is printed: the check amount read.
Result<Currency> check(const Request& request);

// Rule 7 on the balances of the list: per invoice the amount applied and the new balance.
struct Settlement {
    Currency applied;
    Currency newBalance;
};
QVector<Settlement> settle(Currency checkAmount, const QVector<Currency>& balances);

// Rule 10: the checks the journal writer stopped; when any, nothing was posted.
struct Outcome : JournalWriter::CheckOutcome {
    QVector<Settlement> settlements;
};

// All the rules, then the posting.
Result<Outcome> post(const Request& request);

// Rule 12 before the payment is posted: whether check `request.checkNumber`, printed and not
// posted, was printed for the payment as it stands, as the one record of printed checks holds it
// (PrintedChecks). Every other rule is tried too, and nothing is posted.
Result<bool> printedFor(const Request& request);

// Rule 5's refusal of a list too large for one payment.
QString tooLargeText();

} // namespace PaymentPosting
