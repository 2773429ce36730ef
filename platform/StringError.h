#pragma once

#include "platform/Result.h"
#include "resources/StringTable.h"

#include <QString>

// A refusal whose message is string-table text `number`, or a text built around it.
inline Error stringError(int number)
{
    return Error{number, LoadResString(number), {}};
}
inline Error stringError(int number, QString text)
{
    return Error{number, std::move(text), {}};
}
