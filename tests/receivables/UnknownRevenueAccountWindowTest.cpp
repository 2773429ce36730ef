#include "ReceivablesWindowFixture.h"

namespace {

// A sales item whose revenue account a bulk edit set to 9999, an account the chart lacks.
class UnknownRevenueAccountWindowTest : public ReceivablesWindowFixture {
protected:
    void SetUp() override
    {
        ReceivablesBookOn::SetUp();
        addSalesItem("Hall rental", "300", "day", "9999");
        setSetting("Receivable", 1);
        showWindows();
    }
};

} // namespace

// The invoice of that item is refused with the account named; nothing reaches the journal and the
// invoice stays on the screen, in add mode, to be corrected.
TEST_F(UnknownRevenueAccountWindowTest, TheInvoiceIsRefusedAndKept)
{
    ASSERT_TRUE(startInvoice("Bethel Hall"));
    control<QComboBox>("dbcInvoice(2)")->lineEdit()->selectAll();
    keyItem("Hall rental", "1");
    QApplication::processEvents();
    box("txtInvoice(9)")->setFocus();
    QApplication::processEvents();
    MessageBoxScript::clear();
    key(Qt::Key_PageDown);
    QApplication::processEvents();

    ASSERT_EQ(said().size(), 1);
    EXPECT_TRUE(said()[0].startsWith(
        "Account 9999 is not a postable account of the chart of accounts. Nothing was posted."));
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(count(general(), "Journal"), 0);
    EXPECT_EQ(
        rows(others(), "SELECT [Description], [Total] FROM [Invoice Details] ORDER BY rowid", {"Total"}),
        QStringList{"Hall rental|300.00"});
}
