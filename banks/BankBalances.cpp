#include "banks/BankBalances.h"

#include "platform/Database.h"
#include "platform/WriteAccess.h"

namespace BankBalances {

namespace {

std::optional<Currency> amountOrNone(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return Currency::fromVariant(value);
}

} // namespace

Result<JournalTotals> journalTotals(const QSqlDatabase& generalDb, const QString& account)
{
    auto query = Db::read(generalDb, "SELECT SUM(Debit), SUM(Credit) FROM Journal WHERE [Account Number] = ?",
                          {account});
    if (!query)
        return query.error();
    JournalTotals totals;
    if (query.value().next()) {
        totals.debit = amountOrNone(query.value().value(0));
        totals.credit = amountOrNone(query.value().value(1));
    }
    return totals;
}

Result<QVector<Row>> compute(const QSqlDatabase& generalDb)
{
    auto query =
        Db::read(generalDb, "SELECT b.rowid, b.[Account Number], c.[Account Number], c.Opening "
                            "FROM Bank b LEFT JOIN Chart c ON c.[Account Number] = b.[Account Number] "
                            "ORDER BY b.rowid");
    if (!query)
        return query.error();
    QVector<Row> rows;
    QSqlQuery& q = query.value();
    while (q.next()) {
        Row row;
        row.rowId = q.value(0).toLongLong();
        row.account = q.value(1).toString();
        if (!q.value(2).isNull()) {
            Figures figures;
            figures.opening = Currency::fromVariant(q.value(3));
            rows.append(row);
            rows.back().figures = figures;
        } else {
            rows.append(row);
        }
    }
    // A statement per account: each sums a range of the journal's account index, which costs
    // fewer instructions per line than one statement grouped by account (that one compares
    // every line's account with the line's before it).
    for (Row& row : rows) {
        if (!row.figures)
            continue;
        auto totals = journalTotals(generalDb, row.account);
        if (!totals)
            return totals.error();
        row.figures->debit = totals->debit.value_or(Currency());
        row.figures->credit = totals->credit.value_or(Currency());
        CurrencySum balance;
        balance += row.figures->opening;
        balance += row.figures->debit;
        balance -= row.figures->credit;
        if (!balance.value())
            return Error::fromText("Overflow");
        row.figures->balance = *balance.value();
    }
    return rows;
}

Result<void> store(const QSqlDatabase& generalDb, const QVector<Row>& rows)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed;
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
    return "General Ledger Account " + account
           + " does not exist!\nAdd the account or delete the bank record.";
}

} // namespace BankBalances
