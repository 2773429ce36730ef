#include "PayrollWindowTest.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "shell/MDIForm1.h"
#include "startup/CommonRoutines.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

class PayrollEmployeeTest : public PayrollWindowTest {};

// A bad amount is refused and a new employee saved; F4 and F3 work at once after the save.
TEST_F(PayrollEmployeeTest, EmployeeKeysRefuseABadAmountAndSaveANewEmployee)
{
    ASSERT_TRUE(open());
    window->DataKeyPress(VbKey::F4, 0);
    settle();
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(control<QLabel>("lblID")->text(), "4");
    EXPECT_EQ(QApplication::focusWidget(), box("txtPayroll(0)"));
    typeHere("Gray");
    key(Qt::Key_Return);
    typeHere("Hal");
    box("txtPayroll(8)")->setFocus();
    settle();
    typeHere("1.2.3");
    MessageBoxScript::clear();
    key(Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{"Enter a currency value. | Payroll"});
    EXPECT_EQ(QApplication::focusWidget(), box("txtPayroll(8)"));
    box("txtPayroll(8)")->selectAll();
    typeHere("1800");
    key(Qt::Key_Return);
    EXPECT_EQ(box("txtPayroll(8)")->text(), "1,800.00");
    window->DataKeyPress(VbKey::PageDown, 0);
    settle();
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(StatusText(2), "Employees: 4");
    EXPECT_EQ(rows(othersDb(),
                   "SELECT [Last Name], [First Name], [Salary], [YTD Salary] FROM [Payroll] WHERE [ID] = 4",
                   {"Salary", "YTD Salary"}),
              QStringList{"Gray|Hal|1800.00|0.00"});

    // F4 and F3 work at once after a save: a new employee, then the next tab.
    key(Qt::Key_F4);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(control<QLabel>("lblID")->text(), "5");
    typeHere("Ash");
    key(Qt::Key_PageDown);
    ASSERT_EQ(window->RecordMode, ModuleMode::Browse);
    key(Qt::Key_F3);
    EXPECT_EQ(window->currentTab(), 1);
    EXPECT_EQ(count(othersDb(), "Payroll"), 5);
}

// A new employee keyed by keys alone. The account lists drop down as they are entered; Enter
// takes the highlighted account and closes the list, Tab moves on from it (from Wage GL to
// Salary). A percentage in the Tax box is refused on Enter, and keying goes on in the box.
TEST_F(PayrollEmployeeTest, EmployeeKeyboardWalkWithARefusedTax)
{
    ASSERT_TRUE(open());
    key(Qt::Key_F4);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    // 'o' and 'c': the step leaves the list open or closed.
    const struct {
        int key; // 0: type the text
        const char* text;
        const char* focus;
        char list = ' ';
    } walk[] = {
        {0, "gray", "txtPayroll(0)"},          {Qt::Key_Return, "", "txtPayroll(1)"},
        {0, "hal", "txtPayroll(1)"},           {Qt::Key_Down, "", "txtPayroll(2)"},
        {Qt::Key_Up, "", "txtPayroll(1)"},     {Qt::Key_Tab, "", "txtPayroll(2)"},
        {Qt::Key_Return, "", "txtPayroll(3)"}, {Qt::Key_Return, "", "txtPayroll(4)"},
        {Qt::Key_Return, "", "txtPayroll(5)"}, {Qt::Key_Return, "", "txtPayroll(6)"},
        {Qt::Key_Return, "", "txtPayroll(7)"}, {0, "1/2/1980", "txtPayroll(7)"},
        {Qt::Key_Return, "", "txtPayroll(32)"}, {Qt::Key_Return, "", "txtRemarks"},
        {Qt::Key_Tab, "", "DBCombo1(0)", 'o'}, {0, "51", "DBCombo1(0)", 'o'},
        {Qt::Key_Return, "", "DBCombo1(0)", 'c'}, {Qt::Key_Return, "", "DBCombo1(0)", 'o'},
        {Qt::Key_Return, "", "DBCombo1(0)", 'c'}, {Qt::Key_Tab, "", "txtPayroll(8)"},
        {0, "1800", "txtPayroll(8)"},          {Qt::Key_Return, "", "txtPayroll(9)"},
        {Qt::Key_Return, "", "txtPayroll(10)"}, {Qt::Key_Return, "", "DBCombo1(1)", 'o'},
        {0, "52", "DBCombo1(1)", 'o'},         {Qt::Key_Return, "", "DBCombo1(1)", 'c'},
        {Qt::Key_Tab, "", "txtPayroll(11)"},   {Qt::Key_Up, "", "DBCombo1(1)", 'o'},
        {Qt::Key_Escape, "", "DBCombo1(1)", 'c'}, {Qt::Key_Tab, "", "txtPayroll(11)"},
        {Qt::Key_Return, "", "txtPayroll(12)"}, {Qt::Key_Return, "", "txtPayroll(13)"},
        {Qt::Key_Return, "", "txtPayroll(14)"}, {0, "4", "txtPayroll(14)"},
        {Qt::Key_Return, "", "txtPayroll(15)"}, {0, "10%", "txtPayroll(15)"},
    };
    for (const auto& step : walk) {
        if (step.key)
            key(step.key);
        else
            typeHere(step.text);
        ASSERT_EQ(focusedControl()->objectName(), step.focus) << step.focus << " " << step.text;
        if (step.list != ' ') {
            EXPECT_EQ(static_cast<QComboBox*>(focusedControl())->view()->isVisible(), step.list == 'o')
                << step.focus;
        }
    }
    MessageBoxScript::clear();
    key(Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{"Enter a currency value. | Payroll"});
    EXPECT_EQ(focused(), box("txtPayroll(15)"));
    typeHere("150");
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), box("txtPayroll(16)"));
    EXPECT_EQ(box("txtPayroll(15)")->text(), "150.00");
    EXPECT_EQ(control<QLabel>("lblPercent")->text(), "%");
    key(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(othersDb(),
                   "SELECT [Last Name], [First Name], [Birth Date], [Wage Type], [Salary], [Other GL], "
                   "[Vacation Rate], [Tax] FROM [Payroll] WHERE [ID] = 4",
                   {"Salary"}),
              QStringList{"Gray|Hal|1980-01-02|5100|1800.00|5200|4|150.00"});
}

