/*
 * Computes the report columns of the general ledger's `Chart` from the journal sums and writes
 * them back, either to `Chart` or to the work table `TempChart`. `loadChart` reads the rows in
 * account order. `walkChart` runs down them once with a set of running totals: it fills each
 * postable row and hands the totals to the total rows. For the balance sheet and the chart of
 * accounts, `ComputeChartFigures` walks a second time with the current-earnings line fixed, then
 * places the earnings. `writeFigures` then issues up to four batches of UPDATEs, keyed by rowid or
 * by account number.
 */
#include "journal/StatementBalances.h"

#include "journal/JournalMessages.h"
#include "journal/JournalSums.h"
#include "journal/LedgerSql.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVector>
#include <limits>

using namespace StatementRows;

namespace {

using ChartRow = ChartFigure;

// Null `Opening` and `Starting` stay none rather than zero, so that `StoreChartFigures` can tell
// an unchanged null from a computed zero.
Result<ChartFigures> loadChart(const QSqlDatabase& db)
{
    auto q =
        Db::read(db, "SELECT rowid, [Account Number], [Code], [Type], [Opening], [Account Name], [Starting] "
                     "FROM [Chart] ORDER BY [Account Number]");
    if (!q)
        return q.error();
    ChartFigures rows;
    while (q.value().next()) {
        ChartRow row;
        row.rowid = q.value().value(0).toLongLong();
        row.number = q.value().value(1).toString();
        row.code = upperLetter(q.value().value(2));
        row.type = upperLetter(q.value().value(3));
        row.opening = optionalAmount(q.value().value(4));
        row.name = q.value().value(5).toString();
        row.starting = optionalAmount(q.value().value(6));
        rows.push_back(row);
    }
    return rows;
}

// The running totals of the walk; see ComputeStatementBalances. They cannot wrap around: a
// total too large for a currency value is found when it is written into a row.
struct RunningTotals {
    // Subtotals take only the code-L rows, and totals take both R and L. `balanceSheetSide` and
    // `earnings` are never reset, so every X row sees everything above it.
    CurrencySum subtotalBalance, subtotalActual;
    CurrencySum totalBalance, totalActual;
    CurrencySum grandBalance, grandActual;
    CurrencySum balanceSheetSide;
    CurrencySum earnings;
    CurrencySum computedActual;
};

// Takes a running total into a row and starts it again from zero.
Result<void> takeTotal(std::optional<Currency>& into, CurrencySum& total)
{
    auto value = amountOf(total);
    if (!value)
        return value.error();
    into = value.value();
    // Resetting here is what makes each S, T or G row close only the rows since the previous row
    // of its kind.
    total = CurrencySum();
    return {};
}

// `fixed` holds balances the earnings step gives postable rows (by index): the totals count
// those, the earnings the computed balance.
Result<void> walkChart(ChartFigures& rows, const QHash<QString, AccountSums>& sums, RunningTotals& t,
                       const QHash<qsizetype, Currency>& fixed = {})
{
    // The grand totals restart whenever the type changes, e.g. from A rows to L rows, so a G row
    // sums only its own type's section.
    QChar currentType = 'A';
    for (qsizetype index = 0; index < rows.size(); ++index) {
        ChartRow& row = rows[index];
        if (row.type != currentType) {
            currentType = row.type;
            t.grandBalance = CurrencySum();
            t.grandActual = CurrencySum();
        }
        switch (row.code.unicode()) {
        case 'R':
        case 'L': {
            // An account with no journal lines gets a default `AccountSums` from `QHash::value`,
            // whose sides are all none and count as zero here.
            const AccountSums s = sums.value(LedgerSql::accountKey(row.number));
            const Currency pd = s.periodDebit.value_or(Currency()), pc = s.periodCredit.value_or(Currency());
            const Currency yd = s.yearDebit.value_or(Currency()), yc = s.yearCredit.value_or(Currency());
            if (!row.opening)
                row.opening = Currency();
            const bool debitNormal = isDebitNormal(row.type);
            // `entries` uses the period's sums and `actual` the year-to-date sums, both on the
            // row's normal side.
            auto entries = movement(debitNormal, pd, pc);
            auto actual = movement(debitNormal, yd, yc);
            if (!entries || !actual)
                return tooLarge();
            row.entries = entries.value();
            row.actual = actual.value();
            // These keep none when the period has no lines on a side, so the column is written as
            // null.
            row.debit = s.periodDebit;
            row.credit = s.periodCredit;
            if (row.code == 'L')
                t.subtotalActual += *row.actual;
            t.totalActual += *row.actual;
            t.grandActual += *row.actual;
            // Expenses count against `computedActual` and every other type counts for it; an X row
            // takes this as its `Actual`.
            if (row.type == 'E')
                t.computedActual -= *row.actual;
            else
                t.computedActual += *row.actual;
            const auto balance = row.opening->plus(*row.entries);
            if (!balance)
                return tooLarge();
            row.balance = fixed.value(index, *balance);
            if (row.code == 'L')
                t.subtotalBalance += *row.balance;
            t.totalBalance += *row.balance;
            if (row.type == 'L' || row.type == 'O')
                t.balanceSheetSide += *row.balance;
            // Example: revenue rows with balances 5000 and expense rows with 3000 leave `earnings`
            // at 2000.
            if (row.type == 'R')
                t.earnings += *balance;
            else if (row.type == 'E')
                t.earnings -= *balance;
            row.write = ChartRow::Write::Postable;
            break;
        }
        case 'S':
            if (auto b = takeTotal(row.balance, t.subtotalBalance); !b)
                return b;
            if (auto a = takeTotal(row.actual, t.subtotalActual); !a)
                return a;
            row.write = ChartRow::Write::Totals;
            break;
        case 'T':
            // The grand balance grows only through T rows, while the grand actual grew with each
            // postable row above.
            t.grandBalance += t.totalBalance;
            if (auto b = takeTotal(row.balance, t.totalBalance); !b)
                return b;
            if (auto a = takeTotal(row.actual, t.totalActual); !a)
                return a;
            row.write = ChartRow::Write::Totals;
            break;
        case 'G':
            if (auto b = takeTotal(row.balance, t.grandBalance); !b)
                return b;
            if (auto a = takeTotal(row.actual, t.grandActual); !a)
                return a;
            row.write = ChartRow::Write::Totals;
            break;
        case 'X': {
            // X rows numbered above "4" show the year's earnings, and the others show the
            // liabilities and other-type balances summed so far.
            auto balance = amountOf(
                LedgerSql::compareAccountNumbers(row.number, "4") > 0 ? t.earnings : t.balanceSheetSide);
            if (!balance)
                return balance.error();
            row.balance = balance.value();
            if (auto a = takeTotal(row.actual, t.computedActual); !a)
                return a;
            row.write = ChartRow::Write::Totals;
            break;
        }
        default:
            break;
        }
    }
    return {};
}

void markBalanceWritten(ChartRow& row)
{
    // Postable and total rows already write their `Balance`, so only a row that writes nothing is
    // switched to the balance-only batch.
    if (row.write == ChartRow::Write::Nothing)
        row.write = ChartRow::Write::BalanceOnly;
}

Result<void> applyEarnings(ChartFigures& rows, const EarningsAccounts& accounts,
                           const CurrencySum& earningsSum)
{
    // The earnings sum comes from the first walk; turning it into a currency value here refuses
    // one too large.
    auto earnings = amountOf(earningsSum);
    if (!earnings)
        return earnings.error();
    return placeEarnings(rows, accounts, earnings.value(), markBalanceWritten);
}

// Runs `sql` once for each row that `values` gives values for (none: the row is skipped).
template <typename Values>
Result<void> updateEach(const QSqlDatabase& db, const QString& sql, const ChartFigures& rows, Values values)
{
    // The statement is prepared once and re-bound per row, with positions following the order of
    // the list `values` returns.
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return Db::queryError(q);
    for (const ChartFigure& row : rows) {
        const QVariantList bound = values(row);
        if (bound.isEmpty())
            continue;
        for (int i = 0; i < bound.size(); ++i)
            q.bindValue(i, bound[i]);
        // The first failing row ends the loop, but rows already updated stay updated unless the
        // caller's transaction is undone.
        if (!q.exec())
            return Db::queryError(q);
    }
    return {};
}

// The columns of a table that take a row's figures, keyed by `key` (rowid in `Chart`, the
// account number in `TempChart`).
Result<void> writeFigures(const QSqlDatabase& db, const QString& table, const QString& key,
                          const ChartFigures& rows, bool keyByNumber)
{
    auto keyOf = [keyByNumber](const ChartFigure& row) {
        return keyByNumber ? QVariant(row.number) : QVariant(row.rowid);
    };
    // `Chart` rows keep what they hold when it is what was computed; `TempChart` takes every row.
    auto same = [keyByNumber](const std::optional<Currency>& now, const std::optional<Currency>& was) {
        // For `TempChart` this is always false, so every selected row is written. For `Chart` a
        // value equal to the one read back, including none against null, is skipped.
        return !keyByNumber && now == was;
    };
    const QString where = " WHERE " + key + " = ?";
    if (auto r =
            updateEach(db,
                       "UPDATE " + table
                           + " SET [Opening] = ?, [Entries] = ?, [Actual] = ?, [Debit] = ?, [Credit] = ?, "
                             "[Balance] = ?"
                           + where,
                       rows,
                       [&](const ChartFigure& row) {
                           const ChartFigure::Stored& was = row.stored;
                           // A postable row is rewritten when any of its six columns differs from
                           // what `Chart` holds.
                           if (row.write != ChartFigure::Write::Postable
                               || (same(row.opening, was.opening) && same(row.entries, was.entries)
                                   && same(row.actual, was.actual) && same(row.debit, was.debit)
                                   && same(row.credit, was.credit) && same(row.balance, was.balance)))
                               return QVariantList();
                           return QVariantList{amountVariant(row.opening),
                                               amountVariant(row.entries),
                                               amountVariant(row.actual),
                                               amountVariant(row.debit),
                                               amountVariant(row.credit),
                                               amountVariant(row.balance),
                                               keyOf(row)};
                       });
        !r)
        return r;
    if (auto r = updateEach(
            db, "UPDATE " + table + " SET [Balance] = ?, [Actual] = ?" + where, rows,
            [&](const ChartFigure& row) {
                // Total rows write only `Balance` and `Actual`; their other columns are left as
                // they are.
                if (row.write != ChartFigure::Write::Totals
                    || (same(row.balance, row.stored.balance) && same(row.actual, row.stored.actual)))
                    return QVariantList();
                return QVariantList{amountVariant(row.balance), amountVariant(row.actual), keyOf(row)};
            });
        !r)
        return r;
    if (auto r = updateEach(db, "UPDATE " + table + " SET [Balance] = ?" + where, rows,
                            [&](const ChartFigure& row) {
                                // The balance-only batch covers the rows `placeEarnings` set that
                                // were neither postable nor totals.
                                if (row.write != ChartFigure::Write::BalanceOnly
                                    || same(row.balance, row.stored.balance))
                                    return QVariantList();
                                return QVariantList{amountVariant(row.balance), keyOf(row)};
                            });
        !r)
        return r;
    return updateEach(db, "UPDATE " + table + " SET [Starting] = ?" + where, rows,
                      [&](const ChartFigure& row) {
                          // `Starting` is written only for rows whose `startingSet` is true.
                          if (!row.startingSet || same(row.starting, row.stored.starting))
                              return QVariantList();
                          return QVariantList{amountVariant(row.starting), keyOf(row)};
                      });
}

} // namespace

