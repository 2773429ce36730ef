#include "app/ModuleRegistration.h"
#include "platform/Help.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "platform/ReportRender.h"
#include "resources/StringTable.h"
#include "shell/ChurchInfoForm.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"
#include "shell/QuickKeysForm.h"
#include "shell/SystemInfo.h"
#include "shell/UsersForm.h"
#include "shell/UsersTable.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <vector>

namespace {

class AdministrationTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        openSystem();
        showMainWindow();
        UserLevel = 0;
    }
    template <typename Form> Form* open()
    {
        auto* form = new Form(main);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        QApplication::setActiveWindow(form);
        return form;
    }
};

QLineEdit* box(QWidget* form, const char* name)
{
    return form->findChild<QLineEdit*>(name);
}

// The user `id` edited to `name`, `level` and `write` from the row as it stands, as the Users
// form's OK writes it.
Result<void> changeUser(qint64 id, const QString& name, int level, int write)
{
    const auto user = UsersTable::read(id);
    if (!user || !user.value())
        return Error::fromText("no such user");
    const EditedRow::Fields row = UsersTable::userFields(*user.value());
    return UsersTable::update(id, {row, row}, UsersTable::userFields(name, level, write));
}

} // namespace

TEST_F(AdministrationTest, NewUserTakesLevelOneFromTheListAndHasNoPassword)
{
    UsersForm* form = open<UsersForm>();
    form->AddUser();
    EXPECT_EQ(form->RecordMode(), 2);
    QTest::keyClicks(box(form, "Text(0)"), "carol");
    QTest::keyClick(box(form, "Text(0)"), Qt::Key_Return); // moves to the level box, which opens the list
    EXPECT_TRUE(form->findChild<QListWidget*>("List1")->isVisible());
    EXPECT_EQ(box(form, "Text(1)")->text(), "1");
    form->acceptChanges();
    EXPECT_EQ(form->RecordMode(), 0);
    auto carol = UsersTable::find("CAROL");
    ASSERT_TRUE(carol && carol.value());
    EXPECT_EQ(carol.value()->level, 1);
    EXPECT_EQ(carol.value()->write, 0);
    EXPECT_TRUE(carol.value()->passwordHash.isEmpty());
}

TEST_F(AdministrationTest, UsersDialogRefusesWhatItCannotSave)
{
    UsersForm* form = open<UsersForm>();
    form->EditUser();
    form->DeleteUser();
    form->AddUser();
    box(form, "Text(0)")->setText("DAVE");
    form->acceptChanges(); // no level yet
    const QString title = LoadResString(718);
    ASSERT_EQ(MessageBoxScript::calls().size(), 3);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "No user record to edit.");
    EXPECT_EQ(MessageBoxScript::calls()[1].text, "No user record to delete.");
    EXPECT_EQ(MessageBoxScript::calls()[2].text, "Name and Access Level must have a value.");
    for (const MessageBoxCall& call : MessageBoxScript::calls()) {
        EXPECT_EQ(call.title, title);
        EXPECT_EQ(call.buttons, vbInformation);
    }
    EXPECT_EQ(form->RecordMode(), 2);
}

// Every administrative function refuses, in the core, whoever is not an administrator who may
// write: a read-only administrator cannot give itself write access by any route.
TEST_F(AdministrationTest, EveryAdministratorFunctionRefusesAllButAWritingAdministrator)
{
    addUser("ADMIN", 0);
    addUser("EVE", 1);
    const qint64 eve = UsersTable::find("EVE")->value().id;
    auto state = [&] {
        QStringList all = rows(systemDb(), "SELECT * FROM [Users] ORDER BY rowid");
        all << rows(systemDb(), "SELECT * FROM [Master Login]") << rows(systemDb(), "SELECT * FROM [System]");
        return all;
    };
    const QStringList before = state();
    const SystemInfoValues stored = loadSystemInfo();
    SystemInfoValues settings = stored;
    settings.name = "Taken Over";
    settings.textEditor = "/bin/sh";
    const std::pair<const char*, std::function<bool()>> functions[] = {
        {"add", [] { return UsersTable::add("MALLORY", 0, 0).ok(); }},
        {"update", [&] { return changeUser(eve, "EVE", 0, 0).ok(); }},
        {"remove", [&] { return UsersTable::remove(eve).ok(); }},
        {"master password", [] { return UsersTable::setMasterPassword("mine").ok(); }},
        {"master off", [] { return UsersTable::switchOffMasterLogin().ok(); }},
        {"settings", [&] { return saveSystemInfo(stored, stored, settings).ok(); }},
    };
    const QString editor = TextEditor;
    const std::pair<int, int> users[] = {{0, 1}, {5, 1}, {5, 0}};
    for (const auto& [level, permission] : users) {
        UserLevel = qint16(level);
        UserPermission = qint16(permission);
        for (const auto& [name, run] : functions)
            EXPECT_FALSE(run()) << name << " level " << level << " permission " << permission;
        EXPECT_EQ(state(), before) << level << " " << permission;
    }
    EXPECT_EQ(TextEditor, editor);
    UserPermission = 0;
    EXPECT_FALSE(UsersTable::add("FRED", 1, 2)); // a permission is 0 or 1

    UserLevel = 0;
    UserPermission = 1;
    UsersForm* form = open<UsersForm>();
    form->AddUser();
    form->EditUser();
    form->DeleteUser();
    form->findChild<QPushButton*>("MasterOffButton")->click();
    const QString refusal = "Your permission is Read Only: you cannot change the Registered Users.";
    EXPECT_EQ(messages(), QStringList(4, refusal + " | Registered Users"));
    EXPECT_EQ(form->RecordMode(), 0);
    EXPECT_EQ(state(), before);

    ChurchInfoForm* info = open<ChurchInfoForm>();
    MessageBoxScript::clear();
    info->acceptChanges();
    EXPECT_EQ(messages(),
              QStringList{"Your permission is Read Only: you cannot change the System's Defaults. | "
                          "Unauthorized User"});
    UserPermission = 0;
}

