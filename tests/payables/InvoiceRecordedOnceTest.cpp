#include "PayablesWindowTest.h"

#include "platform/MessageBox.h"
#include "platform/ReportRender.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// A vendor's bill is recorded once, whichever copy of the program records it, and a bill the
// books cannot take is refused in words that say what is wrong. The other copy is a real process
// on the same data folder (tests/support/copy).

namespace {

const QString Recorded =
    QString("Invoice INV-9 has already been recorded.") + QChar(13) + "Do you want to continue? | Invoice";

class InvoiceRecordedOnceTest : public InvoiceWindowTest {
protected:
    // The other copy records INV-9 of Acme for 33.00, paid later or by `check`.
    void otherCopyRecords(const QString& check = {})
    {
        QStringList args{"1", "INV-9", "33"};
        if (!check.isEmpty())
            args << check;
        ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "invoice", args), "recorded");
    }
    QStringList acmeInvoices()
    {
        return rows(others(), "SELECT [Amount] / 100, [Check Number] FROM [Payables] WHERE [Vendor ID] = 1 "
                              "AND [Invoice Number] = 'INV-9' ORDER BY rowid");
    }
    // Post, the first question answered `answer`.
    void post(int answer = 0)
    {
        MessageBoxScript::clear();
        if (answer != 0)
            MessageBoxScript::answer(answer);
        window->acceptButton()->click();
        settle();
    }
};

} // namespace

// The number box was left before the other copy recorded the number: nothing was asked then.
// Post asks the box's question: No cancels the entry and records nothing; Yes records the bill
// a second time, as the user agreed to. Paid now by a check number typed, another than the other
// copy's, the question is asked all the same.
TEST_F(InvoiceRecordedOnceTest, PostAsksAboutANumberTheOtherCopyRecordedMeanwhile)
{
    const struct {
        const char* name;
        bool payNow;
        int answer;
        QStringList recorded;
    } cases[] = {
        {"pay later, No", false, vbNo, {"3300|"}},
        {"pay later, Yes", false, vbYes, {"3300|", "10000|"}},
        {"check 1002 typed, Yes", true, vbYes, {"3300|1001", "10000|1002"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(others(), "DELETE FROM [Payables]");
        MessageBoxScript::clear();
        keyInvoice(c.payNow);
        ASSERT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
        if (c.payNow) {
            QLineEdit* check = box("txtCheckNo");
            check->setFocus();
            settle();
            check->selectAll();
            QTest::keyClicks(check, "1002");
            QTest::keyClick(check, Qt::Key_Return);
            settle();
        }
        otherCopyRecords(c.payNow ? "1001" : "");
        post(c.answer);
        EXPECT_EQ(messages(), QStringList{Recorded});
        EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
        EXPECT_EQ(acmeInvoices(), c.recorded);
        EXPECT_EQ(count(system(), "Scratchpad"), c.answer == vbNo ? 2 : 0);
    }
}

// With checks printed, Pay Now asks before the check comes out: No prints nothing and cancels the
// entry; Yes prints it, and Post then records the bill without asking again.
TEST_F(InvoiceRecordedOnceTest, PayNowAsksBeforeTheCheckIsPrinted)
{
    setLedgerSetting("Print Checks", 1);
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "Yes" : "No");
        run(others(), "DELETE FROM [Payables]");
        keyInvoice(false);
        otherCopyRecords();
        MessageBoxScript::clear();
        MessageBoxScript::answer(answer);
        const Modal dialog = whileModal([this] { control<QRadioButton>("optPayment(1)")->click(); },
                                        [](QWidget* d) { d->findChild<QPushButton*>("cmdPrint")->click(); });
        EXPECT_EQ(messages(), QStringList{Recorded});
        if (answer == vbNo) {
            EXPECT_EQ(dialog.name, "");
            EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
            EXPECT_EQ(nextCheckNumber(), "1001");
            continue;
        }
        EXPECT_EQ(dialog.name, "frmPrintCheck");
        post();
        EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
        EXPECT_EQ(acmeInvoices(), (QStringList{"3300|", "10000|1001"}));
    }
}

