#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>

// The import of a bank account's journal lines into its reconciliation items (`BankEntries`).
//
// Rules:
//  1. The watermark is the `Entry Number` of the account's `Bank` rows (no value counts as 0;
//     rows naming the same account share it: the highest is taken and all are moved). Journal
//     lines of the account above it are new; the others were imported before.
//  2. Every new credit line above 0 becomes one check item (`Status` "C") with the line's entry
//     number, amount, date and whole check number.
//  3. The new debit lines above 0 become one deposit item (`Status` "D") per day, holding the
//     day's sum; an earlier deposit item of the same day is never changed.
//  4. Items start outstanding: `Month` is two blanks.
//  5. The watermark becomes the highest entry number of the whole journal.
//  6. Items and watermark are written in one transaction, which reads the watermark again
//     itself: after a failure nothing of the run is written and the next run brings the same
//     lines; another copy of the program importing the same account at the same moment waits
//     for it, then finds the lines imported. The journal is read straight; no staging table is
//     used.
//  7. A read-only user imports nothing (WriteAccess); nothing is written when nothing is new.
//
// Year-end removes the items it closes and sets the watermarks to 0 itself (resetWatermarks
// does the same for a caller inside its own transaction).
namespace BankImport {

struct Outcome {
    int checks = 0;
    int deposits = 0;
    qint64 watermark = 0;
};

Result<Outcome> importAccount(const QSqlDatabase& generalDb, const QString& account);

// Sets every bank row's watermark to 0, so the next import reads every journal line again.
// Runs inside the caller's transaction when there is one.
Result<void> resetWatermarks(const QSqlDatabase& generalDb);

} // namespace BankImport
