#include "startup/Startup.h"
#include "app/StartupSequence.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "shell/LoginPanel.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindows.h"
#include "startup/BackgroundCheck.h"
#include "startup/FiscalYear.h"
#include "startup/Globals.h"
#include "startup/SystemSchema.h"
#include "support/ui/ThreadWarnings.h"
#include "support/ui/WindowTest.h"
#include "utilities/WorkFiles.h"
#include "utilities/YearendCopies.h"

#include "shell/ChurchInfoForm.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

class StartupTest : public WindowTest {
protected:
    // The settings as installed: no fiscal year before the first run gives one.
    void SetUp() override
    {
        WindowTest::SetUp();
        execOn(path("Accsys.mdb"), "UPDATE [System] SET [Fiscal Start] = NULL, [Fiscal End] = NULL");
    }
    // The program started again, as far as its main window, and ended: what it said meanwhile.
    QStringList saidByAStart()
    {
        MessageBoxScript::clear();
        MDIForm1* started = Main();
        EXPECT_NE(started, nullptr);
        const QStringList said = messages();
        WaitForDataFileCheck();
        delete started;
        return said;
    }
    // The program started as far as its main window, the first run's form keyed by `keys` as soon
    // as its first box has the keys.
    static MDIForm1* startKeyingTheFirstRun(const std::function<void(ChurchInfoForm*)>& keys)
    {
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* form = qobject_cast<ChurchInfoForm*>(QApplication::activeModalWidget());
            if (!form || focused() != form->box(0))
                return;
            driver.stop();
            keys(form);
        });
        driver.start(10);
        return Main();
    }
    // `text` typed into the box that has the keys, then Enter.
    static void typed(const QString& text)
    {
        QTest::keyClicks(focused(), text);
        keyHere(Qt::Key_Return);
    }
};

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

// What kills left in the program and data folders, and what the next start does with each: a
// leftover that no running copy of the program can still need goes, one a running copy holds
// stays. The books keep what they held.
TEST_F(StartupTest, LeftoversOfKilledRunsGoAtTheNextStartUnlessARunningCopyNeedsThem)
{
    execOn(path("Accsys.mdb"), "UPDATE [System] SET [Name] = 'St. Anne'");
    setLedgerSetting("Check Number", "1001");
    setPayrollSetting("Check Number", "501");
    for (const QString& connection : {generalDb().connectionName(), othersDb().connectionName()})
        Db::close(connection);
    const QString data = sampleDir() + "/";
    const QDateTime killedAt = QDateTime::currentDateTimeUtc().addSecs(-600);
    auto leave = [&](const QString& file, const QByteArray& bytes, bool old = false) {
        TestFiles::write(file, bytes);
        QFile written(file);
        if (old) {
            ASSERT_TRUE(written.open(QIODevice::ReadWrite)
                        && written.setFileTime(killedAt, QFileDevice::FileModificationTime));
        }
    };

    // Another copy is writing Others.mdb and restoring a backup right now.
    auto another = [] { return QSqlDatabase::database("another copy", false); };
    ASSERT_TRUE(Db::open(othersPath(), "another copy").ok());
    ASSERT_TRUE(Db::exec(another(), "BEGIN IMMEDIATE"));
    ASSERT_TRUE(Db::exec(another(), "UPDATE [System] SET [Check Number] = '999'"));
    auto restoring = std::make_unique<WorkFiles::Lock>(data + "Restore.tmp");
    ASSERT_TRUE(restoring->held());
    leave(data + "Restore.tmp", "half a book");

    // A transaction killed before it first synced its journal, twice.
    leave(data + "General.mdb-journal", QByteArray(4096, '\0'));
    leave(path("Accsys.mdb-journal"), QByteArray());
    // Commits across the files killed before any journal recorded their master journals; the
    // journal listed first goes in this start too.
    leave(data + "Others.mdb-mj4C0FFE91A", QFile::encodeName(data + "General.mdb-journal") + '\0', true);
    leave(path("Accsys.mdb-mj00BEEF9C2"), QFile::encodeName(path("Accsys.mdb-journal")) + '\0', true);
    // A compaction killed before its copy took the file's place.
    leave(data + "Temp.MDB", "a whole copy");
    leave(data + "Temp.MDB.whole", "General.mdb");
    leave(data + "Temp.MDB-journal", "its journal");
    leave(data + "Temp.MDB.lock", QByteArray());
    // A year-end killed after making its folder, before its first copy.
    const pid_t child = ::fork();
    if (child == 0) {
        auto* close = new YearendCopies::Run(sampleDir(), {generalPath(), othersPath(), systemPath()});
        ::_exit(close->makeFolder(data + "2025") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo(data + "2025").isDir());
    ASSERT_TRUE(QFileInfo::exists(data + "Yearend.work.lock"));

    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(MessageBoxScript::calls().size(), 0);

    const struct {
        QString file;
        bool kept;
    } after[] = {
        {data + "General.mdb-journal", false},
        {path("Accsys.mdb-journal"), false},
        {data + "Others.mdb-mj4C0FFE91A", false},
        {path("Accsys.mdb-mj00BEEF9C2"), false},
        {data + "Temp.MDB", false},
        {data + "Temp.MDB.whole", false},
        {data + "Temp.MDB-journal", false},
        {data + "Temp.MDB.lock", false},
        {data + "2025", false},
        {data + "Yearend.work", false},
        {data + "Yearend.work.lock", false},
        {data + "Others.mdb-journal", true},
        {data + "Restore.tmp", true},
    };
    for (const auto& leftover : after)
        EXPECT_EQ(QFileInfo::exists(leftover.file), leftover.kept) << leftover.file.toStdString();

    restoring.reset();
    ASSERT_TRUE(Db::exec(another(), "ROLLBACK"));
    Db::close("another copy");
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"1001"});
    EXPECT_EQ(rows(othersDb(), "SELECT [Check Number] FROM [System]"), QStringList{"501"});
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
        dialog->box(9)->setText("1/1/2026");
        dialog->box(10)->setText("12/31/2026");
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
            dialog->box(9)->setText("1/1/2026");
            dialog->box(10)->setText("12/31/2026");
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

