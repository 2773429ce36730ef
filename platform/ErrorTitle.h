#pragma once

#include "platform/Result.h"

#include <QString>

// The title a window shows an error of the core under, so that one refusal always has one
// title: the window's own for a refusal (what was typed or chosen, the data in the way, the
// user's rights) and for a string-table message; none, the program's name, for a failure of the
// engine.
inline QString errorTitle(const Error& error, const QString& windowTitle)
{
    return error.kind != ErrorKind::Engine || error.number ? windowTitle : QString();
}
