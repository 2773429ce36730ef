#include "app/ModuleRegistration.h"
#include "platform/MessageBox.h"
#include "platform/UserRights.h"
#include "resources/StringTable.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"
#include "support/ui/WindowTest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

namespace {

// The two party tabs, vendors of payables and customers of receivables, on one book: two
// parties each, the second with one open invoice.
class PartyTabTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        openSystem();
        setSetting("Receivable", 1);
        addAccounts({"1010|Bank|L|A", "1200|Accounts Receivable|L|A", "2000|Accounts Payable|L|L",
                     "2310|State Tax Payable|L|L", "2320|Federal Tax Payable|L|L"});
        setLedgerSetting("Bank", "1010");
        setLedgerSetting("Payable", "2000");
        setLedgerSetting("Receivable", "1200");
        setLedgerSetting("Local Account", "2310");
        setLedgerSetting("Federal Account", "2320");
        addVendor(1, "Acme");
        addVendor(2, "Bolt");
        addPayable(2, "P-1", "2026-03-02", "120");
        addCustomer(1, "Hall renter");
        addCustomer(2, "Parish school");
        addInvoice(2, 1, "2026-03-02", "80");
        registerModuleWindows();
        showMainWindow();
        UserLevel = 0;
        UserPermission = 0;
    }

    ModuleWindow* openModule(int module)
    {
        main->RunModule(module);
        QApplication::processEvents();
        return qobject_cast<ModuleWindow*>(main->moduleWindow(module));
    }

    template <class T> static T* child(QWidget* window, const char* name)
    {
        return window->findChild<T*>(name);
    }
};

} // namespace

// Through both party tabs: the invoice panel follows the party shown and its two buttons; Find
// shows the lookup in the invoices' place, Escape closes it where the party was, Return on an
// entry shows that party with its invoices.
TEST_F(PartyTabTest, InvoicesFollowThePartyAndFindShowsTheOneChosen)
{
    const struct {
        const char* caller;
        int module;
        const char* box;
        QString first, second;
    } callers[] = {
        {"vendors", 2, "txtVendor(0)", "Acme", "Bolt"},
        {"customers", 6, "txtCustomer(0)", "Hall renter", "Parish school"},
    };
    for (const auto& c : callers) {
        SCOPED_TRACE(c.caller);
        auto* window = openModule(c.module);
        ASSERT_TRUE(window) << messages().join("\n").toStdString();
        auto* box = child<QLineEdit>(window, c.box);
        auto* grid = child<QAbstractItemView>(window, "dbgActivities");
        auto* caption = child<QLabel>(window, "dbgActivitiesCaption");
        auto* purchases = child<QWidget>(window, "pnlPurchases");
        auto* lookup = child<QWidget>(window, "pnlLookup");
        auto* list = child<QListWidget>(window, "dbcLookup");
        ASSERT_TRUE(box && grid && caption && purchases && lookup && list);
        EXPECT_EQ(box->text(), c.first);
        EXPECT_EQ(grid->model()->rowCount(), 0);

        child<QPushButton>(window, "pnlOutstanding")->click();
        EXPECT_EQ(caption->text(), LoadResString(474));
        child<QPushButton>(window, "pnlActivities")->click();
        EXPECT_EQ(caption->text(), LoadResString(473));

        window->runButton('F');
        QApplication::processEvents();
        EXPECT_TRUE(purchases->isHidden());
        EXPECT_FALSE(lookup->isHidden());
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(1)->text(), c.second);
        QTest::keyClick(list, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(lookup->isHidden());
        EXPECT_FALSE(purchases->isHidden());
        EXPECT_EQ(box->text(), c.first);

        window->runButton('F');
        QApplication::processEvents();
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(lookup->isHidden());
        EXPECT_EQ(box->text(), c.second);
        EXPECT_EQ(grid->model()->rowCount(), 1);

        window->unload();
        settle();
    }
}

