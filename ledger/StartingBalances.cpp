/*
 * Computes starting balances for the postable `Chart` rows of an account range and optionally
 * writes them back. `ComputeStartBalances` runs one query for the whole range, collects a starting
 * value per `Chart` rowid, and copies those values into the matching rows of the loaded figures.
 * `StartBalance` loads the figures, computes, and stores them inside a transaction.
 */
#include "ledger/StartingBalances.h"

#include "journal/LedgerSql.h"
#include "platform/Database.h"

#include <QHash>

namespace {

// This condition is appended to the query and takes the last two bound values, `start` and
// `finish`.
const QString PostableInRange =
    "([Code] = 'R' OR [Code] = 'L') AND [Account Number] >= ? AND [Account Number] <= ?";

} // namespace

Result<void> ComputeStartBalances(const QSqlDatabase& generalDb, ChartFigures& figures, const QString& start,
                                  const QString& finish, QDate reportStart, QDate fiscalStart)
{
    // The sums of each account come from the covering index `AccountDate`: one seek per
    // account of the range, over that account's lines of the window only.
    auto q = Db::exec(generalDb,
                      "SELECT rowid, [Opening] + ("
                      " SELECT CASE WHEN [Chart].[Type] IN ('A', 'E')"
                      "  THEN coalesce(sum(j.[Debit]), 0) - coalesce(sum(j.[Credit]), 0)"
                      "  ELSE coalesce(sum(j.[Credit]), 0) - coalesce(sum(j.[Debit]), 0) END"
                      " FROM [Journal] j WHERE j.[Account Number] = [Chart].[Account Number]"
                      " AND j.[Transaction Date] >= ? AND j.[Transaction Date] < ?) "
                      "FROM [Chart] WHERE "
                          + PostableInRange,
                      {LedgerSql::dayStart(fiscalStart), LedgerSql::dayStart(reportStart), start, finish});
    // The window is `fiscalStart` inclusive to `reportStart` exclusive. A report starting on the
    // first of a month therefore counts lines up to the end of the previous month.
    if (!q)
        return q.error();
    // The key is the `Chart` rowid. The subquery's coalesce never yields null, so a null value
    // here comes only from a null `Opening`.
    QHash<qint64, std::optional<Currency>> starting;
    while (q.value().next()) {
        const QVariant value = q.value().value(1);
        starting.insert(q.value().value(0).toLongLong(),
                        value.isNull() ? std::nullopt
                                       : std::optional<Currency>(Currency::fromVariant(value)));
    }
    // This failure returns before any row of `figures` is touched.
    if (starting.isEmpty())
        return Error::fromText("No current record.");
    for (ChartFigure& row : figures) {
        const auto found = starting.constFind(row.rowid);
        // Rows outside the range, or not postable, keep whatever `starting` and `startingSet` they
        // already had.
        if (found == starting.constEnd())
            continue;
        row.starting = found.value();
        row.startingSet = true;
    }
    return {};
}

Result<void> StartBalance(const QSqlDatabase& generalDb, const QString& start, const QString& finish,
                          QDate reportStart, QDate fiscalStart)
{
    // All chart rows are loaded, so the store writes back the whole set with only the rows in the
    // range changed.
    auto figures = LoadChartFigures(generalDb);
    if (!figures)
        return figures.error();
    if (auto computed =
            ComputeStartBalances(generalDb, figures.value(), start, finish, reportStart, fiscalStart);
        !computed)
        return computed;
    // The reads above run outside the transaction; only the store and the commit run inside it.
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    // A failed store returns before the commit.
    if (auto stored = StoreChartFigures(generalDb, figures.value()); !stored)
        return stored;
    return transaction.commit();
}