namespace StatementRows {

std::optional<Currency> optionalAmount(const QVariant& value)
{
    // A null column becomes none, and any other value goes through `Currency::fromVariant`.
    if (value.isNull())
        return std::nullopt;
    return Currency::fromVariant(value);
}

QVariant amountVariant(const std::optional<Currency>& amount)
{
    // The null is typed as LongLong so the bound parameter still carries a type.
    return amount ? amount->toVariant() : QVariant(QMetaType(QMetaType::LongLong));
}

QChar upperLetter(const QVariant& value)
{
    const QString text = value.toString();
    // Only the first character counts: a code of "lx" reads as 'L'.
    return text.isEmpty() ? QChar() : text.at(0).toUpper();
}

bool isDebitNormal(QChar type)
{
    // Example: an asset row with 100 debited and 30 credited moves 70, while a liability row with
    // the same sums moves -70.
    return type == 'A' || type == 'E';
}

Error tooLarge()
{
    return Error::fromText(QStringLiteral("The amounts of the chart add up to more than a report can show."));
}

Result<Currency> amountOf(const CurrencySum& total)
{
    if (const auto value = total.value())
        return *value;
    return tooLarge();
}

Result<Currency> movement(bool debitNormal, Currency debit, Currency credit)
{
    CurrencySum sum;
    // Adding through a `CurrencySum` lets `amountOf` refuse a difference too large instead of
    // wrapping.
    sum += debitNormal ? debit : credit;
    sum -= debitNormal ? credit : debit;
    return amountOf(sum);
}

Error earningsNotSet(MessageNumber number)
{
    // The second line of the message always names the integration-accounts settings.
    return stringError(ErrorKind::InvalidInput, number,
                       LoadResString(number) + "\n" + LoadResString(JournalText::InIntegrationAccounts));
}

} // namespace StatementRows

