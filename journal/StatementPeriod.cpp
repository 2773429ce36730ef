/*
 * Works out the dates a statement covers now and the same dates moved into a past year.
 * CurrentStatementPeriod picks either the given range or the span from the fiscal start to the
 * as-of date. PastStatementPeriod measures how many days the current dates lie from the fiscal
 * start and checks that each count fits in 16 bits. It then lays those same counts out from the
 * fiscal start's month and day in the past year.
 */
#include "journal/StatementPeriod.h"

#include <limits>

namespace {

// A day count of the past-year period is held in 16 bits.
constexpr qint64 MaxDayCount = std::numeric_limits<qint16>::max();

// Gives the signed day count from `from` to `to`, which is negative when `to` comes first; for
// example 2024-01-01 to 2024-03-01 gives 60.
Result<qint64> dayCount(QDate from, QDate to)
{
    const qint64 days = from.daysTo(to);
    if (days > MaxDayCount || days < std::numeric_limits<qint16>::min())
        return Error::invalid(QString("Overflow: %1 days between %2 and %3.")
                                  .arg(days)
                                  .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)));
    return days;
}

} // namespace

StatementPeriod CurrentStatementPeriod(QDate from, std::optional<QDate> to, QDate fiscalStart)
{
    if (to)
        return {from, *to, fiscalStart};
    // With a single date, `from` is the as-of date, and the period is the year to date up to it.
    return {fiscalStart, from, fiscalStart};
}

Result<StatementPeriod> PastStatementPeriod(QDate from, std::optional<QDate> to, QDate fiscalStart,
                                            int pastYear)
{
    // May be negative when `from` lies before the fiscal start; it is kept as is and added the
    // same way below.
    auto offset = dayCount(fiscalStart, from);
    if (!offset)
        return offset.error();
    std::optional<qint64> span;
    if (to) {
        auto s = dayCount(from, *to);
        if (!s)
            return s.error();
        span = s.value();
    }
    // A fiscal start of 29 February with a common past year gives an invalid date, which is
    // refused here.
    const QDate pastStart(pastYear, fiscalStart.month(), fiscalStart.day());
    if (!pastStart.isValid())
        return Error::invalid(QString("%1/%2/%3 is not a valid date.")
                                  .arg(fiscalStart.month())
                                  .arg(fiscalStart.day())
                                  .arg(pastYear));
    StatementPeriod past;
    past.fiscalStart = pastStart;
    // Fiscal start 2024-01-01, from 2024-03-01 (offset 60), to 2024-03-31 (span 30), past year
    // 2023: start 2023-03-02 and end 2023-04-01.
    if (span) {
        past.start = pastStart.addDays(offset.value());
        past.end = past.start.addDays(*span);
    } else {
        past.start = pastStart;
        past.end = pastStart.addDays(offset.value());
    }
    return past;
}
