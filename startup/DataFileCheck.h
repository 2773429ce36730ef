#pragma once

#include "platform/Result.h"

#include <QString>

// The quick integrity check of the data files, run once per start, and the files it found
// damaged. Nothing is written to a damaged file until it is restored: the write gates ask
// `requireSound` before they write.
namespace DataFileCheck {

// Runs the engine's quick integrity check on `path` on a connection of its own (any thread may
// call it). Nothing for a sound file and for a missing one; for a damaged file an error that
// names it and says to restore it from a backup, the check's findings as its detail. A file that
// cannot be checked for another reason (held by another program) is not judged. The message of a
// data file (not Accsys.mdb) also points to the repair: "… Restore it from a backup, or repair it
// with Repair Database in the File menu."
Result<void> quickCheck(const QString& path);

// Remembers that `path` is damaged; thread-safe.
void markDamaged(const QString& path);
bool isDamaged(const QString& path);
// Forgets that `path` was damaged (a sound copy was restored over it); thread-safe.
void markSound(const QString& path);
// Forgets every file marked damaged.
void clear();

// Nothing for a file that may be written; for a damaged file an error that names it, says that
// it is not changed and that it should be restored from a backup (or repaired, as quickCheck says).
Result<void> requireSound(const QString& path);

// requireSound for each file of the books (General.mdb, Others.mdb and Accsys.mdb): the check
// every write asks once a file was found damaged.
Result<void> requireBooksSound();

// Nothing while no file of the books was found damaged; else, for the first that was, the words
// the check told it in ("The file '…' is damaged. Restore it from a backup, …"): what a report is
// refused with, since what it would print could come from what survived of the damage.
Result<void> booksFoundSound();

} // namespace DataFileCheck
