#pragma once

#include "payroll/PayComputation.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>

// The stub of a pay check: one row per pay item with this pay's amount and the year-to-date
// amount, in this order: GROSS PAY, Tax Withheld, each deduction row shown that has an amount
// this pay or this year, NET PAY, and a closing blank row the check dialog never prints.
//
// The year-to-date amounts are the employee's stored totals plus this pay. When the employee's
// last pay is this pay's date the pay is already in the stored totals (a check printed again
// after posting), so it is taken out of them first and counted once.
namespace PayStub {

struct Row {
    QString text;
    Currency amount;
    Currency yearToDate;
};

QVector<Row> rows(const Payroll::Employee& employee, const Payroll::Settings& settings,
                  const Payroll::PayAmounts& pay, const Payroll::PayBoxes& boxes, const QDate& payDate);

// The rows as the check dialog takes them: three columns (the names, the amounts, the
// year-to-date amounts), each with one value per row.
QVector<QVariantList> items(const QVector<Row>& rows);

} // namespace PayStub
