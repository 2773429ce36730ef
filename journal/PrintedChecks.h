#pragma once

#include "platform/Result.h"
#include "shell/CheckPrint.h"

#include <QSqlDatabase>
#include <QString>

// The counters the check dialog numbers its checks from. A counter is the `Check Number` of the
// `System` row of one file (General.mdb for the ledger's bank integration account, Others.mdb for
// payroll paying from a bank of its own) and the bank account whose journal lines carry its checks
// (looked for in General.mdb). Every window that prints a check gives the dialog one of these; the
// dialog does the numbering, so no window can print a check that leaves its number to be proposed
// again.
//
//  1. The number shown is the caller's proposal, unless the counter has passed it (another window
//     or copy printed or posted checks meanwhile): then the stored next number. Either way the
//     first number from there that no line on the bank carries (CheckNumbers::firstUnused).
//  2. A number lines on the bank already carry is not printed: the dialog offers the first free
//     one from the stored next number (1 when the counter holds none).
//  3. A printed check moves the stored number past it at once, never backwards, in a transaction
//     of its own (CheckNumbers::advancePrinted).
namespace PrintedChecks {

// The ledger's counter: General.mdb's `Check Number`, checks on its `Bank` setting.
CheckCounter ledgerCounter(const QSqlDatabase& generalDb);

// The counter of `counterDb`'s `System` row for checks drawn on `bank`, whose journal lines are
// in `generalDb`. The connections must stay open while the dialog is.
CheckCounter counter(const QSqlDatabase& counterDb, const QSqlDatabase& generalDb, const QString& bank);

} // namespace PrintedChecks
