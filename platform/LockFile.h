#pragma once

#include <QByteArray>

// Lock files beside the files or windows they guard, locked with the system's file locks (flock),
// which the system lets go when a process ends however it ends. A lock file exists only while it
// is held: the last holder to let it go removes it. Whoever takes it checks that the file it
// locked is still the one of that name, since a file its last holder removed meanwhile locks
// nothing anybody else will look at.
namespace LockFile {

// Whether `fd` is the file `path` names now.
bool isFileAt(int fd, const QByteArray& path);

// Opens the lock file `path`, made when missing (opened for reading only where it may not be
// written), and locks it with `operation` (LOCK_SH or LOCK_EX, with LOCK_NB not to wait), taken
// again until the file locked is the one the path names. The file descriptor, or -1 with `error`
// set: EWOULDBLOCK when it is locked otherwise elsewhere, the system's error when it cannot be
// opened or made.
int openLocked(const QByteArray& path, int operation, int* error);

// Lets go of a lock file that openLocked gave; removed when nobody else holds it.
void letGo(int fd, const QByteArray& path);

} // namespace LockFile
