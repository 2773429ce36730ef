#include "app/CommandRegistration.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "platform/UserRights.h"
#include "shell/MDIForm1.h"
#include "shell/MenuCommands.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"
#include "utilities/BackupFile.h"
#include "utilities/DataFiles.h"
#include "utilities/Yearend.h"
#include "utilities/window/CopyFile.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UtilityWindowsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        registerMenuCommands();
        seedYearendParish();
        showMainWindow();
        // No user registered: the administrator, as the start makes it.
        UserLevel = 0;
        main->openToAdministrator();
    }
    QWidget* open(const char* entry, const char* window)
    {
        MenuCommands::run(entry, main);
        settle();
        QWidget* w = main->findChild<QWidget*>(window);
        if (w)
            QApplication::setActiveWindow(w);
        return w;
    }
    static void click(QWidget* form, const char* button)
    {
        QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton);
        settle();
    }
    static QLineEdit* box(QWidget* form, const char* name) { return form->findChild<QLineEdit*>(name); }
    // Gives the box the focus by Tab order, as a user would, so that it is entered.
    static void enter(QWidget* box)
    {
        box->setFocus(Qt::TabFocusReason);
        settle();
    }
};

TEST_F(UtilityWindowsTest, CommandsAreEnabledOnceRegistered)
{
    for (const char* entry : {"SaveToBackup", "CopyToHardDisk", "RepairMenu", "Yearend"})
        EXPECT_TRUE(main->menuCommand(entry)->isEnabled()) << entry;
}

TEST_F(UtilityWindowsTest, YearendWalkWithAnEmptyFolderRefusedOnTheWay)
{
    QWidget* form = open("Yearend", "YearendForm");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Yearend Procedures");
    EXPECT_FALSE(main->PictureMain()->isVisible());
    QLineEdit* folder = box(form, "txtDirectory");
    EXPECT_EQ(folder->text(), path("sample/2025"));

    enter(folder);
    QTest::keyClick(folder, Qt::Key_Backspace);
    MessageBoxScript::answer(vbYes);
    click(form, "ProceedButton");
    EXPECT_EQ(QApplication::focusWidget(), folder);
    QTest::keyClicks(folder, path("past"));
    EXPECT_EQ(folder->text(), path("past"));
    MessageBoxScript::answer(vbYes);
    click(form, "ProceedButton");

    const QString question =
        "Make sure you have a recent backup before proceeding.\nProceed with the Yearend? | "
        "Yearend Procedures";
    EXPECT_EQ(messages(),
              (QStringList{question, "Enter location for the past year files. | Yearend Procedures", question,
                           "Yearend Completed. | Yearend Procedures"}));
    EXPECT_TRUE(QFileInfo::exists(path("past/General.mdb")));
    EXPECT_TRUE(QFileInfo::exists(path("past/Others.mdb")));
    EXPECT_EQ(chartAmount("1010", "Opening"), "2550.00");
    EXPECT_FALSE(main->findChild<QWidget*>("YearendForm"));
}

TEST_F(UtilityWindowsTest, YearendFileTransferUncheckedHidesThePanelAndEscClosesAtEveryStep)
{
    QWidget* form = open("Yearend", "YearendForm");
    auto* transfer = form->findChild<QCheckBox*>("chkFileTransfer");
    QTest::mouseClick(transfer, Qt::LeftButton);
    EXPECT_FALSE(form->findChild<QWidget*>("FileTransfer")->isVisible());
    QTest::mouseClick(transfer, Qt::LeftButton);
    EXPECT_TRUE(form->findChild<QWidget*>("FileTransfer")->isVisible());
    EXPECT_FALSE(form->findChild<QCheckBox*>("chkGeneral")->isChecked());
    EXPECT_FALSE(form->findChild<QCheckBox*>("chkOthers")->isChecked());
    press(Qt::Key_Escape, transfer);
    settle();
    EXPECT_FALSE(main->findChild<QWidget*>("YearendForm"));

    form = open("Yearend", "YearendForm");
    MessageBoxScript::answer(vbNo);
    click(form, "ProceedButton");
    press(Qt::Key_Escape, box(form, "txtDirectory"));
    settle();
    EXPECT_FALSE(main->findChild<QWidget*>("YearendForm"));
    EXPECT_EQ(chartAmount("1010", "Opening"), "2000.00");
}