TEST_F(AdministrationTest, TheLastWritingAdministratorIsNeitherDeletedNorLowered)
{
    addUser("ADMIN", 0);
    addUser("READER", 0, true);
    addUser("CLERK", 1);
    const qint64 admin = UsersTable::find("ADMIN")->value().id;
    const QString refusal = UsersTable::LastAdministratorText;
    struct Case {
        const char* change;
        std::function<Result<void>()> run;
    };
    const Case refused[] = {
        {"delete", [&] { return UsersTable::remove(admin); }},
        {"level 1", [&] { return changeUser(admin, "ADMIN", 1, 0); }},
        {"read only", [&] { return changeUser(admin, "ADMIN", 0, 1); }},
    };
    for (const Case& c : refused) {
        const Result<void> r = c.run();
        ASSERT_FALSE(r) << c.change;
        EXPECT_EQ(r.error().message(), refusal) << c.change;
    }
    EXPECT_TRUE(changeUser(admin, "OWNER", 0, 0)) << "a new name keeps the rights";

    // Through the dialog: "Delete OWNER?" answered Yes is refused with the reason.
    UsersForm* form = open<UsersForm>();
    ASSERT_EQ(form->current()->name, "OWNER");
    MessageBoxScript::answer(vbYes);
    form->DeleteUser();
    EXPECT_EQ(messages(), (QStringList{"Delete OWNER? | Registered Users", refusal + " | Registered Users"}));
    EXPECT_EQ(MessageBoxScript::calls()[1].buttons, vbExclamation);
    EXPECT_TRUE(UsersTable::find("OWNER")->has_value());

    // Another writing administrator first: then the first may go.
    ASSERT_TRUE(changeUser(UsersTable::find("CLERK")->value().id, "CLERK", 0, 0));
    EXPECT_TRUE(UsersTable::remove(admin));
    // The only user left may delete itself: without users nobody logs in.
    for (const char* name : {"READER", "CLERK"})
        ASSERT_TRUE(UsersTable::remove(UsersTable::find(name)->value().id)) << name;
    EXPECT_TRUE(UsersTable::all()->isEmpty());
}

TEST_F(AdministrationTest, MasterLoginIsChangedAndSwitchedOffInRegisteredUsers)
{
    UsersForm* form = open<UsersForm>();
    auto* state = form->findChild<QLabel*>("lblMasterState");
    EXPECT_EQ(state->text(), "BLOQUET is on.");
    EXPECT_EQ(box(form, "txtMaster")->echoMode(), QLineEdit::Password);
    form->findChild<QPushButton*>("MasterSetButton")->click();
    EXPECT_EQ(messages(), QStringList{"You must enter a password. | Registered Users"});
    QTest::keyClicks(box(form, "txtMaster"), "vestry");
    form->findChild<QPushButton*>("MasterSetButton")->click();
    EXPECT_TRUE(box(form, "txtMaster")->text().isEmpty());
    EXPECT_TRUE(UsersTable::isMasterLogin("bloquet", "VESTRY"));
    EXPECT_FALSE(UsersTable::isMasterLogin("BLOQUET", "86.72-19"));
    EXPECT_FALSE(rows(systemDb(), "SELECT [Password] FROM [Master Login]")[0].contains("VESTRY"));

    form->findChild<QPushButton*>("MasterOffButton")->click();
    EXPECT_EQ(state->text(), "BLOQUET is switched off.");
    EXPECT_FALSE(UsersTable::isMasterLogin("BLOQUET", "VESTRY"));
    EXPECT_FALSE(UsersTable::isMasterName("BLOQUET"));

    QTest::keyClicks(box(form, "txtMaster"), "again");
    QTest::keyClick(box(form, "txtMaster"), Qt::Key_Return);
    EXPECT_EQ(state->text(), "BLOQUET is on.");
    EXPECT_TRUE(UsersTable::isMasterLogin("BLOQUET", "AGAIN"));
}

TEST_F(AdministrationTest, DeletingAUserAsksAndMovesToTheNext)
{
    for (const char* name : {"A1", "B2", "C3"})
        ASSERT_TRUE(UsersTable::add(name, 1, 0));
    UsersForm* form = open<UsersForm>();
    MessageBoxScript::answer(vbNo);
    form->DeleteUser();
    EXPECT_EQ(UsersTable::all()->size(), 3);
    MessageBoxScript::answer(vbYes);
    form->DeleteUser();
    EXPECT_EQ(form->current()->name, "B2");
    EXPECT_EQ(MessageBoxScript::calls().last().buttons, vbQuestion + vbYesNo + vbDefaultButton2);
}

TEST_F(AdministrationTest, SystemInformationSavesAndAppliesTheFolderAndOptions)
{
    const QString books = QDir(programDir()).filePath("books");
    ChurchInfoForm* form = open<ChurchInfoForm>();
    box(form, "Text(0)")->setText("St. Anne");
    box(form, "Text(8)")->setText(books + "/");
    box(form, "Text(9)")->setText("1/1/2027");
    box(form, "Text(10)")->setText("12/31/2027");
    box(form, "Text(11)")->setText("gedit");
    form->findChild<QCheckBox*>("chkCostCenter")->setChecked(true);
    MessageBoxScript::answer(vbYes); // create the folder
    form->acceptChanges();
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text,
              books + "/" + " is not a valid path" + QChar(13) + "Do you want to create a new folder?");
    EXPECT_TRUE(QDir(books).exists());
    EXPECT_EQ(DataLocation, books);
    EXPECT_EQ(TextEditor, "gedit");
    EXPECT_EQ(SystemRs().text("Name"), "St. Anne");
    EXPECT_EQ(SystemRs().text("Data Location"), books);
    EXPECT_EQ(SystemRs().text("Fiscal Start"), "2027-01-01");
    EXPECT_FALSE(main->MainButton(1)->isHidden());
}

