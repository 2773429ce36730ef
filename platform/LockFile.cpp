/*
 * Takes and releases flock locks on lock files that their last holder removes; openLocked retries
 * until the locked descriptor is the file the path names, and letGo deletes the file only when a
 * non-waiting exclusive lock shows nobody else holds it.
 */
#include "platform/LockFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LockFile {

bool isFileAt(int fd, const QByteArray& path)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

int openLocked(const QByteArray& path, int operation, int* error)
{
    for (int tries = 0; tries < 100; ++tries) {
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            *error = errno;
            return -1;
        }
        if (::flock(fd, operation) != 0) {
            *error = errno;
            ::close(fd);
            return -1;
        }
        // If another holder removed the file between open and lock, the lock is on a file no one
        // else looks at, so open again, up to 100 times.
        if (isFileAt(fd, path))
            return fd;
        ::close(fd);
    }
    *error = EAGAIN;
    return -1;
}

void letGo(int fd, const QByteArray& path)
{
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && isFileAt(fd, path))
        ::unlink(path.constData());
    ::close(fd);
}

} // namespace LockFile
