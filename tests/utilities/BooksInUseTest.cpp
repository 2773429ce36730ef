#include "platform/Database.h"
#include "platform/FileUse.h"
#include "platform/UserRights.h"
#include "startup/Globals.h"
#include "support/TestBook.h"
#include "utilities/BackupFile.h"
#include "utilities/DataFiles.h"
#include "utilities/DataRepair.h"
#include "utilities/Yearend.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>

namespace {

using TestFiles::bytes;

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The parish's books on the data folder, and another copy of the program on them from a program
// folder of its own (tests/support/copy).
class BooksInUseTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        seedYearendParish();
        UserLevel = 0;
        UserPermission = 0;
        ASSERT_TRUE(QDir(programDir()).mkdir("second"));
        ASSERT_TRUE(QFile::copy(systemPath(), path("second/Accsys.mdb")));
        closeBooks();
    }
    void closeBooks()
    {
        for (const QString& file : {generalPath(), othersPath()})
            DataFiles::closeConnectionsTo(file);
    }
    // The other copy, started in `mode` on the data folder.
    QProcess* start(const QString& mode)
    {
        auto* copy = new QProcess;
        copy->setProcessChannelMode(QProcess::MergedChannels);
        copy->start(TOLVANE_POSTING_COPY, {mode, path("second"), DataLocation});
        EXPECT_TRUE(copy->waitForStarted());
        return copy;
    }
    // Waits for the other copy to end: its output and its exit code.
    static std::pair<QString, int> finish(QProcess* copy)
    {
        copy->closeWriteChannel();
        const bool ended = copy->waitForFinished(60'000);
        EXPECT_TRUE(ended);
        if (!ended)
            copy->kill();
        copy->waitForFinished();
        const std::pair<QString, int> done{QString::fromUtf8(copy->readAllStandardOutput()).trimmed(),
                                           copy->exitCode()};
        delete copy;
        return done;
    }
    Yearend::Options yearendOptions()
    {
        Yearend::Options o;
        o.folder = path("past");
        return o;
    }
};

