#include "PayablesWindowTest.h"

#include "platform/MessageBox.h"
#include "platform/ReportRender.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// A check printed under Pay Now is saved with the invoice only for what it was printed for.

class PayNowChangedCheckTest : public InvoiceWindowTest {
protected:
    // The check dialog's answer: notes what it proposes (the amount, then the payee and the address
    // lines) in `shown`, types `payee` over the payee when one is given, and prints.
    static std::function<void(QWidget*)> print(QStringList& shown, const QString& payee = {})
    {
        return [&shown, payee](QWidget* d) {
            shown = QStringList{d->findChild<QLabel*>("lblCheckAmount")->text()};
            for (int i = 2; i <= 4; ++i)
                shown << d->findChild<QLineEdit*>(QString("Text1(%1)").arg(i))->text();
            auto* box = d->findChild<QLineEdit*>("Text1(2)");
            if (!payee.isEmpty()) {
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, payee);
            }
            d->findChild<QPushButton*>("cmdPrint")->click();
        };
    }
};

// Check 1001 comes out for the invoice's 100.00, made out on paper to "ACME SUPPLY INC"; the
// amount is then typed 140.00 and 40.00 more charged. Save asks, naming the check to be voided; No
// saves nothing, Yes prints check 1002 for 140.00, to the payee typed on check 1001, and saves the
// invoice paid by it in full.
TEST_F(PayNowChangedCheckTest, AnInvoiceChangedSinceItsCheckWasPrintedIsPaidByANewCheck)
{
    setLedgerSetting("Print Checks", 1);
    QStringList shown;
    ASSERT_EQ(whileModal([this] { keyInvoice(true); }, print(shown, "ACME SUPPLY INC")).name,
              "frmPrintCheck");
    ASSERT_EQ(shown.value(0), "$100.00");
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
    EXPECT_EQ(whileModal([this] { window->acceptButton()->click(); }, print(shown)).name, "frmPrintCheck");
    EXPECT_EQ(shown.mid(0, 2), (QStringList{"$140.00", "ACME SUPPLY INC"}));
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

// Check 1001 comes out for Acme's invoice, made out on paper to "ACME SUPPLY INC"; the vendor is
// then changed to Omega Print. Save asks; Yes prints check 1002 made out to Omega Print at its own
// address, not to the payee typed for Acme, and the books pay Omega Print.
TEST_F(PayNowChangedCheckTest, APayeeTypedOnACheckIsNotProposedForAnotherVendor)
{
    setLedgerSetting("Print Checks", 1);
    addVendor(2, "Omega Print");
    run(others(),
        "UPDATE [Vendors] SET [Address1] = '9 Press Row', [Address2] = 'Dayton, OH' WHERE [ID] = 2");
    QStringList shown;
    ASSERT_EQ(whileModal([this] { keyInvoice(true); }, print(shown, "ACME SUPPLY INC")).name,
              "frmPrintCheck");
    ASSERT_EQ(shown, (QStringList{"$100.00", "Acme", "1 Main Street", ""}));
    choose("dbcInvoice(0)", "Omega Print");
    settle();

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    EXPECT_EQ(whileModal([this] { window->acceptButton()->click(); }, print(shown)).name, "frmPrintCheck");
    EXPECT_EQ(shown, (QStringList{"$100.00", "Omega Print", "9 Press Row", "Dayton, OH"}));
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(others(), "SELECT [Vendor ID], [Check Number] FROM [Payables]"), QStringList{"2|1002"});
    EXPECT_EQ(
        rows(general(), "SELECT [Check Number], [Description] FROM [Journal] WHERE [Check Number] <> ''"),
        QStringList{"1002|Omega Print"});
}

// The books of 2025 with their earnings accounts; the invoice's check is in the dialog while the
// other copy closes 2025. Print runs the saving's trial again: the program follows the books into
// 2026, saying so; Print again: the invoice's posting date lies before the books' year. No check
// comes out, and Cancel leaves the invoice to be paid later.
TEST_F(PayNowChangedCheckTest, EveryPrintOfThePayNowCheckRunsItsTrialFirst)
{
    setLedgerSetting("Print Checks", 1);
    addAccounts({"3100|Retained Earnings|L|O", "3200|Current Earnings|L|O"});
    setEarningsAccounts("3200", "3100");
    setBooksYear("2025-01-01", "2025-12-31");
    setProgramYear("2025-01-01", "2025-12-31");
    ReportScript::clear();
    EXPECT_EQ(
        printCheckAcrossYearEnd(TOLVANE_POSTING_COPY, [this] { keyInvoice(true); }),
        (QStringList{"The books in " + QDir::toNativeSeparators(sampleDir())
                         + " are of the fiscal year 1/1/2026 - 12/31/2026, but this program was set to the "
                           "fiscal year 1/1/2025 - 12/31/2025. It is now set to the books' year. No check "
                           "was printed. | Accounts Payable",
                     "The date 3/15/2025 lies before the fiscal year 1/1/2026 - 12/31/2026. No check was "
                     "printed. | Accounts Payable"}));
    EXPECT_TRUE(ReportScript::runs().isEmpty());
    EXPECT_TRUE(control<QRadioButton>("optPayment(0)")->isChecked());
    EXPECT_EQ(nextCheckNumber(), "1001");
}
