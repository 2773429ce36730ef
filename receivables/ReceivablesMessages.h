#pragma once

#include "platform/StringError.h"
#include "resources/MessageNumber.h"

// The string-table texts the receivables core shows, named after what they say.
namespace ReceivablesText {

inline constexpr MessageNumber Receivables{556};         // "Receivables"
inline constexpr MessageNumber Customers{557};           // "Customers"
inline constexpr MessageNumber CompanyNameMissing{458};  // "Company Name must have a value."
inline constexpr MessageNumber CustomerLabel{559};       // "Customer"
inline constexpr MessageNumber EnterValidDate{387};      // "Enter a valid date."
inline constexpr MessageNumber EnterCurrencyValue{482};  // "Enter a currency value."
inline constexpr MessageNumber CannotSortOnField{475};   // "You can not sort on field "
inline constexpr MessageNumber NoCustomerOnRecord{585};  // "There is no customer on record."
inline constexpr MessageNumber EntriesDoNotBalance{790}; // "Debit and Credit entries do not balance."
inline constexpr MessageNumber ReceivableAccountNotSet{
    666}; // "The Receivable Integration Account is not set."
inline constexpr MessageNumber DefaultItemNeedsAccount{
    601}; // "Enter a Revenue GL Account for the default Sales Item."
inline constexpr MessageNumber BankAccountNotSet{664};    // "The Bank Integration Account is not set."
inline constexpr MessageNumber NegativeValue{385};        // "You can not use a negative value."
inline constexpr MessageNumber ValueAboveZero{386};       // "Enter a value greater than 0."
inline constexpr MessageNumber NoPaidInvoices{589};       // "There are no paid invoices."
inline constexpr MessageNumber TotalInvoiceAmountOf{590}; // "The total invoice amount of "
inline constexpr MessageNumber LessThanCheckAmount{591};  // "is less than the check amount of "
inline constexpr MessageNumber WriteOffDollar{768};       // "Write off $"
inline constexpr MessageNumber WriteOffBadDebt{770};      // "Write Off Bad Debt"
inline constexpr MessageNumber WrittenOff{771};           // " written off."

} // namespace ReceivablesText
