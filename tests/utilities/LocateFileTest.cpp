/*
 * Drives the file locator window through its file list, folder list, path box, drive list and
 * buttons, and checks the path it hands back. Each test starts from a backups folder holding an
 * "old" subfolder and three files, with the mounted volumes scripted as the root and that folder.
 * The locate helper opens the locator modally on the backups folder and passes the open window to
 * a callback that clicks or types. Once that callback closes the window, the helper returns what
 * the locator gave back. TearDown clears the volume scripts so that none carries into a later
 * test.
 */
#include "utilities/window/LocateFile.h"
#include "support/ui/WindowTest.h"
#include "utilities/Volumes.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

class LocateFileTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The "old" subfolder gives the folder list an entry after "..", which the folder tests
        // reach as item 1.
        QDir(programDir()).mkpath("backups/old");
        // Of these three files only the two .tlv ones are expected in the list, Others.TLV
        // included in spite of its upper-case extension; General.mdb must be left out by the
        // pattern.
        touch("backups/General.tlv");
        touch("backups/Others.TLV");
        touch("backups/General.mdb");
        // The drive list then holds exactly two roots, which the unavailable-drive test picks
        // between by their item data.
        Volumes::setMountedScript([this] { return QStringList{"/", programDir() + "/backups"}; });
    }
    void TearDown() override
    {
        Volumes::setMountedScript({});
        Volumes::setReadyScript({});
        WindowTest::TearDown();
    }
    void touch(const QString& name)
    {
        // Opening for writing makes an empty file; the assertion fails the test when the folder it
        // goes in is missing.
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Runs the locator on the backups folder and lets `walk` drive it; the chosen path.
    QString locate(const std::function<void(LocateFile*)>& walk, const QString& pattern = "*.tlv")
    {
        QString chosen;
        // The first callback opens the locator and keeps its return value; the second is handed
        // the open window, cast to LocateFile, for walk to drive until it closes it.
        whileModal([&] { chosen = locateFile(nullptr, pattern, "File to Restore", path("backups")); },
                   [&](QWidget* dialog) { walk(static_cast<LocateFile*>(dialog)); });
        return chosen;
    }
    // Lists are found by object name, so a renamed list comes back null here.
    static QListWidget* list(QWidget* d, const char* name) { return d->findChild<QListWidget*>(name); }
    static QStringList items(QListWidget* l)
    {
        QStringList texts;
        for (int i = 0; i < l->count(); ++i)
            texts << l->item(i)->text();
        return texts;
    }
};

TEST_F(LocateFileTest, ListsOnlyThePatternAndHandsBackTheClickedFile)
{
    // The list order puts General.tlv first, so item 1 is Others.TLV, which is clicked and then
    // confirmed with OK.
    const QString chosen = locate([](LocateFile* d) {
        EXPECT_EQ(d->windowTitle(), "File to Restore");
        EXPECT_EQ(items(list(d, "File1")), (QStringList{"General.tlv", "Others.TLV"}));
        EXPECT_EQ(items(list(d, "Dir1")), (QStringList{"..", "old"}));
        auto* files = list(d, "File1");
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                          files->visualItemRect(files->item(1)).center());
        QTest::mouseClick(d->findChild<QPushButton*>("OkayButton"), Qt::LeftButton);
    });
    // The result joins the folder shown with the clicked name, keeping the name's case as on disk.
    EXPECT_EQ(chosen, path("backups/Others.TLV"));
}

// At its starting size, beside a drive list holding a long path, the file list shows a file name
// whole: "General.tlv" is not cut.
TEST_F(LocateFileTest, TheFileListIsAsWideAsAFileName)
{
    locate([](LocateFile* d) {
        auto* files = list(d, "File1");
        ASSERT_GT(files->count(), 0);
        EXPECT_EQ(files->item(0)->text(), "General.tlv");
        // The viewport and the first item's rectangle must each be at least 8 pixels wider than
        // the drawn name.
        const int name = files->fontMetrics().horizontalAdvance("General.tlv");
        EXPECT_GE(files->viewport()->width(), name + 8);
        EXPECT_GE(files->visualItemRect(files->item(0)).width(), name + 8);
        d->reject();
    });
}

// A long backup name (37 characters) shows whole too: the list widens to its longest name and
// shows no horizontal scroll bar.
TEST_F(LocateFileTest, TheFileListShowsALongFileNameWhole)
{
    const QString longName = "General backup before year-end 25.tlv";
    ASSERT_EQ(longName.size(), 37);
    touch("backups/" + longName);
    locate([&](LocateFile* d) {
        auto* files = list(d, "File1");
        // Pending events run first so that the list has its final width before it is measured.
        QApplication::processEvents();
        const int row = items(files).indexOf(longName);
        ASSERT_GE(row, 0);
        EXPECT_FALSE(files->horizontalScrollBar()->isVisible());
        EXPECT_GE(files->viewport()->width(), files->fontMetrics().horizontalAdvance(longName));
        d->reject();
    });
}

