#include "GeneralWindow.h"

#include "platform/DataCombo.h"
#include "platform/Database.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"
#include "startup/Globals.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

// The lists that drop open as they are entered, in every window that has one, worked by keys as
// a user works them: the list shows highlighted what Enter takes, and Tab and Shift+Tab leave it.

namespace {

class OpenListsTest : public GeneralWindowTest {
protected:
    void SetUp() override
    {
        GeneralWindowTest::SetUp();
        seedEveryModule();
        addCostCenter("02", "Altar Guild");
        addVendor(1, "Acme Supply");
        addVendor(2, "Zenith Printing");
        addCustomer(2, "Zion Books");
        UserLevel = 0;
    }

public:
    ModuleWindow* moduleWindow(int module)
    {
        if (!main->moduleWindow(module)) {
            main->RunModule(module);
            settle();
        }
        return qobject_cast<ModuleWindow*>(main->moduleWindow(module));
    }
    ModuleWindow* showTab(int module, int tab)
    {
        ModuleWindow* shown = moduleWindow(module);
        if (shown && shown->currentTab() != tab) {
            closeOpenList();
            if (shown->RecordMode != 0) {
                shown->cancelButton()->click(); // no tab is left with a record open
                settle();
            }
            shown->tabControl()->setCurrentIndex(tab);
            settle();
        }
        return shown;
    }
    template <typename T> static T* named(QWidget* in, const QString& name)
    {
        T* found = in ? in->findChild<T*>(name) : nullptr;
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // A list closed: the main window has the activation back, as the desktop gives it back.
    void listClosed() const
    {
        if (!QApplication::activePopupWidget())
            QApplication::setActiveWindow(main);
    }
    // Closes whatever list is open, as Esc does.
    void closeOpenList() const
    {
        while (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
            settle();
        }
        listClosed();
    }
    // A key where the user's typing goes: the open list, when one is dropped, else the control
    // with the focus.
    void keyHere(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* target = popup && popup->focusWidget() ? popup->focusWidget() : focused();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(qtKey), modifiers);
        settle();
        listClosed();
    }
    void typeHere(const QString& text) const
    {
        for (QChar c : text)
            keyHere(QKeySequence(c.toUpper())[0].key());
    }
    static int highlighted(QComboBox* picker) { return picker->view()->currentIndex().row(); }

    // Enters a picker by Tab, as from the control before it; one that has the focus already
    // (its list closed by Esc) has its list opened by F4.
    void tabInto(QComboBox* picker) const
    {
        closeOpenList();
        if (picker->hasFocus())
            QTest::keyClick(picker, Qt::Key_F4);
        else
            picker->setFocus(Qt::TabFocusReason);
        settle();
    }
    // Starts an entry on the general ledger's Journal (0) or Monthly (2) tab afresh, then enters
    // `name`.
    QComboBox* entryPicker(int tab, const QString& name)
    {
        ModuleWindow* ledger = showTab(0, tab);
        auto* picker = named<QComboBox>(ledger, name);
        if (!picker)
            return nullptr;
        closeOpenList();
        if (ledger->RecordMode != 0) {
            named<QPushButton>(ledger, "cmdCancel")->click();
            settle();
        }
        tabInto(picker); // starts the entry
        tabInto(picker);
        return picker;
    }
};

struct ListCase {
    const char* where;
    // Brings the picker up with its list dropped, as a user reaches it by keys.
    std::function<QComboBox*(OpenListsTest&)> reach;
    bool takesFirstRow = false;
};

} // namespace

