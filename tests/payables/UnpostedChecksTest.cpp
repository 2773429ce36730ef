#include "PayablesWindowTest.h"

#include "payables/window/PaymentTab.h"
#include "platform/MessageBox.h"
#include "platform/ReportRender.h"
#include "resources/StringTable.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTableWidget>

// A check printed for an invoice paid now or for a payment is in the books once its work is
// posted; every way of dropping the work first names the check, which must then be voided.

namespace {

QString notice(const QString& number, const QString& work)
{
    return QString("Check %1 was printed for this %2 and is not in the books yet: unless it is posted with "
                   "the %2, it must be voided.\n")
        .arg(number, work);
}

void print(QWidget* dialog)
{
    dialog->findChild<QPushButton*>("cmdPrint")->click();
}

} // namespace

class UnpostedChecksTest : public InvoiceWindowTest {};

// Cancel, closing the window and Pay Later each name the Pay Now check, and No keeps the invoice
// paid by it. Yes to Pay Later gives the check up: the invoice is saved unpaid.
TEST_F(UnpostedChecksTest, APayNowCheckIsNamedBeforeTheInvoiceDropsIt)
{
    setLedgerSetting("Print Checks", 1);
    ASSERT_EQ(whileModal([this] { keyInvoice(true); }, print).name, "frmPrintCheck");
    auto* later = control<QRadioButton>("optPayment(0)");
    const QString window_ = " | " + window->windowTitle();
    MessageBoxScript::clear();
    for (int i = 0; i < 3; ++i)
        MessageBoxScript::answer(vbNo);
    press(Qt::Key_Escape);
    window->unload();
    QTest::mouseClick(later, Qt::LeftButton);
    settle();
    EXPECT_EQ(messages(),
              (QStringList{notice("1001", "invoice") + LoadResString(852) + window_,
                           notice("1001", "invoice") + LoadResString(850) + window_,
                           notice("1001", "invoice") + "Pay the invoice later? | Accounts Payable"}));
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_TRUE(control<QRadioButton>("optPayment(1)")->isChecked());

    MessageBoxScript::answer(vbYes);
    QTest::mouseClick(later, Qt::LeftButton);
    settle();
    window->acceptButton()->click();
    settle();
    EXPECT_EQ(rows(others(), "SELECT [Balance] / 100, [Check Number] FROM [Payables]"),
              QStringList{"10000|"});
    EXPECT_EQ(rows(general(), "SELECT count(*) FROM [Journal] WHERE [Check Number] <> ''"), QStringList{"0"});
    EXPECT_EQ(nextCheckNumber(), "1002");
}

// A check number typed for a Pay Now invoice is used: the Payment tab shows the next one, as
// the tab is shown and whenever it is shown again.
TEST_F(UnpostedChecksTest, ThePaymentTabShowsTheNumberAfterTheCheckPayNowUsed)
{
    keyInvoice(true);
    box("txtCheckNo")->setFocus();
    settle();
    QTest::keyClick(box("txtCheckNo"), Qt::Key_Return);
    window->acceptButton()->click();
    settle();
    ASSERT_EQ(rows(general(), "SELECT [Check Number] FROM [Journal] WHERE [Check Number] <> ''"),
              QStringList{"1001"});
    for (int shown = 0; shown < 2; ++shown) {
        window->tabControl()->setCurrentIndex(2);
        settle();
        EXPECT_EQ(box("txtPayment(3)")->text(), "1002") << shown;
        window->tabControl()->setCurrentIndex(3);
        settle();
    }
}

// A check printed for a payment that is not posted stays with the payment: leaving the tab,
// showing another vendor and closing the window name it, and No keeps the payment. Pay on the
// payment changed since prints another check only once the user gives the first one up.
TEST_F(UnpostedChecksTest, ACheckPrintedForAPaymentIsNamedBeforeThePaymentIsDropped)
{
    setLedgerSetting("Print Checks", 1);
    addVendor(2, "Best");
    addPayable(1, "A-1", 10000);
    addPayable(1, "A-2", 5000);
    addPayable(2, "B-1", 7000);
    window->tabControl()->setCurrentIndex(2);
    settle();
    auto* outstanding = control<QTableWidget>("MSFlexGrid1");
    outstanding->setCurrentCell(0, 0);
    control<QPushButton>("cmdRight")->click();
    ReportScript::setPreviewPrinted(true);
    MessageBoxScript::answer(vbNo);
    ASSERT_EQ(whileModal([this] { window->runButton('M'); }, print).name, "frmPrintCheck");

    auto* vendors = window->paymentTab()->findChild<QAbstractItemView*>("LeftCtrl");
    const QString window_ = " | " + window->windowTitle();
    const QString gathered = "The payment to Acme gathered on the Payment tab has not been posted.\n";
    MessageBoxScript::clear();
    for (int i = 0; i < 3; ++i)
        MessageBoxScript::answer(vbNo);
    window->tabControl()->setCurrentIndex(3);
    settle();
    vendors->setCurrentIndex(vendors->model()->index(1, vendors->currentIndex().column()));
    settle();
    window->unload();
    settle();
    EXPECT_EQ(messages(), (QStringList{notice("1001", "payment") + LoadResString(851) + window_,
                                       notice("1001", "payment") + gathered
                                           + "Show another vendor and discard it? | Accounts Payable",
                                       notice("1001", "payment") + gathered
                                           + "Close the window and discard it?" + window_}));
    EXPECT_EQ(window->currentTab(), 2);
    EXPECT_EQ(vendors->currentIndex().row(), 0);

    // A-2 joins the payment: its check was printed for A-1 alone.
    outstanding->setCurrentCell(0, 0);
    control<QPushButton>("cmdRight")->click();
    ASSERT_EQ(box("txtPayment(2)")->text(), "150.00");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    EXPECT_EQ(whileModal([this] { window->runButton('M'); }).name, "");
    MessageBoxScript::answer(vbYes);
    EXPECT_EQ(whileModal([this] { window->runButton('M'); }, print).name, "frmPrintCheck");
    const QString changed =
        notice("1001", "payment")
        + "The payment has changed since its check was printed.\nPrint another check for it? | Payment";
    EXPECT_EQ(messages(), (QStringList{changed, changed, "Post Payment? | Payment"}));
    EXPECT_EQ(
        rows(general(), "SELECT [Check Number], [Credit] / 100 FROM [Journal] WHERE [Check Number] <> ''"),
        (QStringList{"1002|10000", "1002|5000"}));
    EXPECT_EQ(nextCheckNumber(), "1003");
}
