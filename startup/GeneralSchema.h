#pragma once

#include "platform/Result.h"

#include <QString>

// Creates General.mdb at `path` with its whole schema and its one settings row. The file is
// built under a temporary name in the same folder and renamed into place only when complete,
// so a failure leaves no file behind. An existing file is never overwritten.
Result<void> CreateGeneralDb(const QString& path);
