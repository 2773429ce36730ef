/*
 * Gives the stored form of a day and of the day after it, and copies rows from Chart into
 * TempChart over only the columns both tables have.
 */
#include "ledger/LedgerSql.h"

#include "platform/Database.h"
#include "platform/DateText.h"

#include <QStringList>

namespace LedgerSql {

QVariant dayStart(const QDate& date)
{
    return DateText::toStored(date);
}

// The stored form of the following day, so month and year ends roll over; for example, 31 March
// gives 1 April.
QVariant dayAfter(const QDate& date)
{
    return DateText::toStored(date.addDays(1));
}

Result<void> copyChartToTempChart(const QSqlDatabase& db, const QString& where)
{
    const QStringList target = Db::columns(db, "TempChart");
    QStringList shared;
    // Names match without regard to case, and they keep Chart's order, each in brackets.
    for (const QString& column : Db::columns(db, "Chart")) {
        if (target.contains(column, Qt::CaseInsensitive))
            shared << Db::bracket(column);
    }
    if (shared.isEmpty())
        return Error::fromText("The tables Chart and TempChart have no columns in common.");
    const QString columns = shared.join(", ");
    QString sql = "INSERT INTO [TempChart] (" + columns + ") SELECT " + columns + " FROM [Chart]";
    // The where text is appended as raw SQL; an empty text copies every row.
    if (!where.isEmpty())
        sql += " WHERE " + where;
    auto r = Db::exec(db, sql);
    if (!r)
        return r.error();
    return {};
}

} // namespace LedgerSql
