#pragma once

#include "platform/StringError.h"
#include "resources/MessageNumber.h"

// The string-table texts the open-items core shows, named after what they say.
namespace OpenItemsText {

inline constexpr MessageNumber CompanyNameMissing{458}; // "Company Name must have a value."
inline constexpr MessageNumber MustHaveValue{704};      // " must have a value."

} // namespace OpenItemsText