// The fiscal year typed into the system information is the books' year as well, or the next start
// would take the books' year back; another data folder whose books are of another year sets the
// program to theirs, saying so.
TEST_F(AdministrationTest, SystemInformationKeepsTheProgramInTheYearOfTheBooks)
{
    createGeneral();
    ChurchInfoForm* form = open<ChurchInfoForm>();
    box(form, "Text(9)")->setText("7/1/2026");
    box(form, "Text(10)")->setText("6/30/2027");
    form->acceptChanges();
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_EQ(rows(generalDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"),
              QStringList{"2026-07-01|2027-06-30"});

    const QString books = QDir(programDir()).filePath("books");
    ASSERT_TRUE(QDir().mkdir(books));
    ASSERT_TRUE(QFile::copy(generalPath(), books + "/General.mdb"));
    execOn(books + "/General.mdb",
           "UPDATE [System] SET [Fiscal Start] = '2025-01-01', [Fiscal End] = '2025-12-31'");
    form = open<ChurchInfoForm>();
    box(form, "Text(8)")->setText(books);
    form->acceptChanges();
    EXPECT_EQ(messages(),
              QStringList{"The books in " + QDir::toNativeSeparators(books)
                          + " are of the fiscal year 1/1/2025 - 12/31/2025, but this program was set "
                            "to the fiscal year 7/1/2026 - 6/30/2027. It is now set to the books' "
                            "year. | "});
    EXPECT_EQ(rows(systemDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"),
              QStringList{"2025-01-01|2025-12-31"});
}

// The system information left open while another copy of the program on this program folder
// follows the books into 2026, writing the year into the settings: the name typed over and OK keep
// the year that copy wrote, and the books keep their year. A name typed over one that copy wrote
// meanwhile is not stored: the dialog says so, shows the settings again and stays open.
TEST_F(AdministrationTest, SystemInformationKeepsWhatAnotherCopyWroteMeanwhile)
{
    createGeneral();
    setProgramYear("2025-01-01", "2025-12-31");
    setBooksYear("2025-01-01", "2025-12-31");
    ChurchInfoForm* form = open<ChurchInfoForm>();
    auto typeOver = [&](const char* name, const QString& text) {
        QLineEdit* b = box(form, name);
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::keyClick(b, Qt::Key_End);
        QTest::keyClick(b, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(b, text);
    };
    auto* ok = form->findChild<QPushButton*>("AcceptButton");
    execOn(systemPath(), "UPDATE [System] SET [Fiscal Start] = '2026-01-01', [Fiscal End] = '2026-12-31'");
    setBooksYear("2026-01-01", "2026-12-31");
    typeOver("Text(0)", "St. Anne");
    QTest::mouseClick(ok, Qt::LeftButton);
    settle();
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_EQ(rows(systemDb(), "SELECT [Name], [Fiscal Start], [Fiscal End] FROM [System]"),
              QStringList{"St. Anne|2026-01-01|2026-12-31"});
    EXPECT_EQ(rows(generalDb(), "SELECT [Fiscal Start], [Fiscal End] FROM [System]"),
              QStringList{"2026-01-01|2026-12-31"});

    form = open<ChurchInfoForm>();
    ok = form->findChild<QPushButton*>("AcceptButton");
    typeOver("Text(0)", "St. Mark");
    execOn(systemPath(), "UPDATE [System] SET [Name] = 'St. Luke'");
    QTest::mouseClick(ok, Qt::LeftButton);
    settle();
    EXPECT_EQ(messages(),
              QStringList{"Another window or copy of the program changed Main System Information "
                          "during your edit (Name). Nothing was saved; the record is shown again as "
                          "the books hold it now. | Main System Information"});
    EXPECT_EQ(SystemRs().text("Name"), "St. Luke");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(box(form, "Text(0)")->text(), "St. Luke");
    form->cancelChanges();
}

// The fiscal year keyed into System Information is a year: OK (PageDown) refuses a date that is
// no date, one the date boxes cannot show, an empty box beside a date, an end before the start
// and an end more than 18 months after it, naming the box and leaving the keys in it with its
// text selected; nothing is stored. The date typed next replaces the refused one, and OK then
// stores the year in the settings and the books (a transition year of 18 months too).
TEST_F(AdministrationTest, SystemInformationTakesOnlyAFiscalYearThatIsAYear)
{
    createGeneral();
    const QString range = " Enter a date from 1/1/1900 to 12/31/2100.";
    const struct {
        const char* start;
        const char* end;
        int refusedBox;
        QString said;
        const char* mended;
        const char* year; // stored once mended
    } cases[] = {
        {"02/30/2026", "12/31/2026", 9, "Fiscal Year Start: 02/30/2026 is not a date." + range, "2/1/2026",
         "2026-02-01|2026-12-31"},
        {"1/1/2026", "13/01/2027", 10, "Fiscal Year End: 13/01/2027 is not a date." + range, "1/13/2027",
         "2026-01-01|2027-01-13"},
        {"31/10/2026", "10/30/2027", 9, "Fiscal Year Start: 31/10/2026 is not a date." + range, "10/31/2026",
         "2026-10-31|2027-10-30"},
        {"10/01/1899", "9/30/1901", 9, "Fiscal Year Start: 10/01/1899 is not a date." + range, "10/01/1900",
         "1900-10-01|1901-09-30"},
        {"7/1/2026", "6/30/2026", 10, "Fiscal Year End 6/30/2026 lies before Fiscal Year Start 7/1/2026.",
         "6/30/2027", "2026-07-01|2027-06-30"},
        {"1/1/2025", "", 10, "Fiscal Year End is empty." + range, "12/31/2025", "2025-01-01|2025-12-31"},
        {"7/1/2026", "6/30/2100", 10,
         "Fiscal Year End 6/30/2100 makes a fiscal year of more than 18 months from Fiscal Year Start "
         "7/1/2026: enter an end no later than 12/31/2027.",
         "12/31/2027", "2026-07-01|2027-12-31"},
    };
    const QString fiscalYear = "SELECT [Fiscal Start], [Fiscal End] FROM [System]";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " - " + c.end);
        setProgramYear("2024-01-01", "2024-12-31");
        setBooksYear("2024-01-01", "2024-12-31");
        MessageBoxScript::clear();
        QPointer<ChurchInfoForm> form = open<ChurchInfoForm>();
        form->focusFirstBox();
        for (int i = 0; i < 9; ++i)
            keyHere(Qt::Key_Return);
        for (const char* typed : {c.start, c.end}) {
            keyHere(Qt::Key_A, Qt::ControlModifier);
            keyHere(Qt::Key_Delete);
            QTest::keyClicks(focused(), typed);
            keyHere(Qt::Key_Return);
        }
        ASSERT_EQ(focused(), form->box(11));
        keyHere(Qt::Key_PageDown);
        EXPECT_EQ(messages(), QStringList{c.said + " | Main System Information"});
        QLineEdit* refused = form->box(c.refusedBox);
        EXPECT_EQ(focused(), refused);
        EXPECT_EQ(refused->selectedText(), refused->text());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(rows(systemDb(), fiscalYear), QStringList{"2024-01-01|2024-12-31"});
        EXPECT_EQ(rows(generalDb(), fiscalYear), QStringList{"2024-01-01|2024-12-31"});

        QTest::keyClicks(focused(), c.mended);
        keyHere(Qt::Key_PageDown);
        EXPECT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
        EXPECT_TRUE(!form || !form->isVisible());
        EXPECT_EQ(rows(systemDb(), fiscalYear), QStringList{c.year});
        EXPECT_EQ(rows(generalDb(), fiscalYear), QStringList{c.year});
        settle();
    }
}

// Only the box that has the focus is marked; Enter carries the mark on to the next box.
TEST_F(AdministrationTest, SystemInformationMarksOnlyTheBoxThatHasTheFocus)
{
    ChurchInfoForm* form = open<ChurchInfoForm>();
    const QColor marked = QApplication::palette().color(QPalette::Highlight);
    auto markedBoxes = [&] {
        QStringList names;
        for (int i = 0; i < 12; ++i) {
            if (form->box(i)->palette().color(QPalette::Base) == marked)
                names << form->box(i)->objectName();
        }
        return names;
    };
    form->focusFirstBox();
    QApplication::processEvents();
    EXPECT_EQ(markedBoxes(), QStringList{"Text(0)"});
    QTest::keyClicks(form->box(0), "st. anne");
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), form->box(1));
    EXPECT_EQ(markedBoxes(), QStringList{"Text(1)"});
    EXPECT_EQ(form->box(0)->text(), "St. anne");
    form->cancelChanges();
}

