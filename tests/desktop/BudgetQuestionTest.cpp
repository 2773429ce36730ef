#include "support/ui/DesktopTest.h"

#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QTabWidget>

// Done on the general ledger's Budget tab after budgets were typed both by quarter and by month
// for one account, the questions answered by keys on a real display: only that account is asked
// about, by its name; Cancel goes on with the editing, No to both leaves its yearly budget as it
// stands, Yes to the months makes it their sum. An account whose quarters alone were typed takes
// their sum without a question.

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

TEST_F(BudgetQuestionTest, OnlyAnAccountWithQuartersAndMonthsTypedIsAskedAboutByName)
{
    ModuleWindow* ledger = openModule(0);
    ASSERT_NE(ledger, nullptr);
    ledger->tabControl()->setCurrentIndex(4);
    input.settle();
    ledger->focusHideCursor();
    input.key(Qt::Key_F6);
    input.key(Qt::Key_PageDown, Qt::ControlModifier);
    typeAcross({"100", "250"}); // Payables, 1st and 2nd quarter
    input.key(Qt::Key_Down);
    input.key(Qt::Key_Home);
    input.key(Qt::Key_Right);
    input.key(Qt::Key_Right);
    typeAcross({"30"}); // Collections, 1st quarter
    input.key(Qt::Key_PageDown, Qt::ControlModifier);
    typeAcross({"40"}); // Payables, January
    auto* pages = ledger->findChild<QTabWidget*>("SSTab2");
    ASSERT_EQ(pages->currentIndex(), 2);

    const QString quarters = "Budgets of 2000 - Payables were typed both by quarter and by month.\n"
                             "Shall its yearly budget be the sum of its quarters?";
    const QString months = "Shall the yearly budget of 2000 - Payables be the sum of its months?\n"
                           "No keeps its yearly budget as it stands.";
    // Cancel: still editing, nothing made.
    EXPECT_EQ(answerMessage([&] { input.key(Qt::Key_PageDown); }, Qt::Key_Escape), quarters);
    EXPECT_NE(ledger->RecordMode, 0);
    EXPECT_EQ(yearly(), (QStringList{"2000|999.00", "4000|999.00"}));

    // No, then No: Payables keeps its yearly budget; Collections takes its quarter.
    EXPECT_EQ(answerMessages([&] { input.key(Qt::Key_PageDown); }, {Qt::Key_N, Qt::Key_N}),
              (QStringList{quarters, months}));
    EXPECT_EQ(ledger->RecordMode, 0);
    EXPECT_EQ(yearly(), (QStringList{"2000|999.00", "4000|30.00"}));

    // Edited again, both kinds typed for Payables: No to the quarters, Yes to the months.
    // Collections, nothing typed for it this time, keeps its yearly budget.
    input.key(Qt::Key_F6);
    typeAcross({"40"}); // Payables, January
    input.key(Qt::Key_PageUp, Qt::ControlModifier);
    typeAcross({"5"}); // Payables, a quarter
    EXPECT_EQ(answerMessages([&] { input.key(Qt::Key_PageDown); }, {Qt::Key_N, Qt::Key_Y}),
              (QStringList{quarters, months}));
    EXPECT_EQ(ledger->RecordMode, 0);
    EXPECT_EQ(yearly(), (QStringList{"2000|40.00", "4000|30.00"}));
}