// While another copy has the books open, neither the restore nor the repair puts another file in
// the place of General.mdb: what that copy would commit into the file it has open would be in
// neither file. Both refuse, saying why; once the other copy has closed the books, the restore
// runs.
TEST_F(BooksInUseTest, RestoreAndRepairRefuseBooksAnotherCopyHasOpen)
{
    const QString tlv = path("General.tlv");
    ASSERT_TRUE(BackupFile::compress(generalPath(), tlv));
    const int before = count(generalDb(), "Journal");
    postEntry("2025-06-01", "5100", "4100", "40");
    closeBooks();
    const QByteArray book = bytes(generalPath());

    QProcess* other = start("hold");
    ASSERT_TRUE(other->waitForReadyRead(30'000));
    ASSERT_EQ(QString::fromUtf8(other->readLine()).trimmed(), "open");
    const QString refused = "Another copy of the program has the books open, so '" + native(generalPath())
                            + "' cannot be replaced now. Close the books in the other copy, then try again.";
    for (const auto& [what, result] : {std::pair{"restore", DataFiles::restore(tlv, generalPath())},
                                       {"repair", DataRepair::repair(generalPath(), {})}}) {
        ASSERT_FALSE(result) << what;
        EXPECT_EQ(result.error().message(), refused) << what;
    }
    EXPECT_EQ(bytes(generalPath()), book);
    EXPECT_EQ(finish(other), (std::pair<QString, int>{QString(), 0}));

    // This copy's own connections do not stand in the way of its own restore.
    EXPECT_EQ(count(generalDb(), "Journal"), before + 2);
    auto restored = DataFiles::restore(tlv, generalPath());
    ASSERT_TRUE(restored) << restored.error().message().toStdString();
    EXPECT_EQ(count(generalDb(), "Journal"), before);
}

// A copy killed in the middle of a post leaves its unfinished commit in General.mdb, and what it
// overwrote in the file's journal. The restore rolls that back before it keeps the file aside, so
// General.mdb.old opens as whole books at their last commit.
TEST_F(BooksInUseTest, TheBooksARestoreKeepsAsideAreWhole)
{
    const QString tlv = path("General.tlv");
    ASSERT_TRUE(BackupFile::compress(generalPath(), tlv));
    const QString sums = "SELECT count(*), sum([Debit]), sum([Credit]) FROM [Journal]";
    const QStringList before = rows(generalDb(), sums);
    closeBooks();
    EXPECT_EQ(finish(start("die")).first, "dying");
    ASSERT_TRUE(QFile::exists(generalPath() + "-journal"));

    auto restored = DataFiles::restore(tlv, generalPath());
    ASSERT_TRUE(restored) << restored.error().message().toStdString();
    const QString kept = DataFiles::keptCopy(generalPath());
    auto whole = DataFiles::checkFile(kept, {"Journal"});
    EXPECT_TRUE(whole) << whole.error().message().toStdString();
    {
        auto opened = Db::open(kept, "kept", Db::Access::ReadOnly);
        ASSERT_TRUE(opened);
        EXPECT_EQ(rows(opened.value(), sums), before);
    }
    Db::close("kept");
    EXPECT_FALSE(QFile::exists(generalPath() + "-journal"));
}

// Nor does another copy open the books while they are being replaced: it waits a moment, then says
// why it cannot.
TEST_F(BooksInUseTest, NoCopyOpensBooksBeingReplaced)
{
    {
        FileUse::Sole books(generalPath());
        ASSERT_TRUE(books.held()) << books.refusal().message().toStdString();
        EXPECT_EQ(
            finish(start("open")),
            (std::pair<QString, int>{"open General.mdb: The file '" + native(generalPath())
                                         + "' is being replaced by a restore or a repair in another copy "
                                           "of the program. Try again when it has finished.",
                                     2}));
    }
    EXPECT_EQ(finish(start("open")), (std::pair<QString, int>{"opened", 0}));
    // The use lock lives only while the books are in use.
    EXPECT_FALSE(QFile::exists(FileUse::lockPath(generalPath())));
}

// A work file's lock that cannot be made because the data folder is read-only, or full, is told
// as such, never as another copy's run: by the restore, the repair, the backup and the year-end.
TEST_F(BooksInUseTest, AWorkFileLockThatCannotBeMadeSaysWhy)
{
    const QString tlv = path("General.tlv");
    ASSERT_TRUE(BackupFile::compress(generalPath(), tlv));
    const QString full = path("full");
    if (const QString refusal = mountVolume(full, "4m"); !refusal.isEmpty())
        GTEST_SKIP() << "no volume can be mounted here: " << refusal.toStdString();
    for (const QString& name : {GeneralDbName, OthersDbName})
        ASSERT_TRUE(QFile::copy(DataLocation + "/" + name, full + "/" + name));
    const QString books = DataLocation;
    const QString readOnly = "The folder '" + native(books)
                             + "' cannot be written: it is read-only or you may not write in it. Check your "
                               "rights on the folder, then try again.";
    const QString room = "There is not sufficient space in " + native(full);

    const std::function<Result<void>(const QString&)> runs[] = {
        [&](const QString& folder) { return DataFiles::restore(tlv, folder + "/General.mdb"); },
        [&](const QString& folder) { return DataRepair::repair(folder + "/General.mdb", {}); },
        [&](const QString& folder) -> Result<void> {
            auto copy = DataFiles::snapshot(folder + "/General.mdb", true);
            return copy ? Result<void>() : Result<void>(copy.error());
        },
        [&](const QString& folder) {
            return Yearend::close(yearendOptions(),
                                  Yearend::FiscalYear{QDate(2025, 1, 1), QDate(2025, 12, 31)}, folder);
        },
    };
    fillVolume(full, 0);
    ASSERT_EQ(mountReadOnly(books), QString());
    for (const auto& [folder, message] : {std::pair{books, readOnly}, std::pair{full, room}}) {
        for (size_t i = 0; i < std::size(runs); ++i) {
            const Result<void> result = runs[i](folder);
            ASSERT_FALSE(result) << i << " " << folder.toStdString();
            EXPECT_EQ(result.error().message(), message) << i;
        }
    }
}

// A year-end on a General.mdb that cannot be written names the file and the reason, as a posting
// does, and changes nothing.
TEST_F(BooksInUseTest, AYearendOnAReadOnlyGeneralMdbNamesIt)
{
    if (const QString refusal = mountReadOnly(generalPath()); !refusal.isEmpty())
        GTEST_SKIP() << "no read-only view can be mounted here: " << refusal.toStdString();
    const QByteArray book = bytes(generalPath());
    Yearend::Options o = yearendOptions();
    o.transferFiles = false;
    auto closed =
        Yearend::close(o, Yearend::FiscalYear{QDate(2025, 1, 1), QDate(2025, 12, 31)}, DataLocation);
    ASSERT_FALSE(closed);
    EXPECT_EQ(
        closed.error().message(),
        "The file '" + native(generalPath())
            + "' cannot be changed: the file or its folder is read-only. Check your rights on the folder, "
              "then try again.");
    EXPECT_EQ(bytes(generalPath()), book);
}

} // namespace
