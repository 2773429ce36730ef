/*
 * Tests the login panel that the main window shows until a user logs in. The fixture stores
 * settings and three users, opens the system, registers placeholder module windows, and waits on
 * the panel. The tests key into the name box (Text1), the password box (Text2) and the
 * confirmation box (txtConfirm). They read each message box as "text | title" through
 * MessageBoxScript. After each step they check the UserLevel and UserPermission globals and which
 * module buttons and menus are enabled. The last test checks the level-to-module table on its own.
 */
#include "platform/MessageBox.h"
#include "platform/Password.h"
#include "platform/ProgramExit.h"
#include "resources/StringTable.h"
#include "shell/AccessLevels.h"
#include "shell/LoginPanel.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindows.h"
#include "shell/UsersTable.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

class LoginTest : public WindowTest {
protected:
    // Users and settings are written before openSystem. UserLevel is set to -1, the logged-out
    // value, before the main window shows, and every refused login expects it unchanged.
    void SetUp() override
    {
        WindowTest::SetUp();
        setSetting("Name", "St. Anne");
        setSetting("CostCenter", 1);
        setSetting("Receivable", 1);
        addUser("ANNE", 1, true, "secret");
        // This user has no password, so a first login takes the new-password path. Level 3 opens
        // receivables only, and level 11 lies outside the access table.
        addUser("BOB", 3);
        addUser("ODD", 11, false, "odd");
        openSystem();
        // One factory per module index, 0 to 6, each returning a bare widget, so the tests can
        // check which modules open without building real module windows.
        for (int i = 0; i < 7; ++i)
            ModuleWindows::registerWindow(i, [] { return new QWidget; });
        // Counts calls of the end-program hook, so Escape can be seen to end the program without
        // ending the test run.
        setEndProgramHook([this] { ++ended; });
        UserLevel = -1;
        showMainWindow();
        main->waitForLogin();
        panel = main->PasswordPictBox();
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is cleared before the fixture is destroyed.
        setEndProgramHook({});
        WindowTest::TearDown();
    }

    // Return in the name box runs the name check. The box upper-cases letters as they are typed.
    void typeName(const QString& name)
    {
        panel->Text1()->setFocus();
        QTest::keyClicks(panel->Text1(), name);
        QTest::keyClick(panel->Text1(), Qt::Key_Return);
    }
    // Return here runs the password check, or, in new-password mode, moves on to the confirmation
    // box.
    void typePassword(const QString& password)
    {
        QTest::keyClicks(panel->Text2(), password);
        QTest::keyClick(panel->Text2(), Qt::Key_Return);
    }
    void typeConfirmation(const QString& password)
    {
        QTest::keyClicks(panel->txtConfirm(), password);
        QTest::keyClick(panel->txtConfirm(), Qt::Key_Return);
    }
    // Looks up a panel button by object name. The result is null if no button has that name.
    QPushButton* button(const char* name) { return panel->findChild<QPushButton*>(name); }

    LoginPanel* panel = nullptr;
    int ended = 0;
};

} // namespace

// A name not in the users table is refused with an exclamation box. The focus stays in the name
// box and nobody is logged in.
TEST_F(LoginTest, UnknownNameIsRefusedWhenThePasswordBoxIsEntered)
{
    typeName("nobody");
    EXPECT_EQ(panel->Text1()->text(), "NOBODY");
    EXPECT_EQ(messages(), QStringList{"NOBODY is not a registered user. | Password"});
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbExclamation);
    EXPECT_TRUE(panel->Text1()->hasFocus());
    EXPECT_EQ(UserLevel, -1);
}

