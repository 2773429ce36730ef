#include "journal/StatementBalances.h"

#include "journal/JournalMessages.h"
#include "journal/JournalSums.h"
#include "journal/LedgerSql.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "resources/StringTable.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVector>
#include <limits>

using namespace StatementRows;

namespace {

// One row of the chart as the walk sees it, with what the walk writes back.
struct ChartRow {
    qint64 rowid = 0;
    QString number;
    QChar code;
    QChar type;
    std::optional<Currency> opening;
    std::optional<Currency> entries;
    std::optional<Currency> actual;
    std::optional<Currency> debit;
    std::optional<Currency> credit;
    std::optional<Currency> balance;
    enum class Write { Nothing, Postable, Totals, BalanceOnly } write = Write::Nothing;
    // What the row holds now: a row whose figures come out the same is not written again, so a
    // statement run twice on an unchanged book writes nothing.
    struct Stored {
        std::optional<Currency> opening, entries, actual, debit, credit, balance;
    } stored;
};

Result<QVector<ChartRow>> loadChart(const QSqlDatabase& db)
{
    auto q = Db::read(db, "SELECT rowid, [Account Number], [Code], [Type], [Opening], [Entries], [Actual], "
                          "[Debit], [Credit], [Balance] FROM [Chart] ORDER BY [Account Number]");
    if (!q)
        return q.error();
    QVector<ChartRow> rows;
    while (q.value().next()) {
        ChartRow row;
        row.rowid = q.value().value(0).toLongLong();
        row.number = q.value().value(1).toString();
        row.code = upperLetter(q.value().value(2));
        row.type = upperLetter(q.value().value(3));
        row.opening = optionalAmount(q.value().value(4));
        row.stored = {row.opening,
                      optionalAmount(q.value().value(5)),
                      optionalAmount(q.value().value(6)),
                      optionalAmount(q.value().value(7)),
                      optionalAmount(q.value().value(8)),
                      optionalAmount(q.value().value(9))};
        rows.push_back(row);
    }
    return rows;
}

// The running totals of the walk; see ComputeStatementBalances. They cannot wrap around: a
// total too large for a currency value is found when it is written into a row.
struct RunningTotals {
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
    total = CurrencySum();
    return {};
}

Result<void> walkChart(QVector<ChartRow>& rows, const QHash<QString, AccountSums>& sums, RunningTotals& t)
{
    QChar currentType = 'A';
    for (ChartRow& row : rows) {
        if (row.type != currentType) {
            currentType = row.type;
            t.grandBalance = CurrencySum();
            t.grandActual = CurrencySum();
        }
        switch (row.code.unicode()) {
        case 'R':
        case 'L': {
            const AccountSums s = sums.value(LedgerSql::accountKey(row.number));
            const Currency pd = s.periodDebit.value_or(Currency()), pc = s.periodCredit.value_or(Currency());
            const Currency yd = s.yearDebit.value_or(Currency()), yc = s.yearCredit.value_or(Currency());
            if (!row.opening)
                row.opening = Currency();
            const bool debitNormal = isDebitNormal(row.type);
            auto entries = movement(debitNormal, pd, pc);
            auto actual = movement(debitNormal, yd, yc);
            if (!entries || !actual)
                return tooLarge();
            row.entries = entries.value();
            row.actual = actual.value();
            row.debit = s.periodDebit;
            row.credit = s.periodCredit;
            if (row.code == 'L')
                t.subtotalActual += *row.actual;
            t.totalActual += *row.actual;
            t.grandActual += *row.actual;
            if (row.type == 'E')
                t.computedActual -= *row.actual;
            else
                t.computedActual += *row.actual;
            const auto balance = row.opening->plus(*row.entries);
            if (!balance)
                return tooLarge();
            row.balance = *balance;
            if (row.code == 'L')
                t.subtotalBalance += *row.balance;
            t.totalBalance += *row.balance;
            if (row.type == 'L' || row.type == 'O')
                t.balanceSheetSide += *row.balance;
            if (row.type == 'R')
                t.earnings += *row.balance;
            else if (row.type == 'E')
                t.earnings -= *row.balance;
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
    if (row.write == ChartRow::Write::Nothing)
        row.write = ChartRow::Write::BalanceOnly;
}

Result<void> applyEarnings(QVector<ChartRow>& rows, const EarningsAccounts& accounts,
                           const CurrencySum& earningsSum)
{
    auto earnings = amountOf(earningsSum);
    if (!earnings)
        return earnings.error();
    return placeEarnings(rows, accounts, earnings.value(), markBalanceWritten);
}

Result<void> writeChart(const QSqlDatabase& db, const QVector<ChartRow>& rows)
{
    QSqlQuery postable(db), totals(db), balance(db);
    if (!postable.prepare("UPDATE [Chart] SET [Opening] = ?, [Entries] = ?, [Actual] = ?, [Debit] = ?, "
                          "[Credit] = ?, [Balance] = ? WHERE rowid = ?"))
        return Error::fromText(postable.lastError().text());
    if (!totals.prepare("UPDATE [Chart] SET [Balance] = ?, [Actual] = ? WHERE rowid = ?"))
        return Error::fromText(totals.lastError().text());
    if (!balance.prepare("UPDATE [Chart] SET [Balance] = ? WHERE rowid = ?"))
        return Error::fromText(balance.lastError().text());
    for (const ChartRow& row : rows) {
        QSqlQuery* q = nullptr;
        QVariantList values;
        const ChartRow::Stored& was = row.stored;
        switch (row.write) {
        case ChartRow::Write::Nothing:
            continue;
        case ChartRow::Write::Postable:
            if (row.opening == was.opening && row.entries == was.entries && row.actual == was.actual
                && row.debit == was.debit && row.credit == was.credit && row.balance == was.balance)
                continue;
            q = &postable;
            values = {amountVariant(row.opening), amountVariant(row.entries), amountVariant(row.actual),
                      amountVariant(row.debit),   amountVariant(row.credit),  amountVariant(row.balance)};
            break;
        case ChartRow::Write::Totals:
            if (row.balance == was.balance && row.actual == was.actual)
                continue;
            q = &totals;
            values = {amountVariant(row.balance), amountVariant(row.actual)};
            break;
        case ChartRow::Write::BalanceOnly:
            if (row.balance == was.balance)
                continue;
            q = &balance;
            values = {amountVariant(row.balance)};
            break;
        }
        values << row.rowid;
        for (int i = 0; i < values.size(); ++i)
            q->bindValue(i, values[i]);
        if (!q->exec())
            return Error::fromText(q->lastError().databaseText(), q->lastQuery());
    }
    return {};
}

} // namespace

namespace StatementRows {

std::optional<Currency> optionalAmount(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return Currency::fromVariant(value);
}

QVariant amountVariant(const std::optional<Currency>& amount)
{
    return amount ? amount->toVariant() : QVariant(QMetaType(QMetaType::LongLong));
}

QChar upperLetter(const QVariant& value)
{
    const QString text = value.toString();
    return text.isEmpty() ? QChar() : text.at(0).toUpper();
}

bool isDebitNormal(QChar type)
{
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
    sum += debitNormal ? debit : credit;
    sum -= debitNormal ? credit : debit;
    return amountOf(sum);
}

Error earningsNotSet(MessageNumber number)
{
    return stringError(ErrorKind::InvalidInput, number,
                       LoadResString(number) + "\n" + LoadResString(JournalText::InIntegrationAccounts));
}

} // namespace StatementRows

QVector<qsizetype> EarningsTotalRows(const QStringList& numbers, const QVector<QChar>& codes)
{
    auto isTotal = [&](qsizetype i) { return codes[i] == 'T' || codes[i] == 'X'; };
    qsizetype last = numbers.size() - 1;
    while (last >= 0 && !(LedgerSql::compareAccountNumbers(numbers[last], "4") < 0 && isTotal(last)))
        --last;
    QVector<qsizetype> run;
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
    if (q.value().next()) {
        accounts.currentEarnings = q.value().value(0);
        accounts.retainedEarnings = q.value().value(1);
    }
    return accounts;
}

Result<void> ComputeStatementBalances(const QSqlDatabase& generalDb, int reportNumber,
                                      const StatementPeriod& period, const EarningsAccounts& earnings)
{
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    auto rows = loadChart(generalDb);
    if (!rows)
        return rows.error();
    if (rows.value().isEmpty())
        return {};
    auto sums = SumJournal(generalDb, period);
    if (!sums)
        return sums.error();
    RunningTotals totals;
    if (auto walked = walkChart(rows.value(), sums.value(), totals); !walked)
        return walked;
    if (reportNumber == BalanceSheetReport || reportNumber == ChartOfAccountsReport) {
        if (auto applied = applyEarnings(rows.value(), earnings, totals.earnings); !applied)
            return applied;
    }
    if (auto written = writeChart(generalDb, rows.value()); !written)
        return written;
    return transaction.commit();
}
