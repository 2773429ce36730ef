/*
 * Enforces the largest amount per line and per side of an entry. A breach becomes message 462 with
 * the amount still allowed, or the entry-too-large text.
 */
#include "journal/JournalLimits.h"

#include "journal/JournalMessages.h"

namespace JournalLimits {

namespace {

Error maximumAmount(Currency room)
{
    return stringError(ErrorKind::InvalidInput, JournalText::MaximumAmount,
                       LoadResString(JournalText::MaximumAmount) + room.format());
}

} // namespace

QString entryTooLargeText()
{
    return QStringLiteral("The debits or the credits of this entry add up to more than %1, the most one "
                          "entry can hold.")
        .arg(LargestEntry.format());
}

Result<void> checkLine(Currency amount)
{
    // INT64_MIN is tested before abs because it has no positive counterpart in 64 bits.
    if (amount.raw() == INT64_MIN || amount.abs() > LargestLine)
        return maximumAmount(LargestLine);
    return {};
}

Result<void> checkEntrySide(const CurrencySum& sideTotal, Currency amount)
{
    CurrencySum after = sideTotal;
    after += amount;
    if (!after.exceeds(LargestEntry))
        return {};
    const std::optional<Currency> total = sideTotal.value();
    // The room is what the side can still take. A side total of 999,999,999,000.00 leaves 999.99.
    // A side already over the limit or out of range leaves 0.
    const Currency room = total && !sideTotal.exceeds(LargestEntry) ? LargestEntry - *total : Currency();
    return maximumAmount(room.isNegative() ? Currency() : room);
}

Result<void> checkEntry(const CurrencySum& debits, const CurrencySum& credits)
{
    if (debits.exceeds(LargestEntry) || credits.exceeds(LargestEntry))
        return Error::fromText(entryTooLargeText());
    return {};
}

} // namespace JournalLimits
