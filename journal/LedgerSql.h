#pragma once

#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// Small helpers shared by the statement computations.
namespace LedgerSql {

// A date as stored in `Journal` (ISO text), bound as the lower end of a range: every line of
// that day compares at or above it.
QVariant dayStart(const QDate& date);
// The day after `date` as the upper end of a range taken with "<": every line of `date`,
// with or without a time, lies below it.
QVariant dayAfter(const QDate& date);

// The key under which an account number is looked up: letter case ignored, as the database
// compares account numbers.
inline QString accountKey(const QString& number)
{
    return number.toUpper();
}

// Text comparison of account numbers as the database orders them (letter case ignored).
inline int compareAccountNumbers(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// `Journal` as the FROM of a query over its lines, narrowed to `center`'s lines when there is
// one: then read through the index that leads with the center (`CenterAccountDate`), whatever
// statistics ANALYZE has left in the file.
QString journalFrom(const std::optional<QString>& center);
// The condition "on or after the first bound and before the second" on `[Transaction Date]`,
// two values to bind. For a center the dates are compared as they are stored, outside the
// index: with both bounds on the date the planner would otherwise rather skip-scan the center
// index by center and account than seek the one center, and read every center's lines.
QString datesWithin(const std::optional<QString>& center);

// Copies the rows of `Chart` that meet `where` (SQL the program writes, no values) into
// `TempChart`, naming the columns that the two tables share: the columns pair by name.
Result<void> copyChartToTempChart(const QSqlDatabase& db, const QString& where = {});
// Copies every row of the ledger table `table` (`Chart` or a cost center's ledger, named as the
// program writes it) into `TempChart` in the same way; a row `TempChart` refuses (a second row of
// an account number) is skipped.
Result<void> copyLedgerToTempChart(const QSqlDatabase& db, const QString& table);

} // namespace LedgerSql