// Two copies of the program, each with its own program folder, on one data folder. Copy A closed
// the year, so the books carry 2026; copy B, whose settings still say 2025, is told as it starts
// and set to the books' year, so that its lines and its next close follow the books. Books that
// carry no year and no line take the program's, and the bookkeeper is told.
TEST_F(StartupTest, ACopyStartsInTheFiscalYearOfTheBooks)
{
    setSetting("Name", "St. Anne");
    const struct {
        const char* what;
        QString books;   // the year the books carry; empty for none
        QString message; // empty: none
        QString year;    // the program's and the books' after the start
    } cases[] = {
        {"books of the next year", "2026",
         "The books in " + QDir::toNativeSeparators(sampleDir())
             + " are of the fiscal year 1/1/2026 - 12/31/2026, but this program was set to the fiscal year "
               "1/1/2025 - 12/31/2025. It is now set to the books' year. | ",
         "2026-01-01|2026-12-31"},
        {"books without a year", "",
         "The books in " + QDir::toNativeSeparators(sampleDir())
             + " do not say which fiscal year they are of. They hold no journal line: they now carry the "
               "program's fiscal year 1/1/2025 - 12/31/2025. | ",
         "2025-01-01|2025-12-31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageBoxScript::clear();
        setProgramYear("2025-01-01", "2025-12-31");
        setBooksYear(c.books.isEmpty() ? QString() : c.books + "-01-01",
                     c.books.isEmpty() ? QString() : c.books + "-12-31");
        MDIForm1* main = Main();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(rows(systemDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"), QStringList{c.year});
        EXPECT_EQ(rows(generalDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"), QStringList{c.year});
        WaitForDataFileCheck();
        delete main;
    }
}

// A fresh program folder: the first run's form names a new data folder and the fiscal year, the
// General button makes the books there, and they carry that year from their first row, so the next
// start says nothing about them.
TEST_F(StartupTest, BooksMadeAfterTheFirstRunCarryItsFiscalYear)
{
    const QString books = path("books");
    MDIForm1* main = startKeyingTheFirstRun([&](ChurchInfoForm*) {
        typed("St. Anne");
        for (int box = 1; box < 8; ++box)
            keyHere(Qt::Key_Return);
        keyHere(Qt::Key_A, Qt::ControlModifier);
        MessageBoxScript::answer(vbYes); // the new folder is made
        typed(QDir::toNativeSeparators(books));
        typed("1/1/2026");
        typed("12/31/2026");
        keyHere(Qt::Key_Return); // Enter in the last box saves
    });
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(QDir(DataLocation), QDir(books));
    ASSERT_EQ(rows(systemDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"),
              QStringList{"2026-01-01|2026-12-31"});
    ASSERT_FALSE(QFileInfo::exists(GeneralDbPath()));
    qobject_cast<QAbstractButton*>(main->MainButton(0))->click();
    settle();
    ASSERT_TRUE(QFileInfo::exists(GeneralDbPath()));
    WaitForDataFileCheck();
    delete main;

    EXPECT_EQ(saidByAStart(), QStringList());
    EXPECT_EQ(rows(generalDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"),
              QStringList{"2026-01-01|2026-12-31"});
}

// The first run's form takes a fiscal year only: a start keyed day first is refused in words,
// with the keys back in its box and its text selected, and nothing is stored; the start keyed over
// it is taken, and the program and the books made next carry that year.
TEST_F(StartupTest, TheFirstRunTakesOnlyAFiscalYearThatIsAYear)
{
    QString refusedIn;
    QString selected;
    QStringList storedMeanwhile;
    MDIForm1* main = startKeyingTheFirstRun([&](ChurchInfoForm* form) {
        typed("St. Anne");
        for (int box = 1; box < 9; ++box)
            keyHere(Qt::Key_Return);
        typed("31/12/2025");
        typed("12/31/2026");
        keyHere(Qt::Key_Return); // Enter in the last box saves
        refusedIn = focused() ? focused()->objectName() : QString();
        selected = form->box(9)->selectedText();
        storedMeanwhile = rows(systemDb(), "SELECT [Name], [Fiscal Start], [Fiscal End] FROM [System]");
        if (!form->isVisible())
            return;
        QTest::keyClicks(focused(), "1/1/2026");
        keyHere(Qt::Key_PageDown);
    });
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(messages().value(0),
              "Fiscal Year Start: 31/12/2025 is not a date. Enter a date from 1/1/1900 to "
              "12/31/2100. | Main System Information");
    EXPECT_EQ(refusedIn, "Text(9)");
    EXPECT_EQ(selected, "31/12/2025");
    EXPECT_EQ(storedMeanwhile, QStringList{"|null|null"});
    EXPECT_EQ(rows(systemDb(), "SELECT [Name], [Fiscal Start], [Fiscal End] FROM [System]"),
              QStringList{"St. Anne|2026-01-01|2026-12-31"});
    qobject_cast<QAbstractButton*>(main->MainButton(0))->click();
    settle();
    WaitForDataFileCheck();
    delete main;
    EXPECT_EQ(rows(generalDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"),
              QStringList{"2026-01-01|2026-12-31"});
}

// The books always have a fiscal year: the first run's OK (Enter in the last box, then PageDown)
// is refused while a Fiscal Year box is empty, and for a year longer than 18 months, each time
// in words naming the box, which gets the keys with its text selected; nothing is stored meanwhile.
// A transition year of 18 months is taken.
TEST_F(StartupTest, TheFirstRunTakesNoOkUntilBothFiscalBoxesHoldAYear)
{
    const QString range = " Enter a date from 1/1/1900 to 12/31/2100. | Main System Information";
    QStringList refusedIn;
    QStringList selected;
    QStringList storedMeanwhile;
    MDIForm1* main = startKeyingTheFirstRun([&](ChurchInfoForm* form) {
        const auto refused = [&] {
            refusedIn << (focused() ? focused()->objectName() : QString());
            selected << (focused() ? qobject_cast<QLineEdit*>(focused())->selectedText() : QString());
            storedMeanwhile << rows(systemDb(), "SELECT [Name], [Fiscal Start], [Fiscal End] FROM [System]");
        };
        typed("St. Anne");
        for (int box = 1; box < 11; ++box)
            keyHere(Qt::Key_Return);
        keyHere(Qt::Key_Return); // Enter in the last box saves
        refused();
        for (const char* typedInTheBox : {"7/1/2026", "6/30/2100"}) {
            if (!form->isVisible())
                return;
            QTest::keyClicks(focused(), typedInTheBox);
            keyHere(Qt::Key_PageDown);
            refused();
        }
        if (!form->isVisible())
            return;
        QTest::keyClicks(focused(), "12/31/2027");
        keyHere(Qt::Key_PageDown);
    });
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(messages(),
              (QStringList{"Fiscal Year Start is empty." + range, "Fiscal Year End is empty." + range,
                           "Fiscal Year End 6/30/2100 makes a fiscal year of more than 18 months "
                           "from Fiscal Year Start 7/1/2026: enter an end no later than "
                           "12/31/2027. | Main System Information"}));
    EXPECT_EQ(refusedIn, (QStringList{"Text(9)", "Text(10)", "Text(10)"}));
    EXPECT_EQ(selected, (QStringList{"", "", "6/30/2100"}));
    EXPECT_EQ(storedMeanwhile, (QStringList{"|null|null", "|null|null", "|null|null"}));
    EXPECT_EQ(rows(systemDb(), "SELECT [Name], [Fiscal Start], [Fiscal End] FROM [System]"),
              QStringList{"St. Anne|2026-07-01|2027-12-31"});
    WaitForDataFileCheck();
    delete main;
}

// Books without a year mark, of an older program, are asked about as the program starts: both
// years, what Yes changes, No the default. A first year begun in October holds more lines of the
// program's 2026 than of its own 2025. Whatever the answer, the books carry a year from then on,
// and the next start asks nothing.
TEST_F(StartupTest, BooksWithoutAYearAreAskedAboutAsTheProgramStarts)
{
    setSetting("Name", "St. Anne");
    for (const char* date : {"2025-10-15", "2025-12-01", "2026-01-10", "2026-02-10", "2026-03-10"})
        debit(date, "5100", "10");
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer);
        setProgramYear("2026-01-01", "2026-12-31");
        setBooksYear({}, {});
        MessageBoxScript::clear();
        if (answer == vbYes)
            MessageBoxScript::answer(vbYes);
        MDIForm1* main = Main();
        ASSERT_NE(main, nullptr);
        ASSERT_EQ(
            messages(),
            QStringList{"The books in " + QDir::toNativeSeparators(sampleDir())
                        + " do not say which fiscal year they are of. 3 of their 5 journal lines fall in "
                          "the fiscal year 1/1/2026 - 12/31/2026, which the program is set to, and 2 in the "
                          "fiscal year 1/1/2025 - 12/31/2025 before it.\rYes sets the program and the books "
                          "to the fiscal year 1/1/2025 - 12/31/2025; No keeps the fiscal year 1/1/2026 - "
                          "12/31/2026 and sets the books to it. | "});
        EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbYesNo + vbQuestion + vbDefaultButton2);
        const QString year = answer == vbYes ? "2025-01-01|2025-12-31" : "2026-01-01|2026-12-31";
        EXPECT_EQ(rows(systemDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"), QStringList{year});
        EXPECT_EQ(rows(generalDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"), QStringList{year});
        WaitForDataFileCheck();
        delete main;

        EXPECT_EQ(saidByAStart(), QStringList());
    }
}

// The settings' connection belongs to the program's thread: a worker (a report being laid out for
// the preview) finds it not open and knows no program year, and the engine's driver is not asked
// for a connection of another thread, which it would refuse with a warning.
TEST_F(StartupTest, AWorkerFindsNoSettingsConnectionAndAsksForNone)
{
    openSystem();
    setProgramYear("2025-01-01", "2025-12-31");
    ASSERT_TRUE(SystemDb().isOpen());
    ASSERT_TRUE(FiscalYears::program());
    const ThreadWarnings warnings;
    bool open = true;
    bool year = true;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        open = SystemDb().isOpen();
        year = FiscalYears::program().has_value();
    }));
    worker->start();
    worker->wait();
    EXPECT_FALSE(open);
    EXPECT_FALSE(year);
    EXPECT_EQ(ThreadWarnings::noted(), QStringList());
}
