#include "support/ui/DesktopTest.h"

#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>

// The bank window's Reconciliation tab, March's statement loaded, left for the general ledger
// while another copy of the program, a process of its own on the same data folder, does its work
// on the bank. A click on the bank window's title bar shows it again: the lists, counts and totals
// are those the books hold.

namespace {

class ReconciliationShownAgainTest : public EveryModuleDesktopTest {
protected:
    // The bank window on its Reconciliation tab, March chosen by keys.
    ModuleWindow* openMarch()
    {
        ModuleWindow* bank = openBankTab(Qt::Key_F3);
        if (!bank)
            return nullptr;
        EXPECT_EQ(bank->tabControl()->currentIndex(), 1);
        auto* month = bank->findChild<QComboBox*>("cboMonth");
        for (int i = 0; i < 10 && month && QApplication::focusWidget() != month; ++i)
            input.key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), month) << focusName().toStdString();
        input.type("M");
        input.key(Qt::Key_Return);
        EXPECT_EQ(bank->findChild<QLabel*>("lblStatement")->text(), "March Bank Statement");
        return bank;
    }

    // The general ledger's window opened over the bank's, the windows tiled.
    void leaveForTheLedger()
    {
        ModuleWindow* ledger = openModule(0);
        ASSERT_NE(ledger, nullptr);
        main->mdiArea()->tileSubWindows();
        input.settle();
        ASSERT_EQ(main->mdiArea()->activeSubWindow(), subWindowOf(ledger));
    }

    static QString label(ModuleWindow* bank, const char* name)
    {
        return bank->findChild<QLabel*>(name)->text();
    }
};

} // namespace

// The other copy clears check 23456789 on its March statement.
TEST_F(ReconciliationShownAgainTest, TheListsShowTheOtherCopysWork)
{
    ModuleWindow* bank = openMarch();
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(label(bank, "lblAmount(0)"), "1");
    ASSERT_EQ(label(bank, "lblAmount(1)"), "0");
    ASSERT_NO_FATAL_FAILURE(leaveForTheLedger());
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "clear", {"23456789", "3"}), "cleared");

    clickTitleBar(bank);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), subWindowOf(bank));
    EXPECT_EQ(label(bank, "lblAmount(0)"), "0");
    EXPECT_EQ(label(bank, "lblAmount(1)"), "1");
    EXPECT_EQ(label(bank, "lblTotal(1)"), "$45.50");
    EXPECT_EQ(shownMessages(), QStringList());
}

// The other copy posts a check on the bank account: shown again, the tab lists it outstanding, as
// entering the tab would have, and lists it once.
TEST_F(ReconciliationShownAgainTest, ACheckTheOtherCopyPostedIsListed)
{
    ModuleWindow* bank = openMarch();
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(label(bank, "lblAmount(0)"), "1");
    ASSERT_NO_FATAL_FAILURE(leaveForTheLedger());
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "ledger", {"1"}), "posted 1 asked 0");

    clickTitleBar(bank);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), subWindowOf(bank));
    EXPECT_EQ(label(bank, "lblAmount(0)"), "2");
    EXPECT_EQ(rows(generalDb(), "SELECT count(*) FROM [BankEntries] WHERE [Credit] IS NOT NULL"),
              QStringList{"2"});
    EXPECT_EQ(shownMessages(), QStringList());
}
