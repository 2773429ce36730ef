/*
 * Computes a center's ledger figures in memory and writes them back. LoadLedger reads the rows in
 * account order. WalkLedger fills postable rows from journal sums and carries running totals into
 * S, T, G and X rows. ComputeLedgerBalances chains these and, for the balance sheet and chart of
 * accounts, adds a second walk and the earnings step. The Set flags on each LedgerRow record which
 * columns were computed. StoreLedger and StoreInTempChart write only flagged rows through
 * updateRows.
 */
#include "costcenters/CenterBalances.h"

#include "journal/LedgerSql.h"
#include "ledger/LedgerMessages.h"
#include "platform/Database.h"
#include "platform/StringError.h"
#include "resources/StringTable.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace StatementRows;

namespace {

// Only R and L rows take journal sums; every other code is handled by the switch in WalkLedger or
// left alone.
bool isPostable(QChar code)
{
    return code == 'R' || code == 'L';
}

// Runs a prepared statement once for each row that `values` gives values for.
template <typename Values>
Result<void> updateRows(const QSqlDatabase& db, const QString& sql, const QVector<LedgerRow>& rows,
                        Values values)
{
    // Prepared once and rebound per row; bindings are positional, so each list `values` returns
    // must follow the placeholders' order.
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return Db::queryError(q);
    for (const LedgerRow& row : rows) {
        const QVariantList bound = values(row);
        // An empty list marks a row with nothing computed; it is skipped and its stored columns
        // stay as they were.
        if (bound.isEmpty())
            continue;
        for (int i = 0; i < bound.size(); ++i)
            q.bindValue(i, bound[i]);
        // The first failing row stops the loop; rows already updated are left to the caller's
        // transaction.
        if (!q.exec())
            return Db::queryError(q);
    }
    return {};
}

} // namespace

std::optional<QString> CountedCenter(const QString& currentCenter)
{
    // A blank or all-space ID counts every line; any other ID is returned as given, not trimmed.
    if (currentCenter.trimmed().isEmpty())
        return std::nullopt;
    return currentCenter;
}

Result<QVector<LedgerRow>> LoadLedger(const QSqlDatabase& generalDb, const QString& table)
{
    // `table` is pasted into the SQL and must be quoted; rowid is kept so StoreLedger can update
    // each row by it.
    auto q = Db::read(generalDb, "SELECT rowid, [Account Number], [Code], [Type], [Opening], [Entries], "
                                 "[Balance], [Starting], [Actual] FROM "
                                     + table + " ORDER BY [Account Number]");
    if (!q)
        return q.error();
    QVector<LedgerRow> rows;
    while (q.value().next()) {
        LedgerRow row;
        row.rowid = q.value().value(0).toLongLong();
        row.number = q.value().value(1).toString();
        // Code and type go through upperLetter, so the comparisons with 'R', 'L', 'A' and the rest
        // work whatever case the table stores.
        row.code = upperLetter(q.value().value(2));
        row.type = upperLetter(q.value().value(3));
        row.opening = optionalAmount(q.value().value(4));
        row.entries = optionalAmount(q.value().value(5));
        row.balance = optionalAmount(q.value().value(6));
        row.starting = optionalAmount(q.value().value(7));
        row.actual = optionalAmount(q.value().value(8));
        rows.push_back(row);
    }
    return rows;
}

