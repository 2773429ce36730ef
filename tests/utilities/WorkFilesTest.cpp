#include "utilities/WorkFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file the path names now, to tell a lock file from one made again in its place.
ino_t inode(const QString& path)
{
    struct stat named = {};
    return ::stat(QFile::encodeName(path).constData(), &named) == 0 ? named.st_ino : 0;
}

} // namespace

// An empty lock file is what a copy of the program leaves between making it and writing its name
// into it. Killed there, the copy holds no native lock: its file is taken over and the work file
// beside it goes. Still running, it holds the native lock: its file stays its own, and the work
// file it writes stays too.
TEST(WorkFilesLock, AnEmptyLockFileIsTakenOverOnlyWhenNoCopyHoldsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString work = dir.filePath("Restore.tmp");
    const QString lockFile = work + ".lock";
    for (const bool running : {false, true}) {
        QFile made(lockFile);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly)) << running;
        made.close();
        const int copy = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(copy, 0) << running;
        if (running) {
            ASSERT_EQ(::flock(copy, LOCK_EX | LOCK_NB), 0);
        }
        struct stat copies = {};
        ASSERT_EQ(::fstat(copy, &copies), 0);
        {
            WorkFiles::Lock lock(work);
            EXPECT_EQ(lock.held(), !running) << running;
            EXPECT_EQ(inode(lockFile) == copies.st_ino, running) << running;
            EXPECT_EQ(QFileInfo(lockFile).size() == 0, running) << running; // a holder's name is in it
        }
        QFile half(work);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write("half a book");
        half.close();
        EXPECT_EQ(WorkFiles::removeUnused(work), !running) << running;
        EXPECT_EQ(QFileInfo::exists(work), running) << running;
        ::close(copy);
        QFile::remove(lockFile);
        QFile::remove(work);
    }
}
