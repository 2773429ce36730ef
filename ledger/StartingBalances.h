#pragma once

#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Sets `Starting` of every postable row (code R or L) of `Chart` whose account number lies
// from `start` to `finish` (text comparison, both included) to its balance at the end of the
// day before `reportStart`: `Opening` plus the journal lines dated from `fiscalStart` up to
// that day, debits minus credits for types A and E and credits minus debits for the others.
// A null `Opening` gives a null `Starting`. Lines of every cost center count. Every other
// column and row is left as it is; the rows of the range change together in one statement.
//
// Fails with "No current record." when the range holds no postable row (also when `start`
// lies above `finish`), and nothing is written.
Result<void> StartBalance(const QSqlDatabase& generalDb, const QString& start, const QString& finish,
                          QDate reportStart, QDate fiscalStart);
