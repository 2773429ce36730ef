#include "support/ui/DesktopTest.h"

#include "shell/ModuleWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>

// The payables Invoice tab's vendor and number on a real display: a name typed that is no
// vendor's is said and the box keeps the keys; a number another copy of the program recorded while
// the bill was keyed here is asked about by Post, answered by a key.

namespace {

class InvoiceVendorNumberTest : public EveryModuleDesktopTest {
protected:
    // New on the Invoice tab, the posting date passed by Enter: the vendor's list is open.
    ModuleWindow* toVendorBox()
    {
        ModuleWindow* payables = openModule(2);
        if (!payables)
            return nullptr;
        pressFromTab(payables, 1, {Qt::Key_F4});
        input.type("03/15/2025");
        input.key(Qt::Key_Return);
        auto* vendors = payables->findChild<QComboBox*>("dbcInvoice(0)");
        if (!vendors || !RealDisplay::waitUntil([&] { return vendors->view()->isVisible(); }))
            return nullptr;
        return payables;
    }
};

} // namespace

// "GAMMA SUPPLY" typed into the open list of vendors, where no vendor's name begins with "G": the
// box says so at that key and keeps the keys, holding no vendor, so that the next letters choose
// one.
TEST_F(InvoiceVendorNumberTest, ANameThatIsNoVendorsIsSaidAndTheBoxKeepsTheKeys)
{
    ModuleWindow* payables = toVendorBox();
    ASSERT_NE(payables, nullptr);
    auto* vendors = payables->findChild<QComboBox*>("dbcInvoice(0)");
    EXPECT_EQ(answerMessage([&] { input.type("G"); }, Qt::Key_Return),
              "Nothing in the list begins with \"G\".");
    EXPECT_EQ(focusName(), "dbcInvoice(0)");
    EXPECT_EQ(vendors->currentIndex(), -1);
    input.type("B");
    input.key(Qt::Key_Return);
    EXPECT_EQ(vendors->currentText(), "Beta Printing");
    EXPECT_EQ(focusName(), "txtInvoice(1)");
    closeEveryWindow();
}

// B-77 keyed by its keys, its number box left while no copy had it; another copy then records
// B-77 for Beta Printing. PageDown asks the number box's question: N cancels the entry, Y records
// the bill as agreed.
TEST_F(InvoiceVendorNumberTest, PostAsksAboutANumberAnotherCopyRecordedMeanwhile)
{
    for (const int answer : {Qt::Key_N, Qt::Key_Y}) {
        SCOPED_TRACE(answer == Qt::Key_Y ? "Yes" : "No");
        run(othersDb(), "DELETE FROM [Payables]");
        const qsizetype shown = shownMessages().size();
        ModuleWindow* payables = toVendorBox();
        ASSERT_NE(payables, nullptr);
        payables->findChild<QRadioButton*>("optPayment(0)")->setChecked(true);
        for (const char* text : {"BETA", "B-77", "03/10/2025", "70", "Bulletins", "", "5100", "70"}) {
            input.type(text);
            input.key(Qt::Key_Return);
        }
        ASSERT_TRUE(shownMessages().mid(shown).isEmpty()) << shownMessages().join('\n').toStdString();
        ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "invoice", {"1", "B-77", "33"}), "recorded");
        EXPECT_EQ(answerMessage([&] { input.key(Qt::Key_PageDown); }, answer),
                  QString("Invoice B-77 has already been recorded.") + QChar(13)
                      + "Do you want to continue?");
        const QStringList recorded =
            answer == Qt::Key_Y ? QStringList{"33.00", "70.00"} : QStringList{"33.00"};
        EXPECT_EQ(rows(othersDb(), "SELECT [Amount] FROM [Payables] ORDER BY rowid", {"Amount"}), recorded);
        EXPECT_EQ(payables->RecordMode, ModuleMode::Browse);
        closeEveryWindow();
    }
}