// An employee's wage account chosen from its list, nothing typed, is work keyed into the record:
// Esc asks before it is dropped, and No keeps the record with the account chosen.
TEST_F(PayrollEmployeeTest, AWageAccountChosenFromTheListAloneIsWorkThatCancelAsksAbout)
{
    ASSERT_TRUE(open());
    key(Qt::Key_F4);
    auto* wages = control<QComboBox>("DBCombo1(0)");
    wages->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_TRUE(wages->view()->isVisible());
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    const QString chosen = wages->currentText();
    ASSERT_FALSE(chosen.isEmpty());
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    key(Qt::Key_Escape);
    EXPECT_EQ(messages(), QStringList{LoadResString(852) + " | " + window->windowTitle()});
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(wages->currentText(), chosen);
}

// A save the file refuses for another reason than what was typed keeps add mode and the record
// as typed; Cancel then gives up.
TEST_F(PayrollEmployeeTest, AFailingSaveKeepsTheRecordOpen)
{
    ASSERT_TRUE(open());
    run(othersDb(), "CREATE TRIGGER [refuse] BEFORE INSERT ON [Payroll] BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    key(Qt::Key_F4);
    typeHere("gray");
    MessageBoxScript::clear();
    key(Qt::Key_PageDown);
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(box("txtPayroll(0)")->text(), "Gray");
    EXPECT_EQ(StatusText(2), "Employees: 3");
    MessageBoxScript::answer(vbYes);
    key(Qt::Key_Escape);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(count(othersDb(), "Payroll"), 3);
}

// A click on a box while browsing offers New/Edit/Delete, as Enter in the hidden box does; in
// edit mode F2 and a double-click open the box's picker, typing at the start of a box replaces
// its text upper-cased, and Esc on the Accept button cancels.
TEST_F(PayrollEmployeeTest, EmployeeBoxesOfferTheChooserPickersAndTypingRules)
{
    ASSERT_TRUE(open());
    auto answer = [](const QString& button) {
        return [button](QWidget* dialog) { dialog->findChild<QPushButton*>(button)->click(); };
    };
    EXPECT_EQ(whileModal([this] { key(Qt::Key_Return); }, answer("SSCommand1(0)")).name, "AddEditForm");
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(QApplication::focusWidget(), window->hideCursor());
    EXPECT_EQ(whileModal([this] { QTest::mouseClick(box("txtPayroll(5)"), Qt::LeftButton); },
                         answer("SSCommand1(2)"))
                  .name,
              "AddEditForm");
    ASSERT_EQ(window->RecordMode, ModuleMode::Edit);

    const struct {
        const char* box;
        bool doubleClick;
        const char* dialog;
    } pickers[] = {{"txtPayroll(7)", false, "CalendarForm"},
                   {"txtPayroll(32)", true, "CalendarForm"},
                   {"txtPayroll(8)", true, "frmCalculator"},
                   {"txtPayroll(17)", false, "frmCalculator"},
                   {"txtPayroll(12)", false, ""}};
    for (const auto& p : pickers) {
        QLineEdit* b = box(p.box);
        b->setFocus();
        settle();
        const QString name = whileModal([&] {
                                 if (p.doubleClick)
                                     QTest::mouseDClick(b, Qt::LeftButton);
                                 else
                                     QTest::keyClick(b, Qt::Key_F2);
                             }).name;
        EXPECT_EQ(name, p.dialog) << p.box;
    }

    QLineEdit* first = box("txtPayroll(1)");
    first->setFocus();
    settle();
    key(Qt::Key_Home);
    typeHere("ada");
    EXPECT_EQ(first->text(), "Ada");
    key(Qt::Key_Home);
    key(Qt::Key_Backspace);
    EXPECT_EQ(first->text(), "");
    QLineEdit* salary = box("txtPayroll(9)");
    salary->setFocus();
    settle();
    key(Qt::Key_Home);
    const QString shown = salary->text();
    ASSERT_FALSE(shown.isEmpty());
    typeHere("x");
    EXPECT_EQ(salary->text(), shown); // the letter refused, the figure kept
    typeHere("5");
    EXPECT_EQ(salary->text(), "5");

    const QStringList before = rows(othersDb(), "SELECT * FROM [Payroll] ORDER BY [ID]");
    window->acceptButton()->setFocus();
    settle();
    MessageBoxScript::answer(vbYes);
    key(Qt::Key_Escape);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(othersDb(), "SELECT * FROM [Payroll] ORDER BY [ID]"), before);
    EXPECT_NE(box("txtPayroll(1)")->text(), "");
    EXPECT_NE(main->moduleWindow(3), nullptr);
}

