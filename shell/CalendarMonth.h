#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The date picker's arithmetic: which day box shows which day, and how the keys, the year
// controls and the month list move the current date. The dates a user can reach run from
// 1 January 100 to 31 December 9999; a move that would leave that range does nothing.
namespace Calendar
{

// The day boxes PDate(0) to PDate(36): seven columns from Sunday, five full rows and two more.
inline constexpr int BoxCount = 37;
// A year step is 365 days, not a calendar year.
inline constexpr int YearStepDays = 365;
// The highest year the year controls move to.
inline constexpr int LastYearStep = 9998;

QDate earliestDate();
QDate latestDate();
bool inRange(const QDate& date);

// One month laid into the day boxes.
struct MonthGrid {
    QDate monthStart; // the first day of the month
    int start = 0;    // the box of the 1st: its weekday, 0 for Sunday to 6 for Saturday
    int lastDay = 0;  // the number of days of the month

    // The box that shows `day`.
    int boxOfDay(int day) const { return start + day - 1; }
    // The day shown in `box`, or 0 when the box is hidden.
    int dayInBox(int box) const;
    // The date of `box`: the first of the month plus (box - start) days.
    QDate dateInBox(int box) const { return monthStart.addDays(box - start); }
};

MonthGrid monthGrid(const QDate& date);

// A day box's text: " 1" to " 9" with one leading blank, then "10" to "31".
QString dayText(int day);
// The year box's text: the year in four digits.
QString yearText(const QDate& date);

// `current` moved by `days` (a day or week step); no value outside the range of dates.
std::optional<QDate> stepDays(const QDate& current, int days);
// One year step forward (up arrow, PageUp): no value in the year 9998 or past the last date.
std::optional<QDate> yearForward(const QDate& current);
// One year step back (down arrow, PageDown): no value before the first date.
std::optional<QDate> yearBackward(const QDate& current);

// The year box's text before a typed key is handled: "9998" when the number the text begins
// with is greater than 9998, otherwise the text unchanged.
QString clampYearText(const QString& text);
// Enter in the year box: `current` plus 365 days for every year between its year and the
// year in the box; `today` when the text is no whole number or the date falls outside the range.
QDate dateForYearText(const QDate& current, const QString& text, const QDate& today);
// The month list: the day and year of `current` in `month` (1 to 12); a day beyond the end of
// that month carries over into the next (31 January in April gives 1 May).
QDate dateInMonth(const QDate& current, int month);

} // namespace Calendar
