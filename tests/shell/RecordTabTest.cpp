#include "app/ModuleRegistration.h"
#include "platform/MessageBox.h"
#include "platform/UserRights.h"
#include "resources/StringTable.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleTab.h"
#include "shell/ModuleWindow.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The tabs whose record boxes are bound to a row, each in its own window on one book: two
// banks, two loans, two vendors, two customers and two sales items.
class RecordTabTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        openSystem();
        setSetting("Fiscal Start", "2026-01-01");
        setSetting("Fiscal End", "2026-12-31");
        setSetting("Receivable", 1);
        addAccounts({"1010|Checking|R|A|0", "1020|Savings|R|A|0", "2100|Roof Loan|R|L|0",
                     "2200|Organ Loan|R|L|0", "4100|Offerings|R|R|0", "1200|Accounts Receivable|L|A",
                     "2000|Accounts Payable|L|L", "2310|State Tax Payable|L|L", "2320|Federal Tax Payable|L|L"});
        setLedgerSetting("Payable", "2000");
        setLedgerSetting("Receivable", "1200");
        setLedgerSetting("Local Account", "2310");
        setLedgerSetting("Federal Account", "2320");
        setLedgerSetting("Bank", "1010");
        addBank("1010", "First Bank");
        addBank("1020", "Second Bank");
        addLoan("2100", "Roof lender");
        addLoan("2200", "Organ lender");
        addVendor(1, "Acme");
        addVendor(2, "Bolt");
        addCustomer(1, "Hall renter");
        addCustomer(2, "Parish school");
        // The others file starts with its "Default Item".
        addSalesItem("Candles", "4.50");
        registerModuleWindows();
        showMainWindow();
        UserLevel = 0;
        UserPermission = 0;
    }

    ModuleWindow* openTab(int module, int tab)
    {
        main->RunModule(module);
        QApplication::processEvents();
        auto* window = qobject_cast<ModuleWindow*>(main->moduleWindow(module));
        if (window) {
            window->tabControl()->setCurrentIndex(tab);
            QApplication::processEvents();
        }
        return window;
    }
};

} // namespace

// Through every caller of the shared record tab: PageDown and PageUp move through the rows and
// wrap; Cancel after New or Edit shows the row shown before; Delete asks "Delete <name>?" first,
// No keeps the row, Yes removes it and shows another.
TEST_F(RecordTabTest, PagesKeepsTheRowOverCancelAndAsksBeforeDeleting)
{
    const struct {
        const char* caller;
        int module;
        int tab;
        const char* box;
        QString first, second;
        // What the delete question names for the second row.
        QString secondName;
    } callers[] = {
        {"bank accounts", 4, 0, "Text1(0)", "First Bank", "Second Bank", "1020 - Savings"},
        {"loans", 5, 0, "txtLoan(2)", "Roof lender", "Organ lender", "2200 - Organ Loan"},
        {"vendors", 2, 0, "txtVendor(0)", "Acme", "Bolt", "Bolt"},
        {"customers", 6, 0, "txtCustomer(0)", "Hall renter", "Parish school", "Parish school"},
        {"sales items", 6, 4, "txtItem(1)", "Default Item", "Candles", "Candles"},
    };
    for (const auto& c : callers) {
        SCOPED_TRACE(c.caller);
        ModuleWindow* window = openTab(c.module, c.tab);
        ASSERT_TRUE(window) << messages().join("\n").toStdString();
        ModuleTab* tab = window->shownTab();
        auto* box = window->findChild<QLineEdit*>(c.box);
        ASSERT_TRUE(tab && box);
        EXPECT_EQ(tab->recordCount(), 2);
        EXPECT_EQ(box->text(), c.first);
        window->DataKeyPress(VbKey::PageDown, 0);
        EXPECT_EQ(box->text(), c.second);
        window->DataKeyPress(VbKey::PageDown, 0);
        EXPECT_EQ(box->text(), c.first);
        window->DataKeyPress(VbKey::PageUp, 0);
        EXPECT_EQ(box->text(), c.second);

        for (QChar command : {QChar('A'), QChar('E')}) {
            window->runButton(command);
            QApplication::processEvents();
            EXPECT_NE(window->RecordMode, ModuleMode::Browse) << command.toLatin1();
            window->cancelButton()->click();
            QApplication::processEvents();
            EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
            EXPECT_EQ(box->text(), c.second) << command.toLatin1();
        }

        MessageBoxScript::clear();
        MessageBoxScript::answer(vbNo);
        window->runButton('D');
        QApplication::processEvents();
        ASSERT_EQ(MessageBoxScript::calls().size(), 1);
        EXPECT_EQ(MessageBoxScript::calls().front().text, LoadResString(293) + " " + c.secondName + "?");
        EXPECT_EQ(tab->recordCount(), 2);
        EXPECT_EQ(box->text(), c.second);

        MessageBoxScript::clear();
        MessageBoxScript::answer(vbYes);
        window->runButton('D');
        QApplication::processEvents();
        EXPECT_EQ(MessageBoxScript::calls().size(), 1);
        EXPECT_EQ(tab->recordCount(), 1);
        EXPECT_EQ(box->text(), c.first);

        window->unload();
        settle();
    }
}

// A list read in pages: the count is the whole table's before the last page is read, PageUp
// from the first party wraps to the last one by name, and PageDown from there wraps back.
TEST_F(RecordTabTest, APagedListCountsAndWrapsOverRowsNotReadYet)
{
    const struct {
        const char* caller;
        int module;
        const char* box;
        QString first;
    } callers[] = {
        {"vendors", 2, "txtVendor(0)", "Acme"},
        {"customers", 6, "txtCustomer(0)", "Hall renter"},
    };
    const int more = 300;
    for (const auto& c : callers) {
        SCOPED_TRACE(c.caller);
        for (int i = 1; i <= more; ++i) {
            const QString name = QString("Zion %1").arg(i, 3, 10, QChar('0'));
            c.module == 2 ? addVendor(10 + i, name) : addCustomer(10 + i, name);
        }
        ModuleWindow* window = openTab(c.module, 0);
        ASSERT_TRUE(window) << messages().join("\n").toStdString();
        ModuleTab* tab = window->shownTab();
        auto* box = window->findChild<QLineEdit*>(c.box);
        ASSERT_TRUE(tab && box);
        EXPECT_EQ(box->text(), c.first);
        EXPECT_EQ(tab->recordCount(), 2 + more);
        window->DataKeyPress(VbKey::PageUp, 0);
        EXPECT_EQ(box->text(), QString("Zion %1").arg(more));
        window->DataKeyPress(VbKey::PageUp, 0);
        EXPECT_EQ(box->text(), QString("Zion %1").arg(more - 1));
        window->DataKeyPress(VbKey::PageDown, 0);
        window->DataKeyPress(VbKey::PageDown, 0);
        EXPECT_EQ(box->text(), c.first);
        window->unload();
        settle();
    }
}
