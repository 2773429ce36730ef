/*
 * Builds the SQL pieces the statement computations share: date bounds bound as stored text, a FROM
 * clause and a date condition on `Journal` that steer a center's query to its index, and copies of
 * a ledger table's rows into `TempChart`, matched by the columns the two tables share.
 */
#include "journal/LedgerSql.h"

#include "platform/Database.h"
#include "platform/DateText.h"

#include <QStringList>

namespace LedgerSql {

QVariant dayStart(const QDate& date)
{
    return DateText::toStored(date);
}

QVariant dayAfter(const QDate& date)
{
    return DateText::toStored(date.addDays(1));
}

QString journalFrom(const std::optional<QString>& center)
{
    return center ? QStringLiteral("[Journal] INDEXED BY [CenterAccountDate]") : QStringLiteral("[Journal]");
}

QString datesWithin(const std::optional<QString>& center)
{
    // A unary plus takes the column out of the index's reach; the dates are ISO text, so the
    // comparison gives the same answer.
    return center ? QStringLiteral("+[Transaction Date] >= ? AND +[Transaction Date] < ?")
                  : QStringLiteral("[Transaction Date] >= ? AND [Transaction Date] < ?");
}

namespace {

Result<void> copyToTempChart(const QSqlDatabase& db, const QString& table, const QString& where,
                             bool skipRefused)
{
    auto source = Db::quoteTable(db, table);
    if (!source)
        return source.error();
    // Only columns present in both tables are copied, matched without regard to case, so a table
    // with extra or missing columns still copies; a pair with no column in common is an error
    // rather than an empty INSERT.
    const QStringList target = Db::columns(db, "TempChart");
    QStringList shared;
    for (const QString& column : Db::columns(db, table)) {
        if (target.contains(column, Qt::CaseInsensitive))
            shared << Db::bracket(column);
    }
    if (shared.isEmpty())
        return Error::fromText(QString("The tables %1 and TempChart have no columns in common.").arg(table));
    const QString columns = shared.join(", ");
    // INSERT OR IGNORE lets a ledger copy skip the rows TempChart's constraints refuse; the chart
    // copy uses a plain INSERT, so such a row fails the whole statement.
    QString sql = QString(skipRefused ? "INSERT OR IGNORE" : "INSERT") + " INTO [TempChart] (" + columns
                  + ") SELECT " + columns + " FROM " + source.value();
    if (!where.isEmpty())
        sql += " WHERE " + where;
    auto r = Db::exec(db, sql);
    if (!r)
        return r.error();
    return {};
}

} // namespace

Result<void> copyChartToTempChart(const QSqlDatabase& db, const QString& where)
{
    return copyToTempChart(db, "Chart", where, false);
}

Result<void> copyLedgerToTempChart(const QSqlDatabase& db, const QString& table)
{
    return copyToTempChart(db, table, QString(), true);
}

} // namespace LedgerSql
