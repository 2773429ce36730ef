#pragma once

#include "platform/Result.h"

#include <QString>

// The code below start-up that reads a book file by its path (the report layer) opens it only
// once the file has passed the check start-up installs: a book file is brought to the latest
// version through its upgrade steps, and a newer, empty or unreadable one is refused with its
// name and what to do, as at every other opening.
namespace BookFileGate {

using Check = Result<void> (*)(const QString& path);

void install(Check check);

// The installed check on `path`; nothing when none is installed.
Result<void> check(const QString& path);

} // namespace BookFileGate
