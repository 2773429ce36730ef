#pragma once

#include "platform/Result.h"

#include <QDate>
#include <optional>

// The dates a statement is computed for. Both ends of each range are included.
struct StatementPeriod {
    QDate start;       // first day of the report period
    QDate end;         // last day of the report period and of the year to date
    QDate fiscalStart; // first day of the year to date
};

// The period of the current file: From to To for a range report, or the fiscal start to the
// as-of date when the report has a single date (`to` without value).
StatementPeriod CurrentStatementPeriod(QDate from, std::optional<QDate> to, QDate fiscalStart);

// The same period moved into the past year: the fiscal start's day and month in `pastYear`,
// and the period at the same distance from it in days as the current period lies from
// `fiscalStart` (so a range across 29 February ends one day off the same calendar date).
// The year to date of the past file runs from the past fiscal start. Fails for a past fiscal
// start that does not exist (29 February in a common year) and for more than 32767 days
// between two of the dates.
Result<StatementPeriod> PastStatementPeriod(QDate from, std::optional<QDate> to, QDate fiscalStart,
                                            int pastYear);
