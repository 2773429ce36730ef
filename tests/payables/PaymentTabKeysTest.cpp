#include "PayablesWindowTest.h"

#include "payables/window/PaymentTab.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// The Payment tab of Bolt's two invoices, B-77 (200.00) and B-78 (50.00).
class PaymentTabKeysTest : public PayablesWindowTest {
protected:
    void SetUp() override
    {
        PayablesWindowTest::SetUp();
        addVendor(1, "Bolt");
        addPayable(1, "B-77", 20000);
        addPayable(1, "B-78", 5000);
        ASSERT_TRUE(open());
        key(Qt::Key_F3);
        key(Qt::Key_F3);
        ASSERT_EQ(window->currentTab(), 2);
    }

    void backtab()
    {
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
    }
    QString focusName() const
    {
        QWidget* f = focused();
        return f ? f->objectName() : QString();
    }
    QStringList toPay() const
    {
        auto* grid = control<QTableWidget>("MSFlexGrid2");
        QStringList numbers;
        for (int r = 0; r < grid->rowCount(); ++r)
            numbers << (grid->item(r, 0) ? grid->item(r, 0)->text() : QString());
        return numbers;
    }
};

} // namespace

// Tab leaves the check's amount box empty as it is, and Shift+Tab from the posting date, the
// tab's first box, goes on to the window's last command, from where Shift+Tab walks back.
TEST_F(PaymentTabKeysTest, TabLeavesAnEmptyAmountAndShiftTabFromTheDateGoesOn)
{
    QLineEdit* amount = box("txtPayment(2)");
    amount->setFocus();
    QApplication::processEvents();
    key(Qt::Key_Tab);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_EQ(focused(), box("txtPayment(3)"));
    EXPECT_TRUE(amount->text().isEmpty());

    box("txtPayment(0)")->setFocus();
    QApplication::processEvents();
    for (char button : {'X', 'N', 'H'}) {
        backtab();
        ASSERT_EQ(focused(), window->toolbar()->widgetForAction(window->button(button))) << button;
    }
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), box("txtPayment(0)"));
}

// A payment gathered is not dropped by a change of tab without a word: F3 asks, No keeps the
// tab, its invoices and the focus; Yes gives the invoices back and shows the next tab.
TEST_F(PaymentTabKeysTest, LeavingTheTabWithAPaymentGatheredAsksFirst)
{
    control<QTableWidget>("MSFlexGrid1")->setFocus();
    key(Qt::Key_Return);
    ASSERT_EQ(toPay(), QStringList{"B-77"});
    QWidget* from = focused();
    const QString question = LoadResString(851) + " | " + window->windowTitle();
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    // The question stands before the Payment tab: the next tab is not shown behind it.
    int shownBehind = -1;
    MessageBoxScript::onNextBox([&] { shownBehind = window->currentTab(); });
    key(Qt::Key_F3);
    EXPECT_EQ(messages(), QStringList{question});
    EXPECT_EQ(MessageBoxScript::calls().value(0).buttons, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(shownBehind, 2);
    EXPECT_EQ(window->currentTab(), 2);
    EXPECT_EQ(toPay(), QStringList{"B-77"});
    EXPECT_EQ(box("txtPayment(2)")->text(), "200.00");
    EXPECT_EQ(focused(), from);

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    key(Qt::Key_F3);
    EXPECT_EQ(messages(), QStringList{question});
    EXPECT_EQ(window->currentTab(), 3);
    EXPECT_TRUE(window->paymentTab()->ToPayEmpty);
    EXPECT_TRUE(box("txtPayment(2)")->text().isEmpty());
    EXPECT_EQ(count(others(), "Payables"), 2);
}

// Another vendor is not shown over a payment gathered without a word: an arrow in the vendor
// list asks, No keeps Bolt in the list and the vendor box with its invoice to pay; Yes gives the
// invoice back and shows the other vendor's.
TEST_F(PaymentTabKeysTest, AnotherVendorAsksBeforeThePaymentGatheredGoes)
{
    addVendor(2, "Cobalt");
    addPayable(2, "C-1", 3000);
    window->tabControl()->setCurrentIndex(3);
    window->tabControl()->setCurrentIndex(2);
    QApplication::processEvents();
    control<QTableWidget>("MSFlexGrid1")->setFocus();
    key(Qt::Key_Return);
    ASSERT_EQ(toPay(), QStringList{"B-77"});
    auto* vendors = control<QAbstractItemView>("LeftCtrl");
    auto* vendorBox = control<QComboBox>("Combo1");
    const QString question = "The payment to Bolt gathered on the Payment tab has not been posted.\n"
                             "Show another vendor and discard it? | "
                             + window->windowTitle();

    vendors->setFocus();
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    key(Qt::Key_Down);
    EXPECT_EQ(messages(), QStringList{question});
    EXPECT_EQ(MessageBoxScript::calls().value(0).buttons, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(vendors->currentIndex().row(), 0);
    // No other vendor stays highlighted in the list.
    const QModelIndexList highlighted = vendors->selectionModel()->selectedIndexes();
    ASSERT_EQ(highlighted.size(), 1);
    EXPECT_EQ(highlighted.first().row(), 0);
    EXPECT_EQ(vendorBox->currentText(), "Bolt");
    EXPECT_EQ(toPay(), QStringList{"B-77"});
    EXPECT_EQ(box("txtPayment(2)")->text(), "200.00");

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    key(Qt::Key_Down);
    EXPECT_EQ(messages(), QStringList{question});
    EXPECT_EQ(vendors->currentIndex().row(), 1);
    EXPECT_EQ(vendorBox->currentText(), "Cobalt");
    EXPECT_TRUE(window->paymentTab()->ToPayEmpty);
    EXPECT_EQ(control<QTableWidget>("MSFlexGrid1")->item(0, 0)->text(), "C-1");
}
