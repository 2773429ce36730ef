#pragma once

#include "platform/StringError.h"
#include "resources/MessageNumber.h"

// The string-table texts the receivables core shows, named after what they say.
namespace ReceivablesText {

inline constexpr MessageNumber Receivables{556};         // "Receivables"
inline constexpr MessageNumber Customers{557};           // "Customers"
inline constexpr MessageNumber CompanyNameMissing{458};  // "Company Name must have a value."
inline constexpr MessageNumber EnterValidDate{387};      // "Enter a valid date."
inline constexpr MessageNumber EnterCurrencyValue{482};  // "Enter a currency value."
inline constexpr MessageNumber CannotSortOnField{475};   // "You can not sort on field "
inline constexpr MessageNumber NoCustomerOnRecord{585};  // "There is no customer on record."
inline constexpr MessageNumber EntriesDoNotBalance{790}; // "Debit and Credit entries do not balance."
inline constexpr MessageNumber ReceivableAccountNotSet{
    666}; // "The Receivable Integration Account is not set."
inline constexpr MessageNumber DefaultItemNeedsAccount{
    601}; // "Enter a Revenue GL Account for the default Sales Item."

} // namespace ReceivablesText
