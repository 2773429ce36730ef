/*
 * Holds the program folder's lock file for the rest of the process. LockProgramFolder keeps a
 * QLockFile beside SystemDbPath()'s file, and its path, in two statics that UnlockProgramFolder
 * clears. A repeated call for the same path returns at once.
 */
#include "startup/ProgramLock.h"

#include "startup/Globals.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <memory>

namespace {

// A function-local static, so the lock outlives each call and is released when it is destroyed at
// exit.
std::unique_ptr<QLockFile>& heldLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

QString& heldPath()
{
    static QString path;
    return path;
}

} // namespace

QString ProgramLockPath()
{
    return SystemDbPath() + ".lock";
}

Result<void> LockProgramFolder()
{
    const QString path = ProgramLockPath();
    if (heldLock() && heldPath() == path)
        return {};
    // A lock on another folder is let go first, so after a failure no lock is held.
    UnlockProgramFolder();
    auto lock = std::make_unique<QLockFile>(path);
    // Only a lock whose process has ended is stale: a copy may run for days.
    lock->setStaleLockTime(0);
    // A timeout of 0 means no wait. LockFailedError means a live copy holds the lock; any other
    // error means the file could not be made.
    if (!lock->tryLock(0)) {
        const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
        if (lock->error() == QLockFile::LockFailedError)
            return Error::fromText(
                QString("The program is already running on the books of '%1'. Use the "
                        "window that is open, or close it before starting the program again.")
                    .arg(folder));
        return Error::fromText(QString("Could not make the lock file '%1'. Check your rights on the folder "
                                       "'%2', then start the program again.")
                                   .arg(QDir::toNativeSeparators(path), folder));
    }
    heldLock() = std::move(lock);
    heldPath() = path;
    return {};
}

void UnlockProgramFolder()
{
    heldLock().reset();
    heldPath().clear();
}