// F7 gives the lookup list the focus, so that keys alone choose a party. While the lookup is
// open F3 reaches no other tab and the lookup keeps its keys, also from the window's hidden box;
// the vendors' toolbar is hidden and Del and F5 delete nothing; the customers' toolbar stays,
// and a customer deleted then leaves the list.
TEST_F(PartyTabTest, FindIsKeyedInTheListAndDeleteFollowsTheToolbar)
{
    const struct {
        const char* caller;
        int module;
        const char* box;
        QString first, second;
        bool deletesWhileLooking;
    } callers[] = {
        {"vendors", 2, "txtVendor(0)", "Acme", "Bolt", false},
        {"customers", 6, "txtCustomer(0)", "Hall renter", "Parish school", true},
    };
    for (const auto& c : callers) {
        SCOPED_TRACE(c.caller);
        auto* window = openModule(c.module);
        ASSERT_TRUE(window) << messages().join("\n").toStdString();
        auto* box = child<QLineEdit>(window, c.box);
        auto* list = child<QListWidget>(window, "dbcLookup");
        auto* hideCursor = window->hideCursor();
        ASSERT_TRUE(box && list);

        QTest::keyClick(hideCursor, Qt::Key_F7);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(box->text(), c.second);

        QTest::keyClick(hideCursor, Qt::Key_F7);
        QApplication::processEvents();
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbYes);
        for (Qt::Key key : {Qt::Key_Delete, Qt::Key_F5}) {
            QTest::keyClick(list, key);
            // The focus back in the window's hidden box (a dialog closed meanwhile).
            window->focusHideCursor();
            QTest::keyClick(hideCursor, key);
            QApplication::processEvents();
            if (c.deletesWhileLooking)
                break;
        }
        if (c.deletesWhileLooking) {
            ASSERT_EQ(MessageBoxScript::calls().size(), 1);
            EXPECT_EQ(MessageBoxScript::calls()[0].text, "Delete " + c.first + "?");
            ASSERT_EQ(list->count(), 1);
            EXPECT_EQ(list->item(0)->text(), c.second);
        } else {
            EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
            EXPECT_EQ(list->count(), 2);
        }
        // The other tabs are closed while the lookup is open: F3 stays, in the list.
        QTest::keyClick(hideCursor, Qt::Key_Down);
        ASSERT_EQ(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_F3);
        EXPECT_EQ(window->currentTab(), 0);
        EXPECT_EQ(QApplication::focusWidget(), list);
        // Esc closes the lookup, also from the window's hidden box; the window stays.
        window->focusHideCursor();
        QTest::keyClick(hideCursor, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(child<QWidget>(window, "pnlLookup")->isHidden());
        EXPECT_FALSE(window->toolbar()->isHidden());
        EXPECT_TRUE(window->isVisible());

        window->unload();
        settle();
    }
}

// The first key typed at the start of a party's box is upper-cased, in a new record and over the
// selected text of an edited one; an e-mail address keeps its letters as typed.
TEST_F(PartyTabTest, FirstKeyTypedIntoABoxIsUpperCased)
{
    const struct {
        const char* caller;
        int module;
        const char* name;
        const char* email;
    } callers[] = {
        {"vendors", 2, "txtVendor(0)", "txtVendor(10)"},
        {"customers", 6, "txtCustomer(0)", "txtCustomer(10)"},
    };
    for (const auto& c : callers) {
        SCOPED_TRACE(c.caller);
        auto* window = openModule(c.module);
        ASSERT_TRUE(window) << messages().join("\n").toStdString();
        auto* name = child<QLineEdit>(window, c.name);
        auto* email = child<QLineEdit>(window, c.email);
        ASSERT_TRUE(name && email);

        QTest::keyClick(window->hideCursor(), Qt::Key_F4);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), name);
        QTest::keyClicks(name, "zed co");
        EXPECT_EQ(name->text(), "Zed co");
        email->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(email, "office@zed.org");
        EXPECT_EQ(email->text(), "office@zed.org");
        MessageBoxScript::answer(vbYes);
        QTest::keyClick(email, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(window->RecordMode, 0);

        QTest::keyClick(window->hideCursor(), Qt::Key_F6);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), name);
        EXPECT_EQ(name->selectedText(), name->text());
        QTest::keyClicks(name, "wren");
        EXPECT_EQ(name->text(), "Wren");
        QTest::keyClick(name, Qt::Key_Escape);
        QApplication::processEvents();

        window->unload();
        settle();
    }
}