Result<Currency> WalkLedger(QVector<LedgerRow>& rows, const QHash<QString, AccountSums>& sums,
                            const QHash<qsizetype, Currency>& fixed)
{
    // Starting at 'A' means a ledger that opens with A rows causes no reset on its first row; the
    // sums are zero then anyway.
    QChar currentType = 'A';
    // Subtotal, total and grandTotal feed S, T and G rows and are cleared when taken. earnings and
    // balanceSheetSide are never cleared, so every X row sees all postable rows walked so far.
    CurrencySum subtotal, total, grandTotal, balanceSheetSide, earnings;
    CurrencySum subtotalActual, totalActual, grandActual, computedActual;
    // Takes a running total into a column of the row, starting it again from zero when asked.
    auto take = [](std::optional<Currency>& into, CurrencySum& sum, bool clear) {
        into = sum.value();
        if (clear)
            sum = CurrencySum();
        return into.has_value();
    };
    for (qsizetype index = 0; index < rows.size(); ++index) {
        LedgerRow& row = rows[index];
        if (row.type != currentType) {
            currentType = row.type;
            grandTotal = CurrencySum();
            grandActual = CurrencySum();
        }
        if (isPostable(row.code)) {
            // An account with no journal lines gets a default AccountSums, and value_or turns each
            // missing side into zero.
            const AccountSums s = sums.value(LedgerSql::accountKey(row.number));
            const Currency opening = row.opening.value_or(Currency());
            row.opening = opening;
            const bool debitNormal = isDebitNormal(row.type);
            const auto entries = movement(debitNormal, s.periodDebit.value_or(Currency()),
                                          s.periodCredit.value_or(Currency()));
            const auto actual =
                movement(debitNormal, s.yearDebit.value_or(Currency()), s.yearCredit.value_or(Currency()));
            if (!entries || !actual)
                return tooLarge();
            // Example: an A row with Opening 100, period debits 30 and credits 10 gets Entries 20
            // and Balance 120. An R row with credits 50 and debits 5 gets Entries 45 and Balance
            // 45, its opening left out.
            const bool keepsOpening = row.type == 'A' || row.type == 'L' || row.type == 'O';
            const auto balance = keepsOpening ? opening.plus(entries.value()) : entries.value();
            if (!balance)
                return tooLarge();
            row.entries = entries.value();
            row.actual = actual.value();
            // A fixed balance replaces only what is printed and totalled; the earnings below still
            // take the computed *balance.
            row.balance = fixed.value(index, *balance);
            row.postableSet = row.balanceSet = true;
            const Currency printed = *row.balance;
            // Only L-coded rows feed the S subtotal; both R and L rows feed T, G and X.
            if (row.code == 'L') {
                subtotal += printed;
                subtotalActual += *row.actual;
            }
            total += printed;
            totalActual += *row.actual;
            grandTotal += printed;
            grandActual += *row.actual;
            // Example: R actual 900 then E actual 600 leave computedActual at 300 for the next X
            // row.
            if (row.type == 'E')
                computedActual -= *row.actual;
            else
                computedActual += *row.actual;
            if (row.type == 'L' || row.type == 'O')
                balanceSheetSide += printed;
            else if (row.type == 'R')
                earnings += *balance;
            else if (row.type == 'E')
                earnings -= *balance;
            continue;
        }
        // Any code other than S, T, G or X reaches the default case and keeps its figures and
        // flags unchanged.
        bool taken = true;
        switch (row.code.unicode()) {
        case 'S':
            taken = take(row.balance, subtotal, true) && take(row.actual, subtotalActual, true);
            break;
        case 'T':
            taken = take(row.balance, total, true) && take(row.actual, totalActual, true);
            break;
        case 'G':
            taken = take(row.balance, grandTotal, true) && take(row.actual, grandActual, true);
            break;
        case 'X':
            // Text comparison against "4": an X row numbered 5999 takes the earnings (R minus E),
            // one numbered 3999 the L plus O side. Only the Actual sum is cleared here.
            taken = take(row.balance,
                         LedgerSql::compareAccountNumbers(row.number, "4") > 0 ? earnings : balanceSheetSide,
                         false)
                    && take(row.actual, computedActual, true);
            break;
        default:
            continue;
        }
        if (!taken)
            return tooLarge();
        row.balanceSet = true;
    }
    // The earnings cover every R and E row of the ledger, not only those since the last X row.
    return amountOf(earnings);
}

Result<void> ApplyLedgerEarnings(QVector<LedgerRow>& rows, const EarningsAccounts& accounts,
                                 Currency earnings)
{
    // The callback flags each row placeEarnings hands it as balanceSet, so StoreLedger and
    // StoreInTempChart write its new balance.
    return placeEarnings(rows, accounts, earnings, [](LedgerRow& row) { row.balanceSet = true; });
}

Result<QVector<LedgerRow>> ComputeLedgerBalances(const QSqlDatabase& generalDb, const QString& table,
                                                 const std::optional<QString>& center, int report,
                                                 const StatementPeriod& period,
                                                 const EarningsAccounts& earnings)
{
    auto rows = LoadLedger(generalDb, table);
    // A failed load or an empty ledger is returned before the journal is summed.
    if (!rows || rows.value().isEmpty())
        return rows;
    auto sums = SumJournal(generalDb, period, 0, center);
    if (!sums)
        return sums.error();
    // The first walk has no fixed balances; its earnings are the ones used below, and the second
    // walk's result is dropped.
    const auto yearEarnings = WalkLedger(rows.value(), sums.value());
    if (!yearEarnings)
        return yearEarnings.error();
    if (report == BalanceSheetReport || report == ChartOfAccountsReport) {
        // The walk runs again counting the earnings rows as printed (earningsLines).
        auto lines = earningsLines(rows.value(), earnings, yearEarnings.value());
        if (!lines)
            return lines.error();
        // The second walk recomputes the totals with the earnings rows' balances fixed, before
        // those rows themselves are placed.
        if (auto walked = WalkLedger(rows.value(), sums.value(), lines.value()); !walked)
            return walked.error();
        if (auto applied = ApplyLedgerEarnings(rows.value(), earnings, yearEarnings.value()); !applied)
            return applied.error();
    }
    return rows;
}

