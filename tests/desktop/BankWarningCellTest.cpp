#include "support/ui/DesktopTest.h"

#include "ledger/window/frmGeneral.h"
#include "platform/RecordSource.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"
#include "startup/Globals.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTabWidget>

// A bank line of the journal entry being keyed, raised in the lines grid of the general-ledger
// window on a real display: the bank warning is a real question, asked while the cell's figure is
// being stored. No keeps the line as it was and asks nothing more; Yes stores the figure.

namespace {

class BankWarningCellTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        seedEveryModule();
        main->applySystemOptions();
    }
};

} // namespace

// The bank (1010) holds 6,189.06. The entry takes 6,000.00 from it: its credit typed 6500 in the
// grid would take 6,500.00.
TEST_F(BankWarningCellTest, ABankCreditRaisedInTheGridIsWeighedOnce)
{
    auto* general = qobject_cast<frmGeneral*>(openModule(0));
    ASSERT_NE(general, nullptr);
    general->tabControl()->setCurrentIndex(0);
    input.settle();
    general->focusHideCursor();
    input.key(Qt::Key_F4);
    ASSERT_EQ(general->RecordMode, ModuleMode::Add);
    // The lines carry the date the entry's Date box proposes, so that leaving it asks nothing.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    run(SystemDb(),
        "INSERT INTO [Scratchpad] ([Entry Number], [Account Number], [Account Name], [Transaction "
        "Date], [Debit], [Credit], [Check Number], [Module]) VALUES "
        "(3, '5100', '5100 - Wages', ?, 60000000, NULL, NULL, 'G'), "
        "(3, '1010', '1010 - Checking Account', ?, NULL, 60000000, '1001', 'G')",
        {today, today});
    ASSERT_TRUE(general->stagedLines()->refresh().ok());
    auto* grid = general->findChild<QAbstractItemView*>("DBGrid1");
    ASSERT_NE(grid, nullptr);
    auto typeCredit = [&](const char* figure) {
        grid->setFocus(Qt::MouseFocusReason);
        grid->setCurrentIndex(grid->model()->index(1, 2));
        input.settle();
        input.type(figure);
        input.key(Qt::Key_Return);
    };
    const QString warning = "You have only $6,189.06 in the bank.\nProceed with the transaction?";

    EXPECT_EQ(answerMessage([&] { typeCredit("6500"); }, Qt::Key_N), warning);
    input.settle();
    EXPECT_EQ(shownMessages(), QStringList{warning});
    EXPECT_EQ(rows(SystemDb(), "SELECT [Credit] FROM [Scratchpad] WHERE [Account Number] = '1010'"),
              QStringList{"60000000"});
    EXPECT_EQ(grid->model()->index(1, 2).data().toString(), "6,000.00");

    EXPECT_EQ(answerMessage([&] { typeCredit("6400"); }, Qt::Key_Y), warning);
    input.settle();
    EXPECT_EQ(shownMessages(), (QStringList{warning, warning}));
    EXPECT_EQ(rows(SystemDb(), "SELECT [Credit] FROM [Scratchpad] WHERE [Account Number] = '1010'"),
              QStringList{"64000000"});
}