TEST_F(UtilityWindowsTest, YearendRefusedBeforeFiscalEndAndWithoutTheRights)
{
    const QByteArray general = bytes(generalPath());
    setSetting("Fiscal End", QDate::currentDate().addDays(1).toString(Qt::ISODate));
    QWidget* form = open("Yearend", "YearendForm");
    click(form, "ProceedButton");
    EXPECT_EQ(messages(), QStringList{"You can not run the Yearend before "
                                      + DateText::formatShort(QDate::currentDate().addDays(1))
                                      + " | Yearend Procedures"});
    setSetting("Fiscal End", "2025-12-31");

    const struct {
        qint16 level, permission;
    } users[] = {{-1, 0}, {1, 0}, {0, 1}};
    for (const auto& u : users) {
        MessageBoxScript::clear();
        UserLevel = u.level;
        UserPermission = u.permission;
        MessageBoxScript::answer(vbYes);
        click(form, "ProceedButton");
        ASSERT_EQ(MessageBoxScript::calls().size(), 1) << u.level;
        EXPECT_TRUE(messages()[0].endsWith("| Unauthorized User")) << messages()[0].toStdString();
    }
    EXPECT_EQ(bytes(generalPath()), general);
    EXPECT_FALSE(QFileInfo::exists(path("sample/2025")));
}

TEST_F(UtilityWindowsTest, RepairWalkWithNothingChosenRefusedOnTheWay)
{
    const QStringList journal = rows(generalDb(), "SELECT * FROM [Journal] ORDER BY rowid");
    QWidget* form = open("RepairMenu", "FixData");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Repair Database");
    auto* files = form->findChild<QComboBox*>("Combo1");
    EXPECT_EQ(files->count(), 2);
    enter(files);
    press(Qt::Key_Return, files);
    EXPECT_EQ(QApplication::focusWidget(), files);
    QTest::keyClicks(files->lineEdit(), "General.mdb");
    press(Qt::Key_Return, files->lineEdit());
    settle();
    EXPECT_EQ(messages(), (QStringList{"Select a Database file to fix. | ", "General.mdb Repaired. | "}));
    EXPECT_FALSE(main->findChild<QWidget*>("FixData"));
    EXPECT_EQ(rows(generalDb(), "SELECT * FROM [Journal] ORDER BY rowid"), journal);
}

