#include "support/ui/DesktopTest.h"

#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTableWidget>

// The payables Payment tab worked by keys on a real display: a vendor is chosen in the vendor
// box as in the vendor list, and either lists the vendor's credit notes beside its invoices, so
// that no way of choosing pays without the credit.

namespace {

class PaymentVendorChoiceTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        seedEveryModule();
        main->applySystemOptions();
        addVendor(1, "Alpha Supply");
        addVendor(2, "Beta Printing");
        addPayable(1, "A-1", "2025-03-01", "80");
        addPayable(2, "B-1", "2025-03-02", "100");
        addPayable(2, "B-CR", "2025-03-05", "-30");
    }
    static QStringList invoices(QTableWidget* grid)
    {
        QStringList listed;
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QTableWidgetItem* number = grid->item(row, 0);
            const QTableWidgetItem* amount = grid->item(row, 2);
            if (number && !number->text().isEmpty())
                listed << number->text() + " " + (amount ? amount->text() : QString());
        }
        return listed;
    }
};

} // namespace

TEST_F(PaymentVendorChoiceTest, TheVendorBoxListsTheCreditNotesAsTheVendorListDoes)
{
    ModuleWindow* payables = openModule(2);
    ASSERT_NE(payables, nullptr);
    payables->focusHideCursor();
    input.key(Qt::Key_F3);
    input.key(Qt::Key_F3);
    ASSERT_EQ(payables->tabControl()->currentIndex(), 2);
    auto* vendorBox = payables->findChild<QComboBox*>("Combo1");
    auto* vendors = payables->findChild<QAbstractItemView*>("LeftCtrl");
    auto* outstanding = payables->findChild<QTableWidget*>("MSFlexGrid1");
    ASSERT_TRUE(vendorBox && vendors && outstanding);

    // Down in the vendor list: Beta's invoice and its credit note.
    input.click(vendors, vendors->visualRect(vendors->model()->index(0, 0)).center());
    input.key(Qt::Key_Down);
    ASSERT_EQ(vendorBox->currentText(), "Beta Printing");
    const QStringList fromList = invoices(outstanding);
    EXPECT_EQ(fromList, (QStringList{"B-1 100.00", "B-CR -30.00"}));

    // Back to Alpha in the list, then Beta chosen in the vendor box: its list drops as the box is
    // entered from the date by Enter, "B" goes to Beta, Enter takes it.
    input.key(Qt::Key_Up);
    ASSERT_EQ(vendorBox->currentText(), "Alpha Supply");
    auto* date = payables->findChild<QWidget*>("txtPayment(0)");
    ASSERT_NE(date, nullptr);
    input.click(date, date->rect().center());
    input.key(Qt::Key_Return);
    ASSERT_TRUE(RealDisplay::waitUntil([&] { return vendorBox->view()->isVisible(); }));
    input.type("B");
    input.key(Qt::Key_Return);
    ASSERT_EQ(vendorBox->currentText(), "Beta Printing");
    EXPECT_EQ(invoices(outstanding), fromList);
}
