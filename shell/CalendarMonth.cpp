/*
 * Implements the picker's date arithmetic as free functions that keep no state: monthGrid lays a
 * month into the day boxes, the step functions give no value when a move would leave the allowed
 * range, and the year-box helpers clamp and read typed text.
 */
#include "shell/CalendarMonth.h"

namespace Calendar
{

QDate earliestDate()
{
    return QDate(100, 1, 1);
}

QDate latestDate()
{
    return QDate(9999, 12, 31);
}

bool inRange(const QDate& date)
{
    return date.isValid() && date >= earliestDate() && date <= latestDate();
}

int MonthGrid::dayInBox(int box) const
{
    // For a month whose 1st is a Wednesday, start is 3: box 3 shows day 1 and box 2 shows nothing.
    const int day = box - start + 1;
    return day >= 1 && day <= lastDay ? day : 0;
}

MonthGrid monthGrid(const QDate& date)
{
    MonthGrid grid;
    grid.monthStart = QDate(date.year(), date.month(), 1);
    // Sunday's 7 becomes 0, so the columns run from Sunday.
    grid.start = grid.monthStart.dayOfWeek() % 7; // Qt counts Monday 1 to Sunday 7
    grid.lastDay = date.daysInMonth();
    return grid;
}

QString dayText(int day)
{
    return QString::number(day).rightJustified(2, ' ');
}

QString yearText(const QDate& date)
{
    return QString::number(date.year()).rightJustified(4, '0');
}

std::optional<QDate> stepDays(const QDate& current, int days)
{
    const QDate moved = current.addDays(days);
    return inRange(moved) ? std::optional(moved) : std::nullopt;
}

std::optional<QDate> yearForward(const QDate& current)
{
    // Without this test, a date in 9998 could step 365 days into 9999 and still pass inRange.
    if (current.year() == LastYearStep)
        return std::nullopt;
    return stepDays(current, YearStepDays);
}

std::optional<QDate> yearBackward(const QDate& current)
{
    return stepDays(current, -YearStepDays);
}

QString clampYearText(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    qint64 value = 0;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        value = value * 10 + text[i].digitValue();
        // Returning as soon as the value passes 9998 keeps a long run of digits from overflowing
        // the qint64.
        if (value > LastYearStep)
            return QString::number(LastYearStep);
    }
    return text;
}

QDate dateForYearText(const QDate& current, const QString& text, const QDate& today)
{
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    if (!ok)
        return today;
    const qint64 days = qint64(YearStepDays) * (qint64(year) - current.year());
    const QDate moved = current.addDays(days);
    return inRange(moved) ? moved : today;
}

QDate dateInMonth(const QDate& current, int month)
{
    return QDate(current.year(), month, 1).addDays(current.day() - 1);
}

} // namespace Calendar
