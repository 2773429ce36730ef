#pragma once

#include "platform/Currency.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// What the books hold on one account now, read from General.mdb on the connection given.
namespace AccountTotals {

// The sums of `Debit` and `Credit` over every journal line of the account, whatever its date or
// module; no value on a side the account has no amount on.
struct JournalTotals {
    std::optional<Currency> debit;
    std::optional<Currency> credit;
};
Result<JournalTotals> journalTotals(const QSqlDatabase& generalDb, const QString& account);
// The account's `Opening` in the chart as it stands now; none when the chart lacks the account.
Result<std::optional<Currency>> chartOpening(const QSqlDatabase& generalDb, const QString& account);
// `opening` plus the debits and less the credits of `totals`: the balance of an asset account.
Result<Currency> assetBalance(Currency opening, const JournalTotals& totals);
// `opening` plus the credits and less the debits of `totals`: the balance of a liability account.
Result<Currency> liabilityBalance(Currency opening, const JournalTotals& totals);

// The balance of bank account `bankAccount` as the books stand at this moment: its `Opening` in
// the chart plus the debits and less the credits of its journal lines (the asset rule). None when
// `Bank` has no row for the account or the chart lacks it. `Balance` of the `Bank` row is not
// read: only the bank window's opening refreshes it, and deposits and checks posted since would
// not count.
Result<std::optional<Currency>> bankBalance(const QSqlDatabase& generalDb, const QString& bankAccount);

} // namespace AccountTotals