// The Pay Now check dialog is open when the other copy records INV-9 of Acme: Print asks what Post
// would ask before anything prints. No closes the dialog with nothing printed and cancels the entry;
// Yes prints the check, and Post records the bill without asking again.
TEST_F(InvoiceRecordedOnceTest, PrintAsksAboutANumberTheOtherCopyRecordedWhileTheDialogWasOpen)
{
    setLedgerSetting("Print Checks", 1);
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "Yes" : "No");
        run(others(), "DELETE FROM [Payables]");
        ReportScript::clear();
        bool stayedOpen = true;
        const Modal dialog =
            whileModal([this] { keyInvoice(true); },
                       [&](QWidget* d) {
                           otherCopyRecords();
                           MessageBoxScript::clear();
                           MessageBoxScript::answer(answer);
                           QTest::mouseClick(d->findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
                           stayedOpen = d->isVisible();
                       });
        EXPECT_EQ(dialog.name, "frmPrintCheck");
        EXPECT_EQ(messages(), QStringList{Recorded});
        EXPECT_FALSE(stayedOpen);
        if (answer == vbNo) {
            EXPECT_TRUE(ReportScript::runs().isEmpty());
            EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
            EXPECT_EQ(nextCheckNumber(), "1001");
            EXPECT_EQ(acmeInvoices(), QStringList{"3300|"});
            continue;
        }
        EXPECT_EQ(ReportScript::runs().size(), 1);
        post();
        EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
        EXPECT_EQ(acmeInvoices(), (QStringList{"3300|", "10000|1001"}));
        EXPECT_EQ(nextCheckNumber(), "1002");
    }
}

// The other copy deleted the vendor while its bill was keyed here: Post says so and what to do,
// records nothing, and the vendor box lists the vendors as they stand.
TEST_F(InvoiceRecordedOnceTest, AVendorTheOtherCopyDeletedIsNamed)
{
    keyInvoice(false);
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "vendor", {"1"}), "deleted");
    post();
    EXPECT_EQ(messages(), QStringList{"The vendor Acme is no longer on record: another copy of the program "
                                      "deleted it. Choose a vendor from the list. Nothing was posted. | "
                                      "Accounts Payable"});
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    auto* vendors = control<DataCombo>("dbcInvoice(0)");
    EXPECT_EQ(vendors->count(), 0);
    EXPECT_EQ(vendors->currentText(), "");
    EXPECT_EQ(focused(), vendors);
    EXPECT_EQ(count(others(), "Payables"), 0);
    EXPECT_EQ(count(general(), "Journal"), 0);
}

// A bill of 0.00, typed "0" or "-0", is refused for its amount, and the amount box takes the keys.
TEST_F(InvoiceRecordedOnceTest, ABillOfNothingIsRefusedForItsAmount)
{
    for (const char* amount : {"0", "-0"}) {
        SCOPED_TRACE(amount);
        window->DataKeyPress(VbKey::F4, 0);
        choose("dbcInvoice(0)", "Acme");
        type("txtInvoice(1)", "INV-0");
        type("txtInvoice(2)", "3/10/2025");
        control<QRadioButton>("optPayment(0)")->setChecked(true);
        type("txtInvoice(3)", amount);
        choose("dbcInvoice(2)", "5100 - Supplies");
        box("txtInvoice(4)")->setFocus();
        settle();
        QTest::keyClick(box("txtInvoice(4)"), Qt::Key_Down);
        settle();
        ASSERT_EQ(focused(), window->acceptButton());
        post();
        EXPECT_EQ(messages(), QStringList{"Enter a value greater than 0. | Accounts Payable"});
        EXPECT_EQ(window->RecordMode, ModuleMode::Add);
        EXPECT_EQ(focused(), box("txtInvoice(3)"));
        EXPECT_EQ(count(others(), "Payables"), 0);
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbYes);
        window->cancelButton()->click();
        settle();
    }
}

// No vendor chosen: Pay Now, whose check would come out, refuses in Post's words, as Post does.
TEST_F(InvoiceRecordedOnceTest, PayNowWithoutAVendorRefusesInPostsWords)
{
    setLedgerSetting("Print Checks", 1);
    window->DataKeyPress(VbKey::F4, 0);
    type("txtInvoice(0)", "3/15/2025");
    type("txtInvoice(1)", "INV-9");
    type("txtInvoice(2)", "3/10/2025");
    control<QRadioButton>("optPayment(0)")->setChecked(true);
    type("txtInvoice(3)", "100");
    choose("dbcInvoice(2)", "5100 - Supplies");
    type("txtInvoice(4)", "100");
    QTest::keyClick(box("txtInvoice(4)"), Qt::Key_Down);
    settle();
    MessageBoxScript::clear();
    EXPECT_EQ(whileModal([this] { control<QRadioButton>("optPayment(1)")->click(); }).name, "");
    EXPECT_EQ(messages(), QStringList{"Vendor's name is missing. No check was printed. | Accounts Payable"});
    EXPECT_TRUE(control<QRadioButton>("optPayment(0)")->isChecked());
    post();
    EXPECT_EQ(messages(), QStringList{"Vendor's name is missing. | Accounts Payable"});
    EXPECT_EQ(count(others(), "Payables"), 0);
    EXPECT_EQ(nextCheckNumber(), "1001");
}
