#pragma once

#include "journal/JournalMessages.h"
#include "journal/LedgerSql.h"
#include "journal/StatementPeriod.h"
#include "platform/Currency.h"
#include "platform/Result.h"
#include "resources/MessageNumber.h"

#include <QDate>
#include <QHash>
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

// The integration accounts whose balances the balance sheet and the chart of accounts adjust:
// `Current Earnings` and `Retained Earnings` of the general ledger's settings row; a null value
// is an account not set.
struct EarningsAccounts {
    QVariant currentEarnings;
    QVariant retainedEarnings;
};
Result<EarningsAccounts> ReadEarningsAccounts(const QSqlDatabase& generalDb);

// One row of `Chart` with the figures a statement computes for it. `write` tells which columns
// the computation set: the postable columns (`Opening`, `Entries`, `Actual`, `Debit`, `Credit`,
// `Balance`), the totals' `Balance` and `Actual`, or `Balance` alone; `startingSet` adds
// `Starting`. `starting` holds the stored `Starting` until it is computed; the other columns of
// the row are not computed.
struct ChartFigure {
    qint64 rowid = 0;
    QString number;
    QString name;
    QChar code; // upper case
    QChar type; // upper case
    std::optional<Currency> opening;
    std::optional<Currency> entries;
    std::optional<Currency> actual;
    std::optional<Currency> debit;
    std::optional<Currency> credit;
    std::optional<Currency> balance;
    std::optional<Currency> starting;
    enum class Write { Nothing, Postable, Totals, BalanceOnly } write = Write::Nothing;
    bool startingSet = false;
    // What `Chart` holds, read when the figures are stored: a row whose figures come out the same
    // is not written again, so a statement run twice on an unchanged book writes nothing.
    struct Stored {
        std::optional<Currency> opening, entries, actual, debit, credit, balance, starting;
    } stored;
};
using ChartFigures = QVector<ChartFigure>;

// The rows of `Chart` in account order, nothing computed yet.
Result<ChartFigures> LoadChartFigures(const QSqlDatabase& generalDb);

// The figures ComputeStatementBalances writes, computed in memory: nothing is written, so a
// file opened read-only (a past year's) and the books of a user who may only read are left as
// they are. An empty chart gives no rows.
Result<ChartFigures> ComputeChartFigures(const QSqlDatabase& generalDb, int reportNumber,
                                         const StatementPeriod& period,
                                         const EarningsAccounts& earnings = {});
// Writes the computed columns of `figures` into `Chart` (by row) or into `TempChart` (by account
// number; the rows `TempChart` lacks are skipped). Run inside the caller's transaction.
Result<void> StoreChartFigures(const QSqlDatabase& generalDb, const ChartFigures& figures);
Result<void> PutFiguresInTempChart(const QSqlDatabase& db, const ChartFigures& figures);

// Whether a report may keep the figures it computed in the books (`Chart`, a center's ledger
// table) as well as in its work table `TempChart`: not for a user who may only read, nor in
// books found damaged (WriteAccess). The general-ledger and the cost-center reports both ask.
bool KeepsReportFigures();

// Rewrites the report columns of every `Chart` row of `generalDb` from `Journal`, in one
// transaction: for the postable rows (codes R and L) `Entries` and `Debit`, `Credit` of the
// period, `Actual` of the year to date and `Balance` = `Opening` + `Entries` (a null `Opening`
// becomes 0; types A and E count debits minus credits, the others credits minus debits); for
// the total rows (S, T, G, X) `Balance` and `Actual` from the rows above them. For the balance
// sheet and the chart of accounts it then sets the current-earnings row to the year's earnings,
// the retained-earnings row to its opening, and adds the earnings to the trailing run of T and
// X rows numbered below "4". The totals count the earnings rows as they are printed (see
// earningsLines). On any failure the file keeps its previous columns. An empty
// chart changes nothing and is no failure.
//
// Errors: string 391 or 393 (text joined with 392 by a line feed) when the balance sheet or
// the chart of accounts is computed without an earnings account; otherwise the engine's text.
Result<void> ComputeStatementBalances(const QSqlDatabase& generalDb, int reportNumber,
                                      const StatementPeriod& period, const EarningsAccounts& earnings = {});

// The rows of a chart in account order whose `Balance` also takes the year's earnings on the
// balance sheet: the last T or X row numbered below "4" and the run of T and X rows right
// above it, which ends at a row of another code or at the first row. Only the liabilities and
// fund-balance side takes the earnings: an asset row (numbered below "2") is never one of these,
// so a chart whose later sections close with S rows leaves its asset totals as they are.
// `numbers` and `codes` (upper case) hold the rows' account numbers and codes; the result runs
// upwards.
QVector<qsizetype> EarningsTotalRows(const QStringList& numbers, const QVector<QChar>& codes);

