#include "support/ui/DesktopTest.h"

#include "shell/ModuleWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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

// A bill keyed by its keys for Beta Printing, whose name the remarks take as the vendor list is
// left, then the vendor changed to City Power: remarks filled from the vendor follow it, and the
// bill's journal lines name City Power, whether the vendor changes before the charge is staged
// (the list reached by Up) or after (the list clicked, and PageDown from it posts); remarks the
// bookkeeper typed stay as typed.
TEST_F(InvoiceVendorNumberTest, RemarksFilledFromTheVendorFollowAChangeOfVendor)
{
    addVendor(2, "City Power");
    const struct {
        const char* remarks;
        bool afterCharge;
        const char* described;
    } cases[] = {{"", false, "City Power"}, {"Bulletins", false, "Bulletins"}, {"", true, "City Power"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QString("remarks \"%1\", %2").arg(c.remarks, c.afterCharge ? "after" : "before").toStdString());
        run(generalDb(), "DELETE FROM [Journal] WHERE [Module] = 'P'");
        ModuleWindow* payables = toVendorBox();
        ASSERT_NE(payables, nullptr);
        auto* vendors = payables->findChild<QComboBox*>("dbcInvoice(0)");
        payables->findChild<QRadioButton*>("optPayment(0)")->setChecked(true);
        for (const char* text : {"BETA", "C-5", "03/10/2025", "70"}) {
            input.type(text);
            input.key(Qt::Key_Return);
        }
        ASSERT_EQ(focusName(), "txtInvoice(5)");
        ASSERT_EQ(focusedBox()->text(), "Beta Printing");
        input.type(c.remarks);
        const auto chargeFromRemarks = [&] {
            for (const char* text : {"", "", "5100", "70"}) {
                input.type(text);
                input.key(Qt::Key_Return);
            }
        };
        if (c.afterCharge) {
            chargeFromRemarks();
            input.click(vendors, vendors->rect().center());
            ASSERT_TRUE(RealDisplay::waitUntil([&] { return vendors->view()->isVisible(); }));
            input.type("CITY");
            input.key(Qt::Key_PageDown);
        } else {
            for (int i = 0; i < 4; ++i)
                input.key(Qt::Key_Up);
            ASSERT_TRUE(RealDisplay::waitUntil([&] { return vendors->view()->isVisible(); }));
            input.type("CITY");
            input.key(Qt::Key_Return);
            ASSERT_EQ(focusName(), "txtInvoice(1)");
            for (int i = 0; i < 3; ++i)
                input.key(Qt::Key_Return);
            ASSERT_EQ(focusName(), "txtInvoice(5)");
            EXPECT_EQ(focusedBox()->text(), c.remarks[0] ? c.remarks : "City Power");
            chargeFromRemarks();
            input.key(Qt::Key_PageDown);
        }
        input.settle();
        EXPECT_EQ(payables->RecordMode, ModuleMode::Browse) << shownMessages().join('\n').toStdString();
        EXPECT_EQ(rows(othersDb(), "SELECT [Vendor ID] FROM [Payables] WHERE [Invoice Number] = 'C-5'"),
                  QStringList{"2"});
        EXPECT_EQ(rows(generalDb(), "SELECT DISTINCT [Description] FROM [Journal] WHERE [Module] = 'P'"),
                  QStringList{c.described});
        run(othersDb(), "DELETE FROM [Payables]");
        closeEveryWindow();
    }
}
