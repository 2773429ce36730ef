/*
 * Two tests of the payroll window opened as module 3. The first presses F3 four times, checks each
 * tab's toolbar buttons and wraps back to the first tab, then still adds and cancels a record and
 * closes the window with Escape. The second sets permission 1, tries every edit key, button and
 * write call, and requires the snapshot from files() to be unchanged.
 */
#include "PayrollWindowTest.h"
#include "payroll/window/ConfigureTab.h"
#include "payroll/window/EmployeeTab.h"
#include "payroll/window/PayrollReportsTab.h"
#include "payroll/window/WagesTab.h"
#include "platform/MessageBox.h"
#include "startup/CommonRoutines.h"

#include <QCheckBox>
#include <QTabWidget>

TEST_F(PayrollWindowTest, OpensAsModuleThreeAndF3VisitsEveryTabWithItsButtons)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(window->windowTitle(), "Payroll");
    EXPECT_EQ(StatusText(1), "Payroll Module");
    EXPECT_EQ(StatusText(2), "Employees: 3");
    QTabWidget* tabs = window->tabControl();
    EXPECT_EQ((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3)}),
              (QStringList{"Employee", "Wages", "Reports", "Configure"}));
    EXPECT_EQ(box("txtPayroll(0)")->text(), "Byron");

    // Expected toolbar letters for each tab, indexed in tab order.
    const QString buttons[4] = {"ADE", "M", "P", "E"};
    for (int tab = 0; tab < 4; ++tab) {
        EXPECT_EQ(window->currentTab(), tab);
        EXPECT_EQ(shownButtons(), buttons[tab]) << tab;
        window->DataKeyPress(VbKey::F3, 0);
        settle();
    }
    // Four F3 presses on four enabled tabs wrap back to tab 0.
    EXPECT_EQ(window->currentTab(), 0);
    window->DataKeyPress(VbKey::PageDown, 0);
    EXPECT_EQ(box("txtPayroll(0)")->text(), "Diaz");
    // After every tab: the toolbar's New still opens a record and Esc cancels it.
    window->runButton('A');
    settle();
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    key(Qt::Key_Escape);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    // Escape in Browse mode closes the window, so the main window holds no module 3 afterwards.
    window->DataKeyPress(VbKey::Escape, 0);
    settle();
    EXPECT_EQ(main->moduleWindow(3), nullptr);
}

TEST_F(PayrollWindowTest, AReadOnlyUserLooksButWritesNothing)
{
    // UserPermission is not local to this test, so it is set back to 0 at the end.
    UserPermission = 1;
    ASSERT_TRUE(open());
    const QStringList before = files();
    QTabWidget* tabs = window->tabControl();
    EXPECT_FALSE(tabs->isTabEnabled(1));
    EXPECT_FALSE(tabs->isTabEnabled(3));
    EXPECT_TRUE(tabs->isTabEnabled(2));
    window->DataKeyPress(VbKey::F3, 0); // F3 passes over the disabled tabs
    settle();
    EXPECT_EQ(window->currentTab(), 2);
    window->DataKeyPress(VbKey::F3, 0);
    settle();
    EXPECT_EQ(window->currentTab(), 0);
    // Each edit key must leave the window in Browse mode; the key code is printed on failure.
    for (int code : {VbKey::F4, VbKey::F6, VbKey::Delete, VbKey::F5}) {
        window->DataKeyPress(code, 0);
        settle();
        EXPECT_EQ(window->RecordMode, ModuleMode::Browse) << code;
    }
    for (QChar key : {QChar('A'), QChar('E'), QChar('D')}) {
        window->runButton(key);
        settle();
    }
    window->employeeTab()->AddEmployee();
    window->employeeTab()->DeleteEmployee();
    window->configureTab()->EditPayrollRecord();
    QTest::mouseClick(box("Text1(0)"), Qt::LeftButton);
    window->wagesTab()->prepare();
    window->wagesTab()->PostPay();
    window->wagesTab()->PrintPayCheck();
    window->wagesTab()->chooseEmployee(2);
    pay(0)->setText("1/8/2027");
    pay(0)->setFocus();
    settle();
    // The queued Yes answers any question raised when focus leaves the pay date.
    MessageBoxScript::answer(vbYes);
    box("txtCheckNo")->setFocus();
    settle();
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    // The same rows before and after show that nothing was written.
    EXPECT_EQ(files(), before);
    window->reportsTab()->prepare();
    EXPECT_TRUE(control<QCheckBox>("chkSSN")->isHidden());
    UserPermission = 0;
}
