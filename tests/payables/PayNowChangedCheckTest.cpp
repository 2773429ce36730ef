#include "PayablesWindowTest.h"

#include "platform/MessageBox.h"

#include <QLabel>
#include <QPushButton>

// A check printed under Pay Now is saved with the invoice only for what it was printed for.

class PayNowChangedCheckTest : public InvoiceWindowTest {};

// Check 1001 comes out for the invoice's 100.00; the amount is then typed 140.00 and 40.00 more
// charged. Save asks, naming the check to be voided; No saves nothing, Yes prints check 1002 for
// 140.00 and saves the invoice paid by it in full.
TEST_F(PayNowChangedCheckTest, AnInvoiceChangedSinceItsCheckWasPrintedIsPaidByANewCheck)
{
    setLedgerSetting("Print Checks", 1);
    auto print = [](QString* amount) {
        return [amount](QWidget* d) {
            *amount = d->findChild<QLabel*>("lblCheckAmount")->text();
            d->findChild<QPushButton*>("cmdPrint")->click();
        };
    };
    QString amount;
    ASSERT_EQ(whileModal([this] { keyInvoice(true); }, print(&amount)).name, "frmPrintCheck");
    ASSERT_EQ(amount, "$100.00");
    type("txtInvoice(3)", "140");
    choose("dbcInvoice(2)", "5100 - Supplies");
    type("txtInvoice(4)", "40");
    QTest::keyClick(box("txtInvoice(4)"), Qt::Key_Down);
    settle();
    ASSERT_TRUE(window->acceptButton()->isEnabled());

    const QString asked = "Check 1001 was printed for this invoice and is not in the books yet: unless it is "
                          "posted with the invoice, it must be voided.\nThe payment has changed since its "
                          "check was printed.\nPrint another check for it? | Accounts Payable";
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    window->acceptButton()->click();
    settle();
    EXPECT_EQ(messages(), QStringList{asked});
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(count(others(), "Payables"), 0);
    EXPECT_EQ(count(general(), "Journal"), 0);

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    EXPECT_EQ(whileModal([this] { window->acceptButton()->click(); }, print(&amount)).name, "frmPrintCheck");
    EXPECT_EQ(amount, "$140.00");
    EXPECT_EQ(messages(), QStringList{asked});
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(others(), "SELECT [Balance], [Check Number] FROM [Payables]"), QStringList{"0|1002"});
    EXPECT_EQ(rows(general(), "SELECT sum([Credit]) / 100, [Check Number] FROM [Journal] WHERE [Check Number] <> ''"),
              QStringList{"14000|1002"});
    EXPECT_EQ(nextCheckNumber(), "1003");
}
