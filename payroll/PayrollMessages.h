#pragma once

#include "platform/StringError.h"
#include "resources/MessageNumber.h"

// The string-table texts the payroll core shows, named after what they say.
namespace PayrollText {

inline constexpr MessageNumber Payroll{507};            // "Payroll"
inline constexpr MessageNumber EnterCurrencyValue{482}; // "Enter a currency value."
inline constexpr MessageNumber EnterValidDate{387};     // "Enter a valid date."
inline constexpr MessageNumber EnterPayDate{543};       // "Enter a pay date."
inline constexpr MessageNumber ProceedWithSave{544};    // "Proceed with save?"
inline constexpr MessageNumber CheckNotIssued{545};     // "Check has not yet been issued. "
inline constexpr MessageNumber NewCalendarYear{551};    // "You have specified a new Calendar Year. ..."
inline constexpr MessageNumber Proceed{552};            // "Proceed"
inline constexpr MessageNumber GrossPay{515};           // "GROSS PAY"
inline constexpr MessageNumber TaxWithheld{502};        // "Tax Withheld"
inline constexpr MessageNumber NetPay{519};             // "NET PAY"
inline constexpr MessageNumber LastNameMissing{542};    // "Last Name must have a value."
inline constexpr MessageNumber NoEmployeeSelected{550}; // "No employee selected."

} // namespace PayrollText
