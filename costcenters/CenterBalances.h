#pragma once

#include "journal/JournalSums.h"
#include "journal/StatementBalances.h"
#include "platform/Currency.h"
#include "platform/Result.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

// The figures of a center's statements, computed from `Journal` into a center's ledger table
// or, for no center, into `Chart`.
//
// One rule decides which journal lines count, for balances, starting balances and the ledger
// and journal reports alike: with a center, the lines whose `Costcenter` is its ID; with none
// (no center chosen, or the main ledger), every line, whatever center it carries.

// The `Costcenter` the counted lines carry, or no value for every line. `currentCenter` is the
// trimmed ID of the window's current center, empty for none.
std::optional<QString> CountedCenter(const QString& currentCenter);

// One row of a ledger table, as the computations read it and what they give it.
struct LedgerRow {
    qint64 rowid = 0;
    QString number;
    QChar code; // upper case
    QChar type; // upper case
    std::optional<Currency> opening;
    std::optional<Currency> entries;
    std::optional<Currency> balance;
    std::optional<Currency> starting;
    std::optional<Currency> actual; // the year to date
    bool balanceSet = false;        // `Balance` computed (postable, total and earnings rows); `Actual` too
                                    // on postable and total rows
    bool postableSet = false;       // `Opening` and `Entries` computed too
    bool startingSet = false;       // `Starting` computed
};

// The rows of the quoted ledger table `table`, in account order.
Result<QVector<LedgerRow>> LoadLedger(const QSqlDatabase& generalDb, const QString& table);

// The walk over the rows in account order. For a postable row (R, L) with the period's sums of
// its account: no `Opening` becomes 0; `Entries` = debits - credits for types A and E, credits
// - debits for the others; `Balance` = `Opening` + `Entries` for types A, L and O, `Entries`
// alone for R and E. Running totals give the S (subtotal of L rows), T (total of postable
// rows), G (postable rows since the last change of type) and X rows (above "4" the earnings, R
// minus E; else the balance-sheet side, L and O). H rows are left as they are.
// `Actual`, the year to date (fiscal start to the period's end), follows the general ledger's
// statement: the movement of a postable row on its normal side, and on the total rows the same
// sums of `Actual` as `Balance` takes, except an X row, which takes every postable row since the
// last X row (E rows subtracted).
// `fixed` holds the balances the earnings step gives postable rows (by index, earningsLines): the
// totals count those, the earnings the computed balances.
// Returns the earnings; a total too large for a currency value is an error.
Result<Currency> WalkLedger(QVector<LedgerRow>& rows, const QHash<QString, AccountSums>& sums,
                            const QHash<qsizetype, Currency>& fixed = {});

// The earnings step of the balance sheet and the chart of accounts: the current-earnings row
// takes the earnings, the retained-earnings row its opening, and the trailing run of T and X
// rows below "4" (EarningsTotalRows) adds the earnings when no postable row shows them. An earnings account not set is an
// error (391 or 393, joined to 392); one the table lacks changes nothing.
Result<void> ApplyLedgerEarnings(QVector<LedgerRow>& rows, const EarningsAccounts& accounts,
                                 Currency earnings);

// The balance computation of report `report` (GeneralReport numbering; the earnings step for
// the balance sheet and the chart of accounts only) over the quoted table `table`, counting
// the lines of `center` (CountedCenter) in `period` (both ends included). Nothing is written:
// the rows come back with their figures.
Result<QVector<LedgerRow>> ComputeLedgerBalances(const QSqlDatabase& generalDb, const QString& table,
                                                 const std::optional<QString>& center, int report,
                                                 const StatementPeriod& period,
                                                 const EarningsAccounts& earnings);

// Starting balances of the postable rows numbered `start` to `finish` (text comparison, both
// included): `Opening` (none counts as 0) plus the counted lines dated from `fiscalStart` up to
// the day before `reportStart`, debits minus credits for types A and E, credits minus debits
// for the others. Fails with "No current record." when the range holds no postable row.
Result<void> ComputeStartingBalances(const QSqlDatabase& generalDb, QVector<LedgerRow>& rows,
                                     const std::optional<QString>& center, const QString& start,
                                     const QString& finish, QDate reportStart, QDate fiscalStart);

// Stores the computed columns of `rows` in the quoted table `table` (by row) and in
// `TempChart` (by account number). Runs inside the caller's transaction.
Result<void> StoreLedger(const QSqlDatabase& generalDb, const QString& table, const QVector<LedgerRow>& rows);
Result<void> StoreInTempChart(const QSqlDatabase& generalDb, const QVector<LedgerRow>& rows);