// A single click on a folder shows that folder's files and leaves the path box and the folder
// list as they were; a file clicked then is chosen from that folder.
TEST_F(LocateFileTest, AClickOnAFolderShowsItsFiles)
{
    touch("backups/old/Past.tlv");
    const QString chosen = locate([](LocateFile* d) {
        auto* folders = list(d, "Dir1");
        auto* files = list(d, "File1");
        auto* path = d->findChild<QLineEdit*>("Text1");
        const QString before = path->text();
        // Item 1 of the folder list is "old"; a single click shows its files without opening it.
        QTest::mouseClick(folders->viewport(), Qt::LeftButton, {},
                          folders->visualItemRect(folders->item(1)).center());
        EXPECT_EQ(items(files), QStringList{"Past.tlv"});
        EXPECT_EQ(items(folders), (QStringList{"..", "old"}));
        EXPECT_EQ(path->text(), before);
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        QTest::mouseClick(d->findChild<QPushButton*>("OkayButton"), Qt::LeftButton);
    });
    // The expected path is given in native separators.
    EXPECT_EQ(chosen, QDir::toNativeSeparators(path("backups/old/Past.tlv")));
}

TEST_F(LocateFileTest, EnterInTheFileListIsOk)
{
    const QString chosen = locate([](LocateFile* d) {
        auto* files = list(d, "File1");
        files->setFocus();
        files->setCurrentRow(0);
        // Return on row 0 accepts General.tlv as OK would.
        press(Qt::Key_Return, files);
    });
    EXPECT_EQ(chosen, path("backups/General.tlv"));
}

TEST_F(LocateFileTest, OkAfterAFolderChangeGivesTheFolderAndCancelEscGiveNothing)
{
    EXPECT_EQ(locate([](LocateFile* d) {
                  auto* folders = list(d, "Dir1");
                  // Return on "old" enters that folder; OK with no file chosen then hands back the
                  // folder itself.
                  folders->setCurrentRow(1);
                  press(Qt::Key_Return, folders);
                  QTest::mouseClick(d->findChild<QPushButton*>("OkayButton"), Qt::LeftButton);
              }),
              path("backups/old"));
    // OK at the start, with no file chosen, hands back an empty string.
    EXPECT_EQ(locate([](LocateFile* d) {
                  QTest::mouseClick(d->findChild<QPushButton*>("OkayButton"), Qt::LeftButton);
              }),
              "");
    // Zero stands for a click on Cancel: Escape and Cancel each give nothing, even with a file row
    // current.
    for (int key : {int(Qt::Key_Escape), 0}) {
        const QString chosen = locate([key](LocateFile* d) {
            auto* files = list(d, "File1");
            files->setCurrentRow(0);
            if (key)
                press(key, files);
            else
                QTest::mouseClick(d->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
        });
        EXPECT_EQ(chosen, "") << key;
    }
}

// A path typed in the box is chosen as a clicked file would be, by OK or by Enter in the box; a
// name without a folder is in the folder shown.
TEST_F(LocateFileTest, TypedPathIsChosen)
{
    const struct {
        const char* typed;
        bool enter;
        QString chosen;
    } cases[] = {
        {"elsewhere/General.tlv", false, path("backups/elsewhere/General.tlv")},
        {"Others.TLV", true, path("backups/Others.TLV")},
    };
    // A full path typed in the box is handed back just as it was typed.
    const QString full = path("backups/old/General.tlv");
    EXPECT_EQ(locate([&](LocateFile* d) {
                  auto* box = d->findChild<QLineEdit*>("Text1");
                  QTest::keyClicks(box, full);
                  QTest::mouseClick(d->findChild<QPushButton*>("OkayButton"), Qt::LeftButton);
              }),
              full);
    for (const auto& c : cases) {
        const QString chosen = locate([&](LocateFile* d) {
            auto* box = d->findChild<QLineEdit*>("Text1");
            QTest::keyClicks(box, c.typed);
            if (c.enter)
                press(Qt::Key_Return, box);
            else
                QTest::mouseClick(d->findChild<QPushButton*>("OkayButton"), Qt::LeftButton);
        });
        EXPECT_EQ(chosen, c.chosen) << c.typed;
    }
}

TEST_F(LocateFileTest, UnavailableDriveIsReportedAndTheListsStay)
{
    // Only the root reports ready, so picking the backups drive must fail.
    Volumes::setReadyScript([](const QString& root) { return root == "/"; });
    const QString chosen = locate([this](LocateFile* d) {
        auto* drives = d->findChild<QComboBox*>("Drive1");
        drives->setCurrentIndex(drives->findData(programDir() + "/backups"));
        press(Qt::Key_Return, drives);
        // Messages are recorded as text, " | ", then title; here the title is empty.
        EXPECT_EQ(messages(),
                  QStringList{programDir()
                              + "/backups drive is open or unavailable.\rCheck drive and try again. | "});
        // After the refusal the locator stays in the backups folder.
        EXPECT_EQ(d->folder(), path("backups"));
        drives->setCurrentIndex(drives->findData("/"));
        press(Qt::Key_Return, drives);
        EXPECT_EQ(d->folder(), "/");
        QTest::mouseClick(d->findChild<QPushButton*>("OkayButton"), Qt::LeftButton);
    });
    // OK in the root with no file chosen hands back the root.
    EXPECT_EQ(chosen, "/");
}

TEST_F(LocateFileTest, WritesTheResultIntoTheReceivingWindowsBox)
{
    // The receiving window's box named Text1 is where OpenForm's locator writes its result.
    QWidget receiver;
    auto* box = new QLineEdit("old text", &receiver);
    box->setObjectName("Text1");
    whileModal(
        [&] {
            LocateFile locator(nullptr, path("backups"));
            locator.OpenForm(&receiver);
            locator.exec();
        },
        [](QWidget* d) {
            list(d, "File1")->setCurrentRow(0);
            press(Qt::Key_Escape, list(d, "File1"));
        });
    // Escape writes an empty result, replacing "old text".
    EXPECT_EQ(box->text(), "");
}

} // namespace
