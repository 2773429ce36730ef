#include "BackupWindowTest.h"

#include "app/ModuleRegistration.h"
#include "platform/MessageBox.h"
#include "startup/Globals.h"
#include "utilities/DataFiles.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class BackupRefusalTest : public BackupWindowTest {
protected:
    void SetUp() override
    {
        BackupWindowTest::SetUp();
        showBook();
        QDir(programDir()).mkdir("usb");
    }
};

} // namespace

// A backup of one file is compacted first. What keeps the compacted copy from the data folder (a
// folder that cannot be written) keeps the file's copy as it stands from it too: the backup says
// why, with its title, and asks nothing. A compaction that fails on the file itself (a damaged
// page) asks whether the file goes as it stands: No makes no backup, Yes makes it.
TEST_F(BackupRefusalTest, OnlyAFailedCompactionAsksWhetherTheFileGoesAsItStands)
{
    const QString usb = path("usb");
    const QString books = DataLocation;
    if (const QString refusal = mountReadOnly(books); !refusal.isEmpty())
        GTEST_SKIP() << "no read-only view can be mounted here: " << refusal.toStdString();
    backUp(books + "/General.mdb", usb);
    EXPECT_EQ(messages(), QStringList{"The folder '" + QDir::toNativeSeparators(books)
                                      + "' cannot be written: it is read-only or you may not write in it. "
                                        "Check your rights on the folder, then try again. | Error"});
    EXPECT_FALSE(QFileInfo::exists(usb + "/General.tlv"));
}

TEST_F(BackupRefusalTest, ADamagedFileIsAskedAboutAndYesBacksItUpAsItStands)
{
    const QString usb = path("usb");
    postNumberedEntries(1500, "2025-03-01", "1010", "4100");
    const QList<LeafPage> leaves = leafPages(generalPath(), "Journal");
    ASSERT_GT(leaves.size(), 2);
    DataFiles::closeConnectionsTo(generalPath());
    losePage(generalPath(), leaves[1].page);
    const QString question = QDir::toNativeSeparators(generalPath())
                             + " maybe corrupted.  Run Database Repair.\rProceed with backup? | ";
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer);
        MessageBoxScript::clear();
        MessageBoxScript::answer(answer);
        backUp(DataLocation + "/General.mdb", usb);
        EXPECT_EQ(messages(), QStringList{question});
        EXPECT_EQ(QFileInfo::exists(usb + "/General.tlv"), answer == vbYes);
    }
}

// A single file that the data folder lacks, typed or chosen from the list, is refused at once in
// the words of the list's refusal: nothing is asked, no window is closed, and the backup window
// stays with the keys in the file box.
TEST_F(BackupRefusalTest, AFileTheDataFolderLacksIsRefusedWithoutAQuestion)
{
    registerModuleWindows();
    const QString usb = path("usb");
    QFile::remove(othersPath());
    for (const QString& entry :
         {QString("Missing.mdb"), QDir::toNativeSeparators(DataLocation + "/Others.mdb")}) {
        SCOPED_TRACE(entry.toStdString());
        MessageBoxScript::clear();
        main->RunModule(0);
        settle();
        ASSERT_TRUE(main->moduleWindow(0));
        typeAndSave(entry, usb);
        EXPECT_EQ(messages(), QStringList{entry + " does not exist. | Error"});
        QWidget* form = main->findChild<QWidget*>("CopyFile");
        ASSERT_TRUE(form);
        // The file box has the keys, its list dropped as it is entered.
        auto* files = form->findChild<QComboBox*>("Combo1");
        EXPECT_TRUE(focused() == files || focused() == files->view())
            << (focused() ? focused()->objectName().toStdString() : "none");
        EXPECT_TRUE(main->moduleWindow(0));
        EXPECT_TRUE(QDir(usb).isEmpty());
        form->close();
        settle();
    }
}
