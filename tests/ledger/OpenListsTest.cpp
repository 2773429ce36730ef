#include "GeneralWindow.h"

#include "platform/DataCombo.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/OpenList.h"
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
    // The staged lines as "account|debit|credit", joined by ";" (amounts as stored).
    static QString stagedLines()
    {
        return Db::scalar(SystemDb(),
                          "SELECT group_concat([Account Number] || '|' || ifnull(Debit, '') || '|' "
                          "|| ifnull(Credit, ''), ';') FROM Scratchpad")
            .value()
            .toString();
    }
    ModuleWindow* moduleWindow(int module)
    {
        if (!main->moduleWindow(module)) {
            main->RunModule(module);
            settle();
        }
        return qobject_cast<ModuleWindow*>(main->moduleWindow(module));
    }
    // Cancels the record open in `window`, giving up what was keyed into it when Cancel asks.
    static void cancelRecord(ModuleWindow* window)
    {
        const qsizetype asked = MessageBoxScript::calls().size();
        window->cancelButton()->click();
        settle();
        if (MessageBoxScript::calls().size() > asked && window->RecordMode != 0) {
            MessageBoxScript::answer(vbYes);
            window->cancelButton()->click();
            settle();
        }
    }
    ModuleWindow* showTab(int module, int tab)
    {
        ModuleWindow* shown = moduleWindow(module);
        if (shown && shown->currentTab() != tab) {
            closeOpenList();
            if (shown->RecordMode != 0)
                cancelRecord(shown); // no tab is left with a record open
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
    // A key where the user's typing goes, as WindowTest::keyHere; a list it closes gives the
    // activation back.
    void keyHere(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        WindowTest::keyHere(qtKey, modifiers);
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
        if (ledger->RecordMode != 0)
            cancelRecord(ledger);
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
                 QTest::keyClick(reports, Qt::Key_Down); // Customer Activities; the arrows stay
                 settle();
                 t.tabInto(customers);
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
        EXPECT_EQ(stagedLines(), "5100|1000000|");
        cancelRecord(qobject_cast<ModuleWindow*>(main->moduleWindow(0)));
    }
}

namespace {

// The control a user's keys go to: the picker whose list is dropped, or the focused control.
QWidget* keyedControl()
{
    if (QComboBox* picker = OpenList::owner(QApplication::activePopupWidget()))
        return picker;
    return QApplication::focusWidget();
}

std::string nameOf(const QWidget* w)
{
    if (!w)
        return "none";
    // A button of the toolbar goes by the toolbar's name.
    return (w->objectName().isEmpty() && w->parentWidget() ? w->parentWidget() : w)
        ->objectName()
        .toStdString();
}

struct KeyedList {
    const char* where;
    // Brings the picker up untouched (holding nothing) with its list dropped, as a user reaches it.
    std::function<QComboBox*(OpenListsTest&)> reach;
    // Where Tab, Shift+Tab and Enter leave the focus from the untouched list.
    const char* tab;
    const char* backTab;
    const char* enter;
};

} // namespace

// Tab, Shift+Tab and Enter on every dropped list that a keyboard user passes: on the untouched
// list they close it, leave the box empty and go on, back, or where the window's Enter goes, and
// the list does not come back; on a highlighted row they take it and move away; on a list dropped
// on a value they keep it and move away.
TEST_F(OpenListsTest, TabShiftTabAndEnterLeaveEveryListWhateverItHolds)
{
    auto journal = [](int tab, const char* name) {
        return [tab, name](OpenListsTest& t) { return t.entryPicker(tab, name); };
    };
    auto reportsRange = [](const char* name) {
        return [name](OpenListsTest& t) -> QComboBox* {
            ModuleWindow* ledger = t.showTab(0, 3);
            named<QRadioButton>(ledger, "optReport(4)")->click();
            auto* range = named<QComboBox>(ledger, name);
            range->setCurrentIndex(-1);
            t.tabInto(range);
            return range;
        };
    };
    auto transferCenter = [](const char* name) {
        return [name](OpenListsTest& t) -> QComboBox* {
            ModuleWindow* centers = t.showTab(1, 3);
            t.closeOpenList();
            // Every list emptied: Yes to dropping what an earlier case chose.
            MessageBoxScript::answer(vbYes);
            named<QPushButton>(centers, "cmdTCancel")->click();
            MessageBoxScript::clear();
            settle();
            auto* center = named<QComboBox>(centers, name);
            t.tabInto(center);
            return center;
        };
    };
    auto invoiceList = [](const char* name) {
        return [name](OpenListsTest& t) -> QComboBox* {
            ModuleWindow* payables = t.showTab(2, 1);
            t.closeOpenList();
            if (payables->RecordMode != 0)
                cancelRecord(payables);
            payables->focusHideCursor();
            QTest::keyClick(payables->hideCursor(), Qt::Key_F4); // a new invoice
            settle();
            auto* list = named<QComboBox>(payables, name);
            t.tabInto(list);
            return list;
        };
    };
    const KeyedList lists[] = {
        {"ledger Journal, Account", journal(0, "DBCombo1(0)"), "txtJournal(3)", "DBCombo1(1)", "DBCombo1(0)"},
        {"ledger Journal, Cost Center", journal(0, "DBCombo1(1)"), "DBCombo1(0)", "txtJournal(2)",
         "DBCombo1(0)"},
        {"ledger Monthly, Account", journal(2, "DBCombo1(2)"), "txtMonth(3)", "DBCombo1(3)", "DBCombo1(2)"},
        {"ledger Reports, From", reportsRange("dbcReport(0)"), "dbcReport(1)", "txtReport(1)",
         "dbcReport(0)"},
        {"ledger Reports, To", reportsRange("dbcReport(1)"), "Toolbar1", "dbcReport(0)", "dbcReport(1)"},
        {"cost centers Funds Transfer, From Cost Center", transferCenter("dbcTransfer(0)"), "dbcTransfer(1)",
         "txtTransfer(3)", "dbcTransfer(1)"},
        {"cost centers Funds Transfer, To Cost Center", transferCenter("dbcTransfer(2)"), "dbcTransfer(3)",
         "dbcTransfer(1)", "dbcTransfer(3)"},
        {"payables Reports, Purchases from a Vendor",
         [](OpenListsTest& t) -> QComboBox* {
             ModuleWindow* payables = t.showTab(2, 3);
             t.closeOpenList();
             named<DataCombo>(payables, "dbcVendors")->clearChoice();
             named<QRadioButton>(payables, "optReport(2)")->click();
             // Purchases from a Vendor clicked: its list drops (the arrows pass it by).
             QTest::mouseClick(named<QRadioButton>(payables, "optReport(3)"), Qt::LeftButton);
             settle();
             return named<QComboBox>(payables, "dbcVendors");
         },
         "Toolbar1", "chkPrintDate", "dbcVendors"},
        {"payables Invoice, Vendor", invoiceList("dbcInvoice(0)"), "txtInvoice(1)", "txtInvoice(0)",
         "txtInvoice(1)"},
        {"payables Invoice, Cost Center", invoiceList("dbcInvoice(1)"), "dbcInvoice(2)", "txtInvoice(5)",
         "dbcInvoice(2)"},
    };
    struct Key {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {{"Tab", Qt::Key_Tab, Qt::NoModifier},
                        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
                        {"Enter", Qt::Key_Return, Qt::NoModifier}};
    for (const KeyedList& l : lists) {
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string(l.where) + ", " + k.name);
            // Untouched: the list closes, the box stays empty and the focus goes its way, for good.
            QComboBox* picker = l.reach(*this);
            ASSERT_NE(picker, nullptr);
            ASSERT_TRUE(picker->view()->isVisible());
            ASSERT_EQ(picker->currentIndex(), -1);
            EXPECT_EQ(highlighted(picker), -1);
            keyHere(k.key, k.modifiers);
            EXPECT_EQ(picker->currentIndex(), -1);
            const char* expected = k.key == Qt::Key_Tab       ? l.tab
                                   : k.key == Qt::Key_Backtab ? l.backTab
                                                              : l.enter;
            EXPECT_EQ(nameOf(keyedControl()), expected);
            if (keyedControl() != picker) {
                EXPECT_FALSE(picker->view()->isVisible());
            }

            // A highlighted row is taken, and the focus leaves the picker.
            picker = l.reach(*this);
            ASSERT_TRUE(picker->view()->isVisible());
            keyHere(Qt::Key_Down);
            ASSERT_EQ(highlighted(picker), 0);
            keyHere(k.key, k.modifiers);
            EXPECT_EQ(picker->currentIndex(), 0);
            EXPECT_FALSE(picker->view()->isVisible());
            EXPECT_NE(keyedControl(), picker);

            // Dropped on the value it holds, the list highlights it; the key keeps it and moves on.
            tabInto(picker);
            ASSERT_TRUE(picker->view()->isVisible()) << nameOf(keyedControl());
            EXPECT_EQ(highlighted(picker), 0);
            keyHere(k.key, k.modifiers);
            EXPECT_EQ(picker->currentIndex(), 0);
            EXPECT_FALSE(picker->view()->isVisible());
            EXPECT_NE(keyedControl(), picker);
            closeOpenList();
        }
    }
}

