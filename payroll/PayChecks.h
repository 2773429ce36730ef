#pragma once

#include "platform/Result.h"
#include "shell/CheckPrint.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The numbers of the pay checks. A pay's check is numbered by the ledger's counter when the
// payroll pays from the ledger's bank (its own bank empty or the same account), else by the
// payroll's own counter. Both are read as stored now, at every proposal: the last posting, in
// this window or in another copy of the program, has moved them on. A number that lines of
// `Journal` on the pay's bank already carry is never proposed.
namespace PayChecks {

struct Counter {
    QString bank; // the account the net pay is drawn on
    QString next; // the counter as stored; empty when it holds none
};

Result<Counter> readCounter(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb);

// The number proposed in the check-number box of typed checks: the counter's number as it
// stands, or the first number after it that no line on the bank carries. Empty when the
// counter holds none.
Result<QString> proposedForBox(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb);

// The number a printed check is proposed with: 1 when the counter holds none, else the number
// at the start of the counter's text; then the first number from there that no line on the bank
// carries.
Result<QString> proposedForPrint(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb);

// The counter the check dialog numbers a pay check from: the ledger's, or the payroll's own
// when the payroll pays from a bank of its own (read as stored now).
Result<CheckCounter> printCounter(const QSqlDatabase& othersDb, const QSqlDatabase& generalDb);

} // namespace PayChecks
