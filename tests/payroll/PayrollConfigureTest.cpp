#include "PayrollWindowTest.h"
#include "platform/MessageBox.h"

#include <QPushButton>
#include <QToolButton>

class PayrollConfigureTest : public PayrollWindowTest {};

TEST_F(PayrollConfigureTest, ConfigureEditsTheSettingsRow)
{
    ASSERT_TRUE(open());
    for (int i = 0; i < 3; ++i)
        window->DataKeyPress(VbKey::F3, 0);
    settle();
    ASSERT_EQ(window->currentTab(), 3);
    EXPECT_EQ(box("Text2(3)")->text(), "30.00");
    window->DataKeyPress(VbKey::F6, 0);
    settle();
    ASSERT_EQ(window->RecordMode, ModuleMode::Edit);
    EXPECT_EQ(whileModal([this] { control<QToolButton>("Btn(32)")->click(); }).name, "CalendarForm");
    box("Text2(3)")->setFocus();
    box("Text2(3)")->selectAll();
    typeHere("4x/5"); // the letter is dropped; "4/5" is no amount
    box("Text1(0)")->setFocus();
    box("Text1(0)")->selectAll();
    typeHere("500");
    MessageBoxScript::clear();
    window->DataKeyPress(VbKey::PageDown, 0);
    settle();
    EXPECT_EQ(messages(), QStringList{"Enter a currency value. | Payroll"});
    EXPECT_EQ(window->RecordMode, ModuleMode::Edit);
    box("Text2(3)")->setFocus();
    box("Text2(3)")->selectAll();
    typeHere("45");
    window->DataKeyPress(VbKey::PageDown, 0);
    settle();
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(othersDb(), "SELECT [Max Deduction C], [Check Number] FROM [System]", {"Max Deduction C"}),
              QStringList{"45.00|500"});
}

// Pays posted meanwhile (by another copy of the program on the same books) move the payroll's
// own check counter on while the tab shows it: Edit starts from the stored counter, and OK stores
// only what the user changed, so a counter moved even while editing stays where it went.
TEST_F(PayrollConfigureTest, ConfigureKeepsTheCounterPaysMovedOn)
{
    setPayrollSetting("Payroll Bank", "1020");
    ASSERT_TRUE(open());
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_F3);
    ASSERT_EQ(window->currentTab(), 3);
    EXPECT_EQ(box("Text1(0)")->text(), "200");
    setPayrollSetting("Check Number", "204");
    key(Qt::Key_F6);
    ASSERT_EQ(window->RecordMode, ModuleMode::Edit);
    EXPECT_EQ(box("Text1(0)")->text(), "204");
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Return);
    ASSERT_EQ(focused(), box("Text1(1)"));
    typeHere("quebec");
    setPayrollSetting("Check Number", "207");
    key(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(othersDb(), "SELECT [Province], [Check Number] FROM [System]"), QStringList{"Quebec|207"});
    EXPECT_EQ(box("Text1(0)")->text(), "207");
}

// The settings keyed by keys alone, in the order Enter, Down and Up take: the lists one after the
// other, the check-number box passed over when the payroll pays from the ledger's bank (it then
// shows the ledger's counter, white on teal), the first key of a text upper-cased, and the
// maximum boxes taking digits, "-", "." and "/" only. A maximum that is no amount is refused at
// Accept, and keying goes on.
TEST_F(PayrollConfigureTest, ConfigureKeyboardWalkWithARefusedMaximum)
{
    ASSERT_TRUE(open());
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_F3);
    ASSERT_EQ(window->currentTab(), 3);
    key(Qt::Key_F6);
    ASSERT_EQ(window->RecordMode, ModuleMode::Edit);
    const struct {
        int key; // 0: type the text
        const char* text;
        const char* focus;
    } walk[] = {
        {0, "1010", "DBComboSys(0)"},   {Qt::Key_Return, "", "DBComboSys(1)"},
        {Qt::Key_Return, "", "DBComboSys(2)"}, {Qt::Key_Return, "", "Text1(1)"},
        {0, "ontario", "Text1(1)"},     {Qt::Key_Return, "", "Text1(2)"},
        {Qt::Key_Up, "", "Text1(1)"},   {Qt::Key_Down, "", "Text1(2)"},
        {Qt::Key_Return, "", "DBComboSys(11)"}, {Qt::Key_Return, "", "Text2(1)"},
        {0, "1,2x00", "Text2(1)"},      {Qt::Key_Up, "", "DBComboSys(11)"},
        {Qt::Key_Tab, "", "Text2(1)"},  {Qt::Key_Down, "", "DBComboSys(12)"},
        {Qt::Key_Return, "", "Text2(2)"}, {Qt::Key_Return, "", "DBComboSys(13)"},
        {Qt::Key_Return, "", "Text2(3)"}, {0, "4.5.6", "Text2(3)"},
    };
    for (const auto& step : walk) {
        if (step.key)
            key(step.key);
        else
            typeHere(step.text);
        ASSERT_EQ(focused()->objectName(), step.focus) << step.focus << " " << step.text;
    }
    for (int i = 0; i < 11; ++i) // each slot's list and maximum, to OK
        key(Qt::Key_Return);
    EXPECT_EQ(focused(), window->acceptButton());
    EXPECT_EQ(box("Text1(0)")->text(), "301");
    EXPECT_EQ(box("Text1(0)")->palette().color(QPalette::Base), QColor(0x00, 0x80, 0x80));
    EXPECT_EQ(box("Text1(0)")->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(box("Text1(1)")->text(), "Ontario");
    EXPECT_EQ(box("Text2(1)")->text(), "1,200.00");

    MessageBoxScript::clear();
    key(Qt::Key_Return); // on OK: the maximum of slot C is no amount
    EXPECT_EQ(messages(), QStringList{"Enter a currency value. | Payroll"});
    EXPECT_EQ(window->RecordMode, ModuleMode::Edit);
    while (focused() != box("Text2(3)"))
        QTest::keyClick(focused(), Qt::Key_Backtab);
    typeHere("45");
    key(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(othersDb(),
                   "SELECT [Payroll Bank], [Check Number], [Province], [Max Deduction A], [Max Deduction C] "
                   "FROM [System]",
                   {"Max Deduction A", "Max Deduction C"}),
              QStringList{"1010|301|Ontario|1200.00|45.00"});
}
