#pragma once

#include "platform/Result.h"
#include "startup/FiscalYear.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Closing one chart table for the fiscal year: `Chart` or a cost center's ledger table.
//
// In ascending account-number order, each postable row (code R or L) takes the year's movement
// of its account as `Entries` (debits less credits for types A and E, credits less debits for
// the others); a balance-sheet row (A, L, O) rolls it into its opening and balance, an income
// row (R, E) gets an opening of 0. Subtotal (S), total (T) and grand-total (G) rows take their
// running sums, computed rows (X) the year's earnings (numbers above "4") or the running
// liabilities and equity. Then the year's earnings go into the retained-earnings account's
// opening and into the closing balance-sheet totals, and the current-earnings account is emptied.
//
// A cost center's table counts only its center's journal lines. Runs inside the caller's
// transaction on General.mdb (the connection's main file); nothing is committed here.
namespace ChartClose {

using FiscalYear = ::FiscalYear;

// The close of `table`. `center` is the cost center's ID for its ledger table, none for `Chart`.
// An earnings account that is not set (no value or blank) is refused with its message (kind
// Conflict), the current-earnings account first; one that is set but is not a row of the table
// (earningsAccountMissing), or whose row's code carries no figures, being neither R nor L
// (earningsAccountCarriesNoFigures), is refused too, the retained-earnings account first.
Result<void> ProcessData(const QSqlDatabase& db, const QString& table, const std::optional<QString>& center,
                         const FiscalYear& year);

// The refusals of an unset earnings account.
QString currentEarningsNotSet();
QString retainedEarningsNotSet();
// "The Retained Earnings Account 3100 is not in Chart: the year cannot be closed."
QString earningsAccountMissing(const QString& label, const QString& account, const QString& table);
// "The Retained Earnings Account 3100 of Cost01 cannot carry figures (code H): the year cannot be
// closed."
QString earningsAccountCarriesNoFigures(const QString& label, const QString& account, const QString& table,
                                        const QString& code);

// The earnings checks of ProcessData alone, for `table` (none for an empty table); writes nothing.
Result<void> checkEarnings(const QSqlDatabase& db, const QString& table);

} // namespace ChartClose