Result<void> ComputeStartingBalances(const QSqlDatabase& generalDb, QVector<LedgerRow>& rows,
                                     const std::optional<QString>& center, const QString& start,
                                     const QString& finish, QDate reportStart, QDate fiscalStart)
{
    // Only postable rows between `start` and `finish` by compareAccountNumbers, both ends
    // included.
    auto inRange = [&](const LedgerRow& row) {
        return isPostable(row.code) && LedgerSql::compareAccountNumbers(row.number, start) >= 0
               && LedgerSql::compareAccountNumbers(row.number, finish) <= 0;
    };
    // Checked before any query, so an empty range costs no database read.
    if (std::none_of(rows.cbegin(), rows.cend(), inRange))
        return Error::fromText("No current record.");
    QString sql = "SELECT [Account Number], sum([Debit]), sum([Credit]) FROM "
                  + LedgerSql::journalFrom(center)
                  + " WHERE [Account Number] >= ? AND [Account Number] <= ? "
                    "AND "
                  + LedgerSql::datesWithin(center);
    // Bound in this order: the range ends, then datesWithin's two placeholders take the fiscal
    // start and then the report start, then the center if one is counted.
    QVariantList values{start, finish, LedgerSql::dayStart(fiscalStart), LedgerSql::dayStart(reportStart)};
    if (center) {
        sql += " AND [Costcenter] = ?";
        values << *center;
    }
    auto q = Db::read(generalDb, sql + " GROUP BY [Account Number]", values);
    if (!q)
        return q.error();
    QHash<QString, std::pair<Currency, Currency>> sums;
    while (q.value().next()) {
        // The insert and the lookup below both key by accountKey, so the two sides match on the
        // same form of the number.
        sums.insert(LedgerSql::accountKey(q.value().value(0).toString()),
                    {optionalAmount(q.value().value(1)).value_or(Currency()),
                     optionalAmount(q.value().value(2)).value_or(Currency())});
    }
    for (LedgerRow& row : rows) {
        if (!inRange(row))
            continue;
        // An account with no lines in the window gets default Currency values, counted as zero.
        const auto [debits, credits] = sums.value(LedgerSql::accountKey(row.number));
        CurrencySum starting;
        starting += row.opening.value_or(Currency());
        // Example: an L row with Opening 500, debits 100 and credits 300 before the report start
        // gets 500 + 300 - 100 = 700.
        starting += isDebitNormal(row.type) ? debits : credits;
        starting -= isDebitNormal(row.type) ? credits : debits;
        row.starting = starting.value();
        if (!row.starting)
            return tooLarge();
        row.startingSet = true;
    }
    return {};
}

Result<void> StoreLedger(const QSqlDatabase& generalDb, const QString& table, const QVector<LedgerRow>& rows)
{
    // Three passes, each writing only rows with its own flag, so total rows never get Opening or
    // Entries overwritten.
    if (auto r = updateRows(generalDb,
                            "UPDATE " + table + " SET [Opening] = ?, [Entries] = ? WHERE rowid = ?", rows,
                            [](const LedgerRow& row) {
                                return row.postableSet ? QVariantList{amountVariant(row.opening),
                                                                      amountVariant(row.entries), row.rowid}
                                                       : QVariantList{};
                            });
        !r)
        return r;
    if (auto r = updateRows(generalDb, "UPDATE " + table + " SET [Balance] = ?, [Actual] = ? WHERE rowid = ?",
                            rows,
                            [](const LedgerRow& row) {
                                return row.balanceSet ? QVariantList{amountVariant(row.balance),
                                                                     amountVariant(row.actual), row.rowid}
                                                      : QVariantList{};
                            });
        !r)
        return r;
    return updateRows(
        generalDb, "UPDATE " + table + " SET [Starting] = ? WHERE rowid = ?", rows, [](const LedgerRow& row) {
            return row.startingSet ? QVariantList{amountVariant(row.starting), row.rowid} : QVariantList{};
        });
}

Result<void> StoreInTempChart(const QSqlDatabase& generalDb, const QVector<LedgerRow>& rows)
{
    // Matched by account number, not rowid, since TempChart rows are copies. All five columns are
    // written whenever either flag is set.
    return updateRows(generalDb,
                      "UPDATE [TempChart] SET [Opening] = ?, [Entries] = ?, [Balance] = ?, [Starting] = ?, "
                      "[Actual] = ? "
                      "WHERE [Account Number] = ?",
                      rows, [](const LedgerRow& row) {
                          if (!row.balanceSet && !row.startingSet)
                              return QVariantList{};
                          return QVariantList{amountVariant(row.opening), amountVariant(row.entries),
                                              amountVariant(row.balance), amountVariant(row.starting),
                                              amountVariant(row.actual),  row.number};
                      });
}