TEST_F(AdministrationTest, SystemInformationKeepsTheFolderWhenThePickerIsCancelledOrTheFolderRefused)
{
    setFolderPickerScript([](const QString&) { return QString(); });
    ChurchInfoForm* form = open<ChurchInfoForm>();
    const QString before = box(form, "Text(8)")->text();
    form->findChild<QPushButton*>("BrowseButton")->click();
    EXPECT_EQ(box(form, "Text(8)")->text(), before);

    box(form, "Text(8)")->setText(QDir(programDir()).filePath("nowhere"));
    MessageBoxScript::answer(vbNo);
    form->acceptChanges();
    ASSERT_EQ(MessageBoxScript::calls().size(), 2);
    EXPECT_EQ(MessageBoxScript::calls()[1].text, "Invalid Directory.");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(DataLocation, sampleDir());
}

// A data folder refused as the folder box is left (one that cannot be created, one not wanted
// created, a file) keeps the keys in the box with its text selected, so that the next keys mend
// it; the next box is left as it was.
TEST_F(AdministrationTest, ARefusedDataFolderKeepsTheKeysInItsBox)
{
    const struct {
        const char* why;
        QString typed;
        int answer;
        QString said;
    } cases[] = {
        {"cannot be created", QDir(programDir()).filePath("no/such/books"), vbYes,
         "The folder '" + QDir::toNativeSeparators(QDir(programDir()).filePath("no/such/books"))
             + "' could not be created. | "},
        {"not wanted created", QDir(programDir()).filePath("nowhere"), vbNo, "Invalid Directory. | "},
        {"a file", QDir(programDir()).filePath("Notepad.doc"), vbYes,
         "'" + QDir(programDir()).filePath("Notepad.doc") + "' is not a folder. | "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ChurchInfoForm* form = open<ChurchInfoForm>();
        QLineEdit* folder = box(form, "Text(8)");
        QLineEdit* next = box(form, "Text(9)");
        const QString nextText = next->text();
        folder->setFocus(Qt::TabFocusReason);
        settle();
        folder->selectAll();
        QTest::keyClicks(folder, c.typed);
        MessageBoxScript::clear();
        MessageBoxScript::answer(c.answer);
        QTest::keyClick(folder, Qt::Key_Tab);
        settle();
        EXPECT_EQ(messages().last(), c.said);
        EXPECT_EQ(focused(), folder);
        EXPECT_EQ(folder->selectedText(), c.typed);
        EXPECT_EQ(next->text(), nextText);
        QTest::keyClicks(focused(), "books");
        EXPECT_EQ(folder->text(), "books");
        form->cancelChanges();
        settle();
    }
}

// A relative data folder is the program folder's, whatever folder the program started in; a
// path that names a file is no folder.
TEST_F(AdministrationTest, DataFolderIsTakenFromTheProgramFolderAndMustBeAFolder)
{
    const QString elsewhere = QDir::currentPath();
    ChurchInfoForm* form = open<ChurchInfoForm>();
    const QString books = QDir(programDir()).filePath("books");
    box(form, "Text(8)")->setText("books");
    MessageBoxScript::answer(vbYes);
    form->acceptChanges();
    EXPECT_EQ(messages(), QStringList{books + " is not a valid path" + QChar(13)
                                      + "Do you want to create a new folder? | "});
    EXPECT_TRUE(QDir(books).exists());
    EXPECT_FALSE(QDir(QDir(elsewhere).filePath("books")).exists());
    EXPECT_EQ(DataLocation, books);
    EXPECT_EQ(SystemRs().text("Data Location"), books);

    const QString file = QDir(programDir()).filePath("Notepad.doc");
    for (const QString& typed : {file, QString("Notepad.doc")}) {
        MessageBoxScript::clear();
        form = open<ChurchInfoForm>();
        box(form, "Text(8)")->setText(typed);
        form->acceptChanges();
        EXPECT_EQ(messages(), QStringList{"'" + file + "' is not a folder. | "}) << typed.toStdString();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(DataLocation, books);
        const SystemInfoValues stored = loadSystemInfo();
        SystemInfoValues v = stored;
        v.dataLocation = typed;
        EXPECT_FALSE(saveSystemInfo(stored, stored, v)) << typed.toStdString();
        EXPECT_EQ(SystemRs().text("Data Location"), books);
        form->cancelChanges();
    }
}

// Esc answers the folder question shown over System Information, and only the question: the
// dialog stays with what was typed. Tab from the folder box goes on to the next box, so that a
// space typed next is not a click on the folder button.
TEST_F(AdministrationTest, SystemInformationKeepsItsKeysToItselfAndTabPassesTheFolderButton)
{
    setFolderPickerScript([](const QString&) {
        ADD_FAILURE() << "the folder chooser opened";
        return QString();
    });
    ChurchInfoForm* form = open<ChurchInfoForm>();
    box(form, "Text(0)")->setText("St. Anne");
    QLineEdit* folder = box(form, "Text(8)");
    folder->setText(QDir(programDir()).filePath("nowhere"));
    folder->setFocus();
    MessageBoxScript::uninstall();
    QStringList shown;
    QTimer escape;
    escape.setInterval(5);
    QObject::connect(&escape, &QTimer::timeout, [&] {
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << question->text();
            QTest::keyClick(question, Qt::Key_Escape);
        }
    });
    escape.start();
    QTest::keyClick(folder, Qt::Key_Tab);
    escape.stop();
    MessageBoxScript::install();
    settle();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains(" is not a valid path")) << shown[0].toStdString();
    EXPECT_EQ(shown[1], "Invalid Directory.");
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(box(form, "Text(0)")->text(), "St. Anne");
    EXPECT_EQ(folder->text(), QDir(programDir()).filePath("nowhere"));

    folder->setText(QDir(programDir()).filePath("books"));
    MessageBoxScript::answer(vbYes);
    folder->setFocus();
    QTest::keyClick(folder, Qt::Key_Tab);
    settle();
    EXPECT_EQ(focused(), box(form, "Text(9)"));
    QTest::keyClick(focused(), Qt::Key_Space);
    form->cancelChanges();
}

