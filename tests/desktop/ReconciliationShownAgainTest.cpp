#include "support/ui/DesktopTest.h"

#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>

// The bank window's Reconciliation tab, March's statement loaded, left for the general ledger
// while another copy of the program, a process of its own on the same data folder, clears check
// 23456789 on its March statement. A click on the bank window's title bar shows it again: the
// lists, counts and totals are those the books hold.

namespace {

class ReconciliationShownAgainTest : public EveryModuleDesktopTest {};

} // namespace

TEST_F(ReconciliationShownAgainTest, TheListsShowTheOtherCopysWork)
{
    ModuleWindow* bank = openModule(4);
    ASSERT_NE(bank, nullptr);
    bank->focusHideCursor();
    input.key(Qt::Key_F3);
    ASSERT_EQ(bank->tabControl()->currentIndex(), 1);
    auto* month = bank->findChild<QComboBox*>("cboMonth");
    ASSERT_NE(month, nullptr);
    for (int i = 0; i < 10 && QApplication::focusWidget() != month; ++i)
        input.key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), month) << focusName().toStdString();
    input.type("M");
    ASSERT_EQ(month->currentText(), "March");
    input.key(Qt::Key_Return);
    auto* outstanding = bank->findChild<QLabel*>("lblAmount(0)");
    auto* cleared = bank->findChild<QLabel*>("lblAmount(1)");
    auto* clearedTotal = bank->findChild<QLabel*>("lblTotal(1)");
    ASSERT_TRUE(outstanding && cleared && clearedTotal);
    ASSERT_EQ(bank->findChild<QLabel*>("lblStatement")->text(), "March Bank Statement");
    ASSERT_EQ(outstanding->text(), "1");
    ASSERT_EQ(cleared->text(), "0");

    ModuleWindow* ledger = openModule(0);
    ASSERT_NE(ledger, nullptr);
    main->mdiArea()->tileSubWindows();
    input.settle();
    ASSERT_EQ(main->mdiArea()->activeSubWindow(), subWindowOf(ledger));
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "clear", {"23456789", "3"}), "cleared");

    clickTitleBar(bank);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), subWindowOf(bank));
    EXPECT_EQ(outstanding->text(), "0");
    EXPECT_EQ(cleared->text(), "1");
    EXPECT_EQ(clearedTotal->text(), "$45.50");
    EXPECT_EQ(shownMessages(), QStringList());
}
