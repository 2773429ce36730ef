#include "ledger/StartingBalances.h"

#include "journal/LedgerSql.h"
#include "platform/Database.h"

namespace {

const QString PostableInRange =
    "([Code] = 'R' OR [Code] = 'L') AND [Account Number] >= ? AND [Account Number] <= ?";

} // namespace

Result<void> StartBalance(const QSqlDatabase& generalDb, const QString& start, const QString& finish,
                          QDate reportStart, QDate fiscalStart)
{
    auto count =
        Db::scalar(generalDb, "SELECT count(*) FROM [Chart] WHERE " + PostableInRange, {start, finish});
    if (!count)
        return count.error();
    if (count.value().toLongLong() == 0)
        return Error::fromText("No current record.");
    // The sums of each account come from the covering index `AccountDate`: one seek per
    // account of the range, over that account's lines of the window only.
    auto r = Db::exec(generalDb,
                      "UPDATE [Chart] SET [Starting] = [Opening] + ("
                      " SELECT CASE WHEN [Chart].[Type] IN ('A', 'E')"
                      "  THEN coalesce(sum(j.[Debit]), 0) - coalesce(sum(j.[Credit]), 0)"
                      "  ELSE coalesce(sum(j.[Credit]), 0) - coalesce(sum(j.[Debit]), 0) END"
                      " FROM [Journal] j WHERE j.[Account Number] = [Chart].[Account Number]"
                      " AND j.[Transaction Date] >= ? AND j.[Transaction Date] < ?) "
                      "WHERE "
                          + PostableInRange,
                      {LedgerSql::dayStart(fiscalStart), LedgerSql::dayStart(reportStart), start, finish});
    if (!r)
        return r.error();
    return {};
}