TEST_F(AdministrationTest, CancelDiscardsEveryChange)
{
    ChurchInfoForm* form = open<ChurchInfoForm>();
    box(form, "Text(0)")->setText("Changed");
    form->cancelChanges();
    EXPECT_EQ(SystemRs().text("Name"), "");
}

// Both dialogs write into the status bar while open and give its first text back when they
// close, whichever way they close, beside the second text as it then stands.
TEST_F(AdministrationTest, UsersAndSystemInformationGiveTheStatusTextBackOnClosing)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> leave;
    };
    const Case cases[] = {
        {"Registered Users, Esc", [this] { return open<UsersForm>(); },
         [](QWidget* form) { QTest::keyClick(box(form, "HideCursor"), Qt::Key_Escape); }},
        {"Registered Users, close box", [this] { return open<UsersForm>(); },
         [](QWidget* form) { form->close(); }},
        {"System information, Esc", [this] { return open<ChurchInfoForm>(); },
         [](QWidget* form) { QTest::keyClick(box(form, "Text(0)"), Qt::Key_Escape); }},
        {"System information, Cancel", [this] { return open<ChurchInfoForm>(); },
         [](QWidget* form) {
             QTest::mouseClick(form->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
         }},
        {"System information, close box", [this] { return open<ChurchInfoForm>(); },
         [](QWidget* form) { form->close(); }},
    };
    for (const Case& c : cases) {
        SetStatusText("Ready", "Before");
        QPointer<QWidget> form = c.open();
        SetStatusText("Written while open", "While open");
        c.leave(form);
        EXPECT_TRUE(form.isNull() || !form->isVisible()) << c.name;
        EXPECT_EQ(StatusText(1), "Ready") << c.name;
        EXPECT_EQ(StatusText(2), "While open") << c.name;
        delete form;
    }
}

TEST(QuickKeys, DescriptionTextsSplitIntoOneItemPerKey)
{
    EXPECT_EQ(QuickKeyItems(LoadResString(761)),
              (QStringList{"Help Topics", "Calendar or Calculator", "Next Tab"}));
    const QStringList modules = QuickKeyItems(LoadResString(759));
    ASSERT_EQ(modules.size(), 7);
    EXPECT_EQ(modules[5], "Loans and Investments");
    EXPECT_EQ(QuickKeyItems(LoadResString(764)).size(), 11);
    EXPECT_EQ(QuickKeyItems(LoadResString(757)).size(), 7);
}

TEST_F(AdministrationTest, UsersDialogRefusesALevelOutsideTheTableHoweverItWasEntered)
{
    UsersForm* form = open<UsersForm>();
    // Text that reaches the level box without the level list, as a middle-click paste does.
    for (const char* pasted : {"abc", "-1", "11", "1.5", "0x1", "2 3"}) {
        MessageBoxScript::clear();
        form->AddUser();
        box(form, "Text(0)")->setText("MALLORY");
        box(form, "Text(1)")->setText(pasted);
        form->acceptChanges();
        ASSERT_EQ(MessageBoxScript::calls().size(), 1) << pasted;
        EXPECT_EQ(MessageBoxScript::calls()[0].text, "The access level must be a number from 0 to 10.")
            << pasted;
        EXPECT_EQ(MessageBoxScript::calls()[0].title, LoadResString(718));
        EXPECT_EQ(form->RecordMode(), 2) << pasted;
        EXPECT_FALSE(UsersTable::find("MALLORY")->has_value()) << pasted;
        // The refused text comes back selected in the level box; the level list stays shut.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box(form, "Text(1)")) << pasted;
        EXPECT_EQ(box(form, "Text(1)")->selectedText(), QString(pasted)) << pasted;
        EXPECT_FALSE(form->findChild<QListWidget*>("List1")->isVisible()) << pasted;
        form->cancelChanges();
    }
    form->AddUser();
    box(form, "Text(0)")->setText("MALLORY");
    box(form, "Text(1)")->setText(" 4 ");
    form->acceptChanges();
    EXPECT_EQ(UsersTable::find("MALLORY")->value().level, 4);
}

