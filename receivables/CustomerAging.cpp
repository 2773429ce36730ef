#include "receivables/CustomerAging.h"

#include "platform/Database.h"
#include "platform/DateText.h"

#include <QSqlError>
#include <QSqlQuery>

namespace CustomerAging {

Bucket bucketFor(const QDate& invoiceDate, const QDate& today)
{
    if (!invoiceDate.isValid())
        return Bucket::Current;
    const qint64 age = invoiceDate.daysTo(today);
    if (age <= 30)
        return Bucket::Current;
    if (age <= 60)
        return Bucket::Days30;
    if (age <= 90)
        return Bucket::Days60;
    return Bucket::Days90;
}

Result<int> rebuild(const QSqlDatabase& othersDb, const QDate& today)
{
    Db::Transaction transaction(othersDb);
    if (!transaction.started())
        return transaction.startError();
    if (auto emptied = Db::exec(othersDb, "DELETE FROM [Aging]"); !emptied)
        return emptied.error();
    auto invoices = Db::exec(othersDb, "SELECT i.[Invoice Number], i.[Date], i.[Amount], c.[Company Name], "
                                       "i.[Balance] FROM [Invoice] i INNER JOIN [Customers] c ON "
                                       "i.[Customer ID] = c.[ID] WHERE i.[Balance] > 0");
    if (!invoices)
        return invoices.error();
    QSqlQuery insert(othersDb);
    if (!insert.prepare("INSERT INTO [Aging] ([Number], [Date], [Amount], [Name], [Current], [30 Days], "
                        "[60 Days], [90 Days]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))
        return Db::queryError(insert);
    int rows = 0;
    QSqlQuery& q = invoices.value();
    while (q.next()) {
        const Bucket bucket = bucketFor(DateText::fromStored(q.value(1)), today);
        insert.bindValue(0, q.value(0).toString());
        insert.bindValue(1, q.value(1));
        insert.bindValue(2, q.value(2));
        insert.bindValue(3, q.value(3));
        for (int b = 0; b < 4; ++b)
            insert.bindValue(4 + b, b == int(bucket) ? q.value(4) : QVariant());
        if (!insert.exec())
            return Db::queryError(insert);
        ++rows;
    }
    q.finish();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return rows;
}

} // namespace CustomerAging
