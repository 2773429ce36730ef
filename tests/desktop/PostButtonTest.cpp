#include "support/ui/DesktopTest.h"

#include "shell/ModuleTab.h"
#include "shell/ModuleWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

// The payables Invoice tab's Post button on a real display: a refusal or a No to its question
// leaves it as it was, caption and Alt key alike, and its next press posts.

namespace {

class PostButtonTest : public EveryModuleDesktopTest {
protected:
    // The Invoice tab with a new invoice of 70.00 from Beta Printing keyed by its keys, paid now
    // or later, `charged` of it charged to 5100.
    ModuleWindow* keyInvoice(bool payNow, const char* charged)
    {
        ModuleWindow* payables = openModule(2);
        if (!payables)
            return nullptr;
        payables->tabControl()->setCurrentIndex(1);
        input.settle();
        payables->focusHideCursor();
        input.key(Qt::Key_F4);
        payables->findChild<QRadioButton*>(payNow ? "optPayment(1)" : "optPayment(0)")->setChecked(true);
        for (const char* text : {"03/15/2025", "BETA", "B-77", "03/10/2025", "70", "Bulletins", "", "5100"}) {
            input.type(text);
            input.key(Qt::Key_Return);
        }
        input.type(charged);
        return payables;
    }

    // The invoice paid now by check 1001, printed by the check dialog's Alt key, then its posting
    // date typed 03/16/2025: the check is dated otherwise. The keys stay in the date box.
    ModuleWindow* checkPrintedThenRedated()
    {
        setLedgerSetting("Print Checks", 1);
        setLedgerSetting("Check Number", "1001");
        ModuleWindow* payables = keyInvoice(true, "70");
        if (!payables
            || answerDialog([&] { input.key(Qt::Key_Return); },
                            [&](QWidget*) { input.send(Qt::Key_P, Qt::AltModifier); })
                   != "frmPrintCheck")
            return nullptr;
        auto* date = payables->findChild<QLineEdit*>("txtInvoice(0)");
        input.click(date, date->rect().center());
        input.type("03/16/2025");
        return payables;
    }
};

} // namespace

// 40.00 of the 70.00 charged, PageDown from the charge box: the refusal is answered by Enter;
// the button still reads "Post" with its Alt key, so once the rest is charged Alt+P saves the
// invoice.
TEST_F(PostButtonTest, ARefusedPostKeepsItsCaptionAndItsAltKey)
{
    ModuleWindow* payables = keyInvoice(false, "40");
    ASSERT_NE(payables, nullptr);
    input.key(Qt::Key_Return);
    // The account list has the keys for the next charge; Tab closes it and goes to the charge.
    input.key(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "txtInvoice(4)");
    const QString refusal = answerMessage([&] { input.key(Qt::Key_PageDown); }, Qt::Key_Return);
    EXPECT_EQ(refusal, "The remaining invoice amount has not yet been charged to an account.");
    EXPECT_EQ(payables->acceptButton()->text(), "&Post");
    EXPECT_EQ(payables->RecordMode, ModuleMode::Add);

    ASSERT_EQ(focusName(), "txtInvoice(4)");
    input.key(Qt::Key_A, Qt::ControlModifier);
    input.type("30");
    input.key(Qt::Key_Return);
    input.key(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(payables->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(othersDb(), "SELECT [Invoice Number], [Balance] FROM [Payables] WHERE [Vendor ID] = 1",
                   {"Balance"}),
              QStringList{"B-77|70.00"});
    EXPECT_EQ(shownMessages(), QStringList{refusal});
}

// Paid now by check 1001, then posted on 3/16/2025: the check is dated otherwise. Alt+P from the
// charge box asks; No leaves the Post button as it was, and its next click asks again, saying
// nothing of the charge already made.
TEST_F(PostButtonTest, NoToTheChangedCheckLeavesThePostButtonToPostNext)
{
    ModuleWindow* payables = checkPrintedThenRedated();
    ASSERT_NE(payables, nullptr);
    auto* charge = payables->findChild<QLineEdit*>("txtInvoice(4)");
    input.click(charge, charge->rect().center());
    ASSERT_EQ(focusName(), "txtInvoice(4)");

    const QString question = answerMessage([&] { input.key(Qt::Key_P, Qt::AltModifier); }, Qt::Key_N);
    EXPECT_TRUE(question.contains("Print another check for it?")) << question.toStdString();
    EXPECT_EQ(payables->acceptButton()->text(), "&Post");
    EXPECT_EQ(payables->RecordMode, ModuleMode::Add);

    QPushButton* post = payables->acceptButton();
    const QString again = answerMessage([&] { input.click(post, post->rect().center()); }, Qt::Key_N);
    EXPECT_EQ(again, question);
    EXPECT_EQ(shownMessages(), (QStringList{question, question}));
}

// The same No with the keys in the Vendor box, entered by Tab from the retyped date and its list
// closed by Esc: the box gets the keys back with its list closed, so the next Alt+P reaches Post
// and asks again; a list dropped anew would take the key for itself.
TEST_F(PostButtonTest, NoToTheChangedCheckGivesTheVendorBoxBackClosed)
{
    ModuleWindow* payables = checkPrintedThenRedated();
    ASSERT_NE(payables, nullptr);
    input.key(Qt::Key_Tab);
    input.key(Qt::Key_Escape);
    auto* vendor = payables->findChild<QComboBox*>("dbcInvoice(0)");
    ASSERT_EQ(focusName(), "dbcInvoice(0)");
    ASSERT_FALSE(vendor->view()->isVisible());

    const QString question = answerMessage([&] { input.key(Qt::Key_P, Qt::AltModifier); }, Qt::Key_N);
    EXPECT_TRUE(question.contains("Print another check for it?")) << question.toStdString();
    EXPECT_EQ(focusName(), "dbcInvoice(0)");
    EXPECT_FALSE(vendor->view()->isVisible());
    EXPECT_EQ(answerMessage([&] { input.key(Qt::Key_P, Qt::AltModifier); }, Qt::Key_N), question);
    EXPECT_EQ(payables->RecordMode, ModuleMode::Add);
    EXPECT_EQ(shownMessages(), (QStringList{question, question}));
}