// Every message of the login shows once, its answer gives the keyboard back where the message
// says, and the user keys on from there to a login.
TEST_F(LoginTest, EachMessageShowsOnceAndTheKeysGoOnFromWhereItLeavesTheFocus)
{
    // Keys go to whichever control holds the focus, so each step starts where the previous message
    // left the keyboard. settle lets focus changes that follow a message take effect.
    auto keys = [](const QString& typed, Qt::Key last) {
        if (!typed.isEmpty())
            QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), last);
        settle();
    };
    struct Step {
        const char* what;
        const char* typed;
        Qt::Key last;
        QString message;
        QLineEdit* focus;
        // The text expected to be selected in the focused box. A refused name is left selected so
        // that typing replaces it.
        const char* selected;
    };
    // The picture area that holds the panel stands on the screen, as start-up leaves it.
    main->PictureMain()->show();
    // Starts in the name box, as a user does.
    panel->Text1()->setFocus();
    // Tab out of an empty name box counts as entering the password box, and that refusal carries
    // the title "Login". A known name shows no message and moves on to the password box.
    const Step steps[] = {
        {"empty name", "", Qt::Key_Return, "Enter a name. | Password", panel->Text1(), ""},
        {"password box with no name", "", Qt::Key_Tab, "Enter a name. | Login", panel->Text1(), ""},
        {"unknown name", "nobody", Qt::Key_Return, "NOBODY is not a registered user. | Password",
         panel->Text1(), "NOBODY"},
        {"known name", "anne", Qt::Key_Return, QString(), panel->Text2(), ""},
        {"empty password", "", Qt::Key_Return, "You must enter a password. | Password", panel->Text2(), ""},
        {"wrong password", "wrong", Qt::Key_Return, "Invalid password! | Password", panel->Text2(), ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Clearing before each step makes the check prove that each message appears exactly once.
        MessageBoxScript::clear();
        keys(step.typed, step.last);
        EXPECT_EQ(messages(), step.message.isEmpty() ? QStringList() : QStringList{step.message});
        EXPECT_EQ(focused(), step.focus);
        EXPECT_EQ(step.focus->selectedText(), step.selected);
        EXPECT_EQ(UserLevel, -1);
    }
    // The name typed as "anne" stands upper-cased, and the wrong password has been emptied.
    EXPECT_EQ(panel->Text1()->text(), "ANNE");
    EXPECT_TRUE(panel->Text2()->text().isEmpty());
    MessageBoxScript::clear();
    keys("secret", Qt::Key_Return);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(UserLevel, 1);
    // A successful login hides the panel.
    EXPECT_FALSE(panel->isVisibleTo(main));
}

TEST_F(LoginTest, WrongPasswordEmptiesTheBoxAndKeepsTheModulesClosed)
{
    typeName("anne");
    typePassword("wrong");
    EXPECT_EQ(messages(), QStringList{"Invalid password! | Password"});
    EXPECT_TRUE(panel->Text2()->text().isEmpty());
    // Module button 0 stays disabled until a login succeeds.
    EXPECT_FALSE(main->MainButton(0)->isEnabled());
    EXPECT_EQ(UserLevel, -1);
}

TEST_F(LoginTest, RightPasswordLogsInWithTheUsersLevelAndPermission)
{
    typeName("anne");
    // The new-password button shows for a user who already has a password.
    EXPECT_TRUE(button("NewPasswordButton")->isVisibleTo(panel));
    typePassword("secret"); // one Enter logs in
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(UserLevel, 1);
    EXPECT_EQ(UserPermission, 1);
    EXPECT_FALSE(panel->isVisibleTo(main));
    EXPECT_TRUE(main->MainButton(0)->isEnabled());
    // Level 1 opens every module but not the system menu, which only level 0 gets.
    EXPECT_FALSE(main->systemMenu()->menuAction()->isEnabled());
    EXPECT_TRUE(main->moduleMenu()->menuAction()->isEnabled());
}

// A user without a password is put in new-password mode. The label changes, and the box stays
// masked.
TEST_F(LoginTest, FirstLoginSetsThePasswordForThatUserOnly)
{
    typeName("bob");
    EXPECT_TRUE(panel->newPasswordMode());
    EXPECT_EQ(panel->findChild<QLabel*>("lblPassword")->text(), "New Password");
    EXPECT_EQ(panel->Text2()->echoMode(), QLineEdit::Password); // stays masked
    typePassword("first");
    EXPECT_TRUE(panel->txtConfirm()->hasFocus());
    EXPECT_EQ(panel->txtConfirm()->echoMode(), QLineEdit::Password);
    typeConfirmation("first"); // Enter on the confirmation logs in
    EXPECT_EQ(UserLevel, 3);
    const UserRow bob = UsersTable::find("BOB")->value();
    // The stored hash is checked against the capital form, because passwords are compared in
    // capitals. The plain text must not appear inside the hash.
    EXPECT_TRUE(Password::verify(bob.passwordHash, "FIRST"));
    EXPECT_FALSE(bob.passwordHash.contains("FIRST"));
    // level 3 opens receivables only
    EXPECT_TRUE(main->MainButton(6)->isEnabled());
    EXPECT_FALSE(main->MainButton(2)->isEnabled());
}

