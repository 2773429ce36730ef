// What a restore, a repair or a year-end killed part-way leaves, and how the next start, restore
// or close settles it. A kill is stood in for by a child process that stops without a word in
// the middle of the work, as SIGKILL would stop it.
#include "platform/Database.h"
#include "support/TestBook.h"
#include "utilities/BackupFile.h"
#include "utilities/DataFiles.h"
#include "utilities/DataRepair.h"
#include "utilities/Volumes.h"
#include "utilities/WorkFiles.h"
#include "utilities/YearendCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace {

using TestFiles::bytes;
using TestFiles::write;

// A gzip stream of `head` followed by `zeros` zero bytes.
QByteArray gzipOf(const QByteArray& head, qint64 zeros)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, MAX_WBITS + 16, 9, Z_DEFAULT_STRATEGY);
    QByteArray out;
    QByteArray in = head;
    const QByteArray block(1 << 20, '\0');
    QByteArray buffer(1 << 16, '\0');
    for (;;) {
        const bool last = zeros <= 0;
        z.next_in = reinterpret_cast<Bytef*>(in.data());
        z.avail_in = uInt(in.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = uInt(buffer.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer.constData(), buffer.size() - int(z.avail_out));
        } while (z.avail_out == 0);
        if (last)
            break;
        in = block.left(int(std::min<qint64>(zeros, block.size())));
        zeros -= in.size();
    }
    deflateEnd(&z);
    return out;
}

class LeftoversTest : public TestBook {
protected:
    void TearDown() override
    {
        Volumes::setFreeBytesScript({});
        TestBook::TearDown();
    }
    void smallBook()
    {
        addAccount("1010", "L", "A", "2000");
        addAccount("4100", "L", "R");
        for (int i = 0; i < 20; ++i)
            postEntry("2025-03-01", "1010", "4100", "10");
        createOthers();
        DataFiles::closeConnectionsTo(generalPath());
        DataFiles::closeConnectionsTo(othersPath());
    }
    // A year-end's copies into `folder`, stopped before the close commits.
    void killedCopies(const QString& folder)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            auto* copies = new YearendCopies::Run(sampleDir(), {generalPath(), othersPath(), systemPath()});
            const bool made = copies->makeFolder(folder) && copies->copy(generalPath(), folder)
                              && copies->copy(othersPath(), folder);
            ::_exit(made ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(QFileInfo::exists(YearendCopies::recordFile(sampleDir())));
    }
};

// The copies of a close killed before its commit go at the next start, with the folder the
// close made; the copies of a close that committed take their names. An older copy stays in the
// first case.
TEST_F(LeftoversTest, YearendCopiesOfAKilledCloseAreSettled)
{
    smallBook();
    const QByteArray general = bytes(generalPath());
    const QString folder = path("sample/2025");
    killedCopies(folder);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"General.mdb.yearend", "Others.mdb.yearend"}));
    DataFiles::settleLeftovers(sampleDir());
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(QFileInfo::exists(YearendCopies::recordFile(sampleDir())));

    QDir().mkpath(folder);
    write(folder + "/Others.mdb", "older copy");
    killedCopies(folder);
    DataFiles::settleLeftovers(sampleDir());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"Others.mdb"});
    EXPECT_EQ(bytes(folder + "/Others.mdb"), "older copy");

    killedCopies(folder);
    // The close committed: the books changed after the copies were made.
    postEntry("2025-04-01", "1010", "4100", "5");
    DataFiles::closeConnectionsTo(generalPath());
    DataFiles::settleLeftovers(sampleDir());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"General.mdb", "Others.mdb"}));
    EXPECT_EQ(bytes(folder + "/General.mdb"), general);
    EXPECT_NE(bytes(folder + "/Others.mdb"), "older copy");
    EXPECT_FALSE(QFileInfo::exists(YearendCopies::recordFile(sampleDir())));
}

