#include "BackupWindowTest.h"

#include "platform/Database.h"
#include "platform/UserRights.h"
#include "startup/Globals.h"
#include "utilities/BackupFile.h"
#include "utilities/DataFiles.h"
#include "utilities/DataRepair.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// A book of some size, backed up from the main window again and again while another copy of the
// program, from a program folder of its own, posts journal entries on the same data folder
// (tests/support/copy).
class BackupBesideACopyTest : public BackupWindowTest {
protected:
    void SetUp() override
    {
        BackupWindowTest::SetUp();
        seedYearendParish();
        postNumberedEntries(20000, "2025-02-01", "5100", "4100");
        ASSERT_TRUE(QDir(programDir()).mkdir("second"));
        ASSERT_TRUE(QFile::copy(systemPath(), path("second/Accsys.mdb")));
        ASSERT_TRUE(QDir(programDir()).mkdir("usb"));
        showMainWindow();
        // No user registered: the administrator, as the start makes it.
        UserLevel = 0;
        main->openToAdministrator();
        DataFiles::closeConnectionsTo(generalPath());
    }
};

// Every entry the other copy was told it posted is in the books afterwards, once, and the copy
// was never refused: the backup leaves General.mdb in place and compresses a copy of it made at
// one moment, which gives back a whole book.
TEST_F(BackupBesideACopyTest, NothingAnotherCopyPostsDuringABackupIsLost)
{
    const int entries = 150;
    QProcess copy;
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start(TOLVANE_POSTING_COPY, {"journal", path("second"), DataLocation, QString::number(entries)});
    ASSERT_TRUE(copy.waitForStarted());
    int backups = 0;
    while (copy.state() != QProcess::NotRunning && backups < 100) {
        backUp(DataLocation + "/General.mdb", path("usb"));
        ++backups;
    }
    ASSERT_TRUE(copy.state() == QProcess::NotRunning || copy.waitForFinished(120'000));
    const QString told = QString::fromUtf8(copy.readAllStandardOutput()).trimmed();
    EXPECT_EQ(told, QString("posted %1 asked 0").arg(entries));
    EXPECT_GE(backups, 2);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();

    EXPECT_EQ(
        rows(generalDb(),
             "SELECT count(DISTINCT [Entry Number]), count(*), sum([Debit]) / 10000, sum([Credit]) / 10000 "
             "FROM [Journal] WHERE [Description] LIKE 'Copy %'"),
        QStringList{QString("%1|%2|%3|%3").arg(entries).arg(2 * entries).arg(entries * (entries + 1) / 2)});

    // The last backup gives back a whole book: every line the seed wrote, and the copy's entries
    // posted before it.
    const QString given = path("given.mdb");
    ASSERT_TRUE(BackupFile::decompress(path("usb/General.tlv"), given));
    ASSERT_TRUE(DataFiles::checkFile(given, {"Journal"}));
    auto opened = Db::open(given, "given", Db::Access::ReadOnly);
    ASSERT_TRUE(opened);
    EXPECT_EQ(rows(opened.value(), "SELECT count(*) FROM [Journal] WHERE [Description] LIKE 'Entry %'"),
              QStringList{"40000"});
    Db::close("given");
}

// A writer that takes no use lock of the program (a script, the engine's shell, an older program)
// commits beside repeated repairs of the books. Each repair holds the file's own write lock from
// before its copy until the copy has the file's name, so the writer waits, or is refused and tries
// again, and never commits into a file that is then replaced: every commit it was told of is in
// the books, once.
TEST_F(BackupBesideACopyTest, NothingAPlainWriterCommitsDuringARepairIsLost)
{
    const int entries = 300;
    QProcess writer;
    writer.start(TOLVANE_POSTING_COPY, {"plain", path("second"), DataLocation, QString::number(entries)});
    ASSERT_TRUE(writer.waitForStarted());
    int repairs = 0;
    while (writer.state() != QProcess::NotRunning && repairs < 8) {
        auto repaired = DataRepair::repair(generalPath(), {});
        ASSERT_TRUE(repaired) << repaired.error().message().toStdString();
        ++repairs;
    }
    ASSERT_TRUE(writer.state() == QProcess::NotRunning || writer.waitForFinished(120'000));
    const QString told = QString::fromUtf8(writer.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(told.startsWith(QString("committed %1 refused ").arg(entries))) << told.toStdString();
    EXPECT_GE(repairs, 2);

    EXPECT_EQ(
        rows(generalDb(),
             "SELECT count(DISTINCT [Entry Number]), count(*), sum([Debit]) / 10000, sum([Credit]) / 10000 "
             "FROM [Journal] WHERE [Description] LIKE 'Plain %'"),
        QStringList{QString("%1|%2|%3|%3").arg(entries).arg(2 * entries).arg(entries * (entries + 1) / 2)});
}

// The same writer beside a restore. The restore holds the file's write lock from before it keeps
// the books aside until the backup has their name, so each commit went either into the books kept
// aside (General.mdb.old) or into the books restored, never into a file renamed under it: the two
// together hold every commit the writer was told of, once.
TEST_F(BackupBesideACopyTest, NothingAPlainWriterCommitsDuringARestoreIsLost)
{
    const QString tlv = path("usb/General.tlv");
    ASSERT_TRUE(BackupFile::compress(generalPath(), tlv));
    const int entries = 300;
    QProcess writer;
    writer.start(TOLVANE_POSTING_COPY, {"plain", path("second"), DataLocation, QString::number(entries)});
    ASSERT_TRUE(writer.waitForStarted());
    const auto committed = [this](const QString& file) {
        auto opened = Db::open(file, "counted", Db::Access::ReadOnly);
        EXPECT_TRUE(opened);
        const QStringList plain =
            rows(opened.value(), "SELECT [Description] FROM [Journal] WHERE [Description] LIKE 'Plain %'");
        Db::close("counted");
        return plain;
    };
    // The restore comes once the writer has committed.
    while (committed(generalPath()).isEmpty() && writer.state() != QProcess::NotRunning)
        writer.waitForFinished(20);
    DataFiles::closeConnectionsTo(generalPath());
    auto restored = DataFiles::restore(tlv, generalPath());
    ASSERT_TRUE(restored) << restored.error().message().toStdString();
    ASSERT_TRUE(writer.state() == QProcess::NotRunning || writer.waitForFinished(120'000));
    const QString told = QString::fromUtf8(writer.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(told.startsWith(QString("committed %1 refused ").arg(entries))) << told.toStdString();

    const QStringList before = committed(generalPath() + ".old");
    const QStringList after = committed(generalPath());
    EXPECT_FALSE(before.isEmpty());
    // Each entry writes two lines; every entry is in one file or the other, whole.
    EXPECT_EQ(before.size() + after.size(), 2 * entries);
    QStringList all = before + after;
    all.removeDuplicates();
    EXPECT_EQ(all.size(), entries);
}

} // namespace
