#include "support/ui/DesktopTest.h"

#include "shell/ModuleWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

// The boxes that name a party, keyed on a real display: a name that no party of the list begins
// with is refused in words as its first letter that begins none is typed, the box keeping what it
// held; a party another copy of the program added while the box was open is found by its name.

namespace {

class PartyBoxTest : public EveryModuleDesktopTest {
protected:
    void SetUp() override
    {
        EveryModuleDesktopTest::SetUp();
        addVendor(2, "Acme Supply");
        addPayable(2, "A-1", "2025-03-01", "80");
        addPayable(1, "B-1", "2025-03-02", "100");
    }

    // The vendor box of the payables Payment tab, entered from the date by Tab: its list drops,
    // the vendor shown selected. Null when the keys went elsewhere.
    QComboBox* paymentVendorBox(ModuleWindow* payables)
    {
        pressFromTab(payables, 2, {});
        auto* date = payables->findChild<QWidget*>("txtPayment(0)");
        if (!date)
            return nullptr;
        input.click(date, date->rect().center());
        input.key(Qt::Key_Tab);
        auto* vendor = payables->findChild<QComboBox*>("Combo1");
        if (!vendor || !RealDisplay::waitUntil([&] { return vendor->view()->isVisible(); }))
            return nullptr;
        return vendor;
    }

    // The invoices listed as outstanding on the Payment tab.
    static QStringList outstanding(ModuleWindow* payables)
    {
        QStringList listed;
        auto* grid = payables->findChild<QTableWidget*>("MSFlexGrid1");
        for (int row = 0; grid && row < grid->rowCount(); ++row) {
            if (const QTableWidgetItem* number = grid->item(row, 0); number && !number->text().isEmpty())
                listed << number->text();
        }
        return listed;
    }
};

} // namespace

// The receivables invoice's customer box, its list closed, and the payables Payment tab's vendor
// box, its list dropped: "ZETA" and "GAMMA" are refused at their first letter, the box holding what
// it held (a new invoice's empty box, the vendor whose invoices are listed, selected, the list
// closed); a letter that begins a party's name is taken and completed, and Enter or Tab chooses
// that party.
TEST_F(PartyBoxTest, ANameThatBeginsNoPartysIsRefusedAndTheBoxKeepsWhatItHeld)
{
    struct Case {
        const char* where;
        int module;
        const char* typed;
        const char* held;
        const char* letter;
        const char* completed;
        Qt::Key leave; // the key that leaves the box on the party completed
    };
    // The payables cases stand apart: the date box clicked twice within a double-click's time
    // drops its calendar.
    const Case cases[] = {
        {"receivables Invoice, customer, Enter", 6, "ZETA", "", "A", "Acme Church Supply", Qt::Key_Return},
        {"payables Payment, vendor, Enter", 2, "GAMMA", "Acme Supply", "B", "Beta Printing", Qt::Key_Return},
        {"receivables Invoice, customer, Tab", 6, "ZETA", "", "A", "Acme Church Supply", Qt::Key_Tab},
        {"payables Payment, vendor, Tab", 2, "GAMMA", "Acme Supply", "B", "Beta Printing", Qt::Key_Tab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ModuleWindow* window = openModule(c.module);
        ASSERT_NE(window, nullptr);
        QComboBox* party = nullptr;
        if (c.module == 6) {
            pressFromTab(window, 1, {Qt::Key_F4});
            party = window->findChild<QComboBox*>("dbcInvoice(0)");
        } else {
            party = paymentVendorBox(window);
        }
        ASSERT_NE(party, nullptr);
        ASSERT_EQ(party->currentText(), c.held);
        const int shown = int(shownMessages().size());

        EXPECT_EQ(answerMessage([&] { input.type(QString(c.typed).left(1)); }, Qt::Key_Return),
                  QString("Nothing in the list begins with \"%1\".").arg(c.typed[0]));
        EXPECT_EQ(party->currentText(), c.held);
        EXPECT_EQ(QApplication::focusWidget(), party) << focusName().toStdString();
        if (c.module == 2) {
            EXPECT_EQ(outstanding(window), QStringList{"A-1"});
        }

        input.type(c.letter);
        EXPECT_EQ(party->currentText(), c.completed);
        input.key(c.leave);
        if (c.module == 6) {
            EXPECT_EQ(window->findChild<QLineEdit*>("txtInvoice(0)")->text(), c.completed);
        } else {
            EXPECT_EQ(outstanding(window), QStringList{"B-1"});
        }
        EXPECT_EQ(shownMessages().size(), shown + 1);
        closeEveryWindow();
    }
}

// Another copy of the program adds the vendor KAPPA TOOLS while this copy keys a bill on the
// payables Invoice tab, its vendor list open; and bills a new vendor while this copy's Payment tab
// stands on another vendor. Typing the name finds the vendor, where the list read before did not
// hold it, and Enter takes it.
TEST_F(PartyBoxTest, APartyAnotherCopyAddedIsFoundByItsName)
{
    for (const bool billed : {false, true}) {
        SCOPED_TRACE(billed ? "payables Payment, a vendor billed meanwhile"
                            : "payables Invoice, a vendor added");
        const int id = billed ? 8 : 7;
        ModuleWindow* payables = openModule(2);
        ASSERT_NE(payables, nullptr);
        QComboBox* vendor = nullptr;
        if (billed) {
            vendor = paymentVendorBox(payables);
        } else {
            pressFromTab(payables, 1, {Qt::Key_F4});
            input.type("03/15/2025");
            input.key(Qt::Key_Return);
            vendor = payables->findChild<QComboBox*>("dbcInvoice(0)");
            ASSERT_TRUE(vendor && RealDisplay::waitUntil([&] { return vendor->view()->isVisible(); }));
        }
        ASSERT_NE(vendor, nullptr);
        const QString name = billed ? "KAPPA PRINT" : "KAPPA TOOLS";
        ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "vendor", {QString::number(id), name}), "added");
        if (billed) {
            ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "invoice", {QString::number(id), "K-1", "45"}),
                      "recorded");
        }
        const int shown = int(shownMessages().size());

        input.type("KAP");
        input.key(Qt::Key_Return);
        EXPECT_EQ(vendor->currentText(), name);
        EXPECT_EQ(shownMessages().mid(shown), QStringList());
        if (billed) {
            EXPECT_EQ(outstanding(payables), QStringList{"K-1"});
        } else {
            EXPECT_EQ(focusName(), "txtInvoice(1)");
        }
        closeEveryWindow();
    }
}
