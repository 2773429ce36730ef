#pragma once

#include "platform/Result.h"

#include <QLockFile>
#include <QString>
#include <memory>

// The work files the utilities write in the data folder (the repair's Temp.MDB, the restore's
// Restore.tmp, the year-end's copies under their work names) and what a run killed part-way
// leaves of them. A run holds a lock beside its work file while it writes it, so that a copy of
// the program sharing the data folder leaves the file alone; the lock of a run that was killed
// is taken over.
namespace WorkFiles {

class Lock {
public:
    // Takes the lock of `work`; held() says whether it was had.
    explicit Lock(const QString& work);
    ~Lock();
    bool held() const { return m_held; }
    // Why the lock was not had: another run holds it (`heldText`, or that another copy of the
    // program is writing the work file), or its lock file cannot be made because the folder is
    // read-only (or may not be written) or its volume is full.
    Error refusal(const QString& heldText = {}) const;

private:
    QString m_work;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

// Removes `work` with the journal the engine may have left beside it and its whole mark; the
// caller holds its lock.
void discard(const QString& work);
// Removes `work` with the journal the engine may have left beside it, unless a running program
// writes it. False when it is still there.
bool removeUnused(const QString& work);

// The mark written beside a work file once it is a whole, checked copy, holding the name of the
// file it copies; empty when there is none.
QString wholeMark(const QString& work);
bool markWhole(const QString& work, const QString& copyOf);
// The name of the file a work file is a whole copy of; empty when it is not known to be whole.
QString wholeCopyOf(const QString& work);
void unmarkWhole(const QString& work);

} // namespace WorkFiles
