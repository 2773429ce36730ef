#pragma once

#include "journal/StatementBalances.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The starting balance of every postable row (code R or L) of `Chart` whose account number
// lies from `start` to `finish` (text comparison, both included): its balance at the end of the
// day before `reportStart`, that is `Opening` plus the journal lines dated from `fiscalStart` up
// to that day, debits minus credits for types A and E and credits minus debits for the others.
// A null `Opening` gives a null `Starting`. Lines of every cost center count.
//
// Both fail with "No current record." when the range holds no postable row (also when `start`
// lies above `finish`).

// Sets `starting` (and `startingSet`) of those rows of `figures` (the rows of `Chart`); nothing
// is written.
Result<void> ComputeStartBalances(const QSqlDatabase& generalDb, ChartFigures& figures, const QString& start,
                                  const QString& finish, QDate reportStart, QDate fiscalStart);

// Computes them and writes `Starting` of those rows of `Chart`; every other column and row is
// left as it is, and on a failure nothing is written.
Result<void> StartBalance(const QSqlDatabase& generalDb, const QString& start, const QString& finish,
                          QDate reportStart, QDate fiscalStart);
