#include "payables/Aging.h"

#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DateText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Aging {

Bucket bucketFor(const QDate& invoiceDate, const QDate& today)
{
    if (!invoiceDate.isValid())
        return Bucket::None;
    const qint64 age = qAbs(invoiceDate.daysTo(today));
    if (age <= 30)
        return Bucket::Days30;
    if (age <= 60)
        return Bucket::Days60;
    if (age <= 90)
        return Bucket::Days90;
    return Bucket::Over90;
}

Result<QString> payablesListSql(const QSqlDatabase& othersDb, const std::optional<ListOrder>& order)
{
    if (!order)
        return QStringLiteral("SELECT * FROM [PayableList]");
    auto column = Db::quoteColumn(othersDb, "PayableList", order->field);
    if (!column)
        return column.error();
    return "SELECT * FROM [PayableList] WHERE [Balance] > 0 ORDER BY " + column.value() + " "
           + Vendors::orderWord(order->order);
}

Result<int> rebuild(const QSqlDatabase& othersDb, const QDate& today, const std::optional<ListOrder>& order)
{
    auto sql = payablesListSql(othersDb, order);
    if (!sql)
        return sql.error();
    Db::Transaction transaction(othersDb);
    if (!transaction.started())
        return transaction.startError();
    if (auto emptied = Db::exec(othersDb, "DELETE FROM [Aging]"); !emptied)
        return emptied.error();
    auto list = Db::exec(othersDb, sql.value());
    if (!list)
        return list.error();
    QSqlQuery insert(othersDb);
    if (!insert.prepare(
            "INSERT INTO [Aging] ([Number], [Date], [Amount], [Name], [30 Days], [60 Days], [90 Days], "
            "[Over 90]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))
        return Db::queryError(insert);
    int rows = 0;
    QSqlQuery& q = list.value();
    const QSqlRecord record = q.record();
    const int name = record.indexOf("Company Name");
    const int number = record.indexOf("Invoice Number");
    const int dated = record.indexOf("Date");
    const int amount = record.indexOf("Amount");
    const int balance = record.indexOf("Balance");
    while (q.next()) {
        const QDate date = DateText::fromStored(q.value(dated));
        const Bucket bucket = bucketFor(date, today);
        QVariant buckets[4];
        if (bucket != Bucket::None)
            buckets[int(bucket) - 1] = Currency::fromVariant(q.value(balance)).toVariant();
        insert.bindValue(0, q.value(number));
        insert.bindValue(1, q.value(dated));
        insert.bindValue(2, q.value(amount));
        insert.bindValue(3, q.value(name));
        for (int b = 0; b < 4; ++b)
            insert.bindValue(4 + b, buckets[b]);
        if (!insert.exec())
            return Db::queryError(insert);
        ++rows;
    }
    q.finish();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return rows;
}

} // namespace Aging
