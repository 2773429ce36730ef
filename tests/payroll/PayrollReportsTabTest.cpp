#include "PayrollWindowTest.h"
#include "payroll/window/PayrollReportsTab.h"
#include "platform/MessageBox.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>

class PayrollReportsTabTest : public PayrollWindowTest {};

// The one-employee report of Ada printed to a file; once another copy of the program deleted her,
// Print says so and prints nothing.
TEST_F(PayrollReportsTabTest, ReportsPrintTheChosenReportToAFile)
{
    ASSERT_TRUE(open());
    window->DataKeyPress(VbKey::F3, 0);
    window->DataKeyPress(VbKey::F3, 0);
    settle();
    ASSERT_EQ(window->currentTab(), 2);
    control<QRadioButton>("optReport(1)")->click();
    control<QRadioButton>("optScope(1)")->click();
    settle();
    auto* employees = control<QComboBox>("Combo1");
    EXPECT_TRUE(employees->isVisible());
    EXPECT_EQ(employees->currentIndex(), -1);
    closeList(employees);
    employees->setCurrentIndex(0);
    EXPECT_EQ(employees->currentText(), "Ada Byron");
    const QString pdf = path("employee.pdf");
    window->reportsTab()->Report1().setDestination(ReportJob::Destination::File, pdf);
    window->runButton('P');
    settle();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());

    // Ada deleted by another copy of the program since the list was read: Print says so.
    QFile::remove(pdf);
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "fire", {"1"}), "deleted");
    window->runButton('P');
    settle();
    EXPECT_EQ(messages(), QStringList{"The employee Ada Byron is no longer on record: another copy of the "
                                      "program deleted it. | Print"});
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// "Employee Reports" prints no birth date, starting date or identity number: their boxes leave
// the Include frame, which grows shorter; "List of Employees" brings them and the height back.
TEST_F(PayrollReportsTabTest, EmployeeReportsHideTheBoxesOnlyTheListPrints)
{
    ASSERT_TRUE(open());
    key(Qt::Key_F3);
    key(Qt::Key_F3);
    ASSERT_EQ(window->currentTab(), 2);
    auto* include = control<QGroupBox>("fraInclude");
    const int listHeight = include->height();
    const auto shown = [this](const QStringList& names) {
        QStringList visible;
        for (const QString& name : names) {
            if (control<QCheckBox>(name)->isVisible())
                visible << name;
        }
        return visible;
    };
    const QStringList boxes = {"chkLetHead", "chkPrintDate", "chkBirthDate", "chkStartDate", "chkSSN"};
    EXPECT_EQ(shown(boxes), boxes);
    EXPECT_EQ(control<QCheckBox>("chkSSN")->text(), "S.S.N.");

    QTest::mouseClick(control<QRadioButton>("optReport(1)"), Qt::LeftButton);
    settle();
    ASSERT_TRUE(control<QRadioButton>("optReport(1)")->isChecked());
    EXPECT_EQ(shown(boxes), (QStringList{"chkLetHead", "chkPrintDate"}));
    EXPECT_LT(include->height(), listHeight);

    QTest::mouseClick(control<QRadioButton>("optReport(0)"), Qt::LeftButton);
    settle();
    EXPECT_EQ(shown(boxes), boxes);
    EXPECT_EQ(include->height(), listHeight);
}

// The one-employee report by keys alone: Tab into the options, the arrows to choose, the employee
// list dropping down as it is entered with no employee chosen, Print among the toolbar's buttons.
// Print with no employee chosen is refused and gives the list back, open.
TEST_F(PayrollReportsTabTest, ReportsKeyboardWalkWithNoEmployeeRefused)
{
    ASSERT_TRUE(open());
    key(Qt::Key_F3);
    key(Qt::Key_F3);
    ASSERT_EQ(window->currentTab(), 2);
    auto* employees = control<QComboBox>("Combo1");
    const QString pdf = path("one.pdf");
    window->reportsTab()->Report1().setDestination(ReportJob::Destination::File, pdf);
    auto toPrint = [this] {
        for (int i = 0; i < 20 && focused()->metaObject()->className() != QByteArray("QToolButton"); ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(window->toolbar()->widgetForAction(window->button('P')), focused());
    };
    key(Qt::Key_Tab);
    EXPECT_EQ(focused()->objectName(), "optReport(0)");
    key(Qt::Key_Down);
    EXPECT_TRUE(control<QRadioButton>("optReport(1)")->isChecked());
    key(Qt::Key_Tab);
    EXPECT_EQ(focused()->objectName(), "optScope(0)");
    key(Qt::Key_Down);
    settle();
    EXPECT_EQ(focusedControl(), employees);
    EXPECT_TRUE(employees->view()->isVisible());
    EXPECT_EQ(employees->currentIndex(), -1);
    key(Qt::Key_Escape); // closes the list, nothing chosen
    EXPECT_FALSE(employees->view()->isVisible());
    ASSERT_NE(main->moduleWindow(3), nullptr);
    toPrint();
    MessageBoxScript::clear();
    key(Qt::Key_Return);
    settle();
    EXPECT_EQ(messages(), QStringList{"No employee selected. | Payroll"});
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(focusedControl(), employees);
    EXPECT_TRUE(employees->view()->isVisible());
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(employees->currentText(), "Ada Byron");
    toPrint();
    key(Qt::Key_Return);
    settle();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_EQ(messages(), QStringList{"No employee selected. | Payroll"});
}