// The small pieces of the statement walk, shared with the cost centers' walk over a center's
// ledger table.
namespace StatementRows {

// An amount column's value; none for a null.
std::optional<Currency> optionalAmount(const QVariant& value);
// The value to bind for an amount; a typed null for none.
QVariant amountVariant(const std::optional<Currency>& amount);
// The first letter of a code or type column, upper case; none for an empty text.
QChar upperLetter(const QVariant& value);
// Types A and E count debits minus credits; the others credits minus debits.
bool isDebitNormal(QChar type);
// The movement of a postable row on its normal side.
Result<Currency> movement(bool debitNormal, Currency debit, Currency credit);
// A running total as a currency value, or the refusal of one too large for a report.
Result<Currency> amountOf(const CurrencySum& total);
Error tooLarge();
// An earnings account not set: string 391 or 393, joined to 392 by a line feed.
Error earningsNotSet(MessageNumber number);

// The row of account `number` (compared as the chart compares numbers), or null.
template <typename Row> Row* findAccountRow(QVector<Row>& rows, const QString& number)
{
    for (Row& row : rows) {
        if (LedgerSql::compareAccountNumbers(row.number, number) == 0)
            return &row;
    }
    return nullptr;
}

// What a row holds of itself: its opening and the entries of the period.
template <typename Row> std::optional<Currency> ownBalance(const Row& row)
{
    return row.opening.value_or(Currency()).plus(row.entries.value_or(Currency()));
}

// The current-earnings line: the year's earnings with what the row holds of itself.
template <typename Row> std::optional<Currency> currentEarningsLine(const Row& row, Currency earnings)
{
    const auto own = ownBalance(row);
    return own ? own->plus(earnings) : std::nullopt;
}

// The balances the earnings step gives postable rows of the chart, by index: the
// current-earnings row the year's earnings (with what was posted to the row itself, so that
// nothing posted there drops out of the fund balances). The walk counts these balances in its
// totals, so that every total is the sum of the lines printed above it, whatever closes the
// section (S, T or both). Refused when an earnings account is not set or a balance would be too
// large.
template <typename Row>
Result<QHash<qsizetype, Currency>> earningsLines(const QVector<Row>& rows, const EarningsAccounts& accounts,
                                                 Currency earnings)
{
    if (accounts.currentEarnings.isNull())
        return earningsNotSet(JournalText::CurrentEarningsNotSet);
    if (accounts.retainedEarnings.isNull())
        return earningsNotSet(JournalText::RetainedEarningsNotSet);
    QHash<qsizetype, Currency> lines;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (LedgerSql::compareAccountNumbers(rows[i].number, accounts.currentEarnings.toString()) != 0)
            continue;
        if (rows[i].code != 'R' && rows[i].code != 'L')
            break;
        const auto line = currentEarningsLine(rows[i], earnings);
        if (!line)
            return tooLarge();
        lines.insert(i, *line);
        break;
    }
    return lines;
}

// Places the year's earnings on a balance sheet or chart of accounts after a walk that counted
// `earningsLines`: the current-earnings row takes them, the retained-earnings row its own balance.
// When the balance sheet has no postable current-earnings row (none, or one numbered from "4"
// on), no line of it shows the earnings, and the total rows that close the fund balances
// (`EarningsTotalRows`) add them so that the two sides still agree. `written` is called on each
// row whose balance was set. Refused when an earnings account is not set or a total would be too
// large.
template <typename Row, typename Written>
Result<void> placeEarnings(QVector<Row>& rows, const EarningsAccounts& accounts, Currency earnings,
                           Written written)
{
    auto counted = earningsLines(rows, accounts, earnings);
    if (!counted)
        return counted.error();
    Row* current = findAccountRow(rows, accounts.currentEarnings.toString());
    if (current) {
        const auto line = currentEarningsLine(*current, earnings);
        if (!line)
            return tooLarge();
        current->balance = *line;
        written(*current);
    }
    // The retained earnings stand with what was posted to them in the period, as the totals
    // count them.
    if (Row* row = findAccountRow(rows, accounts.retainedEarnings.toString())) {
        row->balance = ownBalance(*row);
        if (!row->balance)
            return tooLarge();
        written(*row);
    }
    // A postable current-earnings row on the balance sheet is counted by the totals below it.
    if (current && (current->code == 'R' || current->code == 'L')
        && LedgerSql::compareAccountNumbers(current->number, "4") < 0)
        return {};
    QStringList numbers;
    QVector<QChar> codes;
    for (const Row& row : rows) {
        numbers << row.number;
        codes << row.code;
    }
    for (qsizetype i : EarningsTotalRows(numbers, codes)) {
        const auto balance = rows[i].balance.value_or(Currency()).plus(earnings);
        if (!balance)
            return tooLarge();
        rows[i].balance = *balance;
        written(rows[i]);
    }
    return {};
}

} // namespace StatementRows
