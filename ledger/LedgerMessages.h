#pragma once

#include "platform/StringError.h"

#include <QString>

// A question or warning the general-ledger window puts to the user as it stands: the text,
// the title (empty for none) and the message box's buttons and icon (MsgBoxStyle values).
struct LedgerPrompt {
    QString text;
    QString title;
    int buttons = 0;
};
