/*
 * Reads an account's journal sums and chart opening from General.mdb and combines them by the
 * asset rule (debits add) or the liability rule (credits add). bankBalance chains these steps: it
 * reads the opening through the `Bank` and `Chart` join, then the journal totals, then applies the
 * asset rule. A failed query or an overflowing sum ends the chain and is returned as the error.
 */
#include "journal/AccountTotals.h"

#include "platform/Database.h"

namespace AccountTotals {

namespace {

std::optional<Currency> amountOrNone(const QVariant& value)
{
    // SUM over no rows is NULL, so an account with no lines on a side gets no value there rather
    // than zero.
    if (value.isNull())
        return std::nullopt;
    return Currency::fromVariant(value);
}

// The opening moved by the side the account grows on, less the other; checked.
Result<Currency> balanceOf(Currency opening, Currency grows, Currency shrinks)
{
    CurrencySum balance;
    balance += opening;
    balance += grows;
    balance -= shrinks;
    // An empty value means the running sum left Currency's range; for example opening 100, debits
    // 50 and credits 30 give 120 for an asset account and 80 for a liability account.
    if (!balance.value())
        return Error::fromText("Overflow");
    return *balance.value();
}

} // namespace

Result<JournalTotals> journalTotals(const QSqlDatabase& generalDb, const QString& account)
{
    auto query = Db::read(generalDb, "SELECT SUM(Debit), SUM(Credit) FROM Journal WHERE [Account Number] = ?",
                          {account});
    if (!query)
        return query.error();
    JournalTotals totals;
    // An aggregate without GROUP BY yields one row; if none comes back, both sides stay without a
    // value.
    if (query.value().next()) {
        totals.debit = amountOrNone(query.value().value(0));
        totals.credit = amountOrNone(query.value().value(1));
    }
    return totals;
}

Result<std::optional<Currency>> chartOpening(const QSqlDatabase& generalDb, const QString& account)
{
    auto chart = Db::read(generalDb, "SELECT Opening FROM Chart WHERE [Account Number] = ?", {account});
    if (!chart)
        return chart.error();
    // A missing chart row is no error: the caller gets an empty optional.
    if (!chart.value().next())
        return std::optional<Currency>();
    return std::optional<Currency>(Currency::fromVariant(chart.value().value(0)));
}

Result<Currency> assetBalance(Currency opening, const JournalTotals& totals)
{
    return balanceOf(opening, totals.debit.value_or(Currency()), totals.credit.value_or(Currency()));
}

Result<Currency> liabilityBalance(Currency opening, const JournalTotals& totals)
{
    return balanceOf(opening, totals.credit.value_or(Currency()), totals.debit.value_or(Currency()));
}

Result<std::optional<Currency>> bankBalance(const QSqlDatabase& generalDb, const QString& bankAccount)
{
    // An empty account name is answered with no balance, without querying.
    if (bankAccount.isEmpty())
        return std::optional<Currency>();
    auto opening = Db::read(generalDb,
                            "SELECT c.[Opening] FROM [Bank] b JOIN [Chart] c ON c.[Account Number] = b.[Account Number] "
                            "WHERE b.[Account Number] = ? LIMIT 1",
                            {bankAccount});
    if (!opening)
        return opening.error();
    // The join gives no row when either `Bank` or `Chart` lacks the account.
    if (!opening.value().next())
        return std::optional<Currency>();
    const Currency start = Currency::fromVariant(opening.value().value(0));
    auto totals = journalTotals(generalDb, bankAccount);
    if (!totals)
        return totals.error();
    auto balance = assetBalance(start, totals.value());
    if (!balance)
        return balance.error();
    return std::optional<Currency>(balance.value());
}

} // namespace AccountTotals
