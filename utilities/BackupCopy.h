#pragma once

#include "platform/Result.h"

#include <QString>

// Copying a backup file from the data folder to its destination folder.
namespace BackupCopy {

// Whether the destination has room for `backup`: its free space plus the size of the file of the
// same name that the copy replaces must be larger than the backup (64-bit sizes throughout).
bool hasRoom(const QString& backup, const QString& folder);

// Copies `backup` into `folder` under its own name, replacing a file of that name there; the copy
// is written under a temporary name, read back whole (inflated and compared with the backup) and
// renamed only then, so the destination's file of that name stays as it was on any failure. Refusals carry
// the number of their message's first line: 804 no room (also when the volume fills during the copy), 158 the
// folder is missing, 154 the volume did not take the whole copy, 152 a file of that name is there and cannot
// be replaced, 160 the name is refused; any other failure, a folder that cannot be written among them, comes
// without a number, in words that name the folder or file.
Result<void> copy(const QString& backup, const QString& folder);

} // namespace BackupCopy