TEST_F(LoginTest, ANewPasswordIsStoredOnlyWhenItIsTypedTwiceAlike)
{
    typeName("anne");
    // The change takes the password typed as its check.
    QTest::keyClicks(panel->Text2(), "wrong");
    // The change button first checks the password already typed, so a wrong one is refused and
    // new-password mode is not entered.
    button("NewPasswordButton")->click();
    EXPECT_EQ(messages(), QStringList{"Invalid password! | Password"});
    EXPECT_FALSE(panel->newPasswordMode());
    MessageBoxScript::clear();
    QTest::keyClicks(panel->Text2(), "secret");
    button("NewPasswordButton")->click();
    EXPECT_TRUE(panel->txtConfirm()->isVisibleTo(panel));
    EXPECT_EQ(UserLevel, -1);
    typePassword("fresh");
    typeConfirmation("frseh");
    EXPECT_EQ(messages(),
              QStringList{"The two passwords are not the same. Type the new password again. | Password"});
    // A mismatched confirmation empties both boxes and returns the focus to the password box. The
    // old password still matches.
    EXPECT_TRUE(panel->Text2()->text().isEmpty());
    EXPECT_TRUE(panel->txtConfirm()->text().isEmpty());
    EXPECT_TRUE(panel->Text2()->hasFocus());
    EXPECT_EQ(UserLevel, -1);
    EXPECT_TRUE(UsersTable::passwordMatches(UsersTable::find("ANNE")->value(), "secret"));

    typePassword("fresh");
    typeConfirmation("fresh");
    EXPECT_EQ(UserLevel, 1);
    EXPECT_TRUE(UsersTable::passwordMatches(UsersTable::find("ANNE")->value(), "fresh"));
    EXPECT_FALSE(panel->txtConfirm()->isVisibleTo(panel));
}

TEST_F(LoginTest, APasswordChangeOfferIsWithdrawnWhenTheNameIsEnteredAgain)
{
    typeName("anne");
    QTest::keyClicks(panel->Text2(), "secret");
    button("NewPasswordButton")->click();
    ASSERT_TRUE(panel->newPasswordMode());
    // Going back to the name box hides the change button and leaves new-password mode.
    panel->Text1()->setFocus();
    EXPECT_FALSE(button("NewPasswordButton")->isVisibleTo(panel));
    panel->Text1()->setText("BOB");
    panel->accept(); // not in new-password mode: the ordinary check runs
    // The ordinary check does not give the other user a password.
    EXPECT_TRUE(UsersTable::find("BOB")->value().passwordHash.isEmpty());
    EXPECT_EQ(UserLevel, -1);
}

TEST_F(LoginTest, APasswordKeptAsTypedByOlderBooksLogsInOnceAndIsThenHashed)
{
    // Writes a row straight into the database with the password in plain text, bypassing
    // UsersTable.
    execOn(path("Accsys.mdb"), "INSERT INTO [Users] ([Name], [Password], [Level], [Write]) "
                               "VALUES ('CAROL', 'OLD PASS', 4, 1)");
    typeName("carol");
    EXPECT_FALSE(panel->newPasswordMode());
    typePassword("wrong");
    EXPECT_EQ(messages(), QStringList{"Invalid password! | Password"});
    EXPECT_EQ(UsersTable::find("CAROL")->value().passwordHash, "OLD PASS"); // a failed check changes nothing

    MessageBoxScript::clear();
    typePassword("old pass"); // typed in small letters, checked in capitals
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(UserLevel, 4);
    EXPECT_EQ(UserPermission, 1);
    const UserRow carol = UsersTable::find("CAROL")->value();
    // The first successful login replaces the plain password with a hash and keeps the level and
    // write flag.
    EXPECT_TRUE(Password::isHash(carol.passwordHash));
    EXPECT_TRUE(UsersTable::passwordMatches(carol, "old pass"));
    EXPECT_FALSE(UsersTable::passwordMatches(carol, "OLD"));
    EXPECT_EQ(carol.level, 4);
    EXPECT_EQ(carol.write, 1);
}

// The master name and password log in at level 0 with permission 0. No password change is offered,
// and the system menu opens.
TEST_F(LoginTest, MasterLoginIsAnAdministratorWithoutAPasswordToChange)
{
    typeName("bloquet");
    EXPECT_FALSE(button("NewPasswordButton")->isVisibleTo(panel));
    typePassword("86.72-19");
    EXPECT_EQ(UserLevel, 0);
    EXPECT_EQ(UserPermission, 0);
    EXPECT_TRUE(main->systemMenu()->menuAction()->isEnabled());
}

