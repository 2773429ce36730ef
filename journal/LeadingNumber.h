#pragma once

#include "platform/Currency.h"

#include <QString>

// The number a text begins with, as the amount boxes and the check number read it: leading
// blanks, an optional sign, digits and one decimal point, up to the first other character.
// "1,234.00" reads 1, "/5" and "" read 0, "00125" reads 125, "A12" reads 0.
Currency leadingNumber(const QString& text);
