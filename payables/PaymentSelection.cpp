#include "payables/PaymentSelection.h"

#include "platform/Database.h"
#include "platform/DateText.h"

#include <QSqlQuery>

namespace PaymentSelection {

Result<QVector<VendorEntry>> vendorsWithOpenItems(const QSqlDatabase& othersDb)
{
    auto r = Db::exec(othersDb,
                      "SELECT [ID], [Company Name] FROM [Vendors] WHERE EXISTS (SELECT 1 FROM [Payables] "
                      "WHERE [Payables].[Vendor ID] = [Vendors].[ID] AND [Payables].[Balance] <> 0) "
                      "ORDER BY [Company Name], [ID]");
    if (!r)
        return r.error();
    QVector<VendorEntry> vendors;
    while (r.value().next())
        vendors.append({r.value().value(0).toInt(), r.value().value(1).toString()});
    return vendors;
}

QStringList InvoiceRow::cells() const
{
    return {number, date.isValid() ? DateText::formatShort(date) : QString(), balance.format()};
}

Result<QVector<InvoiceRow>> invoices(const QSqlDatabase& othersDb, qint32 vendorId, ChosenFrom from)
{
    const QString balance = from == ChosenFrom::VendorList ? "[Balance] <> 0" : "[Balance] > 0";
    auto r = Db::exec(
        othersDb,
        "SELECT rowid, [Invoice Number], [Date], [Balance] FROM [Payables] WHERE [Vendor ID] = ? AND "
            + balance + " ORDER BY rowid",
        {vendorId});
    if (!r)
        return r.error();
    QVector<InvoiceRow> rows;
    QSqlQuery& q = r.value();
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), DateText::fromStored(q.value(2)),
                     Currency::fromVariant(q.value(3))});
    return rows;
}

QString addToCheck(const QString& checkAmountText, Currency amount)
{
    const auto box = Currency::parse(checkAmountText);
    return ((box ? *box : Currency()) + amount).format();
}

QString takeFromCheck(const QString& checkAmountText, Currency amount)
{
    if (checkAmountText.trimmed().isEmpty())
        return checkAmountText;
    const auto box = Currency::parse(checkAmountText);
    return ((box ? *box : Currency()) - amount).format();
}

QVector<int> payAllOrder(int count, int current)
{
    QVector<int> rows;
    for (int i = 0; i < count; ++i)
        rows << i;
    QVector<int> order;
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