TEST_F(AdministrationTest, NotepadSaysSoWhenTheEditorCannotBeStarted)
{
    Launcher::setHooks(
        {[](const QString&, const QStringList&) { return false; }, [](const QString&) { return false; }});
    TextEditor = "sh"; // found on the search path, but it does not start
    main->menuCommand("Notepad")->trigger();
    TextEditor.clear(); // the desktop's program for the note file, and there is none
    main->menuCommand("Notepad")->trigger();
    ASSERT_EQ(MessageBoxScript::calls().size(), 2);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "sh could not be started.");
    EXPECT_EQ(MessageBoxScript::calls()[1].text,
              "No text editor was found to open " + path("Notepad.doc") + ".");
    for (const MessageBoxCall& call : MessageBoxScript::calls()) {
        EXPECT_EQ(call.title, "Open Error");
        EXPECT_EQ(call.buttons, vbExclamation);
    }
}

TEST_F(AdministrationTest, QuickKeysOpensInTheMiddleOfTheScreen)
{
    main->menuCommand("QuickKeys")->trigger();
    auto* form = main->findChild<QuickKeysForm*>("QuickKeysForm");
    ASSERT_NE(form, nullptr);
    const QPoint middle = form->screen()->availableGeometry().center();
    EXPECT_LE((form->frameGeometry().center() - middle).manhattanLength(), 8);
}

// F9 acts where the line beside it in the Function Keys panel says: pressed on each window the
// line names, where the bookkeeper stands there (a report tab, the payables report dates, the
// Wages tab of a pay printed by check), it prints the report or opens the check; in the loans and
// investments window, which the line leaves out, it does nothing.
TEST_F(AdministrationTest, F9ActsOnEveryWindowTheQuickKeysNameAndNowhereElse)
{
    seedEveryModule();
    addAccounts({"3100|Retained Earnings|R|O", "3200|Current Earnings|R|O"});
    setEarningsAccounts("3200", "3100");
    setLedgerSetting("Print Checks", 1);
    registerModuleWindows();
    main->applySystemOptions();
    main->menuCommand("QuickKeys")->trigger();
    auto* form = main->findChild<QuickKeysForm*>("QuickKeysForm");
    ASSERT_NE(form, nullptr);
    auto* panel = form->findChild<QWidget*>("SSPanel6");
    ASSERT_NE(panel, nullptr);
    auto* grid = qobject_cast<QGridLayout*>(panel->layout());
    ASSERT_NE(grid, nullptr);
    QString beside;
    for (int i = 0; i < grid->count(); ++i) {
        auto* key = qobject_cast<QLabel*>(grid->itemAt(i)->widget());
        if (!key || key->text() != "F9")
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        beside = qobject_cast<QLabel*>(grid->itemAtPosition(row, column + 1)->widget())->text();
    }
    form->close();
    settle();
    // The desktop gives the main window the keys back as the window closes.
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(beside.startsWith("Print Reports")) << beside.toStdString();

    enum class Acts { Prints, OpensTheCheck, Nothing };
    const struct {
        const char* named;
        int module;
        int tab;
        const char* focus; // the box the keys stand in, else the window's hidden box
        Acts acts;
    } windows[] = {
        {"General", 0, 3, nullptr, Acts::Prints},
        {"Cost Centers", 1, 2, nullptr, Acts::Prints},
        {"Payables report dates", 2, 3, "txtReport(0)", Acts::Prints},
        {"Receivables", 6, 3, nullptr, Acts::Prints},
        {"Payroll", 3, 2, nullptr, Acts::Prints},
        {"Wages", 3, 1, nullptr, Acts::OpensTheCheck},
        {"Banks", 4, 2, nullptr, Acts::Prints},
        {"Loans", 5, 0, nullptr, Acts::Nothing},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.named);
        EXPECT_EQ(beside.contains(w.named), w.acts != Acts::Nothing) << beside.toStdString();
        main->RunModule(w.module);
        settle();
        auto* window = qobject_cast<ModuleWindow*>(main->moduleWindow(w.module));
        ASSERT_NE(window, nullptr) << messages().join("\n").toStdString();
        window->focusHideCursor();
        while (window->currentTab() != w.tab) {
            const int before = window->currentTab();
            press(Qt::Key_F3);
            settle();
            ASSERT_NE(window->currentTab(), before) << messages().join("\n").toStdString();
        }
        if (w.focus) {
            auto* box = window->findChild<QLineEdit*>(w.focus);
            ASSERT_NE(box, nullptr);
            box->setFocus(Qt::TabFocusReason);
            settle();
        }
        MessageBoxScript::clear();
        ReportScript::clear();
        const QString dialog = whileModal([] { press(Qt::Key_F9); }).name;
        EXPECT_EQ(dialog, w.acts == Acts::OpensTheCheck ? "frmPrintCheck" : "");
        EXPECT_EQ(ReportScript::runs().size(), w.acts == Acts::Prints ? 1 : 0);
        EXPECT_EQ(messages(), QStringList());
        window->unload();
        settle();
    }
}

