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

// Captions that name a pay's journal line (the Wages tab's) and the box that chooses its account
// (the Employee tab's and the Configure tab's), with the tabs' own captions.
inline constexpr MessageNumber Salary{494};            // "Salary"
inline constexpr MessageNumber WageRate{498};          // "Wage Rate"
inline constexpr MessageNumber VacationPay{513};       // "Vacation Pay"
inline constexpr MessageNumber OtherIncome{514};       // "Other Income"
inline constexpr MessageNumber EmployerPremium{504};   // "Employer Premium"
inline constexpr MessageNumber WageGl{493};            // "Wage GL"
inline constexpr MessageNumber OtherGl{497};           // "Other GL"
inline constexpr MessageNumber FederalTaxPayable{384}; // "Federal Tax Payable"
inline constexpr MessageNumber BankAccount{334};       // "Bank Account"
inline constexpr MessageNumber DeductionA{534};        // "Deduction A", up to 541 "Deduction H"
inline constexpr MessageNumber EmployeeTab{483};       // "Employee"
inline constexpr MessageNumber ConfigureTab{303};      // "Configure"

} // namespace PayrollText