// A damaged file: the dialog asks before it puts the salvaged copy in place, naming the entries
// that a lost page of the journal left out of balance. No says nothing more and changes nothing;
// Yes repairs it and says so. Entry n of the numbered ones debits 1010 and credits 4100 by n
// dollars; the page lost begins with an entry's credit or ends with another's debit.
TEST_F(UtilityWindowsTest, RepairOfADamagedFileAsksFirst)
{
    const qint64 first = nextEntry();
    addJournalLine({first, "2025-03-01", "1010", "0", "null", " ", "Line", {}});
    postNumberedEntries(1500, "2025-03-01", "1010", "4100");
    // A journal line as "entry|1" for a debit, "entry|0" for a credit.
    auto line = [this](qint64 row) {
        return rows(generalDb(), QString("SELECT [Entry Number], [Debit] IS NOT NULL FROM [Journal] "
                                         "WHERE rowid = %1")
                                     .arg(row))
            .value(0);
    };
    auto amount = [](const QString& line) {
        return QLocale().toString(line.section('|', 0, 0).toInt()) + ".00";
    };
    std::optional<LeafPage> lost;
    QStringList named;
    const QList<LeafPage> leaves = leafPages(generalPath(), "Journal");
    for (qsizetype i = 1; i + 1 < leaves.size() && !lost; ++i) {
        const QString start = line(leaves[i].firstRow);
        const QString end = line(leaves[i].lastRow);
        if (start.section('|', 0, 0).toLongLong() <= first)
            continue;
        if (start.endsWith("|0"))
            named << QString("Entry %1, dated 3/1/2025: debits exceed credits by %2; kept: debit %2 on 1010.")
                         .arg(start.section('|', 0, 0), amount(start));
        if (end.endsWith("|1"))
            named << QString(
                         "Entry %1, dated 3/1/2025: credits exceed debits by %2; kept: credit %2 on 4100.")
                         .arg(end.section('|', 0, 0), amount(end));
        if (!named.isEmpty())
            lost = leaves[i];
    }
    ASSERT_TRUE(lost);
    DataFiles::closeConnectionsTo(generalPath());
    losePage(generalPath(), lost->page);
    const QByteArray damaged = bytes(generalPath());

    for (int answer : {vbNo, vbYes}) {
        MessageBoxScript::clear();
        QWidget* form = open("RepairMenu", "FixData");
        ASSERT_TRUE(form);
        form->findChild<QComboBox*>("Combo1")->setCurrentIndex(0);
        MessageBoxScript::answer(answer);
        click(form, "ProceedButton");
        settle();
        const QStringList said = messages();
        ASSERT_EQ(said.size(), answer == vbYes ? 2 : 1) << said.join('\n').toStdString();
        // The question is short; the list beneath it names the entries.
        const MessageBoxCall& asked = MessageBoxScript::calls()[0];
        EXPECT_TRUE(asked.text.startsWith("General.mdb is damaged.")) << asked.text.toStdString();
        EXPECT_FALSE(asked.text.contains('\n')) << asked.text.toStdString();
        EXPECT_EQ(asked.buttons, vbYesNo | vbQuestion | vbDefaultButton2);
        EXPECT_TRUE(asked.details.contains("\nJournal: ")) << asked.details.toStdString();
        EXPECT_TRUE(asked.details.endsWith(" then key the whole entry again:\n" + named.join('\n')))
            << asked.details.toStdString();
        EXPECT_FALSE(main->findChild<QWidget*>("FixData"));
        if (answer == vbNo)
            EXPECT_EQ(bytes(generalPath()), damaged);
        else
            EXPECT_EQ(said[1], "General.mdb Repaired. | ");
    }
    EXPECT_EQ(rows(generalDb(), "PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_GT(count(generalDb(), "Journal"), 2500);
}

// Others.mdb of books kept before an employee's ID was its own, two copies of the program having
// added Eve and Dan under ID 4: the repair keeps both, gives Dan the next free ID and says so in
// its report.
TEST_F(UtilityWindowsTest, RepairGivesEmployeesWhoShareAnIdIdsOfTheirOwnAndSaysSo)
{
    run(othersDb(), "DROP INDEX [Payroll Primary]");
    addEmployee(3, "FOX", "Al");
    addEmployee(4, "EVANS", "Eve");
    addEmployee(4, "DAVIS", "Dan");
    run(othersDb(), "PRAGMA user_version = 10");
    QWidget* form = open("RepairMenu", "FixData");
    ASSERT_TRUE(form);
    auto* files = form->findChild<QComboBox*>("Combo1");
    files->setCurrentIndex(files->findText("Others.mdb"));
    ASSERT_GE(files->currentIndex(), 0);
    click(form, "ProceedButton");
    settle();
    EXPECT_EQ(
        messages(),
        QStringList{"Others.mdb Repaired.\nEmployee ID 4 was held by more than one employee: EVANS, Eve "
                    "keeps it, DAVIS, Dan now has ID 5. | "});
    EXPECT_EQ(rows(othersDb(), "SELECT [ID], [Last Name], [First Name] FROM [Payroll] ORDER BY rowid"),
              (QStringList{"3|FOX|Al", "4|EVANS|Eve", "5|DAVIS|Dan"}));
    EXPECT_EQ(rows(othersDb(), "SELECT name FROM sqlite_master WHERE name = 'Payroll Primary'"),
              QStringList{"Payroll Primary"});
}

TEST_F(UtilityWindowsTest, RepairAndRestoreRefusedWithoutTheRights)
{
    const QByteArray general = bytes(generalPath());
    QWidget* form = open("RepairMenu", "FixData");
    auto* files = form->findChild<QComboBox*>("Combo1");
    files->setCurrentIndex(0);
    UserLevel = 2;
    click(form, "ProceedButton");
    UserLevel = 0;
    UserPermission = 1;
    click(form, "ProceedButton");
    EXPECT_EQ(MessageBoxScript::calls().size(), 2);
    MessageBoxScript::clear();
    MenuCommands::run("CopyToHardDisk", main);
    EXPECT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(bytes(generalPath()), general);
}

TEST_F(UtilityWindowsTest, BackupWalkWithAnEmptyEntryRefusedOnTheWay)
{
    QDir(programDir()).mkdir("usb");
    QWidget* form = open("SaveToBackup", "CopyFile");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Save File to Backup");
    auto* files = form->findChild<QComboBox*>("Combo1");
    EXPECT_EQ(files->itemText(0), DataLocation + "/*.mdb - All Files");
    click(form, "SaveButton");
    EXPECT_EQ(messages(), QStringList{"Name of File to Backup is empty.\rType Source File Name. | Error"});
    // The list is entered again, and opens.
    EXPECT_TRUE(files->view()->isVisible());
    files->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), files);
    QTest::keyClicks(files->lineEdit(), DataLocation + "/General.mdb");
    QLineEdit* target = box(form, "FileTarget");
    EXPECT_EQ(target->text(), QDir::homePath());
    enter(target);
    QTest::keyClicks(target, path("usb"));
    EXPECT_EQ(target->text(), path("usb"));
    const QStringList journal = rows(generalDb(), "SELECT * FROM [Journal] ORDER BY rowid");
    click(form, "SaveButton");
    EXPECT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
    EXPECT_TRUE(QFileInfo::exists(path("usb/General.tlv")));
    EXPECT_TRUE(QFileInfo::exists(path("sample/General.tlv")));
    EXPECT_FALSE(main->findChild<QWidget*>("CopyFile"));

    // The backup restores the book as it was when it was made.
    postEntry("2026-02-01", "1010", "4100", "10");
    CopyFile* restore = CopyFile::restoreWindow(main, path("usb/General.tlv"), generalPath());
    restore->show();
    EXPECT_EQ(restore->windowTitle(), "Restore File to Hard Disk");
    EXPECT_TRUE(box(restore, "FileTarget")->isReadOnly());
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    click(restore, "SaveButton");
    // The books carry no year: which one they are of is asked, No keeping the program's.
    ASSERT_EQ(messages().size(), 2) << messages().join("\n").toStdString();
    EXPECT_EQ(messages()[0], "Your current file will be replaced by the backup file.\nProceed? | ");
    EXPECT_EQ(rows(generalDb(), "SELECT * FROM [Journal] ORDER BY rowid"), journal);
}

