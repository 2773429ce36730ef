#pragma once

#include "payroll/PayrollRecords.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>

// The year-to-date reset at the first pay of a new calendar year.
namespace YearReset {

// Whether leaving the pay date asks the question: the employee has a last pay, a year-to-date
// salary above zero, and the pay date lies in a later year than the last pay.
bool asks(const Payroll::Employee& employee, const QDate& payDate);

// The question (551, a line feed, 552 and "?").
QString question();

// Sets the year-to-date totals (salary, other, benefits, tax, net pay, the eight deductions) to 0
// for every employee not yet paid in `payDate`'s year: those without a last pay and those whose
// last pay lies in an earlier year. An employee paid in the new year already keeps the totals of
// that pay. The vacation fields stay.
// Needs write rights; one transaction on `othersDb`. Gives the number of employees reset.
Result<int> reset(const QSqlDatabase& othersDb, const QDate& payDate);

} // namespace YearReset