// A pay posted on the Wages tab moves the employee's last pay: the Employee tab shows the date
// of that pay when it is shown again.
TEST_F(PayrollEmployeeTest, TheLastPayShownFollowsAPayPostedOnTheWagesTab)
{
    ASSERT_TRUE(open());
    ASSERT_EQ(box("txtPayroll(0)")->text(), "Byron");
    EXPECT_EQ(control<QLabel>("lblLastPay")->text(), "");
    toWages();
    window->runButton('M');
    settle();
    ASSERT_GT(count(generalDb(), "Journal"), 0) << messages().join('\n').toStdString();
    window->tabControl()->setCurrentIndex(0);
    settle();
    EXPECT_EQ(box("txtPayroll(0)")->text(), "Byron");
    EXPECT_EQ(control<QLabel>("lblLastPay")->text(), DateText::formatShort(QDate(2026, 12, 15)));
}

// Another copy of the program raises Ada's salary and adds an employee while the payroll window is
// behind another: shown again, the Employee tab shows Ada's salary as the books hold it, lists the
// new employee and counts her.
TEST_F(PayrollEmployeeTest, TheEmployeeTabShowsTheOtherCopysWorkWhenShownAgain)
{
    ASSERT_TRUE(open());
    auto* payroll = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_TRUE(payroll);
    auto* employees = control<QComboBox>("cboEmployee");
    ASSERT_EQ(employees->currentText(), "Byron, Ada");
    ASSERT_EQ(StatusText(2), "Employees: 3");
    const QString salary = box("txtPayroll(8)")->text();
    main->RunModule(0);
    settle();
    run(othersDb(), "UPDATE [Payroll] SET [Salary] = [Salary] + 1000000 WHERE [ID] = 1");
    run(othersDb(), "INSERT INTO [Payroll] ([ID], [Last Name], [First Name]) VALUES (4, 'Gray', 'Hal')");
    main->mdiArea()->setActiveSubWindow(payroll);
    settle();
    EXPECT_EQ(employees->currentText(), "Byron, Ada");
    EXPECT_NE(box("txtPayroll(8)")->text(), salary);
    EXPECT_EQ(rows(othersDb(), "SELECT [Salary] FROM [Payroll] WHERE [ID] = 1", {"Salary"}).value(0),
              QString(box("txtPayroll(8)")->text()).remove(','));
    EXPECT_EQ(employees->count(), 4);
    EXPECT_EQ(StatusText(2), "Employees: 4");
}
