#include "banks/BankBalances.h"

#include "platform/Database.h"
#include "platform/WriteAccess.h"

#include <QSqlError>
#include <QSqlQuery>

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

Result<QVector<AccountRow>> accountRows(const QSqlDatabase& generalDb, const QString& table)
{
    const QString t = Db::bracket(table);
    auto query = Db::read(
        generalDb,
        "SELECT r.rowid, r.[Account Number], c.[Account Number], c.Opening, s.debit, s.credit FROM " + t
            + " r LEFT JOIN Chart c ON c.[Account Number] = r.[Account Number] "
              "LEFT JOIN (SELECT [Account Number] AS account, SUM(Debit) AS debit, SUM(Credit) AS credit "
              "FROM Journal WHERE [Account Number] IN (SELECT [Account Number] FROM "
            + t + ") GROUP BY [Account Number]) s ON s.account = r.[Account Number] ORDER BY r.rowid");
    if (!query)
        return query.error();
    QVector<AccountRow> rows;
    QSqlQuery& q = query.value();
    while (q.next()) {
        AccountRow row;
        row.rowId = q.value(0).toLongLong();
        row.account = q.value(1).toString();
        if (!q.value(2).isNull())
            row.opening = Currency::fromVariant(q.value(3));
        row.totals.debit = amountOrNone(q.value(4));
        row.totals.credit = amountOrNone(q.value(5));
        rows.append(row);
    }
    if (q.lastError().isValid())
        return Db::queryError(q);
    return rows;
}

Result<QVector<Row>> compute(const QSqlDatabase& generalDb)
{
    auto read = accountRows(generalDb, "Bank");
    if (!read)
        return read.error();
    QVector<Row> rows;
    for (const AccountRow& account : read.value()) {
        Row row{account.rowId, account.account, std::nullopt};
        if (account.opening) {
            Figures figures;
            figures.opening = *account.opening;
            figures.debit = account.totals.debit.value_or(Currency());
            figures.credit = account.totals.credit.value_or(Currency());
            CurrencySum balance;
            balance += figures.opening;
            balance += figures.debit;
            balance -= figures.credit;
            if (!balance.value())
                return Error::fromText("Overflow");
            figures.balance = *balance.value();
            row.figures = figures;
        }
        rows.append(row);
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
