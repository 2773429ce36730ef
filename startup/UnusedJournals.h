#pragma once

#include <QString>
#include <QStringList>

// Rollback journals that hold nothing to roll back: a program killed before its transaction
// first synced its journal leaves the journal with its header still zeroed (or the file still
// empty), and the engine leaves such a journal in place until the next transaction that writes
// the file. A hot journal is never removed here: the engine rolls it back when its file opens.
namespace UnusedJournals {

// At start: for each database file of `databases` that has a journal beside it, opens the file
// (which rolls a hot journal back) and takes its write lock without waiting; with the lock
// held no transaction of any copy of the program can be using the journal, and a journal that
// is empty or whose header is zeroed is removed. A file whose write lock another copy holds is
// left as it is. Returns the journals removed.
QStringList remove(const QStringList& databases);

} // namespace UnusedJournals
