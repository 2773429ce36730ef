#include "support/ui/DesktopTest.h"

#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QTabWidget>

// Done on the general ledger's Budget tab after budgets were typed both by quarter and by month,
// the questions answered by keys on a real display: Cancel goes on with the editing, No to both
// leaves the yearly budgets as they stand, Yes to the months makes each yearly budget their sum.

namespace {

class BudgetQuestionTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        addAccounts({"2000|Payables|R|L|0", "4000|Collections|R|R|0"});
        setSetting("Fiscal Start", "2025-01-01");
        setSetting("Fiscal End", "2025-12-31");
        run(generalDb(), "UPDATE Chart SET Budget = 9990000");
    }
    // Types figures from the grid's current cell, one cell to the right each.
    void typeAcross(const QStringList& figures)
    {
        for (const QString& figure : figures) {
            input.type(figure);
            input.key(Qt::Key_Return);
            input.key(Qt::Key_Right);
        }
    }
    QStringList yearly()
    {
        return rows(generalDb(), "SELECT [Account Number], Budget FROM Chart ORDER BY 1", {"Budget"});
    }
};

} // namespace

TEST_F(BudgetQuestionTest, QuartersAndMonthsTypedAskWhichMakeTheYearlyBudget)
{
    ModuleWindow* ledger = openModule(0);
    ASSERT_NE(ledger, nullptr);
    ledger->tabControl()->setCurrentIndex(4);
    input.settle();
    ledger->focusHideCursor();
    input.key(Qt::Key_F6);
    input.key(Qt::Key_PageDown, Qt::ControlModifier);
    typeAcross({"100", "250"}); // Payables, 1st and 2nd quarter
    input.key(Qt::Key_PageDown, Qt::ControlModifier);
    typeAcross({"40"}); // Payables, January
    auto* pages = ledger->findChild<QTabWidget*>("SSTab2");
    ASSERT_EQ(pages->currentIndex(), 2);

    const QString quarters = "Budgets were typed both by quarter and by month.\n"
                             "Shall each yearly budget be the sum of its quarters?";
    const QString months = "Shall each yearly budget be the sum of its months?\n"
                           "No keeps the yearly budgets as they stand.";
    // Cancel: still editing, nothing recomputed.
    EXPECT_EQ(answerMessage([&] { input.key(Qt::Key_PageDown); }, Qt::Key_Escape), quarters);
    EXPECT_NE(ledger->RecordMode, 0);
    EXPECT_EQ(yearly(), (QStringList{"2000|999.00", "4000|999.00"}));

    // No, then No: the yearly budgets stand as they are, and the editing ends.
    EXPECT_EQ(answerMessages([&] { input.key(Qt::Key_PageDown); }, {Qt::Key_N, Qt::Key_N}),
              (QStringList{quarters, months}));
    EXPECT_EQ(ledger->RecordMode, 0);
    EXPECT_EQ(yearly(), (QStringList{"2000|999.00", "4000|999.00"}));

    // Edited again, both kinds typed: No to the quarters, Yes to the months. Collections, whose
    // months are empty, keeps its yearly budget.
    input.key(Qt::Key_F6);
    typeAcross({"40"}); // Payables, January
    input.key(Qt::Key_PageUp, Qt::ControlModifier);
    typeAcross({"5"}); // Payables, a quarter
    EXPECT_EQ(answerMessages([&] { input.key(Qt::Key_PageDown); }, {Qt::Key_N, Qt::Key_Y}),
              (QStringList{quarters, months}));
    EXPECT_EQ(ledger->RecordMode, 0);
    EXPECT_EQ(yearly(), (QStringList{"2000|40.00", "4000|999.00"}));
}