// A journal line keyed by keys alone: Tab passes the untouched account and Shift+Tab comes back
// to it; with an account chosen, Shift+Tab walks back through the line (from its list, or with
// the list closed by Esc) and Tab goes on to the amount, where Enter stages the line.
TEST_F(OpenListsTest, AJournalLineIsWalkedBothWaysByTabAndShiftTab)
{
    QComboBox* account = entryPicker(0, "DBCombo1(0)");
    ASSERT_TRUE(account->view()->isVisible());
    keyHere(Qt::Key_Tab);
    EXPECT_EQ(nameOf(keyedControl()), "txtJournal(3)");
    keyHere(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(keyedControl(), account);
    ASSERT_TRUE(account->view()->isVisible());
    typeHere("5100");
    keyHere(Qt::Key_Tab);
    ASSERT_EQ(nameOf(keyedControl()), "txtJournal(3)");
    EXPECT_EQ(account->currentText(), "5100 - Wages");

    // Back from the debit to the account, on to the cost center and the remarks; the same with
    // the account's list closed by Esc.
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "list closed by Esc" : "list open");
        keyHere(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(keyedControl(), account);
        EXPECT_TRUE(account->view()->isVisible());
        if (esc) {
            keyHere(Qt::Key_Escape);
            ASSERT_EQ(focused(), account);
        }
        keyHere(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(nameOf(keyedControl()), "DBCombo1(1)");
        keyHere(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(nameOf(keyedControl()), "txtJournal(2)");
        EXPECT_EQ(account->currentText(), "5100 - Wages");
        // Tab goes forward again: the cost center, the account (left as it is), the debit.
        for (const char* next : {"DBCombo1(1)", "DBCombo1(0)", "txtJournal(3)"}) {
            keyHere(Qt::Key_Tab);
            ASSERT_EQ(nameOf(keyedControl()), next);
        }
    }
    typeHere("100");
    keyHere(Qt::Key_Return);
    closeOpenList();
    EXPECT_EQ(stagedLines(), "5100|1000000|");
    EXPECT_TRUE(messages().isEmpty());
}

// Ctrl+C from the general window's Reports tab, the focus in the From list closed: the cost
// center window comes up, and no list of the general window drops over it.
TEST_F(OpenListsTest, AWindowOpenedByItsKeyDropsNoListOfAnother)
{
    ModuleWindow* ledger = showTab(0, 3);
    named<QRadioButton>(ledger, "optReport(4)")->click();
    auto* from = named<QComboBox>(ledger, "dbcReport(0)");
    tabInto(from);
    closeOpenList();
    ASSERT_EQ(focused(), from);
    QTest::keyClick(from, Qt::Key_C, Qt::ControlModifier);
    settle();
    ASSERT_NE(main->moduleWindow(1), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    for (auto* range : ledger->findChildren<QComboBox*>())
        EXPECT_FALSE(range->view()->isVisible()) << range->objectName().toStdString();
    EXPECT_TRUE(main->moduleWindow(1)->isAncestorOf(focused())) << nameOf(focused());
}
