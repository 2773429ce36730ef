#pragma once

#include <QString>

namespace AccountSides {

// Whether the account increases by credits (types L, O and R: a number or Number/Name text
// beginning with 2, 3 or 4). Decides which side a line proposes for an account.
inline bool increasesOnCredit(const QString& accountText)
{
    return !accountText.isEmpty() && QStringLiteral("234").contains(accountText[0]);
}

} // namespace AccountSides