TEST_F(LoginTest, MasterNameIsTheSameInAnyLetterCaseForTheBoxAndForOK)
{
    panel->Text1()->setText("Bloquet"); // pasted: the box upper-cases only what is typed
    // Moving into the password box runs the name check. With the master name in any case, it shows
    // no message.
    panel->Text2()->setFocus();
    EXPECT_TRUE(messages().isEmpty());
    panel->Text2()->setText("86.72-19");
    button("AcceptButton")->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(UserLevel, 0);
}

TEST_F(LoginTest, ChangedMasterPasswordAloneAdmitsAndASwitchedOffMasterLoginAdmitsNobody)
{
    // The master password is changed while UserLevel is 0. UserLevel then goes back to -1 so the
    // panel starts logged out.
    UserLevel = 0;
    ASSERT_TRUE(UsersTable::setMasterPassword("vestry"));
    UserLevel = -1;
    typeName("bloquet");
    typePassword("86.72-19");
    // Once changed, the old master password makes the master name count as unknown.
    EXPECT_EQ(messages(), QStringList{"BLOQUET is not a registered user. | Password"});
    EXPECT_EQ(UserLevel, -1);
    MessageBoxScript::clear();
    // The refusal leaves the focus on the name box, as for an unknown name, so the password box is
    // emptied and focused again.
    panel->Text2()->clear();
    panel->Text2()->setFocus();
    typePassword("vestry");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(UserLevel, 0);
    EXPECT_EQ(UserPermission, 0);

    // With the master login switched off, the name is no longer a master name and no password
    // admits it, the empty one included.
    ASSERT_TRUE(UsersTable::switchOffMasterLogin());
    EXPECT_FALSE(UsersTable::isMasterName("BLOQUET"));
    for (const char* password : {"vestry", "86.72-19", ""})
        EXPECT_FALSE(UsersTable::isMasterLogin("BLOQUET", password)) << password;
}

// A level outside the table leaves the module menu enabled, but every module action and all seven
// module buttons are disabled. The eighth button stays enabled.
TEST_F(LoginTest, LevelOutsideTheTableOpensNoModule)
{
    typeName("odd");
    typePassword("odd");
    EXPECT_EQ(UserLevel, 11);
    EXPECT_TRUE(main->moduleMenu()->menuAction()->isEnabled());
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(main->moduleAction(i)->isEnabled()) << i;
        EXPECT_FALSE(main->MainButton(i)->isEnabled()) << i;
    }
    EXPECT_TRUE(main->MainButton(7)->isEnabled());
}

// Accept with both boxes empty names both fields in one message. Escape in the name box ends the
// program once, through the hook.
TEST_F(LoginTest, EmptyBoxesAndEscape)
{
    button("AcceptButton")->click();
    EXPECT_EQ(messages(), QStringList{"You must enter a name and a password. | Password"});
    MessageBoxScript::clear();
    panel->Text1()->setFocus();
    QTest::keyClick(panel->Text1(), Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{"Enter a name. | Password"});
    QTest::keyClick(panel->Text1(), Qt::Key_Escape);
    EXPECT_EQ(ended, 1);
}

TEST(AccessLevels, EachLevelOpensItsModules)
{
    // General, Cost Center, Payables, Payroll, Banks, Loans, Receivables
    const std::pair<int, std::array<bool, 7>> cases[] = {
        {0, {true, true, true, true, true, true, true}},
        {1, {true, true, true, true, true, true, true}},
        {2, {false, false, true, false, false, false, false}},
        {3, {false, false, false, false, false, false, true}},
        {4, {false, false, false, true, false, false, false}},
        {5, {false, false, false, false, true, false, false}},
        {6, {false, false, true, false, false, false, true}},
        {7, {false, false, true, true, false, false, true}},
        {8, {false, false, true, true, true, false, true}},
        {9, {false, false, true, false, true, false, true}},
        {10, {false, false, false, true, true, false, false}},
        {11, {}},
        {-1, {}},
    };
    // Only level 0 gets the system menu, though level 1 opens the same modules.
    for (const auto& [level, modules] : cases) {
        EXPECT_EQ(AccessForLevel(level, true, true).module, modules) << level;
        EXPECT_EQ(AccessForLevel(level, true, true).systemMenu, level == 0) << level;
    }
    // With both options off, cost center and receivables close even at level 0. With the third
    // argument off, level 3 loses receivables, its only module.
    const ModuleAccess optionsOff = AccessForLevel(0, false, false);
    EXPECT_FALSE(optionsOff.module[1]);
    EXPECT_FALSE(optionsOff.module[6]);
    EXPECT_FALSE(AccessForLevel(3, true, false).module[6]);
}
