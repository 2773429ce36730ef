#include "PayablesWindowTest.h"

#include "platform/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// A check printed under Pay Now is saved with the invoice only for what it was printed for.

class PayNowChangedCheckTest : public InvoiceWindowTest {};

// Check 1001 comes out for the invoice's 100.00, made out on paper to "ACME SUPPLY INC"; the
// amount is then typed 140.00 and 40.00 more charged. Save asks, naming the check to be voided; No
// saves nothing, Yes prints check 1002 for 140.00, to the payee typed on check 1001, and saves the
// invoice paid by it in full.
TEST_F(PayNowChangedCheckTest, AnInvoiceChangedSinceItsCheckWasPrintedIsPaidByANewCheck)
{
    setLedgerSetting("Print Checks", 1);
    QString amount;
    QString payee;
    auto print = [&amount, &payee](const QString& typed = {}) {
        return [&amount, &payee, typed](QWidget* d) {
            amount = d->findChild<QLabel*>("lblCheckAmount")->text();
            auto* box = d->findChild<QLineEdit*>("Text1(2)");
            payee = box->text();
            if (!typed.isEmpty()) {
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, typed);
            }
            d->findChild<QPushButton*>("cmdPrint")->click();
        };
    };
    ASSERT_EQ(whileModal([this] { keyInvoice(true); }, print("ACME SUPPLY INC")).name, "frmPrintCheck");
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
    EXPECT_EQ(whileModal([this] { window->acceptButton()->click(); }, print()).name, "frmPrintCheck");
    EXPECT_EQ(amount, "$140.00");
    EXPECT_EQ(payee, "ACME SUPPLY INC");
    EXPECT_EQ(messages(), QStringList{asked});
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(others(), "SELECT [Balance], [Check Number] FROM [Payables]"), QStringList{"0|1002"});
    EXPECT_EQ(rows(general(), "SELECT sum([Credit]) / 100, [Check Number], [Description] FROM [Journal] "
                              "WHERE [Check Number] <> ''"),
              QStringList{"14000|1002|ACME SUPPLY INC"});
    EXPECT_EQ(nextCheckNumber(), "1003");
}

// The books hold 2026 and the invoice is posted on 3/15/2025: Accept would refuse it, so Pay Now
// prints no check, says why in Accept's words, and leaves the invoice to be paid later.
TEST_F(PayNowChangedCheckTest, NoCheckIsPrintedForAnInvoiceTheSavingWouldRefuse)
{
    setLedgerSetting("Print Checks", 1);
    setBooksYear("2026-01-01", "2026-12-31");
    setProgramYear("2026-01-01", "2026-12-31");
    MessageBoxScript::clear();
    EXPECT_EQ(whileModal([this] { keyInvoice(true); }).name, "");
    EXPECT_EQ(messages(),
              QStringList{"The date 3/15/2025 lies before the fiscal year 1/1/2026 - 12/31/2026. No "
                          "check was printed. | Accounts Payable"});
    EXPECT_TRUE(control<QRadioButton>("optPayment(0)")->isChecked());
    EXPECT_EQ(nextCheckNumber(), "1001");
}

// The bank holds nothing. An invoice keyed to be paid later, its 100.00 charged, then Pay Now: the
// warning weighs the invoice now that the bank is to pay it. No keeps it to be paid later and
// prints nothing; Yes prints its check.
TEST_F(PayNowChangedCheckTest, PayNowChosenAfterTheChargesWarnsOfTheBank)
{
    setLedgerSetting("Print Checks", 1);
    addBank("1010");
    keyInvoice(false);
    const QString warning = "You have only $.00 in the bank.\nProceed with the payment? | WARNING";
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    EXPECT_EQ(whileModal([this] { control<QRadioButton>("optPayment(1)")->click(); }).name, "");
    EXPECT_EQ(messages(), QStringList{warning});
    EXPECT_TRUE(control<QRadioButton>("optPayment(0)")->isChecked());

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    EXPECT_EQ(whileModal([this] { control<QRadioButton>("optPayment(1)")->click(); },
                         [](QWidget* d) { d->findChild<QPushButton*>("cmdPrint")->click(); })
                  .name,
              "frmPrintCheck");
    EXPECT_EQ(messages(), QStringList{warning});
    EXPECT_EQ(nextCheckNumber(), "1002");
}
