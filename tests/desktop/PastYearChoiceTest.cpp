#include "support/ui/DesktopTest.h"

#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"

#include <QRadioButton>
#include <QTableWidget>

// The bank window's past-year comparison chosen with the mouse after the budget comparison, its
// dialog left by Esc: nothing of the budget stays to be printed.

namespace {

class PastYearChoiceTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        seedEveryModule();
        main->applySystemOptions();
    }
    static QString cell(QTableWidget* grid, int row, int column)
    {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    }
};

} // namespace

TEST_F(PastYearChoiceTest, AnEscapedDialogClearsTheGridsAndF9SaysNoPastYearWasRead)
{
    ModuleWindow* bank = openModule(4);
    ASSERT_NE(bank, nullptr);
    bank->focusHideCursor();
    input.key(Qt::Key_F3);
    input.key(Qt::Key_F3);
    ASSERT_EQ(bank->tabControl()->currentIndex(), 2);
    auto* budget = bank->findChild<QRadioButton*>("optReport(5)");
    auto* pastYear = bank->findChild<QRadioButton*>("optReport(4)");
    auto* receipts = bank->findChild<QTableWidget*>("grdMonthRec");
    ASSERT_TRUE(budget && pastYear && receipts);

    input.click(budget, budget->rect().center());
    input.settle();
    // March, the third month of the fiscal year: 1,234.56 received.
    ASSERT_EQ(cell(receipts, 3, 2), "1,234.56");
    ASSERT_EQ(cell(receipts, 0, 1), "     Budget");

    const QString dialog =
        answerDialog([&] { input.click(pastYear, pastYear->rect().center()); },
                     [&](QWidget*) { input.send(Qt::Key_Escape); });
    ASSERT_EQ(dialog, "PastYearForm");
    EXPECT_TRUE(pastYear->isChecked());
    EXPECT_EQ(cell(receipts, 3, 2), "");
    EXPECT_EQ(cell(receipts, 0, 1), "");

    bank->focusHideCursor();
    const QString said = answerMessage([&] { input.key(Qt::Key_F9); }, Qt::Key_Return);
    EXPECT_EQ(said, "No past year was read: choose \"Past Year vs. Current Year\" again and name the past "
                    "year's files.");
    EXPECT_EQ(shownMessages(), QStringList{said});
}
