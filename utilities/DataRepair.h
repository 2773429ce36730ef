#pragma once

#include "platform/Prompt.h"
#include "platform/Result.h"
#include "utilities/DataFiles.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// The repair of a data file (the Repair Database dialog). Under the lock of the work file
// Temp.MDB and the file's use lock held alone (FileUse::Sole: refused while another copy of the
// program has the file open), after DataFiles::clearWorkFile, and from the copy on under the
// engine's write lock on the file (EngineWriteLock: a writer that takes no use lock waits, or is
// refused):
//
//  1. A sound file is compacted into the work file. The tables and indexes its schema defines
//     (General.mdb and Others.mdb) that it lacks are made there, after its older schema
//     versions are brought up by their upgrade steps; a file of a newer program is refused.
//  2. A file the engine cannot copy, or whose copy fails the check, is damaged: what can be read
//     of it is copied into the work file (Salvage), table by table past its damaged pages, and
//     completed from the schema as in 1.
//  3. The work file is checked whole (DataFiles::checkFile); a work file that fails goes and
//     the file stays as it was.
//  4. A salvaged file takes the file's place only after `ask` says Yes to a short question whose
//     list (Question::details) names the rows recovered and lost per table and, for
//     General.mdb, every journal entry lost whole (LostEntries: their numbers, with the dates
//     their neighbours tell, and where the readable journal ends) and every entry that no longer
//     balances (its number, date, difference and the lines kept), with how to bring the book
//     back into balance: delete the lines kept of such an entry, then key it again whole. The
//     damaged file is kept beside it (damagedCopy).
//     No leaves everything as it was.
//  5. The work file takes the file's name in one step; the file is no longer marked damaged.
//
// Of Others.mdb, employees that share an ID (books kept before IDs were unique) each get an ID
// of their own in the work file (SeparateEmployeeIds) before its schema is completed; each one
// moved is a line of `changed`.
//
// Only an administrator who may write repairs, whoever calls it.
namespace DataRepair {

// Asks a question of the repair (Yes and No); true for Yes. The question about a copy an earlier
// repair left has no list.
using Ask = std::function<bool(const Question& question)>;

// `changed` (when given) receives what the repair changed in the rows it kept, one line each,
// for the report that the file was repaired.
Result<void> repair(const QString& path, const Ask& ask, QStringList* changed = nullptr);

// The name the damaged file is kept under beside its repaired copy.
QString damagedCopy(const QString& path);

// A journal line kept of an entry that no longer balances, as the repair's list names it: the
// side that carries the amount, the amount and the account ("credit 306.09 on 1010"). The other
// side may hold nothing or 0.
QString keptLine(const QString& account, const QVariant& debit, const QVariant& credit);

} // namespace DataRepair
