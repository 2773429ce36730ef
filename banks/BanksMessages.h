#pragma once

#include "platform/StringError.h"
#include "resources/MessageNumber.h"

// The string-table texts the banks core shows, named after what they say.
namespace BanksText {

inline constexpr MessageNumber EnterCurrencyValue{237};  // "Enter a currency value."
inline constexpr MessageNumber BankStatement{201};       // "Bank Statement"
inline constexpr MessageNumber Budget{236};              // "Budget"
inline constexpr MessageNumber OpeningRow{241};          // "        Opening"
inline constexpr MessageNumber SpecifyGlAccount{426};    // "You must specify a GL Account."
inline constexpr MessageNumber IsEmpty{148};             // " is empty." (after the field's name)
inline constexpr MessageNumber LoansAndInvestments{415}; // "Loans and Investments"
inline constexpr MessageNumber Loans{416};               // "Loans"
inline constexpr MessageNumber Investments{417};         // "Investments"
inline constexpr MessageNumber InterestRate{421};        // "Int. Rate" (the loans' rate box)
inline constexpr MessageNumber Rate{424};                // "Rate" (the investments' rate box)
inline constexpr MessageNumber InvalidYear{749};         // "Invalid Year."
inline constexpr MessageNumber EnterPastYear{750};       // "Enter Past Year"
inline constexpr MessageNumber Checks{202};              // "Checks"
inline constexpr MessageNumber Deposits{203};            // "Deposits"
inline constexpr MessageNumber Amount{205};              // "Amount"

} // namespace BanksText
