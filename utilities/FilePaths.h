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

// Puts the file `part`, written whole, in the place of `target` in one step (the system's rename
// replaces a file standing there). What the system still holds of it is written to the disk
// first, so a crash cannot leave the name on a file whose data never reached the disk. The
// step that failed, if any; `reason` gets the system's words for a failed rename. `part` stays
// where it was when a step fails.
enum class Placing { Done, NotSynced, NotRenamed };
Placing putInPlace(const QString& part, const QString& target, QString* reason = nullptr);

} // namespace FilePaths
