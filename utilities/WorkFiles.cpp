#include "utilities/WorkFiles.h"

#include "platform/LockFile.h"
#include "utilities/CheckedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WorkFiles {
namespace {

QString lockPath(const QString& work)
{
    return work + ".lock";
}

// Takes the native locks a lock file's owner holds on it (the local and the network kind), as
// a holder does before it writes its name into the file.
bool lockNatively(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_SETLK, &whole) == 0;
}

// Removes the lock file `path` when it is empty and nobody holds it. A copy of the program makes
// its lock file, takes the native lock on it and only then writes its name into it: an empty
// file whose native lock is free was left by a run killed before it wrote its name, while one
// whose native lock is held belongs to a copy about to write it and stays.
bool removeUnheldEmpty(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat opened = {};
    // Still empty, and still the file the path names, once the lock is had.
    if (lockNatively(fd) && ::fstat(fd, &opened) == 0 && opened.st_size == 0 && LockFile::isFileAt(fd, name))
        removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

Error readOnlyFolder(const QString& folder)
{
    return Error::fromText(
        QString("The folder '%1' cannot be written: it is read-only or you may not write in it. "
                "Check your rights on the folder, then try again.")
            .arg(QDir::toNativeSeparators(folder)));
}

// The system's error of making a small file in `folder` and writing it to the disk; 0 when that
// can be done (the file goes again).
int makingFails(const QString& folder)
{
    QByteArray name = QFile::encodeName(folder + "/.writableXXXXXX");
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return errno;
    const char block[4096] = {};
    int error = 0;
    errno = 0;
    if (::write(fd, block, sizeof block) != ssize_t(sizeof block) || ::fsync(fd) != 0)
        error = errno ? errno : ENOSPC;
    ::close(fd);
    ::unlink(name.constData());
    return error;
}

} // namespace

Lock::Lock(const QString& work) : m_work(work), m_lock(std::make_unique<QLockFile>(lockPath(work)))
{
    // Only a lock whose program has ended is stale: a restore of a large book takes a while.
    m_lock->setStaleLockTime(0);
    m_held = m_lock->tryLock(0);
    // A run killed between making its lock file and writing its name into it leaves an empty
    // file that names no program: nobody holds it, and it is taken over.
    const QString path = lockPath(work);
    if (!m_held && m_lock->error() == QLockFile::LockFailedError && QFileInfo(path).size() == 0
        && removeUnheldEmpty(path))
        m_held = m_lock->tryLock(0);
}

Error Lock::refusal(const QString& heldText) const
{
    const QString folder = QFileInfo(m_work).absolutePath();
    switch (m_lock->error()) {
    case QLockFile::LockFailedError:
        return Error::fromText(heldText.isEmpty()
                                   ? QString("%1 is being written by another copy of the program. "
                                             "Try again when it has finished.")
                                         .arg(QDir::toNativeSeparators(m_work))
                                   : heldText);
    case QLockFile::PermissionError:
        return readOnlyFolder(folder);
    case QLockFile::NoError:
    case QLockFile::UnknownError:
        break;
    }
    // The lock file could not be made or written, for a reason the lock does not tell: a small file
    // made in the folder tells it.
    switch (const int error = makingFails(folder)) {
    case ENOSPC:
    case EDQUOT:
        return CheckedFile::noRoom(folder);
    case EROFS:
    case EACCES:
    case EPERM:
        return readOnlyFolder(folder);
    default:
        return Error::fromText(
            QString("Could not make the lock file %1.").arg(QDir::toNativeSeparators(lockPath(m_work))),
            error ? QString::fromLocal8Bit(std::strerror(error)) : QString());
    }
}

Lock::~Lock()
{
    if (m_held)
        m_lock->unlock();
}

void discard(const QString& work)
{
    QFile::remove(work);
    QFile::remove(work + "-journal");
    QFile::remove(wholeMark(work));
}

bool removeUnused(const QString& work)
{
    Lock lock(work);
    if (!lock.held())
        return !QFileInfo::exists(work);
    discard(work);
    return !QFileInfo::exists(work);
}

QString wholeMark(const QString& work)
{
    return work + ".whole";
}

bool markWhole(const QString& work, const QString& copyOf)
{
    QFile mark(wholeMark(work));
    if (!mark.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray name = copyOf.toUtf8();
    return mark.write(name) == name.size() && mark.flush();
}

QString wholeCopyOf(const QString& work)
{
    if (!QFileInfo::exists(work))
        return {};
    QFile mark(wholeMark(work));
    if (!mark.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(mark.readAll()).trimmed();
}

void unmarkWhole(const QString& work)
{
    QFile::remove(wholeMark(work));
}

} // namespace WorkFiles
