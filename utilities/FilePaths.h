#pragma once

#include <QString>

// Paths of the database utilities, worked out from names as the user gives them.
namespace FilePaths {

// A file `name` in `folder`, with one separator between them (a root such as "/" has its own).
QString inFolder(const QString& folder, const QString& name);

// The file name of a path: the text after its last separator ('/' or '\'), or the whole path.
QString fileName(const QString& path);

// The backup file's name of a database file name: its last three characters replaced by "tlv"
// ("General.mdb" gives "General.tlv"). A name of fewer than three characters has none (empty).
QString backupName(const QString& databaseName);

// The data file a backup file restores into: the backup's file name less its last three
// characters, followed by "mdb" ("General.tlv" gives "General.mdb"). Empty when the name is
// shorter than three characters.
QString restoredName(const QString& backupPath);

// Writes what the system still holds of the file `path` to the disk and waits until it is there:
// a file renamed over another is made durable first, so a crash cannot leave the name on a file
// whose data never reached the disk. False when the file cannot be opened or synced.
bool syncToDisk(const QString& path);

} // namespace FilePaths
