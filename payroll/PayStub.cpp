/*
 * Builds a check stub's rows from the employee's stored year-to-date totals plus this pay, then
 * reshapes them into the three columns the check dialog takes.
 */
#include "payroll/PayStub.h"

#include "payroll/PayrollMessages.h"

namespace PayStub {

using namespace Payroll;

QVector<Row> rows(const Employee& e, const Settings& settings, const PayAmounts& pay, const PayBoxes& boxes,
                  const QDate& payDate)
{
    // A Last Pay equal to the pay date means this pay is already in the stored totals.
    const bool posted = payDate.isValid() && e.lastPay == payDate;
    const Currency zero;
    const Currency tax = pay.box[TaxBox];
    Currency storedSalary = e.ytdSalary;
    Currency storedTax = e.ytdTax;
    if (posted) {
        storedSalary -= pay.totals.wages;
        if (tax > zero)
            storedTax -= tax;
    }

    QVector<Row> result;
    // For example, a stored salary of 5000 that includes posted wages of 1000, with a gross of
    // 1200, gives 4000 + 1200 = 5200.
    const Currency grossYtd = storedSalary + pay.totals.gross;
    const Currency taxYtd = storedTax + tax;
    result << Row{LoadResString(PayrollText::GrossPay), pay.totals.gross, grossYtd};
    result << Row{LoadResString(PayrollText::TaxWithheld), tax, taxYtd};
    Currency deductionsYtd;
    for (int n = 1; n <= DeductionSlots; ++n) {
        if (!boxes.rowShown(n))
            continue;
        const Currency part = pay.box[size_t(employeeBox(n))];
        Currency stored = e.ytdDeduction[size_t(n - 1)];
        if (posted)
            stored -= part;
        // A deduction row appears only when this pay plus its stored total is positive.
        if (part + stored > zero) {
            result << Row{settings.deductionName[size_t(n - 1)], part, part + stored};
            deductionsYtd += part + stored;
        }
    }
    // Net year-to-date is derived from the rows above, not read from the stored net pay.
    result << Row{LoadResString(PayrollText::NetPay), pay.totals.net, grossYtd - taxYtd - deductionsYtd};
    result << Row{QStringLiteral(" "), zero, zero};
    return result;
}

QVector<QVariantList> items(const QVector<Row>& rows)
{
    QVector<QVariantList> result(3);
    for (const Row& row : rows) {
        result[0] << row.text;
        result[1] << row.amount.toPlainString();
        result[2] << row.yearToDate.toPlainString();
    }
    return result;
}

} // namespace PayStub
