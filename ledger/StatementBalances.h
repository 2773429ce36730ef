#pragma once

#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

// The reports of the general ledger's Reports tab, by the index of their option button.
enum GeneralReport : int {
    BalanceSheetReport = 0,
    IncomeStatementReport = 1,
    ReceiptsExpendituresReport = 2,
    ChartOfAccountsReport = 3,
    LedgerReport = 4,
    JournalReport = 5,
    ChanceryReport = 6,
};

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

// The integration accounts whose balances the balance sheet and the chart of accounts adjust:
// `Current Earnings` and `Retained Earnings` of the general ledger's settings row; a null value
// is an account not set.
struct EarningsAccounts {
    QVariant currentEarnings;
    QVariant retainedEarnings;
};
Result<EarningsAccounts> ReadEarningsAccounts(const QSqlDatabase& generalDb);

// Gives `Chart` and `TempChart` the report columns `Legend`, `Debit` and `Credit` when an older
// file lacks them, the covering index of the journal sums, and `TempChart` its unique index on
// `Account Number` when it has none.
Result<void> PrepareStatementTables(const QSqlDatabase& generalDb);

// Rewrites the report columns of every `Chart` row of `generalDb` from `Journal`, in one
// transaction: for the postable rows (codes R and L) `Entries` and `Debit`, `Credit` of the
// period, `Actual` of the year to date and `Balance` = `Opening` + `Entries` (a null `Opening`
// becomes 0; types A and E count debits minus credits, the others credits minus debits); for
// the total rows (S, T, G, X) `Balance` and `Actual` from the rows above them. For the balance
// sheet and the chart of accounts it then sets the current-earnings row to the year's earnings,
// the retained-earnings row to its opening, and adds the earnings to the trailing run of T and
// X rows numbered below "4". On any failure the file keeps its previous columns. An empty
// chart changes nothing and is no failure.
//
// Errors: string 391 or 393 (text joined with 392 by a line feed) when the balance sheet or
// the chart of accounts is computed without an earnings account; otherwise the engine's text.
Result<void> ComputeStatementBalances(const QSqlDatabase& generalDb, int reportNumber,
                                      const StatementPeriod& period, const EarningsAccounts& earnings = {});

// Text comparison of account numbers as the database orders them (letter case ignored).
int CompareAccountNumbers(const QString& a, const QString& b);

// The rows of a chart in account order whose `Balance` also takes the year's earnings on the
// balance sheet: the last T or X row numbered below "4" and the run of T and X rows right
// above it, which ends at a row of another code or at the first row. `numbers` and `codes`
// (upper case) hold the rows' account numbers and codes; the result runs upwards.
QVector<qsizetype> EarningsTotalRows(const QStringList& numbers, const QVector<QChar>& codes);
