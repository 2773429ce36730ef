#include "GeneralEntry.h"

#include "ledger/window/frmGeneral.h"
#include "platform/RecordSource.h"

// A check printed for a journal line is posted only for what it was printed for: a line changed
// in the grid since is posted under another check, or not at all.

class ChangedCheckTest : public GeneralEntryTest {};

// Check 1001 comes out for 40.00; both lines are then changed to 50.00 in the grid. Post asks,
// naming the check to be voided; No posts nothing, Yes prints check 1002 for 50.00, which the
// line then carries into the books.
TEST_F(ChangedCheckTest, ALineChangedSinceItsCheckWasPrintedIsPostedUnderANewCheck)
{
    addChart();
    onGeneral("UPDATE System SET Bank = '1100', [Check Number] = '1001', [Print Checks] = 1");
    ASSERT_NE(openGeneral(), nullptr);
    press(Qt::Key_F4, hide());
    journal(2)->setFocus(Qt::MouseFocusReason);
    type("st. mary's");
    keyLine(0, "5200 - Postage", 3, "40");
    whileModal([this] { keyLine(0, "1100 - Cash", 4, "40"); },
               [](QWidget* d) { d->findChild<QPushButton*>("cmdPrint")->click(); });
    ASSERT_EQ(staged().last(), "1100||400000|1001|G");
    RecordSource* lines = window->stagedLines();
    ASSERT_TRUE(lines->setData(lines->index(0, lines->fieldIndex("Debit")), "50"));
    ASSERT_TRUE(lines->setData(lines->index(1, lines->fieldIndex("Credit")), "50"));
    settle();
    ASSERT_EQ(staged().last(), "1100||500000|1001|G");

    const QString asked = "Check 1001 was printed for this entry and is not in the books yet: unless it is "
                          "posted with the entry, it must be voided.\nThe payment has changed since its check "
                          "was printed.\nPrint another check for it? | General";
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    accept()->click();
    settle();
    EXPECT_EQ(messages(), QStringList{asked});
    EXPECT_TRUE(ledger("SELECT * FROM Journal").isEmpty());
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    QString amount;
    const Modal dialog = whileModal([this] { accept()->click(); },
                                    [&amount](QWidget* d) {
                                        amount = d->findChild<QLabel*>("lblCheckAmount")->text();
                                        d->findChild<QPushButton*>("cmdPrint")->click();
                                    });
    EXPECT_EQ(dialog.name, "frmPrintCheck");
    EXPECT_EQ(amount, "$50.00");
    EXPECT_EQ(messages(), QStringList{asked});
    EXPECT_EQ(ledger("SELECT [Credit], [Check Number] FROM Journal WHERE [Account Number] = '1100'"),
              QStringList{"500000|1002"});
    EXPECT_EQ(ledger("SELECT [Check Number] FROM System"), QStringList{"1003"});
}
