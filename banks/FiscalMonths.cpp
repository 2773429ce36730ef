/*
 * Maps fiscal month numbers to calendar months, string-table names, and first and last days
 * counted from the fiscal start's month.
 */
#include "banks/FiscalMonths.h"

#include "resources/StringTable.h"

namespace FiscalMonths {

int calendarMonth(int n)
{
    return n > 12 ? n - 12 : n;
}

QString FiscalMonthName(int n)
{
    return LoadResString(110 + calendarMonth(n));
}

QString FiscalMonthShortName(int n)
{
    return LoadResString(187 + calendarMonth(n)) + ":";
}

QDate monthStart(QDate fiscalStart, int i)
{
    // Day 1 is used so addMonths never clamps a late start day.
    const QDate first(fiscalStart.year(), fiscalStart.month(), 1);
    return first.addMonths(i);
}

QDate monthEnd(QDate fiscalStart, int i)
{
    return monthStart(fiscalStart, i + 1).addDays(-1);
}

} // namespace FiscalMonths
