#pragma once

#include "platform/Currency.h"
#include "platform/Result.h"

#include <QString>

// The largest amounts the journal takes. A report adds up journal amounts of many lines (an
// account's debits over a period, a statement's totals of balances); in 64 bits the database
// refuses such a sum past its range ("integer overflow") and an unchecked one wraps around.
// A line and an entry are bounded far below that range, so that a sum reaches it only after
// some nine hundred lines at the largest amount on one account; the sums themselves are checked
// (CurrencySum), so even then a report says so instead of showing a wrong figure.
namespace JournalLimits {

// One line, debit or credit: 999,999,999,999.99.
inline constexpr Currency LargestLine = Currency::fromCents(99'999'999'999'999);
// The debits of one entry, and its credits: 999,999,999,999.99.
inline constexpr Currency LargestEntry = Currency::fromCents(99'999'999'999'999);

// A line's amount, without sign, up to LargestLine: else 462 "Maximum amount you can enter is "
// followed by LargestLine.
Result<void> checkLine(Currency amount);

// One more line on a side of an entry whose lines on that side add up to `sideTotal`: the side
// stays within LargestEntry, else 462 followed by what that side can still take.
Result<void> checkEntrySide(const CurrencySum& sideTotal, Currency amount);

// The debits and the credits of a whole entry, each within LargestEntry.
Result<void> checkEntry(const CurrencySum& debits, const CurrencySum& credits);

// The refusal of an entry that passes its limit.
QString entryTooLargeText();

} // namespace JournalLimits