// A restore of older books, which carry no fiscal year of their own, backed up before a year-end:
// the program asks which year they are of, naming where their journal lines fall, what Yes changes
// and what No keeps, with No as its default. Yes sets the program and the books to the year offered;
// No keeps the program's year, which the books then carry, so that no later start writes one into
// them without a word.
TEST_F(UtilityWindowsTest, RestoreOfOlderBooksAsksAboutTheYearTheirLinesFallIn)
{
    ASSERT_TRUE(BackupFile::compress(generalPath(), path("General.tlv")));
    auto year = Yearend::fiscalYear();
    ASSERT_TRUE(year);
    Yearend::Options options;
    options.folder = path("sample/2025");
    ASSERT_TRUE(Yearend::close(options, year.value(), DataLocation));
    ASSERT_EQ(SystemRs().text("Fiscal Start"), "2026-01-01");
    const QString question =
        "The restored books do not say which fiscal year they are of. Most of their journal lines, 8 of 14, "
        "fall in the fiscal year 1/1/2025 - 12/31/2025; the program is set to the fiscal year 1/1/2026 - "
        "12/31/2026.\rYes sets the program and the books to the fiscal year 1/1/2025 - 12/31/2025; No keeps "
        "the fiscal year 1/1/2026 - 12/31/2026 and sets the books to it. | ";
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer);
        MessageBoxScript::clear();
        CopyFile::restoreWindow(main, path("General.tlv"), generalPath())->show();
        MessageBoxScript::answer(vbYes);
        // No is the question's default: the box answers with it when nothing is queued.
        if (answer == vbYes)
            MessageBoxScript::answer(vbYes);
        click(main->findChild<QWidget*>("CopyFile"), "SaveButton");
        ASSERT_EQ(messages().size(), 2) << messages().join("\n").toStdString();
        EXPECT_EQ(messages()[1], question);
        EXPECT_EQ(MessageBoxScript::calls()[1].buttons, vbYesNo + vbQuestion + vbDefaultButton2);
        EXPECT_EQ(rows(generalDb(), "SELECT count(*) FROM [Journal] WHERE [Transaction Date] LIKE '2025%'"),
                  QStringList{"8"});
        const QString set = answer == vbYes ? "2025-01-01|2025-12-31" : "2026-01-01|2026-12-31";
        EXPECT_EQ(rows(systemDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"), QStringList{set});
        EXPECT_EQ(rows(generalDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"), QStringList{set});
    }
    // Books whose lines fall mostly in the program's year are asked about too: two lines of 2024
    // may be those of their own year, or strays. No keeps 2025.
    MessageBoxScript::clear();
    CopyFile::restoreWindow(main, path("General.tlv"), generalPath())->show();
    MessageBoxScript::answer(vbYes);
    click(main->findChild<QWidget*>("CopyFile"), "SaveButton");
    ASSERT_EQ(messages().size(), 2) << messages().join("\n").toStdString();
    EXPECT_TRUE(
        messages()[1].startsWith("The restored books do not say which fiscal year they are of. 8 of "
                                 "their 14 journal lines fall in the fiscal year 1/1/2025 - 12/31/2025, "
                                 "which the program is set to, and 2 in the fiscal year 1/1/2024 - "
                                 "12/31/2024 before it."))
        << messages()[1].toStdString();
    EXPECT_EQ(rows(generalDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"),
              QStringList{"2025-01-01|2025-12-31"});
}

// Books carry their fiscal year. After an early close, late December bills outnumber the new
// year's lines in them; their backup restores without a question in a program of their year, and a
// copy of the program still set to the closed year is told and set to the books' year.
TEST_F(UtilityWindowsTest, RestoredBooksKeepTheFiscalYearTheyCarry)
{
    auto year = Yearend::fiscalYear();
    ASSERT_TRUE(year);
    Yearend::Options options;
    options.folder = path("sample/2025");
    ASSERT_TRUE(Yearend::close(options, year.value(), DataLocation));
    for (qint64 bill = 50; bill < 55; ++bill) {
        addJournalLine({bill, "2025-12-28", "5100", "120", "null"});
        addJournalLine({bill, "2025-12-28", "1010", "null", "120"});
    }
    ASSERT_TRUE(BackupFile::compress(generalPath(), path("General.tlv")));
    const struct {
        const char* what;
        QString program; // the program's year before the restore
        QStringList messages;
    } cases[] = {
        {"a program of the books' year",
         "2026",
         {"Your current file will be replaced by the backup file.\nProceed? | "}},
        {"a program left in the closed year",
         "2025",
         {"Your current file will be replaced by the backup file.\nProceed? | ",
          "The restored books are of the fiscal year 1/1/2026 - 12/31/2026, but this program was set to the "
          "fiscal year 1/1/2025 - 12/31/2025. It is now set to the books' year. | "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageBoxScript::clear();
        setProgramYear(c.program + "-01-01", c.program + "-12-31");
        CopyFile::restoreWindow(main, path("General.tlv"), generalPath())->show();
        MessageBoxScript::answer(vbYes);
        click(main->findChild<QWidget*>("CopyFile"), "SaveButton");
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(rows(systemDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"),
                  QStringList{"2026-01-01|2026-12-31"});
    }
}

// The restore command with a backup's path typed into the locator opens the restore of it.
TEST_F(UtilityWindowsTest, RestoreOfATypedPathOpensTheRestoreWindow)
{
    ASSERT_TRUE(BackupFile::compress(generalPath(), path("General.tlv")));
    whileModal([&] { MenuCommands::run("CopyToHardDisk", main); },
               [&](QWidget* locator) {
                   EXPECT_EQ(locator->windowTitle(), "File to Restore");
                   QTest::keyClicks(box(locator, "Text1"), path("General.tlv"));
                   QTest::mouseClick(locator->findChild<QPushButton*>("OkayButton"), Qt::LeftButton);
               });
    settle();
    QWidget* restore = main->findChild<QWidget*>("CopyFile");
    ASSERT_TRUE(restore);
    EXPECT_EQ(box(restore, "Text1")->text(), path("General.tlv"));
    EXPECT_EQ(box(restore, "FileTarget")->text(), generalPath());
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    restore->close();
}

TEST_F(UtilityWindowsTest, RestoreOfADamagedBackupIsRefusedAndNoLeavesEverything)
{
    const QByteArray general = bytes(generalPath());
    QFile truncated(path("Others.tlv"));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    truncated.write(QByteArray("\x1f\x8b\x08\x00", 4));
    truncated.close();
    CopyFile* restore = CopyFile::restoreWindow(main, path("Others.tlv"), othersPath());
    restore->show();
    const QByteArray others = bytes(othersPath());
    MessageBoxScript::answer(vbYes);
    click(restore, "SaveButton");
    EXPECT_EQ(MessageBoxScript::calls().size(), 2);
    EXPECT_TRUE(messages().last().startsWith(path("Others.tlv") + " is not a whole backup file"));
    EXPECT_EQ(bytes(othersPath()), others);

    ASSERT_TRUE(BackupFile::compress(generalPath(), path("General.tlv")));
    restore = CopyFile::restoreWindow(main, path("General.tlv"), generalPath());
    restore->show();
    MessageBoxScript::answer(vbNo);
    click(restore, "SaveButton");
    EXPECT_EQ(bytes(generalPath()), general);
    EXPECT_FALSE(main->findChild<QWidget*>("CopyFile"));
}

} // namespace