TEST_F(AdministrationTest, AccountingSystemStandsOutFromTheOrganisationPanel)
{
    auto* caption = main->findChild<QLabel*>("lblChurchAddress");
    ASSERT_NE(caption, nullptr);
    QImage shot = main->PictureMain()->grab(caption->geometry()).toImage();
    // The caption's own pixels differ from the panel behind it.
    const QColor text = caption->palette().color(QPalette::WindowText);
    const QColor back = main->ChurchNamePanel()->palette().color(QPalette::Window);
    EXPECT_NE(text, back);
    bool textDrawn = false, backgroundDrawn = false;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            textDrawn |= shot.pixelColor(x, y) == text;
            backgroundDrawn |= shot.pixelColor(x, y) == back;
        }
    }
    EXPECT_TRUE(textDrawn);
    EXPECT_TRUE(backgroundDrawn);
}

// F1 in System Information and in Registered Users opens their own topics.
TEST_F(AdministrationTest, FOneOpensTheTopicOfTheDialogInFront)
{
    const struct {
        const char* command;
        const char* form;
        int context;
    } cases[] = {{"ChurchDef", "ChurchInfoForm", 1011}, {"Users", "UsersForm", 1010}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        main->findChild<QAction*>(c.command)->trigger();
        QApplication::processEvents();
        QWidget* form = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == c.form && w->isVisible())
                form = w;
        }
        ASSERT_NE(form, nullptr);
        QApplication::setActiveWindow(form);
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form;
        QTest::keyClick(focus, Qt::Key_F1);
        EXPECT_EQ(lastHelpContext(), c.context);
        form->close();
        QApplication::processEvents();
    }
}

namespace {

void clickTool(UsersForm* form, const char* key)
{
    auto* toolbar = form->findChild<QToolBar*>("Toolbar1");
    QTest::mouseClick(toolbar->widgetForAction(form->findChild<QAction*>(key)), Qt::LeftButton);
    QApplication::processEvents();
}

} // namespace

// The level is chosen in the list by the arrows and Enter (or PageDown, which also saves), by a
// click, or typed as its number; keys that would jump the highlight choose nothing.
TEST_F(AdministrationTest, LevelIsChosenOrTypedByKeyboardInTheList)
{
    struct Case {
        const char* keys;
        std::function<void(QListWidget*)> walk;
        int stored;
    };
    auto keys = [](std::vector<int> codes) {
        return [codes](QListWidget*) {
            for (int code : codes)
                press(code);
        };
    };
    auto typed = [](const char* text, int then) {
        return [text, then](QListWidget*) {
            for (const char* c = text; *c; ++c)
                QTest::keyClick(focused(), *c); // each key to the control that has the focus by then
            press(then);
        };
    };
    const Case cases[] = {
        {"Up Enter Enter", keys({Qt::Key_Up, Qt::Key_Return, Qt::Key_Return}), 0},
        {"0 Enter", typed("0", Qt::Key_Return), 0},
        {"1 0 PageDown", typed("10", Qt::Key_PageDown), 10},
        {"Down Down PageDown", keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown}), 3},
        {"End PageDown", keys({Qt::Key_End, Qt::Key_PageDown}), 1},
        {"Up Up, click on 4, PageDown",
         [](QListWidget* list) {
             press(Qt::Key_Up);
             press(Qt::Key_Up);
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               list->visualItemRect(list->item(4)).center());
             press(Qt::Key_PageDown);
         },
         4},
    };
    UsersForm* form = open<UsersForm>();
    settle();
    auto* list = form->findChild<QListWidget*>("List1");
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QString("USER%1").arg(++n);
        clickTool(form, "A");
        QTest::keyClicks(focused(), name);
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), list) << c.keys;
        EXPECT_EQ(box(form, "Text(1)")->text(), "1") << c.keys;
        c.walk(list);
        EXPECT_EQ(form->RecordMode(), 0) << c.keys;
        auto user = UsersTable::find(name);
        ASSERT_TRUE(user && user.value()) << c.keys;
        EXPECT_EQ(user.value()->level, c.stored) << c.keys;
    }
    EXPECT_TRUE(messages().isEmpty());
}

