#pragma once

#include "platform/Result.h"
#include "utilities/WorkFiles.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct DataFileSchema;
class QSqlDatabase;

// Replacing a data file as a whole: the repair's compaction and the restore. Both write a work
// file in the data folder, check that it opens as a sound database with the expected tables, and
// rename it over the file in one step, so the file is either the old one or the new one. The
// program's own connections to the file are closed first (windows that use the file must be
// closed by the caller), and the file's use lock is held alone from before the file is read until
// the work file has taken its name (FileUse::Sole): a file that another copy of the program has
// open is not replaced, and the run is refused saying so. The engine's own write lock on the file
// keeps out, meanwhile, a writer that takes no use lock (EngineWriteLock). The backup replaces nothing: it
// compresses a snapshot of the file.
namespace DataFiles {

// The work file of a compaction, in any letter case.
QString workFile(const QString& dataFolder);
// The database files of the data folder that may be repaired: every "*.mdb" in any letter case
// except the system database and the work file, in name order.
QStringList repairable(const QString& dataFolder);

// Closes every connection of the program whose file is `path` (letter case ignored).
void closeConnectionsTo(const QString& path);

// Asks the user a question of a run (Yes and No); true for Yes.
using Ask = std::function<bool(const QString& question)>;
// The refusal of a run whose question was answered No: nothing was changed, nothing to show.
Error declined();
bool isDeclined(const Error& error);

// Makes way for a run's work file `work` in the data folder; the caller holds its lock
// (WorkFiles::Lock). A work file left by a run that was killed before its copy was whole is
// removed. A whole, checked copy left by a run killed before it took the file's place was never
// put in place, so the file it copies is as it was: `ask` is asked whether it goes (without
// `ask`, or on No, the run is refused and the copy stays).
Result<void> clearWorkFile(const QString& work, const Ask& ask);

class Snapshot;
// Copies `path` into a Snapshot: compacted (the engine's VACUUM INTO, the copy then checked
// whole), or page by page as the file is, damaged pages and all. Nobody logged in is refused. A
// copy that failed for want of room in the data folder is told as the room message naming it
// (CheckedFile::noRoom).
// Where the compaction itself failed (the file may be damaged), `copyAsItIs`, when given, is
// asked with its failure whether the file is copied as it stands instead; No gives declined().
// What would fail that copy alike (a data folder that cannot be written or has no room, a work
// file another copy holds) is the refusal, with nothing asked.
using CopyAsItIs = std::function<bool(const Error& compactionFailure)>;
Result<std::unique_ptr<Snapshot>> snapshot(const QString& path, bool compacted, const Ask& ask = {},
                                           const CopyAsItIs& copyAsItIs = {});

// What a backup compresses: a copy of a data file as it stood at one moment, made into the work
// file under its lock, after clearWorkFile. The file itself is never replaced nor written: other
// copies of the program may go on posting while it is copied, and the engine copies it inside one
// read transaction, so every commit is in the copy whole or not at all, and none is lost from the
// file. The copy goes with the object.
class Snapshot {
public:
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    const QString& path() const { return m_work; }

private:
    explicit Snapshot(const QString& work);
    friend Result<std::unique_ptr<Snapshot>> snapshot(const QString&, bool, const Ask&, const CopyAsItIs&);

    QString m_work;
    WorkFiles::Lock m_lock;
    bool m_owned = false;
};

// Opens `path` alone and checks that it is sound (the engine's integrity check), holds `tables`
// and is no newer than `latestVersion` (none: not checked). The messages name `shownAs`, the
// file the user chose, where `path` is a work file made from it (`path` itself when empty).
Result<void> checkFile(const QString& path, const QStringList& tables, int latestVersion = -1,
                       const QString& shownAs = {});

// Puts the checked work file `work` in place of `path` in one step, dropping a journal left
// beside `path`.
Result<void> replaceWith(const QString& work, const QString& path);

// The data file a backup restores into: General.mdb or Others.mdb of `dataFolder`, found in any
// letter case; a backup of any other name is refused.
Result<QString> restoreTarget(const QString& backup, const QString& dataFolder);
// Restores `backup` over `target` (a path restoreTarget gave), refused while another copy of the
// program has it open: inflates it into a work file beside
// the target that must open, pass the integrity check, hold the target's tables and carry no
// newer schema version; under the engine's write lock on the target (EngineWriteLock), which
// first rolls back a commit left unfinished in it, keeps the old file as `target` + ".old" and
// renames the new one over it; the target is no longer marked damaged. A refused backup changes nothing. Only an
// administrator who may write restores, whoever calls it.
Result<void> restore(const QString& backup, const QString& target);

// The checks that together make the engine's integrity check of a whole file, each a statement
// whose rows are findings ("ok" is none): quick_check covers every page, the free list, the order
// of every b-tree and each row's constraints, and integrity_check of one table compares that table
// with its indexes; a large table is compared with each index on its own instead, in the engine's
// words. Largest tables first, so that they run side by side. Empty when a table's name cannot
// be quoted (the whole check then runs as one).
QStringList integrityChecks(const QSqlDatabase& db);

// Tables of at least `rows` rows (50,000 unless set) are compared with each of their indexes on
// its own when a file is checked, the comparisons running side by side; smaller tables are
// checked whole.
void setSplitCheckRows(qint64 rows);

// The work file a restore inflates into, in the folder of the file it restores.
QString restoreWorkFile(const QString& dataFolder);

// At start: removes what a restore, a repair or a compaction killed part-way left (their work
// files, unless a running copy of the program holds them) and settles the copies of a year-end
// killed part-way (YearendCopies), in `dataFolder`.
void settleLeftovers(const QString& dataFolder);

// The name of the copy of the old file a restore keeps.
QString keptCopy(const QString& target);

} // namespace DataFiles
