#include "openitems/Aging.h"

#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DateText.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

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

namespace {

// Whether a listed item can be aged by SQLite alone: no date or an ISO date, and a whole balance.
// Any other date or balance is read as the program reads it, row by row.
const char* const AgedInSql =
    "([Date] IS NULL OR (typeof([Date]) = 'text' AND [Date] GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND date(substr([Date], 1, 10)) = substr([Date], 1, 10))) "
    "AND typeof([Balance]) = 'integer'";

// The band of a listed item (0 to 3, or NULL for none) as bandFor gives it, with today bound.
QString bandSql(const Bands& bands)
{
    QString days = "CAST(julianday(?) - julianday(substr([Date], 1, 10)) AS INTEGER)";
    if (bands.ageEitherWay)
        days = "abs(" + days + ")";
    return "CASE WHEN [Date] IS NULL THEN " + QString(bands.undatedInFirst ? "0" : "NULL") + " WHEN " + days
           + " <= 30 THEN 0 WHEN " + days + " <= 60 THEN 1 WHEN " + days + " <= 90 THEN 2 ELSE 3 END";
}

// Writes every listed item with one statement, in the list's order; 0 rows when any item needs
// the program's own reading of its date or balance (nothing is written then).
Result<std::optional<int>> rebuildInSql(const QSqlDatabase& othersDb, const QString& listSql,
                                        const QStringList& columns, const Bands& bands, const QDate& today)
{
    auto mixed =
        Db::scalar(othersDb, "SELECT EXISTS (SELECT 1 FROM (" + listSql + ") WHERE NOT (" + AgedInSql + "))");
    if (!mixed)
        return mixed.error();
    if (mixed.value().toBool())
        return std::optional<int>();
    QStringList values = {"[Invoice Number]", "[Date]", "[Amount]", "[Company Name]"};
    for (int b = 0; b < bands.columns.size(); ++b)
        values << QString("CASE [Aging Band] WHEN %1 THEN [Balance] END").arg(b);
    const QString todayText = today.toString(Qt::ISODate);
    auto inserted =
        Db::exec(othersDb,
                 "INSERT INTO [Aging] (" + columns.join(", ") + ") SELECT " + values.join(", ")
                     + " FROM (SELECT *, " + bandSql(bands) + " AS [Aging Band] FROM (" + listSql + "))",
                 {todayText, todayText, todayText});
    if (!inserted)
        return inserted.error();
    return std::optional<int>(inserted.value().numRowsAffected());
}

} // namespace

Result<int> rebuild(const QSqlDatabase& othersDb, const QString& listSql, const Bands& bands,
                    const QDate& today)
{
    Db::Transaction transaction(othersDb);
    if (!transaction.started())
        return transaction.startError();
    if (auto emptied = Db::exec(othersDb, "DELETE FROM [Aging]"); !emptied)
        return emptied.error();
    QStringList columns = {"[Number]", "[Date]", "[Amount]", "[Name]"};
    for (const QString& column : bands.columns)
        columns << Db::bracket(column);
    auto inSql = rebuildInSql(othersDb, listSql, columns, bands, today);
    if (!inSql)
        return inSql.error();
    if (inSql.value()) {
        if (auto committed = transaction.commit(); !committed)
            return committed.error();
        return *inSql.value();
    }
    auto list = Db::exec(othersDb, listSql);
    if (!list)
        return list.error();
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
