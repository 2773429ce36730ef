#pragma once

#include "openitems/OpenItemsSelection.h"
#include "payables/PaymentPosting.h"
#include "platform/Currency.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <QtGlobal>

// What the Payment tab lists before a check is written: the vendors with open items, a vendor's
// invoices, and the check amount as invoices move to and from the list to pay. Values are bound.
namespace PaymentSelection {

using VendorEntry = OpenItems::Party;

// Every vendor with an invoice or credit note whose balance is not zero, once, by company name:
// as the Payment tab's list and vendor box read it a page at a time, and read whole.
ListQuery vendorsWithOpenItemsList();
Result<QVector<VendorEntry>> vendorsWithOpenItems(const QSqlDatabase& othersDb);

// One invoice of the lists: its Payables row, number, date and balance.
using InvoiceRow = OpenItems::OpenItem;

// A vendor's invoices and credit notes (balance not zero), in the order they were written: the
// same whether the vendor was chosen in the list or in the vendor box, so that no way of choosing
// pays without the credit.
Result<QVector<InvoiceRow>> invoices(const QSqlDatabase& othersDb, qint32 vendorId);

// The check amount box after an invoice of `amount` moved to the list to pay: an empty box takes
// the amount, else the sum, "##,###,##0.00".
QString addToCheck(const QString& checkAmountText, Currency amount);
// ... and after one moved back: an empty box stays empty, else the difference.
QString takeFromCheck(const QString& checkAmountText, Currency amount);

// The stub of a check of `checkAmount` for the listed invoices: per invoice its number and what
// it receives by the payment's settlement (PaymentPosting::settle), "##,###,##0.00", so that
// the lines add to the check also where the check runs out before the last invoice.
QVector<std::pair<QString, QString>> stubLines(const QVector<PaymentPosting::ListedInvoice>& invoices,
                                               Currency checkAmount);

// The order in which Pay All moves `count` rows from the current row `current`: the current row
// and those below it, then those above it from the bottom up.
QVector<int> payAllOrder(int count, int current);

} // namespace PaymentSelection
