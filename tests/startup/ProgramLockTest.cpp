/*
 * Tests the single-copy lock on the program folder, through Main and through the lock functions.
 * The first test holds the lock with a QLockFile of its own and checks that Main returns null
 * after exactly one exclamation message, with no window open and no General.mdb made, then
 * succeeds silently once that lock is released. The second forks a child that takes the lock and
 * exits without releasing it, so the lock file stays on disk; LockProgramFolder must still take
 * it, and UnlockProgramFolder must remove the file.
 */
#include "startup/ProgramLock.h"
#include "platform/MessageBox.h"
#include "app/StartupSequence.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <sys/wait.h>
#include <unistd.h>

using ProgramLockTest = WindowTest;

TEST_F(ProgramLockTest, ASecondCopyOnTheSameProgramFolderSaysSoAndEnds)
{
    execOn(path("Accsys.mdb"), "UPDATE [System] SET [Name] = 'St. Anne'");
    QLockFile firstCopy(ProgramLockPath());
    // A timeout of 0 makes tryLock return at once rather than wait, so a held lock fails the
    // assertion immediately.
    ASSERT_TRUE(firstCopy.tryLock(0));

    EXPECT_EQ(Main(), nullptr);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text,
              "The program is already running on the books of '" + QDir::toNativeSeparators(programDir())
                  + "'. Use the window that is open, or close it before starting the program again.");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbExclamation);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    // The second copy touched nothing: the data folder was never settled.
    EXPECT_FALSE(QFile::exists(QDir(sampleDir()).filePath("General.mdb")));

    // Released and the message script emptied, so the second Main runs as a first copy would and
    // must show nothing.
    firstCopy.unlock();
    MessageBoxScript::clear();
    EXPECT_NE(Main(), nullptr);
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
}

TEST_F(ProgramLockTest, TheLockOfAKilledCopyIsTakenOver)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A copy that ends without letting its lock go, as one killed would.
        QLockFile lock(ProgramLockPath());
        // _exit skips the QLockFile destructor, so the lock file is left on disk; exit status 0
        // tells the parent that tryLock succeeded.
        _exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(QFile::exists(ProgramLockPath()));

    // Succeeds although the lock file is still there, so the lock left by the ended child counts
    // as free to take.
    EXPECT_TRUE(LockProgramFolder());
    // Held now by this copy: another one is refused.
    QLockFile another(ProgramLockPath());
    EXPECT_FALSE(another.tryLock(0));
    UnlockProgramFolder();
    EXPECT_FALSE(QFile::exists(ProgramLockPath()));
}
