#pragma once

#include "platform/Result.h"
#include "resources/StringTable.h"

#include <QString>

// A refusal of `kind` whose message is the string-table text `number`, or a text built around it.
inline Error stringError(ErrorKind kind, MessageNumber number)
{
    return Error{kind, number, LoadResString(number), {}};
}
inline Error stringError(ErrorKind kind, MessageNumber number, QString text)
{
    return Error{kind, number, std::move(text), {}};
}
