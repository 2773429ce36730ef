#pragma once

#include "platform/Result.h"

#include <QString>

// Creates Others.mdb at `path` with its whole schema and its one settings row; all or nothing,
// as CreateGeneralDb.
Result<void> CreateOthersDb(const QString& path);
