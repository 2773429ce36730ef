#pragma once

#include <QDate>
#include <QString>

// The months of a fiscal year. A fiscal month i (0 to 11) of a year starting in calendar month s
// is handed to the name functions as s + i (1 to 23); numbers above 12 stand for the calendar
// month 12 less.
namespace FiscalMonths {

// The calendar month (1 to 12) of `n` (1 to 23).
int calendarMonth(int n);
// The full month name: "January" to "December".
QString FiscalMonthName(int n);
// The short name with a colon: "Jan:" to "Dec:".
QString FiscalMonthShortName(int n);

// The first and last day of fiscal month `i` (0 to 11) of the year starting on `fiscalStart`.
QDate monthStart(QDate fiscalStart, int i);
QDate monthEnd(QDate fiscalStart, int i);

} // namespace FiscalMonths