QVector<qsizetype> EarningsTotalRows(const QStringList& numbers, const QVector<QChar>& codes)
{
    auto isTotal = [&](qsizetype i) {
        // Rows numbered below "2" never qualify, so asset totals never take the earnings.
        return (codes[i] == 'T' || codes[i] == 'X') && LedgerSql::compareAccountNumbers(numbers[i], "2") >= 0;
    };
    qsizetype last = numbers.size() - 1;
    // The search starts from the end and stops at the last total row numbered below "4"; when
    // there is none, `last` reaches -1 and the result is empty.
    while (last >= 0 && !(LedgerSql::compareAccountNumbers(numbers[last], "4") < 0 && isTotal(last)))
        --last;
    QVector<qsizetype> run;
    // Example: rows "1999" T, "2990" T, "3990" X, "4990" T give `last` = 2 and the run [2, 1].
    // Index 0 stops the run because it is numbered below "2".
    for (qsizetype i = last; i >= 0 && isTotal(i); --i)
        run << i;
    return run;
}

Result<EarningsAccounts> ReadEarningsAccounts(const QSqlDatabase& generalDb)
{
    auto q = Db::exec(generalDb,
                      "SELECT [Current Earnings], [Retained Earnings] FROM [System] ORDER BY rowid LIMIT 1");
    if (!q)
        return q.error();
    EarningsAccounts accounts;
    // With no settings row, both accounts stay null, and `earningsLines` later refuses them as not
    // set.
    if (q.value().next()) {
        accounts.currentEarnings = q.value().value(0);
        accounts.retainedEarnings = q.value().value(1);
    }
    return accounts;
}

