#include "openitems/Aging.h"

#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DateText.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace OpenItemsAging {

int bandFor(const Bands& bands, const QDate& date, const QDate& today)
{
    if (!date.isValid())
        return bands.undatedInFirst ? 0 : -1;
    const qint64 days = date.daysTo(today);
    const qint64 age = bands.ageEitherWay ? qAbs(days) : days;
    if (age <= 30)
        return 0;
    if (age <= 60)
        return 1;
    if (age <= 90)
        return 2;
    return 3;
}

Result<int> rebuild(const QSqlDatabase& othersDb, const QString& listSql, const Bands& bands,
                    const QDate& today)
{
    Db::Transaction transaction(othersDb);
    if (!transaction.started())
        return transaction.startError();
    if (auto emptied = Db::exec(othersDb, "DELETE FROM [Aging]"); !emptied)
        return emptied.error();
    auto list = Db::exec(othersDb, listSql);
    if (!list)
        return list.error();
    QStringList columns = {"[Number]", "[Date]", "[Amount]", "[Name]"};
    for (const QString& column : bands.columns)
        columns << Db::bracket(column);
    QSqlQuery insert(othersDb);
    if (!insert.prepare("INSERT INTO [Aging] (" + columns.join(", ") + ") VALUES ("
                        + QStringList(columns.size(), QStringLiteral("?")).join(", ") + ")"))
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
        const int band = bandFor(bands, DateText::fromStored(q.value(dated)), today);
        insert.bindValue(0, q.value(number));
        insert.bindValue(1, q.value(dated));
        insert.bindValue(2, q.value(amount));
        insert.bindValue(3, q.value(name));
        for (int b = 0; b < bands.columns.size(); ++b)
            insert.bindValue(4 + b,
                             b == band ? Currency::fromVariant(q.value(balance)).toVariant() : QVariant());
        if (!insert.exec())
            return Db::queryError(insert);
        ++rows;
    }
    q.finish();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return rows;
}

} // namespace OpenItemsAging
