/*
 * Keeps one registry per process, guarded by one mutex, that maps each lock file to this process's
 * hold on it and each owner to the lock file it shares. share opens the lock file with a shared
 * lock, retrying every 20 ms while another copy holds it exclusively, and counts the owner.
 * release and releaseConnection uncount owners, and the last share closes the lock file unless a
 * Sole still holds it. Sole upgrades the process's shared lock to exclusive, or opens the lock
 * file exclusively, and its destructor turns it back to shared while owners remain.
 */
#include "platform/FileUse.h"

#include "platform/FileError.h"
#include "platform/LockFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <sys/file.h>

namespace FileUse {
namespace {

// This copy's hold on one use lock.
struct Hold {
    int fd = -1;    // the lock file, locked; -1 when none could be made
    int shares = 0; // owners sharing it
    // True while a Sole of this process holds the lock exclusively; while set, the hold outlives
    // its share count reaching zero.
    bool sole = false;
};

// Guards both maps; every function that reads or changes them takes it first.
std::mutex registryMutex;
std::map<QString, Hold>& holds() // by lock path
{
    static std::map<QString, Hold> all;
    return all;
}
// Each owner has exactly one lock path, so sharing a different file under the same owner first
// drops the old share.
std::map<QString, QString>& owners() // owner -> lock path
{
    static std::map<QString, QString> all;
    return all;
}

QString quoted(const QString& path)
{
    return "'" + QDir::toNativeSeparators(path) + "'";
}

// Caller must hold registryMutex. The lock file is let go and the entry erased only when the count
// reaches zero and no Sole holds it; otherwise the Sole destructor does that.
void dropShare(const QString& lockFile)
{
    auto found = holds().find(lockFile);
    if (found == holds().end())
        return;
    Hold& hold = found->second;
    if (--hold.shares > 0 || hold.sole)
        return;
    LockFile::letGo(hold.fd, QFile::encodeName(lockFile));
    holds().erase(found);
}

bool busy(int error)
{
    return error == EWOULDBLOCK || error == EAGAIN;
}

Error conflict(const QString& text)
{
    return Error{ErrorKind::Conflict, {}, text, {}};
}

Error replacedElsewhere(const QString& file)
{
    return conflict(QString("The file %1 is being replaced by a restore or a repair in another copy of the "
                            "program. Try again when it has finished.")
                        .arg(quoted(file)));
}

Error openElsewhere(const QString& file)
{
    return conflict(QString("Another copy of the program has the books open, so %1 cannot be replaced now. "
                            "Close the books in the other copy, then try again.")
                        .arg(quoted(file)));
}

// Permission and read-only file system errors become the read-only message, no space or quota the
// full-disk message, and any other error names the lock file and passes on the system's text.
Error cannotLock(const QString& file, int error)
{
    switch (error) {
    case EACCES:
    case EROFS:
    case EPERM:
        return Error::fromText(FileError::message(FileError::Kind::ReadOnly, {file}));
    case ENOSPC:
    case EDQUOT:
        return Error::fromText(FileError::message(FileError::Kind::Full, {file}));
    default:
        return Error::fromText(QString("Could not make the lock file %1.").arg(quoted(lockPath(file))),
                               QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace

// canonicalFilePath is empty for a file that does not exist yet, so a new file falls back to its
// cleaned absolute path; an existing file reached by two spellings gets one lock path, e.g.
// "/books/./a.db" and "/books/a.db" both give "/books/a.db.inuse".
QString lockPath(const QString& file)
{
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();
    return (canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical) + ".inuse";
}

// releaseConnection finds a connection's attached schemas by the prefix connection plus this
// separator, so "conn" never matches the owners of "conn2".
QString ownerOf(const QString& connection, const QString& alias)
{
    return connection + QLatin1Char('\x1f') + alias;
}

Result<void> share(const QString& file, const QString& owner, int waitMs)
{
    const QString lockFile = lockPath(file);
    std::lock_guard guard(registryMutex);
    // The early return keeps a repeated share from being counted twice.
    if (auto held = owners().find(owner); held != owners().end()) {
        if (held->second == lockFile)
            return {};
        const QString other = held->second;
        owners().erase(held);
        dropShare(other);
    }
    // operator[] creates an empty hold (fd -1, no shares) for a new path.
    Hold& hold = holds()[lockFile];
    if (hold.fd < 0) {
        const QByteArray path = QFile::encodeName(lockFile);
        QElapsedTimer waited;
        waited.start();
        int error = 0;
        int fd = LockFile::openLocked(path, LOCK_SH | LOCK_NB, &error);
        // A waitMs of 0 gives a single attempt; 500 gives about 25.
        while (fd < 0 && busy(error) && waited.elapsed() < waitMs) {
            QThread::msleep(20);
            fd = LockFile::openLocked(path, LOCK_SH | LOCK_NB, &error);
        }
        if (fd < 0 && busy(error)) {
            // Only an entry this call just created is erased; one that already counts shares with
            // fd -1 (no lock file could be made) stays.
            if (hold.shares == 0 && !hold.sole)
                holds().erase(lockFile);
            return replacedElsewhere(file);
        }
        // A folder that takes no lock file takes no file put in place either.
        hold.fd = fd;
    }
    // Counted even with fd -1, so owners in a folder without a lock file are still tracked.
    ++hold.shares;
    owners()[owner] = lockFile;
    return {};
}

// An owner with no share, such as one whose share was refused, does nothing.
void release(const QString& owner)
{
    std::lock_guard guard(registryMutex);
    auto held = owners().find(owner);
    if (held == owners().end())
        return;
    const QString lockFile = held->second;
    owners().erase(held);
    dropShare(lockFile);
}

void releaseConnection(const QString& connection)
{
    std::lock_guard guard(registryMutex);
    const QString attached = ownerOf(connection, {});
    // erase returns the next element, which lets the loop go on after removing.
    for (auto it = owners().begin(); it != owners().end();) {
        if (it->first == connection || it->first.startsWith(attached)) {
            const QString lockFile = it->second;
            it = owners().erase(it);
            dropShare(lockFile);
        } else {
            ++it;
        }
    }
}

// Three cases: this process already holds the lock alone, this process shares it, or it has no
// hold.
Sole::Sole(const QString& file) : m_lockFile(lockPath(file))
{
    const QString& lockFile = m_lockFile;
    const QByteArray path = QFile::encodeName(lockFile);
    std::lock_guard guard(registryMutex);
    Hold& hold = holds()[lockFile];
    if (hold.sole) {
        m_refusal = replacedElsewhere(file);
        return;
    }
    if (hold.fd >= 0) {
        // This copy's own connections share the lock: it becomes this copy's alone when no other
        // copy shares it.
        if (::flock(hold.fd, LOCK_EX | LOCK_NB) == 0 && LockFile::isFileAt(hold.fd, path)) {
            // m_held tells the destructor to undo this; isFileAt confirms the locked descriptor is
            // still the file at the lock path.
            hold.sole = m_held = true;
            return;
        }
        ::flock(hold.fd, LOCK_SH | LOCK_NB);
        // A flock conversion is not atomic, so a failed upgrade may have dropped the shared lock;
        // the line above takes it back before refusing.
        m_refusal = openElsewhere(file);
        return;
    }
    int error = 0;
    const int fd = LockFile::openLocked(path, LOCK_EX | LOCK_NB, &error);
    if (fd < 0) {
        m_refusal = busy(error) ? openElsewhere(file) : cannotLock(file, error);
        // Only an entry this call just created is erased.
        if (hold.shares == 0)
            holds().erase(lockFile);
        return;
    }
    hold.fd = fd;
    hold.sole = m_held = true;
}

// Undoes only what the constructor took.
Sole::~Sole()
{
    if (!m_held)
        return;
    std::lock_guard guard(registryMutex);
    auto found = holds().find(m_lockFile);
    if (found == holds().end())
        return;
    Hold& hold = found->second;
    hold.sole = false;
    // This process's connections still share the file, so the lock goes back to shared instead of
    // being let go.
    if (hold.shares > 0) {
        ::flock(hold.fd, LOCK_SH);
        return;
    }
    LockFile::letGo(hold.fd, QFile::encodeName(m_lockFile));
    holds().erase(found);
}

} // namespace FileUse
