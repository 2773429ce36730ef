#include "PayablesWindowTest.h"

#include "platform/DataCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QRadioButton>
#include <QTest>

// The arrows walk the reports from the first to Checks Issued: "Purchases from a Vendor" on the
// way shows its vendor box, but neither opens its list nor takes the focus, so no later arrow
// changes the vendor.
TEST_F(PayablesWindowTest, ArrowsWalkTheReportsToChecksIssued)
{
    addVendor(1, "Acme");
    addVendor(2, "Bolt");
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(3);
    QApplication::processEvents();
    auto* first = control<QRadioButton>("optReport(0)");
    first->setFocus();
    QApplication::processEvents();
    auto* vendors = control<DataCombo>("dbcVendors");
    QStringList walked;
    for (int i = 1; i < 7; ++i) {
        key(Qt::Key_Down);
        auto* shown = control<QRadioButton>(QString("optReport(%1)").arg(i));
        walked << QString("%1 %2 %3").arg(i).arg(shown->isChecked()).arg(focused() == shown);
        EXPECT_FALSE(vendors->view()->isVisible()) << i;
    }
    EXPECT_EQ(walked, QStringList({"1 1 1", "2 1 1", "3 1 1", "4 1 1", "5 1 1", "6 1 1"}));
    EXPECT_EQ(vendors->currentIndex(), -1);
    EXPECT_TRUE(control<QWidget>("frameDate")->isVisible());

    // Up walks back.
    key(Qt::Key_Up);
    EXPECT_TRUE(control<QRadioButton>("optReport(5)")->isChecked());
    EXPECT_EQ(focused(), control<QRadioButton>("optReport(5)"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}
