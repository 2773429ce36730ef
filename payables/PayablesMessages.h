#pragma once

#include "platform/StringError.h"
#include "resources/MessageNumber.h"

// The string-table texts the payables core shows, named after what they say.
namespace PayablesText {

inline constexpr MessageNumber CompanyNameMissing{458};   // "Company Name must have a value."
inline constexpr MessageNumber CannotSortOnField{475};    // "You can not sort on field "
inline constexpr MessageNumber AmountBelowRemaining{480}; // "You can not enter an amount less than "
inline constexpr MessageNumber AmountAboveRemaining{481}; // "You can not enter an amount greater than "
inline constexpr MessageNumber EnterCurrencyValue{482};   // "Enter a currency value."
inline constexpr MessageNumber NegativeValue{385};        // "You can not use a negative value."
inline constexpr MessageNumber ValueAboveZero{386};       // "Enter a value greater than 0."
inline constexpr MessageNumber EnterValidDate{387};       // "Enter a valid date."
inline constexpr MessageNumber VendorNameMissing{459};    // "Vendor's name is missing."
inline constexpr MessageNumber NoInvoiceToPay{467};       // "There is no invoice to pay."
inline constexpr MessageNumber TwelveInvoicesAtATime{
    468}; // "Tolvane can pay only up to 12 invoices at a time."
inline constexpr MessageNumber TotalInvoiceAmountOf{469}; // "The total invoice amount of "
inline constexpr MessageNumber LessThanCheckAmount{470};  // "is less than the check amount of "
inline constexpr MessageNumber EntriesDoNotBalance{790};  // "Debit and Credit entries do not balance."

} // namespace PayablesText

// A refusal of a read-only user: the window answers it by doing nothing.
inline bool isReadOnly(const Error& error)
{
    return error.kind == ErrorKind::ReadOnly;
}