// F4 and F3 work at once after a party is saved by PageDown: F4 starts the next party, whose
// save is followed by F3 going on to the next tab (the invoices: the default sales item has its
// revenue account, so that the receivables invoice opens).
TEST_F(PartyTabTest, FunctionKeysWorkRightAfterASave)
{
    addAccounts({"4200|Sales|R|R"});
    run(othersDb(), "UPDATE [Sales Items] SET [Revenue Account] = '4200'");
    const struct {
        const char* caller;
        int module;
        const char* name;
    } callers[] = {
        {"vendors", 2, "txtVendor(0)"},
        {"customers", 6, "txtCustomer(0)"},
    };
    for (const auto& c : callers) {
        SCOPED_TRACE(c.caller);
        auto* window = openModule(c.module);
        ASSERT_TRUE(window) << messages().join("\n").toStdString();
        const int partyTab = window->currentTab();
        keyHere(Qt::Key_F4);
        for (const char* name : {"zed co", "wren co"}) {
            ASSERT_EQ(window->RecordMode, ModuleMode::Add) << name;
            ASSERT_EQ(focused(), child<QLineEdit>(window, c.name));
            QTest::keyClicks(focused(), name);
            keyHere(Qt::Key_PageDown);
            ASSERT_EQ(window->RecordMode, ModuleMode::Browse) << messages().join("\n").toStdString();
            if (QString(name) == "zed co")
                keyHere(Qt::Key_F4);
        }
        EXPECT_EQ(child<QLineEdit>(window, c.name)->text(), "Wren co");
        keyHere(Qt::Key_F3);
        EXPECT_EQ(window->currentTab(), partyTab + 1);
        EXPECT_EQ(messages(), QStringList());
        window->unload();
        settle();
    }
}

// A new party's name typed with blanks before or after it is the stored party's name: leaving the
// box asks the duplicate question, and No stores nothing.
TEST_F(PartyTabTest, ANameTypedWithBlanksAroundItAsksTheDuplicateQuestion)
{
    const struct {
        const char* caller;
        int module;
        const char* box;
        const char* table;
        QString first, second;
        QString asked;
    } callers[] = {
        {"vendors", 2, "txtVendor(0)", "Vendors", "Acme", "Bolt",
         " already exists.\rCreate a new record? | Vendor"},
        {"customers", 6, "txtCustomer(0)", "Customers", "Hall renter", "Parish school",
         " already exists.\rDo you want to create a new record? | Customer"},
    };
    for (const auto& c : callers) {
        auto* window = openModule(c.module);
        ASSERT_TRUE(window) << messages().join("\n").toStdString();
        const int stored = count(othersDb(), c.table);
        const struct {
            QString typed, existing;
        } names[] = {{c.first.toUpper() + " ", c.first}, {"  " + c.second, c.second}};
        for (const auto& n : names) {
            SCOPED_TRACE(QString("%1, '%2'").arg(c.caller, n.typed).toStdString());
            MessageBoxScript::clear();
            keyHere(Qt::Key_F4);
            ASSERT_EQ(focused(), child<QLineEdit>(window, c.box));
            QTest::keyClicks(focused(), n.typed);
            MessageBoxScript::answer(vbNo);
            keyHere(Qt::Key_Return);
            EXPECT_EQ(messages(), QStringList{n.existing + c.asked});
            EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
            EXPECT_EQ(count(othersDb(), c.table), stored);
        }
        window->unload();
        settle();
    }
}
