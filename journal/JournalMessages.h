#pragma once

#include "platform/StringError.h"
#include "resources/MessageNumber.h"

// The string-table texts the journal core shows, named after what they say.
namespace JournalText {

inline constexpr MessageNumber EnterCurrencyValue{237};  // "Enter a currency value."
inline constexpr MessageNumber NegativeValue{385};       // "You can not use a negative value."
inline constexpr MessageNumber ValueAboveZero{386};      // "Enter a value greater than 0."
inline constexpr MessageNumber MaximumAmount{462};       // "Maximum amount you can enter is "
inline constexpr MessageNumber EntriesNotInBalance{349}; // "Entries are not in balance!"
inline constexpr MessageNumber CurrentEarningsNotSet{391};  // "Current Earnings Account is not set"
inline constexpr MessageNumber InIntegrationAccounts{392};  // "in the General Integration Accounts"
inline constexpr MessageNumber RetainedEarningsNotSet{393}; // "Retained Earnings Account is not set"

} // namespace JournalText