Result<ChartFigures> LoadChartFigures(const QSqlDatabase& generalDb)
{
    return loadChart(generalDb);
}

Result<ChartFigures> ComputeChartFigures(const QSqlDatabase& generalDb, int reportNumber,
                                         const StatementPeriod& period, const EarningsAccounts& earnings)
{
    auto rows = loadChart(generalDb);
    if (!rows)
        return rows.error();
    // An empty chart returns before the journal is summed.
    if (rows.value().isEmpty())
        return rows;
    auto sums = SumJournal(generalDb, period);
    if (!sums)
        return sums.error();
    RunningTotals totals;
    if (auto walked = walkChart(rows.value(), sums.value(), totals); !walked)
        return walked.error();
    // Only these two reports place the earnings; the others keep the figures of the single walk.
    if (reportNumber == BalanceSheetReport || reportNumber == ChartOfAccountsReport) {
        // The year's earnings are known once the walk has passed the revenues and expenses; the
        // walk runs again counting the earnings rows as printed.
        auto yearEarnings = amountOf(totals.earnings);
        if (!yearEarnings)
            return yearEarnings.error();
        // The fixed line is the current-earnings row's own balance plus the year's earnings. For
        // example, an opening of 500 and earnings of 2000 give 2500, which the totals below then
        // count.
        auto lines = earningsLines(rows.value(), earnings, yearEarnings.value());
        if (!lines)
            return lines.error();
        // The second walk starts from fresh totals and rewrites the same rows, so nothing from the
        // first walk is counted twice.
        RunningTotals printed;
        if (auto walked = walkChart(rows.value(), sums.value(), printed, lines.value()); !walked)
            return walked.error();
        // The first walk's earnings are used, and they equal the second's because earnings add the
        // computed balances, not the fixed ones.
        if (auto applied = applyEarnings(rows.value(), earnings, totals.earnings); !applied)
            return applied.error();
    }
    return rows;
}

