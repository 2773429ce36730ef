/*
 * Decides when a pay date begins a new calendar year for an employee, words the question asked
 * then, and zeroes, in one transaction, the year-to-date totals of every employee not yet paid in
 * that year.
 */
#include "payroll/YearReset.h"

#include "payroll/PayrollMessages.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/WriteAccess.h"

namespace YearReset {

bool asks(const Payroll::Employee& employee, const QDate& payDate)
{
    // All four must hold, so an employee without a last pay, or with no year-to-date salary, is
    // never asked about.
    return employee.lastPay.isValid() && payDate.isValid() && employee.ytdSalary > Currency()
           && payDate.year() > employee.lastPay.year();
}

QString question()
{
    return LoadResString(PayrollText::NewCalendarYear) + QChar(10) + LoadResString(PayrollText::Proceed)
           + "?";
}

Result<int> reset(const QSqlDatabase& othersDb, const QDate& payDate)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (!payDate.isValid())
        return stringError(ErrorKind::InvalidInput, PayrollText::EnterValidDate);
    Db::Transaction transaction(othersDb);
    if (!transaction.started())
        return transaction.startError();
    // The cutoff is the first of January of the pay date's year. For a pay date in year Y, a last
    // pay in December of Y−1 is reset and a last pay in January of Y keeps its totals.
    auto done = Db::exec(othersDb,
                         "UPDATE [Payroll] SET [YTD Salary] = 0, [YTD Other] = 0, [YTD Benefits] = 0, "
                         "[YTD Tax] = 0, [YTD NetPay] = 0, [YTD Deduction 1] = 0, [YTD Deduction 2] = 0, "
                         "[YTD Deduction 3] = 0, [YTD Deduction 4] = 0, [YTD Deduction 5] = 0, "
                         "[YTD Deduction 6] = 0, [YTD Deduction 7] = 0, [YTD Deduction 8] = 0 "
                         "WHERE [Last Pay] IS NULL OR [Last Pay] < ?",
                         {DateText::toStored(QDate(payDate.year(), 1, 1))});
    if (!done)
        return done.error();
    // The count is read from the update's query before committing.
    const int count = done.value().numRowsAffected();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return count;
}

} // namespace YearReset
