#pragma once

#include "resources/MessageNumber.h"

// The string-table texts the main window's core shows, named after what they say.
namespace ShellText {

inline constexpr MessageNumber NameAndLevelNeeded{720}; // "Name and Access Level must have a value."
inline constexpr MessageNumber Reference{554};          // "Reference"
// The administrative commands, as the System menu names them.
inline constexpr MessageNumber SystemsDefaults{640}; // "&System's Defaults"
inline constexpr MessageNumber RegisteredUsers{643}; // "&Registered Users"
inline constexpr MessageNumber PasswordNeeded{619};  // "You must enter a password."
// The boxes of the system information that a refusal names.
inline constexpr MessageNumber FiscalYearStart{135}; // "Fiscal Year Start"
inline constexpr MessageNumber FiscalYearEnd{136};   // "Fiscal Year End"

// Opening a module.
inline constexpr MessageNumber WishToExit{661};         // "Do you wish to exit Tolvane?"
inline constexpr MessageNumber NotAuthorizedToRun{660}; // "You are not authorized to run "
inline constexpr MessageNumber UnauthorizedUser{659};   // "Unauthorized User"
// Each integration account that is not set: "The … Integration Account is not set." and
// "Enter it first in the General module's System section."
inline constexpr MessageNumber PayableAccountNotSet{662};
inline constexpr MessageNumber EnterPayableAccount{663};
inline constexpr MessageNumber BankAccountNotSet{664};
inline constexpr MessageNumber EnterBankAccount{665};
inline constexpr MessageNumber ReceivableAccountNotSet{666};
inline constexpr MessageNumber EnterReceivableAccount{667};
inline constexpr MessageNumber AccountsPayable{335}; // "Accounts Payable"
inline constexpr MessageNumber Bank{174};            // "Bank"
inline constexpr MessageNumber Receivables{556};     // "Receivables"

// The modules' names in a refusal.
inline constexpr MessageNumber General{301};             // "General"
inline constexpr MessageNumber CostCenter{242};          // "Cost Center"
inline constexpr MessageNumber Payables{673};            // "Payables"
inline constexpr MessageNumber Payroll{507};             // "Payroll"
inline constexpr MessageNumber Banks{674};               // "Banks"
inline constexpr MessageNumber LoansAndInvestments{415}; // "Loans and Investments"
inline constexpr MessageNumber ReceivablesModule{555};   // "Receivables Module"

} // namespace ShellText