Result<void> StoreChartFigures(const QSqlDatabase& generalDb, const ChartFigures& figures)
{
    auto q =
        Db::read(generalDb, "SELECT rowid, [Opening], [Entries], [Actual], [Debit], [Credit], [Balance], "
                            "[Starting] FROM [Chart]");
    if (!q)
        return q.error();
    QHash<qint64, ChartFigure::Stored> held;
    while (q.value().next()) {
        ChartFigure::Stored& row = held[q.value().value(0).toLongLong()];
        row = {optionalAmount(q.value().value(1)), optionalAmount(q.value().value(2)),
               optionalAmount(q.value().value(3)), optionalAmount(q.value().value(4)),
               optionalAmount(q.value().value(5)), optionalAmount(q.value().value(6)),
               optionalAmount(q.value().value(7))};
    }
    // The read is finished before the updates run on the same connection and table.
    q.value().finish();
    ChartFigures rows = figures;
    for (ChartFigure& row : rows) {
        // A row whose rowid is no longer in `Chart` keeps an empty `Stored`, so its figures are
        // not matched against anything.
        if (const auto it = held.constFind(row.rowid); it != held.constEnd())
            row.stored = it.value();
    }
    return writeFigures(generalDb, "[Chart]", "rowid", rows, false);
}

Result<void> PutFiguresInTempChart(const QSqlDatabase& db, const ChartFigures& figures)
{
    // Rows are matched by account number, and every row is written whatever `TempChart` already
    // holds.
    return writeFigures(db, "[TempChart]", "[Account Number]", figures, true);
}

bool KeepsReportFigures()
{
    // The figures are kept only when `WriteAccess::require` succeeds.
    return bool(WriteAccess::require());
}

Result<void> ComputeStatementBalances(const QSqlDatabase& generalDb, int reportNumber,
                                      const StatementPeriod& period, const EarningsAccounts& earnings)
{
    // Computation and writing share one transaction, so a failure at either step returns before
    // `commit` runs.
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    auto figures = ComputeChartFigures(generalDb, reportNumber, period, earnings);
    if (!figures)
        return figures.error();
    if (auto written = StoreChartFigures(generalDb, figures.value()); !written)
        return written;
    return transaction.commit();
}
