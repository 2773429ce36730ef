/*
 * Serves the Payment tab through the shared OpenItems routines, bound to VendorInvoices, for the
 * vendor list and a vendor's open invoices. It also keeps the check amount box in step as invoices
 * move, orders Pay All and builds the check stub. stubLines settles with PaymentPosting::settle,
 * so the stub follows the same rule the posting applies.
 */
#include "payables/PaymentSelection.h"

#include "platform/Database.h"
#include "platform/DateText.h"

#include <QSqlQuery>

namespace PaymentSelection {

using PaymentPosting::VendorInvoices;

ListQuery vendorsWithOpenItemsList()
{
    return OpenItems::partiesWithOpenItemsList(VendorInvoices);
}

Result<QVector<VendorEntry>> vendorsWithOpenItems(const QSqlDatabase& othersDb)
{
    return OpenItems::partiesWithOpenItems(othersDb, VendorInvoices);
}

Result<QVector<InvoiceRow>> invoices(const QSqlDatabase& othersDb, qint32 vendorId)
{
    return OpenItems::openItems(othersDb, VendorInvoices, vendorId);
}

// An amount that is no currency value counts as none: the box takes only figures as it is typed.
QString addToCheck(const QString& checkAmountText, Currency amount)
{
    return OpenItems::addToAmount(checkAmountText, amount, OpenItems::UnreadableAmount::CountsAsZero).value();
}

QString takeFromCheck(const QString& checkAmountText, Currency amount)
{
    return OpenItems::takeFromAmount(checkAmountText, amount, OpenItems::UnreadableAmount::CountsAsZero)
        .value();
}

QVector<int> payAllOrder(int count, int current)
{
    QVector<int> rows;
    for (int i = 0; i < count; ++i)
        rows << i;
    QVector<int> order;
    // The current row is clamped into range; with count 5 and current 2, rows 2, 3 and 4 are
    // taken, then the index is pulled back to the last remaining row, giving the order 2, 3, 4, 1,
    // 0.
    int at = qBound(0, current, count - 1);
    while (!rows.isEmpty()) {
        order << rows.takeAt(at);
        if (at >= rows.size())
            at = rows.size() - 1;
    }
    return order;
}

QVector<std::pair<QString, QString>> stubLines(const QVector<PaymentPosting::ListedInvoice>& invoices,
                                               Currency checkAmount)
{
    // The balances are used as listed, not rounded to the cent as the posting rounds them.
    QVector<Currency> balances;
    for (const PaymentPosting::ListedInvoice& invoice : invoices)
        balances << invoice.amount;
    const QVector<PaymentPosting::Settlement> settled = PaymentPosting::settle(checkAmount, balances);
    QVector<std::pair<QString, QString>> lines;
    for (int i = 0; i < invoices.size(); ++i)
        lines.append({invoices[i].invoiceNumber, settled[i].applied.format()});
    return lines;
}

} // namespace PaymentSelection
