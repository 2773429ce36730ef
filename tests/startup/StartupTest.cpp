#include "startup/Startup.h"
#include "app/StartupSequence.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "shell/LoginPanel.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindows.h"
#include "startup/BackgroundCheck.h"
#include "startup/Globals.h"
#include "startup/SystemSchema.h"
#include "support/ui/WindowTest.h"

#include "shell/ChurchInfoForm.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <functional>

using StartupTest = WindowTest;

TEST_F(StartupTest, EmptyDataLocationBecomesTheSampleFolderAndIsStored)
{
    openSystem();
    EXPECT_EQ(QDir(DataLocation), QDir(sampleDir()));
    EXPECT_EQ(QDir(SystemRs().text("Data Location")), QDir(sampleDir()));
    EXPECT_EQ(TextEditor, "Write.exe");
}

TEST_F(StartupTest, DataFolderDropsOneTrailingSeparator)
{
    EXPECT_EQ(DataFolderFrom("/data/books/"), "/data/books");
    EXPECT_EQ(DataFolderFrom("/data/books//"), "/data/books/");
    EXPECT_EQ(DataFolderFrom("C:\\Data\\"), "C:\\Data");
    EXPECT_EQ(DataFolderFrom("/data/books"), "/data/books");
}

TEST_F(StartupTest, TextEditorDefaultsOnlyWhenItHoldsNoValue)
{
    execOn(path("Accsys.mdb"), "UPDATE [System] SET [Text Editor] = ''");
    openSystem();
    EXPECT_EQ(TextEditor, "");
}

TEST_F(StartupTest, OldUsersTableGainsWriteAndItsUsersCanLogIn)
{
    execOn(path("Accsys.mdb"), "DROP TABLE [Users]");
    execOn(path("Accsys.mdb"), "CREATE TABLE [Users] ([Name] TEXT, [Password] TEXT, [Level] SMALLINT)");
    execOn(path("Accsys.mdb"), "INSERT INTO [Users] VALUES ('ANNE', 'X', 1)");
    execOn(path("Accsys.mdb"), "PRAGMA user_version = 0");
    // Opening the file brings it up to date; the upgrade that start-up runs after finds nothing
    // left to do.
    ASSERT_TRUE(OpenSystemDatabase());
    EXPECT_EQ(UsersFieldCount(), 4);
    EXPECT_EQ(Db::columns(SystemDb(), "Users").last(), "Write");
    ASSERT_TRUE(UpgradeUsersTable());
    EXPECT_EQ(Db::userVersion(SystemDb()).value(), SystemSchema().latestVersion());
    const QVariant write = Db::scalar(SystemDb(), "SELECT [Write] FROM [Users]").value();
    EXPECT_FALSE(write.isNull());
    EXPECT_EQ(write.toInt(), 0);
}

TEST_F(StartupTest, ASystemDatabaseOfANewerVersionEndsStartUpWithItsName)
{
    execOn(path("Accsys.mdb"), "PRAGMA user_version = 99");
    EXPECT_EQ(Main(), nullptr);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_TRUE(MessageBoxScript::calls()[0].text.startsWith(
        "The file '" + QDir::toNativeSeparators(path("Accsys.mdb")) + "' was written by a newer version"));
}

TEST_F(StartupTest, MissingSystemDatabaseEndsStartUpWithItsError)
{
    QFile::remove(path("Accsys.mdb"));
    EXPECT_EQ(Main(), nullptr);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_TRUE(MessageBoxScript::calls()[0].text.contains("Accsys.mdb"));
    EXPECT_FALSE(QFile::exists(path("Accsys.mdb")));
}

TEST_F(StartupTest, ASystemDatabaseThatIsNoFileIsNamedAsWhatItIs)
{
    const QString accsys = path("Accsys.mdb");
    const QString shown = QDir::toNativeSeparators(accsys);
    const struct {
        const char* what;
        std::function<bool()> make;
        QString text;
    } cases[] = {
        {"a folder", [&] { return QDir().mkdir(accsys); }, "'" + shown + "' is a folder, not a database file."},
        {"a link to nothing", [&] { return QFile::link(path("Gone.mdb"), accsys); },
         "'" + shown + "' is a link to '" + QDir::toNativeSeparators(path("Gone.mdb")) + "', which does not exist."},
        {"nothing", [] { return true; }, "Could not find file '" + shown + "'."},
    };
    for (const auto& c : cases) {
        QFile::remove(accsys);
        QDir().rmdir(accsys);
        ASSERT_TRUE(c.make()) << c.what;
        MessageBoxScript::clear();
        EXPECT_EQ(Main(), nullptr) << c.what;
        ASSERT_EQ(MessageBoxScript::calls().size(), 1) << c.what;
        EXPECT_TRUE(MessageBoxScript::calls()[0].text.contains(c.text))
            << c.what << ": " << MessageBoxScript::calls()[0].text.toStdString();
        EXPECT_FALSE(QFileInfo(path("Gone.mdb")).exists()) << c.what;
    }
}

TEST_F(StartupTest, UnreadablePictureEndsStartUp)
{
    QFile picture(path("Church.bmp"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly | QIODevice::Truncate));
    picture.write("no picture");
    picture.close();
    EXPECT_EQ(Main(), nullptr);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_TRUE(MessageBoxScript::calls()[0].text.contains("Church.bmp"));
}

