#pragma once

#include "platform/Currency.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>
#include <optional>

// The posting gate of a sales invoice (Accept on the Invoice tab). The rules it enforces:
//
//  1. A read-only user saves nothing (WriteAccess).
//  2. A customer is chosen, and is still on record when the invoice is saved (customerGoneText,
//     a conflict); the date is given and valid (387 "Enter a valid date."); the rates are
//     numbers (482); the header's texts fit their columns.
//  3. The invoice has at least one written line; every priced line has a revenue account; the
//     receivable account is set (666); a tax that is not zero has its account.
//  4. The amounts are the written lines' totals and the taxes on their sum (InvoiceLines), so
//     every amount is in cents and the entry balances; the journal writer still tests it, with
//     this module's message 790 "Debit and Credit entries do not balance.".
//  5. One entry "R": the receivable account debited with the total, each priced line's revenue
//     account credited with its total, each tax account credited with its tax; a negative
//     amount goes to the other side. The customer's name describes every line.
//  6. The `Invoice` row gets its header, rates, `SubTotal`, `Local Tax Amount`, `Federal Tax
//     Amount`, `Amount` and `Balance` (the total), and the comments become the default comments
//     of the next invoice, in the journal writer's transaction over Others.mdb and General.mdb:
//     after any failure nothing of it is written and the invoice stays as it was.
namespace SalesInvoice {

inline constexpr char16_t Module = u'R';

struct Request {
    QSqlDatabase othersDb; // the window's connection of Others.mdb, not inside a transaction
    QString generalPath;   // General.mdb
    qint32 invoiceNumber = 0;
    qint32 customerId = 0; // 0 for none chosen
    QString customerName;
    QString costCenter; // empty for none
    QString shipToName;
    QString shipToAddress[3];
    QString date;
    QString purchaseOrder;
    QString terms;
    QString localRate;
    QString federalRate;
    QString comments;
};

struct Outcome {
    qint32 entryNumber = 0;
    int journalLines = 0;
    Currency subtotal;
    Currency localTax;
    Currency federalTax;
    Currency total;
};

Result<Outcome> save(const Request& request);

// What New proposes from General.mdb's settings: the two rates ("0" when none is set) and the
// default comments.
struct Defaults {
    QString localRate;
    QString federalRate;
    QString comments;
};
Result<Defaults> defaults(const QSqlDatabase& generalDb);

// The refusal of rule 2 when no customer is chosen: the window puts the focus on the customer
// box and says nothing.
bool isNoCustomer(const Error& error);

// The refusal of rule 2 for the customer `name` chosen, deleted (by another copy) since: "The
// customer Acme is no longer on record: another copy of the program deleted it. Choose a customer
// from the list. Nothing was saved."
QString customerGoneText(const QString& name);

} // namespace SalesInvoice