// The only administrator can neither go nor lower its own level; once a second administrator is
// made by keyboard, the first may go.
TEST_F(AdministrationTest, OnlyAdministratorStaysUntilAnotherIsMadeByKeyboard)
{
    addUser("ADMIN", 0);
    addUser("CLERK", 1);
    UsersForm* form = open<UsersForm>();
    settle();
    const QString refusal = QString(UsersTable::LastAdministratorText) + " | Registered Users";
    ASSERT_EQ(form->current()->name, "ADMIN");

    MessageBoxScript::answer(vbYes);
    clickTool(form, "D");
    EXPECT_EQ(messages(), (QStringList{"Delete ADMIN? | Registered Users", refusal}));

    MessageBoxScript::clear();
    clickTool(form, "E");
    press(Qt::Key_Return); // to the level list, on " 0 - Administrator"
    press(Qt::Key_Down);
    press(Qt::Key_Return); // level 1, to OK
    EXPECT_EQ(box(form, "Text(1)")->text(), "1");
    press(Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{refusal});
    EXPECT_EQ(form->RecordMode(), 0);
    EXPECT_EQ(box(form, "Text(1)")->text(), "0");
    EXPECT_EQ(UsersTable::find("ADMIN")->value().level, 0);

    MessageBoxScript::clear();
    QTest::keyClick(focused(), Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(form->current()->name, "CLERK");
    clickTool(form, "E");
    press(Qt::Key_Return);
    QTest::keyClicks(focused(), "0");
    EXPECT_EQ(focused(), box(form, "Text(1)"));
    press(Qt::Key_Return);
    EXPECT_EQ(UsersTable::find("CLERK")->value().level, 0);

    QTest::keyClick(focused(), Qt::Key_Left, Qt::ControlModifier);
    ASSERT_EQ(form->current()->name, "ADMIN");
    MessageBoxScript::answer(vbYes);
    clickTool(form, "D");
    EXPECT_EQ(messages(), QStringList{"Delete ADMIN? | Registered Users"});
    EXPECT_FALSE(UsersTable::find("ADMIN")->has_value());
    EXPECT_EQ(form->current()->name, "CLERK");
}

// Registered Users shows CLERK (level 1, Read and Write) while another administrator, in another
// program on this program folder (the second copy, which takes no lock of the folder), gives CLERK
// level 5: Edit reads CLERK afresh, and Read Only chosen and OK keep level 5. Edited again while
// the other copy makes CLERK level 7 and Read and Write, the new name typed is written beside
// them. A level chosen over one the other copy changed meanwhile is refused in words that name the
// box by its label, writes nothing, and the form shows the user as the table holds it.
TEST_F(AdministrationTest, UsersFormWritesOnlyWhatWasChangedOfTheUserTheTableHolds)
{
    addUser("ADMIN", 0);
    addUser("CLERK", 1);
    const qint64 clerk = UsersTable::find("CLERK")->value().id;
    const auto stored = [&] {
        return boundRows(systemDb(), "SELECT [Name], [Level], [Write] FROM [Users] WHERE rowid = ?", {clerk});
    };
    const auto otherCopy = [&](const char* name, const char* level) {
        ASSERT_EQ(runCopyFromThisFolder(TOLVANE_POSTING_COPY, "user", {name, level, "0"}), "changed");
    };
    UsersForm* form = open<UsersForm>();
    settle();
    QTest::keyClick(focused(), Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(form->current()->name, "CLERK");
    ASSERT_EQ(box(form, "Text(1)")->text(), "1");

    otherCopy("CLERK", "5");
    clickTool(form, "E");
    EXPECT_EQ(box(form, "Text(1)")->text(), "5");
    press(Qt::Key_Tab);
    ASSERT_EQ(focused()->objectName(), "Combo1");
    press(Qt::Key_Down); // Read Only
    form->findChild<QPushButton*>("AcceptButton")->click();
    EXPECT_EQ(stored(), QStringList{"CLERK|5|1"});

    clickTool(form, "E");
    otherCopy("CLERK", "7");
    QTest::keyClick(focused(), Qt::Key_End);
    QTest::keyClicks(focused(), "S");
    press(Qt::Key_PageDown);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_EQ(stored(), QStringList{"CLERKS|7|0"});

    clickTool(form, "E");
    otherCopy("CLERKS", "2");
    press(Qt::Key_Return); // to the level list
    QTest::keyClicks(focused(), "3");
    press(Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{"Another window or copy of the program changed CLERKS during your edit "
                                      "(Access Level). Nothing was saved; the record is shown again as the "
                                      "books hold it now. | Registered Users"});
    EXPECT_EQ(stored(), QStringList{"CLERKS|2|0"});
    EXPECT_EQ(form->RecordMode(), 0);
    EXPECT_EQ(box(form, "Text(0)")->text(), "CLERKS");
    EXPECT_EQ(box(form, "Text(1)")->text(), "2");
}

// Registered Users is kept by keyboard alone: Tab from the hidden box reaches New, Edit and
// Delete, Enter or Space presses them; OK refused for an empty level keeps the new user open.
TEST_F(AdministrationTest, UsersAreAddedEditedAndDeletedByKeyboardAlone)
{
    addUser("ADMIN", 0);
    UsersForm* form = open<UsersForm>();
    settle();
    auto* toolbar = form->findChild<QToolBar*>("Toolbar1");
    auto tool = [&](const char* key) { return toolbar->widgetForAction(form->findChild<QAction*>(key)); };
    ASSERT_EQ(focused(), box(form, "HideCursor"));
    // Tab until the command is reached, from wherever the focus is.
    auto tabTo = [&](QWidget* target) {
        for (int i = 0; i < 20 && focused() != target; ++i)
            press(Qt::Key_Tab);
        ASSERT_EQ(focused(), target);
    };

    tabTo(tool("A"));
    press(Qt::Key_Return);
    ASSERT_EQ(form->RecordMode(), 2);
    ASSERT_EQ(focused(), box(form, "Text(0)"));
    // Past the empty name: the permission, the level list (level 1 chosen on entering it), OK.
    press(Qt::Key_Tab);
    ASSERT_EQ(focused()->objectName(), "Combo1");
    press(Qt::Key_Down); // Read Only
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), form->findChild<QListWidget*>("List1"));
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), form->findChild<QPushButton*>("AcceptButton"));
    EXPECT_EQ(box(form, "Text(1)")->text(), "1");
    press(Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{"Name and Access Level must have a value. | Registered Users"});
    ASSERT_EQ(form->RecordMode(), 2);
    MessageBoxScript::clear();
    // Back to the name by Shift+Tab: the level list, the permission, the name.
    for (const char* name : {"List1", "Combo1", "Text(0)"}) {
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(focused()->objectName(), name);
    }
    QTest::keyClicks(focused(), "carol");
    press(Qt::Key_Return); // to the level list
    QTest::keyClicks(focused(), "3");
    press(Qt::Key_Return);
    EXPECT_EQ(form->RecordMode(), 0);
    EXPECT_TRUE(messages().isEmpty());
    auto carol = UsersTable::find("CAROL");
    ASSERT_TRUE(carol && carol.value());
    EXPECT_EQ(carol.value()->level, 3);
    EXPECT_EQ(carol.value()->write, 1);
    ASSERT_EQ(focused(), box(form, "HideCursor"));

    // Edit by Space on its button: the level becomes 2.
    tabTo(tool("E"));
    press(Qt::Key_Space);
    ASSERT_EQ(form->RecordMode(), 1);
    press(Qt::Key_Return); // to the level list
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_EQ(UsersTable::find("CAROL")->value().level, 2);

    // Delete: Enter on its button, Yes to the question.
    ASSERT_EQ(form->current()->name, "CAROL");
    tabTo(tool("D"));
    MessageBoxScript::answer(vbYes);
    press(Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{"Delete CAROL? | Registered Users"});
    EXPECT_FALSE(UsersTable::find("CAROL")->has_value());

    // Shift+Tab from the hidden box reaches the commands too, past the user's boxes.
    box(form, "HideCursor")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(focused(), box(form, "HideCursor"));
    EXPECT_NE(focused(), box(form, "Text(1)"));
}