TEST_F(StartupTest, WithoutUsersTheAdministratorGetsEveryModuleTheOptionsAllow)
{
    execOn(path("Accsys.mdb"), "UPDATE [System] SET [Name] = 'St. Anne', [CostCenter] = 0, [Receivable] = 1");
    for (int i = 0; i < 7; ++i)
        ModuleWindows::registerWindow(i, [] { return new QWidget; });
    MDIForm1* main = Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(UserLevel, 0);
    EXPECT_EQ(main->ChurchNamePanel()->text(), "St. Anne");
    EXPECT_EQ(main->VersionLabel()->text(), "Ver.: 3.5.2");
    EXPECT_FALSE(main->MainButton(1)->isVisibleTo(main));
    EXPECT_TRUE(main->MainButton(6)->isVisibleTo(main));
    EXPECT_FALSE(main->moduleAction(1)->isEnabled());
    EXPECT_TRUE(main->moduleAction(6)->isEnabled());
    EXPECT_TRUE(main->systemMenu()->menuAction()->isEnabled());
    EXPECT_FALSE(main->PasswordPictBox()->isVisibleTo(main));
    EXPECT_TRUE(QFile::exists(QDir(sampleDir()).filePath("General.mdb")));
}

TEST_F(StartupTest, WithUsersOnlyExitAndTheCommonMenusWorkBeforeTheLogin)
{
    execOn(path("Accsys.mdb"), "UPDATE [System] SET [Name] = 'St. Anne'");
    execOn(path("Accsys.mdb"), "INSERT INTO [Users] ([Name], [Level], [Write]) VALUES ('ANNE', 1, 0)");
    MDIForm1* main = Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(UserLevel, -1);
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(main->MainButton(i)->isEnabled()) << i;
    EXPECT_TRUE(main->MainButton(7)->isEnabled());
    EXPECT_FALSE(main->moduleMenu()->menuAction()->isEnabled());
    EXPECT_FALSE(main->systemMenu()->menuAction()->isEnabled());
    EXPECT_TRUE(main->PasswordPictBox()->isVisibleTo(main));
}

TEST_F(StartupTest, MasterJournalsThatNoJournalNamesAreRemovedAtStart)
{
    execOn(path("Accsys.mdb"), "UPDATE [System] SET [Name] = 'St. Anne'");
    const QStringList orphans = {QDir(sampleDir()).filePath("Others.mdb-mj4C0FFE91A"),
                                 path("Accsys.mdb-mj00BEEF9C2")};
    for (const QString& orphan : orphans)
        TestFiles::write(orphan, QByteArray("General.mdb-journal") + '\0');
    ASSERT_NE(Main(), nullptr);
    for (const QString& orphan : orphans)
        EXPECT_FALSE(QFile::exists(orphan)) << orphan.toStdString();
}

TEST_F(StartupTest, AGeneralFileThatIsNoDatabaseIsReportedAndKept)
{
    QFile junk(QDir(sampleDir()).filePath("General.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(200, 'x'));
    junk.close();
    openSystem();
    auto r = UpgradeChartTables();
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().message().contains("General.mdb"));
    EXPECT_EQ(QFileInfo(junk.fileName()).size(), 200);
}

TEST_F(StartupTest, FirstRunAsksForTheOrganisationBeforeTheMainWindowShows)
{
    bool mainWasVisible = true;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<ChurchInfoForm*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        driver.stop();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "MDIForm1")
                mainWasVisible = w->isVisible();
        }
        dialog->box(0)->setText("St. Anne");
        dialog->acceptChanges();
    });
    driver.start(10);
    MDIForm1* main = Main();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(mainWasVisible);
    EXPECT_EQ(main->ChurchNamePanel()->text(), "St. Anne");
    EXPECT_EQ(SystemRs().text("Name"), "St. Anne");
}

TEST_F(StartupTest, ANamedOrganisationSkipsTheFirstRunDialog)
{
    execOn(path("Accsys.mdb"), "UPDATE [System] SET [Name] = 'St. Anne'");
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Receivables switched on in the first run's system information open their button and menu entry
// once someone is let in: the administrator at once when nobody is registered, else the user who
// logs in.
TEST_F(StartupTest, ReceivablesTickedAtTheFirstRunOpenAfterTheLogin)
{
    for (const bool withUsers : {false, true}) {
        SCOPED_TRACE(withUsers);
        if (withUsers) {
            setSetting("Name", QString());
            setSetting("Receivable", 0);
            addUser("ANNE", 0, false, "secret");
        }
        for (int i = 0; i < 7; ++i)
            ModuleWindows::registerWindow(i, [] { return new QWidget; });
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<ChurchInfoForm*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            driver.stop();
            dialog->box(0)->setText("St. Anne");
            dialog->findChild<QCheckBox*>("chkReceivable")->setChecked(true);
            dialog->acceptChanges();
        });
        driver.start(10);
        MDIForm1* main = Main();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(SystemRs().isYes("Receivable"));
        if (withUsers) {
            main->PasswordPictBox()->Text1()->setText("ANNE");
            main->PasswordPictBox()->Text2()->setText("secret");
            main->PasswordPictBox()->accept();
            ASSERT_EQ(UserLevel, 0);
        }
        EXPECT_TRUE(main->MainButton(6)->isVisibleTo(main));
        EXPECT_TRUE(main->MainButton(6)->isEnabled());
        EXPECT_TRUE(main->moduleAction(6)->isEnabled());
        WaitForDataFileCheck();
        delete main;
    }
}
