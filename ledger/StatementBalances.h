#pragma once

#include "ledger/StatementPeriod.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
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

// The integration accounts whose balances the balance sheet and the chart of accounts adjust:
// `Current Earnings` and `Retained Earnings` of the general ledger's settings row; a null value
// is an account not set.
struct EarningsAccounts {
    QVariant currentEarnings;
    QVariant retainedEarnings;
};
Result<EarningsAccounts> ReadEarningsAccounts(const QSqlDatabase& generalDb);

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