// The work file of a restore killed part-way goes at the next start and at the next restore,
// unless a running restore holds it.
TEST_F(LeftoversTest, RestoreWorkFileIsRemovedUnlessARestoreHoldsIt)
{
    smallBook();
    const QString work = DataFiles::restoreWorkFile(sampleDir());
    write(work, "half a book");
    {
        WorkFiles::Lock running(work);
        ASSERT_TRUE(running.held());
        DataFiles::settleLeftovers(sampleDir());
        EXPECT_EQ(bytes(work), "half a book");
    }
    DataFiles::settleLeftovers(sampleDir());
    EXPECT_FALSE(QFileInfo::exists(work));

    const QString tlv = path("General.tlv");
    ASSERT_TRUE(BackupFile::compress(generalPath(), tlv));
    write(work, "half a book");
    write(work + "-journal", "its journal");
    ASSERT_TRUE(DataFiles::restore(tlv, generalPath()));
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_FALSE(QFileInfo::exists(work + "-journal"));
}

// A backup that inflates past the size its database's header declares, or past the room left,
// is refused while it inflates; the book and the folder stay as they were.
TEST_F(LeftoversTest, ABackupThatInflatesPastItsSizeOrTheRoomIsRefused)
{
    smallBook();
    const QByteArray book = bytes(generalPath());
    const QString tlv = path("General.tlv");
    struct {
        const char* name;
        QByteArray backup;
        qint64 room;
        QString refusal;
    } cases[] = {
        {"a header declaring less", gzipOf(book, 64LL << 20), -1, "holds more than the file it was made of"},
        {"no database at all", gzipOf("plain text", 64LL << 20), -1, "holds no database"},
        {"no room", gzipOf(book, 0), book.size() - 1, "There is not sufficient space"},
    };
    for (const auto& c : cases) {
        Volumes::setFreeBytesScript([&](const QString&) { return c.room; });
        write(tlv, c.backup);
        auto restored = DataFiles::restore(tlv, generalPath());
        ASSERT_FALSE(restored) << c.name;
        EXPECT_TRUE(restored.error().message().contains(c.refusal)) << c.name << restored.error().message().toStdString();
        EXPECT_EQ(bytes(generalPath()), book) << c.name;
        EXPECT_EQ(QDir(sampleDir()).entryList(QDir::Files), (QStringList{"General.mdb", "Others.mdb"})) << c.name;
    }
    Volumes::setFreeBytesScript([&](const QString&) { return qint64(book.size()); });
    write(tlv, gzipOf(book, 0));
    EXPECT_TRUE(DataFiles::restore(tlv, generalPath()));
}

// Restores and repairs killed at random moments: whatever a kill left, the next start or the
// next repair goes on, and the book holds every line.
TEST_F(LeftoversTest, KilledRestoresAndRepairsLeaveNothingInTheWay)
{
    smallBook();
    for (int i = 0; i < 300; ++i)
        postEntry("2025-05-01", "1010", "4100", "1");
    DataFiles::closeConnectionsTo(generalPath());
    const int lines = count(generalDb(), "Journal");
    DataFiles::closeConnectionsTo(generalPath());
    const QString tlv = path("General.tlv");
    ASSERT_TRUE(BackupFile::compress(generalPath(), tlv));
    QRandomGenerator random(33);
    for (int round = 0; round < 12; ++round) {
        const bool restore = round % 2 == 0;
        const pid_t child = ::fork();
        if (child == 0) {
            const bool done = restore ? bool(DataFiles::restore(tlv, generalPath()))
                                      : bool(DataRepair::repair(generalPath(), {}));
            ::_exit(done ? 0 : 1);
        }
        ::usleep(useconds_t(random.bounded(20000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (restore) {
            DataFiles::settleLeftovers(sampleDir());
            EXPECT_FALSE(QFileInfo::exists(DataFiles::restoreWorkFile(sampleDir()))) << round;
        } else {
            auto repaired = DataRepair::repair(generalPath(), [](const Question&) { return true; });
            EXPECT_TRUE(repaired) << round << repaired.error().message().toStdString();
        }
        EXPECT_EQ(count(generalDb(), "Journal"), lines) << round;
        EXPECT_EQ(rows(generalDb(), "PRAGMA integrity_check"), QStringList{"ok"}) << round;
        DataFiles::closeConnectionsTo(generalPath());
    }
}

} // namespace
