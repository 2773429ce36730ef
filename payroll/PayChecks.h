#pragma once

#include "journal/PrintedChecks.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>

// The numbers of the pay checks. A pay's check is numbered by the pay's counter (Payroll::payCounter):
// the ledger's when the payroll pays from the ledger's bank (its own bank empty or the same
// account), else the payroll's own. It is read as stored now, at every proposal: the last posting,
// in this window or in another copy of the program, has moved it on. A number that lines of
// `Journal` on the pay's bank already carry is never proposed.
namespace PayChecks {

// The number proposed in the check-number box of typed checks: the counter's number as it
// stands, or the first number after it that no line on the bank carries. Empty when the
// counter holds none.
Result<QString> proposedForBox(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb);

// The number a printed check is proposed with: 1 when the counter holds none, else the number
// at the start of the counter's text; then the first number from there that no line on the bank
// carries.
Result<QString> proposedForPrint(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb);

// The numbering the check dialog numbers a pay check with, on the pay's counter.
Result<PrintedChecks::Numbering> printNumbering(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb);

} // namespace PayChecks
