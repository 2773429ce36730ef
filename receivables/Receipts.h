#pragma once

#include "openitems/OpenItemsSelection.h"
#include "platform/Currency.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// A customer's receipt applied to the customer's open invoices (Post on the Payment tab), and
// the lists the tab chooses them from. The rules of the posting:
//
//  1. A read-only user posts nothing (WriteAccess).
//  2. The list to pay is not empty: 589 "There are no paid invoices.".
//  3. A customer is chosen; its stored name describes the entry, whatever the tab shows. One that
//     is no longer on record is refused as rule 8 refuses an invoice whose customer is gone.
//  4. The amount is a currency value (482), not negative (385) and not zero (386); it is
//     rounded to the cent.
//  5. The listed balances are added with checked arithmetic; the amount is not above their
//     total: 590, the total, a line feed, 591, the amount as typed and ".".
//  6. The posting date is a date (387) within the journal's years; the check number fits its
//     10 characters.
//  7. Settlement (settle): credit invoices first, each closed, which adds its size to what is
//     left of the amount; then the others in list order, each paid in full while the amount
//     lasts and the next in part. An amount equal to the total pays every listed invoice in full,
//     whatever their order; an invoice after the amount ran out is not reached and keeps its
//     balance, check number and date paid.
//  8. Every listed invoice is found again by customer, number and listed balance, all bound;
//     one that is missing or whose balance changed (another copy received it, wrote it off or
//     changed it) stops the posting, saying what the books hold now (invoiceChanged), and nothing
//     is written.
//  9. One entry "R" through the journal writer: per invoice reached, a line on the receivable
//     account and one on the bank account with the amount applied (credit receivable and debit
//     bank; a negative amount goes to the other sides), the customer's name as description and
//     the invoice's cost center; no check number on the lines, and the ledger's next check
//     number is left alone (the check is the customer's).
// 10. Each invoice reached gets its new balance, the check number and the date paid, in the
//     writer's transaction over Others.mdb and General.mdb: after any failure nothing of it is
//     written.
namespace Receipts {

inline constexpr char16_t Module = u'R';

// Where a customer's invoices are kept.
inline constexpr OpenItems::ItemTables CustomerInvoices{
    "Customers", "Invoice", "Customer ID", "customer",
    "has no balance left: another copy of the program received it or wrote it off"};

// ---- The lists of the Payment tab ----

using CustomerEntry = OpenItems::Party;

// Every customer with an invoice whose balance is not zero, once, by company name: as the
// Payment tab's list reads it a page at a time, and read whole.
ListQuery customersWithOpenInvoicesList();
Result<QVector<CustomerEntry>> customersWithOpenInvoices(const QSqlDatabase& othersDb);

// An open invoice: its number, date and balance as the grids show them.
using OpenInvoice = OpenItems::OpenItem;

// A customer's invoices whose balance is not zero (credit invoices too), in the order written.
Result<QVector<OpenInvoice>> openInvoices(const QSqlDatabase& othersDb, qint32 customerId);

// The amount box after an invoice of `balance` moved to the list to pay: an empty box takes
// the balance as the grid shows it, else the sum "##,###,##0.00". A box that holds no number
// is refused (482) and the invoice does not move.
Result<QString> addToAmount(const QString& amountText, Currency balance);
// ... and after one moved back: an empty box stays empty, else the difference.
Result<QString> takeFromAmount(const QString& amountText, Currency balance);

// ---- Posting ----

struct ListedInvoice {
    qint32 number = 0;
    Currency balance; // as listed
};

struct Request {
    QSqlDatabase othersDb; // the window's connection of Others.mdb, not inside a transaction
    QString generalPath;   // General.mdb
    qint32 customerId = 0; // 0: none chosen
    QVector<ListedInvoice> invoices;
    QString amountText;
    QString dateText;
    QString checkNumber;
};

// Rules 2 to 5 (the window's check before posting): the amount read.
Result<Currency> check(const Request& request);

// Rule 7: per listed invoice, in list order, what the receipt applies and the balance left;
// `reached` false for one the amount did not reach.
struct Settlement {
    Currency applied;
    Currency newBalance;
    bool reached = false;
};
QVector<Settlement> settle(Currency amount, const QVector<Currency>& balances);

struct Outcome {
    qint32 entryNumber = 0;
    int journalLines = 0;
    QVector<Settlement> settlements;
};

// All the rules, then the posting.
Result<Outcome> post(const Request& request);

// Rule 8's refusal for invoice `number` of the customer, read inside the posting's transaction on
// `db` (Others.mdb as main): "Invoice 60 was changed by another copy: its balance is now 100.00.
// Nothing was posted.", or what else the books hold now (OpenItems::changedItem).
Error invoiceChanged(const QSqlDatabase& db, qint32 customerId, qint32 number);

// Rule 3's refusal.
QString noCustomerText();

} // namespace Receipts
