#include "BackupWindowTest.h"

#include "platform/MessageBox.h"
#include "platform/UserRights.h"
#include "startup/Globals.h"
#include "utilities/BackupFile.h"
#include "utilities/CheckedFile.h"
#include "utilities/DataFiles.h"
#include "utilities/YearendCopies.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using TestFiles::bytes;
using TestFiles::write;

// The backup on a volume that runs out of room: the data folder's or the destination's. Last
// week's good backups at the destination must come out of every failure byte for byte, and the
// message must name the folder that is full.
class FullDiskTest : public BackupWindowTest {
protected:
    void TearDown() override
    {
        CheckedFile::setRoomScript({});
        BackupWindowTest::TearDown();
    }
    // The parish book, shown in the main window, with last week's backups at `destination`.
    void bookAndLastWeeksBackups(const QString& destination)
    {
        showBook();
        QDir().mkpath(destination);
        ASSERT_TRUE(BackupFile::compress(generalPath(), destination + "/General.tlv"));
        ASSERT_TRUE(BackupFile::compress(othersPath(), destination + "/Others.tlv"));
        lastWeek = {bytes(destination + "/General.tlv"), bytes(destination + "/Others.tlv")};
    }
    // A tmpfs of `size` mounted on `folder` (made when missing); false when this user may not mount.
    bool mountSmallVolume(const QString& folder, const QString& size)
    {
        mountRefusal = mountVolume(folder, size);
        return mountRefusal.isEmpty();
    }
    void expectLastWeeksBackups(const QString& destination)
    {
        EXPECT_EQ(bytes(destination + "/General.tlv"), lastWeek.first);
        EXPECT_EQ(bytes(destination + "/Others.tlv"), lastWeek.second);
        EXPECT_EQ(QDir(destination).entryList({"*.part"}, QDir::Files), QStringList());
    }
    QString allFiles() const { return DataLocation + "/*.mdb - All Files"; }
    static QString room(const QString& folder)
    {
        return "There is not sufficient space in " + folder + " | ";
    }

    std::pair<QByteArray, QByteArray> lastWeek;
    QString mountRefusal;
};

// A volume that fills while a backup is written: in the data folder while compressing, at the
// destination while copying (the room check passes, counting the file replaced as room, but the
// new copy is written beside it). The writes fail as the volume's do, by a limit on the bytes.
TEST_F(FullDiskTest, AFullVolumeIsToldAndLastWeeksBackupsStay)
{
    const QString usb = path("usb");
    bookAndLastWeeksBackups(usb);
    const struct {
        const char* where;
        QString full;
    } cases[] = {{"data folder", DataLocation}, {"destination", usb}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        MessageBoxScript::clear();
        const QString full = c.full;
        CheckedFile::setRoomScript([full](const QString& path) {
            return QFileInfo(path).absolutePath() == full ? qint64(200) : qint64(-1);
        });
        backUp(allFiles(), usb);
        EXPECT_EQ(messages(), QStringList{room(full)});
        expectLastWeeksBackups(usb);
        EXPECT_EQ(QDir(DataLocation).entryList({"*.part"}, QDir::Files), QStringList());
    }
    // With room again, the backup replaces them, and gives the book back.
    CheckedFile::setRoomScript({});
    MessageBoxScript::clear();
    backUp(allFiles(), usb);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_EQ(bytes(usb + "/General.tlv"), bytes(DataLocation + "/General.tlv"));
    auto given = BackupFile::content(usb + "/General.tlv");
    ASSERT_TRUE(given);
    EXPECT_EQ(given.value().size, QFileInfo(generalPath()).size());
}

// A past-year copy on a full volume names the folder too.
TEST_F(FullDiskTest, AYearendCopyOnAFullVolumeNamesTheFolder)
{
    seedYearendParish();
    DataFiles::closeConnectionsTo(generalPath());
    const QString folder = path("past");
    QDir().mkpath(folder);
    CheckedFile::setRoomScript([](const QString&) { return qint64(100); });
    YearendCopies::Run copies(DataLocation, {generalPath()});
    auto copied = copies.copy(generalPath(), folder);
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().message(), "There is not sufficient space in " + folder);
}

// A book that never opened its subledgers has no Others.mdb: All Files backs up General.mdb alone.
TEST_F(FullDiskTest, AllFilesBacksUpTheFilesTheBookHas)
{
    const QString usb = path("usb");
    bookAndLastWeeksBackups(usb);
    QFile::remove(usb + "/Others.tlv");
    ASSERT_TRUE(QFile::remove(othersPath()));
    backUp(allFiles(), usb);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_NE(bytes(usb + "/General.tlv"), lastWeek.first);
    EXPECT_EQ(bytes(usb + "/General.tlv"), bytes(DataLocation + "/General.tlv"));
    EXPECT_FALSE(QFileInfo::exists(usb + "/Others.tlv"));
}

// The same on real volumes that run out of room (small memory file systems, which only a user
// who may mount can make): a full data folder, and a destination with too little room for the
// new copy beside last week's.
TEST_F(FullDiskTest, RealFullVolumesLeaveLastWeeksBackups)
{
    const QString usb = path("usb");
    if (!mountSmallVolume(usb, "1m"))
        GTEST_SKIP() << "no small file system can be mounted here: " << mountRefusal.toStdString();
    bookAndLastWeeksBackups(usb);
    const qint64 general = QFileInfo(DataLocation + "/General.tlv").size();
    const qint64 others = QFileInfo(DataLocation + "/Others.tlv").size();
    const qint64 newest = std::max(general, others);
    // Room for less than a new copy, though the copy replaced counts as room.
    fillVolume(usb, newest / 2);
    backUp(allFiles(), usb);
    EXPECT_EQ(messages(), QStringList{room(usb)});
    expectLastWeeksBackups(usb);
    QFile::remove(usb + "/filler");

    // The data folder full: the books moved onto a small volume filled to the last byte.
    MessageBoxScript::clear();
    const QString books = path("books");
    for (const QString& name : {GeneralDbName, OthersDbName})
        DataFiles::closeConnectionsTo(DataLocation + "/" + name);
    ASSERT_TRUE(mountSmallVolume(books, "2m"));
    for (const QString& name : {GeneralDbName, OthersDbName})
        ASSERT_TRUE(QFile::copy(DataLocation + "/" + name, books + "/" + name));
    DataLocation = books;
    fillVolume(books, 0);
    backUp(allFiles(), usb);
    EXPECT_EQ(messages(), QStringList{room(books)});
    expectLastWeeksBackups(usb);
    // Others.mdb alone is compacted first: the room it lacks is told, and nothing is asked, since
    // the copy as it stands would lack it alike.
    MessageBoxScript::clear();
    backUp(books + "/Others.mdb", usb);
    EXPECT_EQ(messages(), QStringList{room(books)});
    expectLastWeeksBackups(usb);
}

} // namespace
