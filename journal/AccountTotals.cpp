#include "journal/AccountTotals.h"

#include "platform/Database.h"

namespace AccountTotals {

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

Result<Currency> assetBalance(Currency opening, const JournalTotals& totals)
{
    CurrencySum balance;
    balance += opening;
    balance += totals.debit.value_or(Currency());
    balance -= totals.credit.value_or(Currency());
    if (!balance.value())
        return Error::fromText("Overflow");
    return *balance.value();
}

Result<std::optional<Currency>> bankBalance(const QSqlDatabase& generalDb, const QString& bankAccount)
{
    if (bankAccount.isEmpty())
        return std::optional<Currency>();
    auto opening = Db::read(generalDb,
                            "SELECT c.[Opening] FROM [Bank] b JOIN [Chart] c ON c.[Account Number] = b.[Account Number] "
                            "WHERE b.[Account Number] = ? LIMIT 1",
                            {bankAccount});
    if (!opening)
        return opening.error();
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
