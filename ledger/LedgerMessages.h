#pragma once

#include "platform/Result.h"
#include "resources/StringTable.h"

#include <QString>

// A question or warning the general-ledger window puts to the user as it stands: the text,
// the title (empty for none) and the message box's buttons and icon (MsgBoxStyle values).
struct LedgerPrompt {
    QString text;
    QString title;
    int buttons = 0;
};

// A refusal whose message is string-table text `number`, or a text built around it.
inline Error stringError(int number)
{
    return Error{number, LoadResString(number), {}};
}
inline Error stringError(int number, QString text)
{
    return Error{number, std::move(text), {}};
}