// In every window, a list dropped on a box holding nothing highlights nothing and Enter keeps the
// box empty; Down highlights the first row; Tab takes the highlighted row and moves on; the list
// dropped again highlights the row held, and Shift+Tab keeps it and moves away. A list that must
// hold a row opens on its first, highlighted, and Enter takes it.
TEST_F(OpenListsTest, EveryDroppedListHighlightsWhatEnterTakesAndTabLeavesIt)
{
    const ListCase cases[] = {
        // The accounts first: a center chosen lists its own accounts, none in this book.
        {"ledger Journal, Account", [](OpenListsTest& t) { return t.entryPicker(0, "DBCombo1(0)"); }},
        {"ledger Monthly, Account", [](OpenListsTest& t) { return t.entryPicker(2, "DBCombo1(2)"); }},
        {"ledger Journal, Cost Center", [](OpenListsTest& t) { return t.entryPicker(0, "DBCombo1(1)"); }},
        {"ledger Monthly, Cost Center", [](OpenListsTest& t) { return t.entryPicker(2, "DBCombo1(3)"); }},
        {"ledger Configure, Bank Account",
         [](OpenListsTest& t) -> QComboBox* {
             ModuleWindow* ledger = t.showTab(0, 5);
             auto* bank = named<DataCombo>(ledger, "DBComboSys(0)");
             if (!bank)
                 return nullptr;
             t.closeOpenList();
             if (ledger->RecordMode == 0) {
                 QTest::mouseClick(bank, Qt::LeftButton); // starts editing, in the bank list
                 settle();
             }
             t.tabInto(bank);
             return bank;
         }},
        {"ledger Reports, From",
         [](OpenListsTest& t) -> QComboBox* {
             ModuleWindow* ledger = t.showTab(0, 3);
             named<QRadioButton>(ledger, "optReport(4)")->click();
             auto* from = named<QComboBox>(ledger, "dbcReport(0)");
             t.tabInto(from);
             return from;
         }},
        {"ledger Reports, To",
         [](OpenListsTest& t) -> QComboBox* {
             auto* to = named<QComboBox>(t.showTab(0, 3), "dbcReport(1)");
             t.tabInto(to);
             return to;
         }},
        {"cost centers Funds Transfer, From Cost Center",
         [](OpenListsTest& t) -> QComboBox* {
             auto* from = named<QComboBox>(t.showTab(1, 3), "dbcTransfer(0)");
             t.tabInto(from);
             return from;
         }},
        {"payables Reports, Purchases from a Vendor",
         [](OpenListsTest& t) -> QComboBox* {
             ModuleWindow* payables = t.showTab(2, 3);
             t.closeOpenList();
             QTest::mouseClick(named<QRadioButton>(payables, "optReport(3)"), Qt::LeftButton);
             settle();
             return named<QComboBox>(payables, "dbcVendors");
         }},
        {"receivables Reports, Customer Activities",
         [](OpenListsTest& t) -> QComboBox* {
             ModuleWindow* receivables = t.showTab(6, 3);
             t.closeOpenList();
             auto* reports = named<QListWidget>(receivables, "List1");
             auto* customers = named<QComboBox>(receivables, "dbcCustomers");
             if (reports->currentRow() == 1) {
                 t.tabInto(customers);
             } else {
                 reports->setFocus();
                 reports->setCurrentRow(0);
                 QTest::keyClick(reports, Qt::Key_Down); // Customer Activities
                 settle();
             }
             return customers;
         }},
        {"bank accounts, GL Account",
         [](OpenListsTest& t) -> QComboBox* {
             ModuleWindow* bank = t.showTab(4, 0);
             auto* account = named<QComboBox>(bank, "dbcGLAccount");
             t.closeOpenList();
             if (bank->RecordMode == 0) {
                 bank->focusHideCursor();
                 QTest::keyClick(bank->hideCursor(), Qt::Key_F4); // a new bank, in its account list
                 settle();
             } else {
                 t.tabInto(account);
             }
             return account;
         },
         true},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.where);
        OpenListsTest& t = *this;
        QComboBox* picker = c.reach(t);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->view()->isVisible())
            << "dropped as it is entered; mode " << moduleWindow(0)->RecordMode << ", focus "
            << (focused() ? focused()->objectName().toStdString() : "none");
        ASSERT_EQ(QApplication::focusWidget(), picker->view());
        // Opened on an empty box: nothing highlighted, and Enter keeps the box empty; a list that
        // must hold a row shows its first, and Enter takes it. (The bank of the settings holds its
        // account already.)
        const bool empty = picker->currentIndex() < 0;
        if (empty) {
            EXPECT_EQ(highlighted(picker), c.takesFirstRow ? 0 : -1);
            keyHere(Qt::Key_Return);
            EXPECT_EQ(picker->currentIndex(), c.takesFirstRow ? 0 : -1);
        }

        // Down highlights the first row; Tab takes it, closes the list and moves on.
        if (empty && !c.takesFirstRow) {
            c.reach(t);
            ASSERT_TRUE(picker->view()->isVisible());
            keyHere(Qt::Key_Down);
            EXPECT_EQ(highlighted(picker), 0);
            keyHere(Qt::Key_Tab);
            EXPECT_FALSE(picker->view()->isVisible());
            EXPECT_EQ(picker->currentIndex(), 0);
            EXPECT_NE(QApplication::focusWidget(), picker);
        }

        // Dropped again, it highlights the row it holds (a new entry holds none again); Down and
        // Shift+Tab take the next row and move away.
        c.reach(t);
        ASSERT_TRUE(picker->view()->isVisible());
        const int held = picker->currentIndex();
        EXPECT_EQ(highlighted(picker), held >= 0 || !c.takesFirstRow ? held : 0);
        keyHere(Qt::Key_Down);
        const int next = highlighted(picker);
        EXPECT_EQ(next, held + 1);
        keyHere(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_FALSE(picker->view()->isVisible());
        EXPECT_EQ(picker->currentIndex(), next);
        EXPECT_NE(QApplication::focusWidget(), picker);
        EXPECT_NE(QApplication::focusWidget(), picker->view());
        closeOpenList();
    }
}

// A journal line keyed as a user keys it: the account typed in its dropped list, Tab, the
// amount, Enter; on the Journal and on the Monthly tab alike.
TEST_F(OpenListsTest, AnAccountTypedAndTabbedFromItsListStagesTheLine)
{
    struct Case {
        int tab;
        const char* account;
        const char* amount;
    };
    for (const Case& c : {Case{0, "DBCombo1(0)", "txtJournal(3)"}, Case{2, "DBCombo1(2)", "txtMonth(3)"}}) {
        SCOPED_TRACE(c.account);
        QComboBox* account = entryPicker(c.tab, c.account);
        ASSERT_TRUE(account->view()->isVisible());
        typeHere("5100");
        keyHere(Qt::Key_Tab);
        EXPECT_FALSE(account->view()->isVisible());
        EXPECT_EQ(account->currentText(), "5100 - Wages");
        ASSERT_EQ(focused()->objectName(), c.amount) << "a wage is a debit";
        typeHere("100");
        keyHere(Qt::Key_Return);
        closeOpenList();
        EXPECT_EQ(Db::scalar(SystemDb(),
                             "SELECT group_concat([Account Number] || '|' || ifnull(Debit, '') || '|' "
                             "|| ifnull(Credit, ''), ';') FROM Scratchpad")
                      .value()
                      .toString(),
                  "5100|1000000|");
        named<QPushButton>(main->moduleWindow(0), "cmdCancel")->click();
        settle();
    }
}
