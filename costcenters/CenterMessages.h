#pragma once

#include "resources/MessageNumber.h"

// The string-table texts the cost centers' core shows that the general ledger's do not name.
namespace CenterText {

// Refusals of a center's record.
inline constexpr MessageNumber EnterId{280};   // "Enter an ID number."
inline constexpr MessageNumber EnterName{281}; // "Enter a name."
inline constexpr MessageNumber EnterType{282}; // "Enter a C or J for Type."

// Refusals of a center's ledger accounts.
inline constexpr MessageNumber NoCenterSelected{278}; // "No Costcenter selected."

// Refusals of a transfer of funds.
inline constexpr MessageNumber NoCenterRecord{292}; // "There is no existing Cost Center record."
inline constexpr MessageNumber PositiveAmount{297}; // "Enter a positive amount."

} // namespace CenterText
