#pragma once

#include "platform/Result.h"

#include <QString>

// Creates Others.mdb at `path` with its whole schema, its one settings row and the sales item
// "Default Item"; all or nothing, as CreateGeneralDb.
Result<void> CreateOthersDb(const QString& path);
