#include "ReceivablesWindowFixture.h"

namespace {

// A sales item "Hall rental" on a revenue account the invoice cannot post to, and an invoice of
// one of it for Bethel Hall keyed and accepted (PageDown) with the keys.
class RevenueAccountWindowTest : public ReceivablesWindowFixture {
protected:
    void setUpWithItemOn(const QString& account)
    {
        ReceivablesBookOn::SetUp();
        addSalesItem("Hall rental", "300", "day", account);
        setSetting("Receivable", 1);
    }
    // Charged to the center named `center` when one is given.
    [[nodiscard]] bool acceptHallRental(const QString& center = {})
    {
        if (!startInvoice("Bethel Hall"))
            return false;
        if (!center.isEmpty()) {
            auto* centers = control<QComboBox>("dbcInvoice(1)");
            centers->setCurrentIndex(centers->findText(center));
            control<QComboBox>("dbcInvoice(2)")->setFocus();
        }
        control<QComboBox>("dbcInvoice(2)")->lineEdit()->selectAll();
        keyItem("Hall rental", "1");
        QApplication::processEvents();
        box("txtInvoice(9)")->setFocus();
        QApplication::processEvents();
        MessageBoxScript::clear();
        key(Qt::Key_PageDown);
        QApplication::processEvents();
        return true;
    }
};

// The item's revenue account a bulk edit set to 9999, an account the chart lacks.
class UnknownRevenueAccountWindowTest : public RevenueAccountWindowTest {
protected:
    void SetUp() override
    {
        setUpWithItemOn("9999");
        showWindows();
    }
};

// Cost centers in use, and the item on the hall rentals 4200, which the ledger of the center
// School no longer has.
class CenterRevenueAccountWindowTest : public RevenueAccountWindowTest {
protected:
    void SetUp() override
    {
        setUpWithItemOn("4200");
        addCostCenterWithChart("5", "School", {"4200"});
        setSetting("CostCenter", 1);
        showWindows();
    }
};

} // namespace

// The invoice of that item is refused with the account named; nothing reaches the journal and the
// invoice stays on the screen, in add mode, to be corrected.
TEST_F(UnknownRevenueAccountWindowTest, TheInvoiceIsRefusedAndKept)
{
    ASSERT_TRUE(acceptHallRental());

    ASSERT_EQ(said().size(), 1);
    EXPECT_TRUE(said()[0].startsWith(
        "Account 9999 is not a postable account of the chart of accounts. Nothing was posted."));
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(count(general(), "Journal"), 0);
    EXPECT_EQ(
        rows(others(), "SELECT [Description], [Total] FROM [Invoice Details] ORDER BY rowid", {"Total"}),
        QStringList{"Hall rental|300.00"});
}

// The invoice of that item charged to School is refused with the account and the center named:
// nothing reaches the journal, where the center's statements would have left it out, and the
// invoice stays on the screen to be corrected.
TEST_F(CenterRevenueAccountWindowTest, AnInvoiceOfTheCenterIsRefusedAndKept)
{
    ASSERT_TRUE(acceptHallRental("School"));

    ASSERT_EQ(said().size(), 1);
    EXPECT_TRUE(
        said()[0].startsWith("Account 4200 is not in the ledger of cost center 5. Nothing was posted."))
        << said()[0].toStdString();
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(count(general(), "Journal"), 0);
}
