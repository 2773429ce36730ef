/*
 * Computes each bank row's opening, journal debit and credit totals and balance, and writes them
 * back to Bank. chartRows reads a register's rows joined to Chart for the opening, figuresOf adds
 * the journal totals and the asset balance for one account, compute runs that over every Bank row,
 * and store writes the results in one transaction. compute only reads, so it needs no write check;
 * store checks WriteAccess before writing.
 */
#include "banks/BankBalances.h"

#include "platform/Database.h"
#include "platform/WriteAccess.h"

namespace BankBalances {

Result<QVector<ChartRow>> chartRows(const QSqlDatabase& generalDb, const QString& table)
{
    // The LEFT JOIN keeps rows whose account is missing from the chart: their c.[Account Number]
    // is null, which tells them apart from a chart row whose Opening itself is null.
    auto query = Db::read(generalDb, "SELECT t.rowid, t.[Account Number], c.[Account Number], c.Opening FROM "
                                         + Db::bracket(table)
                                         + " t LEFT JOIN Chart c ON c.[Account Number] = t.[Account Number] "
                                           "ORDER BY t.rowid");
    if (!query)
        return query.error();
    QVector<ChartRow> rows;
    QSqlQuery& q = query.value();
    while (q.next()) {
        ChartRow row;
        row.rowId = q.value(0).toLongLong();
        row.account = q.value(1).toString();
        if (!q.value(2).isNull())
            row.opening = Currency::fromVariant(q.value(3));
        rows.append(row);
    }
    return rows;
}

// One statement per account sums a range of the journal's account index, which costs fewer
// instructions per line than one statement grouped by account (that one compares every line's
// account with the line's before it).
Result<Figures> figuresOf(const QSqlDatabase& generalDb, const QString& account, Currency opening)
{
    auto totals = journalTotals(generalDb, account);
    if (!totals)
        return totals.error();
    // A failure to form the balance is returned as is, with no figures.
    auto balance = AccountTotals::assetBalance(opening, totals.value());
    if (!balance)
        return balance.error();
    // A side with no journal lines has a null sum, which counts as zero here.
    return Figures{opening, totals->debit.value_or(Currency()), totals->credit.value_or(Currency()),
                   balance.value()};
}

Result<std::optional<Figures>> figuresOf(const QSqlDatabase& generalDb, const QString& account)
{
    auto opening = AccountTotals::chartOpening(generalDb, account);
    if (!opening)
        return opening.error();
    // An account missing from the chart gives an empty optional, not an error.
    if (!opening.value())
        return std::optional<Figures>();
    auto figures = figuresOf(generalDb, account, *opening.value());
    if (!figures)
        return figures.error();
    return std::optional<Figures>(figures.value());
}

Result<QVector<Row>> compute(const QSqlDatabase& generalDb)
{
    auto listed = chartRows(generalDb, "Bank");
    if (!listed)
        return listed.error();
    QVector<Row> rows;
    for (const ChartRow& listedRow : listed.value()) {
        Row row{listedRow.rowId, listedRow.account, std::nullopt};
        // A row whose account is missing from the chart keeps figures none, and store then skips
        // it; the first journal read that fails ends compute with that error.
        if (listedRow.opening) {
            auto figures = figuresOf(generalDb, row.account, *listedRow.opening);
            if (!figures)
                return figures.error();
            row.figures = figures.value();
        }
        rows.append(row);
    }
    return rows;
}

Result<void> store(const QSqlDatabase& generalDb, const QVector<Row>& rows)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed;
    // Every row's update must succeed before commit is reached; any failure returns early without
    // committing.
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    for (const Row& row : rows) {
        if (!row.figures)
            continue;
        // A row that holds its figures already is left alone: an opening with nothing changed
        // writes no page, so it waits for no flush of the file.
        const QVariantList figures = {row.figures->opening.toVariant(), row.figures->debit.toVariant(),
                                      row.figures->credit.toVariant(), row.figures->balance.toVariant()};
        // The four figures are bound twice, first for SET, then after the rowid for the IS NOT
        // tests, which treat two nulls as equal; a row already holding 100, 40, 10 and 130 matches
        // nothing and is not written.
        auto written =
            Db::exec(generalDb,
                     "UPDATE Bank SET Opening = ?, Debit = ?, Credit = ?, Balance = ? WHERE rowid = ? "
                     "AND (Opening IS NOT ? OR Debit IS NOT ? OR Credit IS NOT ? OR Balance IS NOT ?)",
                     figures + QVariantList{row.rowId} + figures);
        if (!written)
            return written.error();
    }
    return transaction.commit();
}

QString missingAccountText(const QString& account)
{
    // The account is inserted as given, blanks included.
    return "General Ledger Account " + account
           + " does not exist!\nAdd the account or delete the bank record.";
}

} // namespace BankBalances
