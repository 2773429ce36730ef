#include "GeneralWindow.h"

#include "journal/PostingNotice.h"
#include "platform/MessageBox.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// A module window left for another one and called back, by its shortcut, its menu entry or a
// click, or its own title bar clicked while it is in use: the keys go back to the control that had
// them, as it was left, and the return itself stages, prints and asks nothing.

namespace {

const char ShortcutKeys[7] = {'G', 'C', 'A', 'P', 'B', 'I', 'R'};

// How the window is called forward: by its shortcut, its entry of the Module menu, a click on the
// other window's title bar and then on its own, or a click on its own title bar while it is in use
// (which takes the focus to the subwindow's frame until the frame gives it back).
enum class Way { Shortcut, Menu, Click, OwnTitleBar };

class WindowReturnTest : public GeneralWindowTest {
protected:
    void SetUp() override
    {
        GeneralWindowTest::SetUp();
        seedEveryModule();
        addAccounts({"5200|Printing|L|E"});
        addVendor(1, "Beta Printing");
        addVendor(2, "Alpha Supply");
        addPayable(2, "A-1", "2025-03-01", "80");
        main->applySystemOptions();
    }

    ModuleWindow* module(int index)
    {
        main->RunModule(index);
        settle();
        return qobject_cast<ModuleWindow*>(main->moduleWindow(index));
    }
    // Closes every module window, dropping what it holds, so that the next case opens them anew.
    void closeEveryWindow()
    {
        MessageBoxScript::answer(vbYes);
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
            whileModal([&] { sub->close(); });
            settle();
        }
        MessageBoxScript::clear();
    }
    static QMdiSubWindow* subWindowOf(QWidget* window)
    {
        return qobject_cast<QMdiSubWindow*>(window->parentWidget());
    }
    static QString focusName()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("none");
    }
    int staged() const { return rows(systemDb(), "SELECT COUNT(*) FROM Scratchpad").value(0).toInt(); }
    void typeHere(const QString& text) const
    {
        QTest::keyClicks(focused(), text);
        settle();
    }

    // Calls module window `index` forward as the user does: its shortcut, its entry of the
    // Module menu opened by Alt+M, or a click on its title bar (the windows stand side by side;
    // the window may be the one in use).
    void callForward(int index, Way way)
    {
        switch (way) {
        case Way::Shortcut:
            keyHere(Qt::Key(ShortcutKeys[index]), Qt::ControlModifier);
            break;
        case Way::Menu: {
            keyHere(Qt::Key_M, Qt::AltModifier);
            QMenu* menu = main->moduleMenu();
            ASSERT_TRUE(menu->isVisible());
            const QKeySequence mnemonic = QKeySequence::mnemonic(main->moduleAction(index)->text());
            ASSERT_FALSE(mnemonic.isEmpty());
            QTest::keyClick(menu, Qt::Key(mnemonic[0].key()));
            QApplication::setActiveWindow(main); // as the desktop gives it back when a menu closes
            settle();
            break;
        }
        case Way::Click:
        case Way::OwnTitleBar: {
            QMdiSubWindow* sub = main->mdiArea()->subWindowList().value(0);
            for (QMdiSubWindow* s : main->mdiArea()->subWindowList()) {
                if (s->widget() == main->moduleWindow(index))
                    sub = s;
            }
            // The middle of the title bar, above the window's own widget.
            QTest::mouseClick(sub, Qt::LeftButton, {}, QPoint(sub->width() / 2, sub->widget()->y() / 2));
            settle();
            break;
        }
        }
        ASSERT_EQ(main->mdiArea()->activeSubWindow(), subWindowOf(main->moduleWindow(index)));
    }
};

} // namespace

// Each window with the keys in a box (a figure typed and not confirmed), a list or a grid, left
// for another window and called back by shortcut, menu and click (on the other window's title
// bar, then on its own), or its own title bar clicked while it is in use: the same control has
// the keys, its text as it was, no list open and nothing staged or asked; what is typed next goes
// on from the caret, where a box that selects its whole text as the keys enter it would have it
// replaced.
TEST_F(WindowReturnTest, EveryWindowGivesTheKeysBackWhereTheyWere)
{
    struct Case {
        const char* where;
        int module;
        int tab;
        QVector<int> keys; // from the hidden box
        const char* control;
        // A box (or a picker's editable field) with a figure typed in it.
        bool box;
        // A picker's field that takes only names of its list: a character is taken back there,
        // by Backspace, in place of a figure typed.
        bool namesOnly = false;
    };
    const Case cases[] = {
        {"ledger Journal, Date box", 0, 0, {Qt::Key_F4}, "txtJournal(1)", true},
        {"ledger Journal, Account list",
         0,
         0,
         {Qt::Key_F4, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Escape},
         "",
         false},
        {"ledger Budget grid", 0, 4, {Qt::Key_F6}, "dbgBudget(0)", false},
        // A figure being typed into a cell: its editor has the keys.
        {"ledger Budget cell being typed", 0, 4, {Qt::Key_F6, Qt::Key_5, Qt::Key_0}, "", true},
        {"cost centers, ID box", 1, 0, {Qt::Key_F4}, "txtCostCent(0)", true},
        {"cost centers, center list", 1, 1, {Qt::Key_Tab}, "dbcCostCenter(1)", false},
        {"cost centers, accounts grid", 1, 1, {Qt::Key_Tab, Qt::Key_Tab}, "DBGrid3", false},
        {"payables Invoice, vendor list",
         2,
         1,
         {Qt::Key_F4, Qt::Key_Tab, Qt::Key_Escape},
         "dbcInvoice(0)",
         false},
        {"payables Invoice, Number box",
         2,
         1,
         {Qt::Key_F4, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Tab},
         "txtInvoice(1)",
         true},
        {"payables Payment, date box", 2, 2, {Qt::Key_Tab}, "txtPayment(0)", true},
        {"payables Payment, vendor box",
         2,
         2,
         {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Escape},
         "Combo1",
         true,
         true},
        {"payables Reports grid",
         2,
         3,
         {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab},
         "dbgRepPayables",
         false},
        {"payroll Employee, browsing", 3, 0, {}, "HideCursor", false},
        {"payroll Employee, first box", 3, 0, {Qt::Key_F6}, "txtPayroll(0)", true},
        {"payroll Configure list", 3, 3, {Qt::Key_F6}, "DBComboSys(0)", false},
        {"payroll Wages, employee list", 3, 1, {Qt::Key_Tab}, "LeftCtrl", false},
        {"banks, account box", 4, 0, {Qt::Key_F4, Qt::Key_Tab}, "Text1(0)", true},
        {"banks, reconciliation grid", 4, 1, {Qt::Key_Tab, Qt::Key_Tab}, "dbgBank(0)", false},
        {"loans, loan list", 5, 0, {Qt::Key_F4}, "dbcLoans", false},
        {"loans, first box", 5, 0, {Qt::Key_F4, Qt::Key_Tab}, "txtLoan(0)", true},
        {"receivables Invoice, customer list", 6, 1, {Qt::Key_F4}, "dbcInvoice(0)", false},
        {"receivables Invoice, first box", 6, 1, {Qt::Key_F4, Qt::Key_Tab}, "txtInvoice(0)", true},
        {"receivables Payment, invoices grid",
         6,
         2,
         {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab},
         "MSFlexGrid1",
         false},
    };
    const Way ways[] = {Way::Shortcut, Way::Menu, Way::Click, Way::OwnTitleBar};
    for (const Case& c : cases) {
        for (const Way way : ways) {
            SCOPED_TRACE(QString("%1, by %2")
                             .arg(c.where, way == Way::Shortcut ? "shortcut"
                                           : way == Way::Menu   ? "menu"
                                           : way == Way::Click  ? "click"
                                                                : "a click on its own title bar")
                             .toStdString());
            // The other window is called by a key that no box takes for its editing.
            const int other = c.module == 0 ? 4 : 0;
            ModuleWindow* window = module(c.module);
            ASSERT_NE(window, nullptr) << messages().join("\n").toStdString();
            ASSERT_NE(module(other), nullptr);
            if (way == Way::Click || way == Way::OwnTitleBar)
                main->mdiArea()->tileSubWindows();
            main->mdiArea()->setActiveSubWindow(subWindowOf(window));
            settle();
            window->tabControl()->setCurrentIndex(c.tab);
            settle();
            window->focusHideCursor();
            for (int key : c.keys) {
                keyHere(key);
                if (key == Qt::Key_Escape)
                    QApplication::setActiveWindow(main); // as the desktop gives it back when a list closes
            }
            QWidget* had = focused();
            ASSERT_NE(had, nullptr);
            if (*c.control) {
                ASSERT_EQ(had->objectName(), c.control) << focusName().toStdString();
            }
            // A box, or the editable field of a picker.
            QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(had);
            if (auto* picker = qobject_cast<QComboBox*>(had); picker && picker->isEditable())
                box = picker->lineEdit();
            const auto typeOn = [&](const char* figure) {
                if (c.namesOnly)
                    keyHere(Qt::Key_Backspace);
                else
                    typeHere(figure);
            };
            if (c.box) {
                ASSERT_NE(box, nullptr);
                box->end(false);
                typeOn("7");
            }
            const QString text = box ? box->text() : QString();
            const int stagedBefore = staged();
            const int messagesBefore = int(messages().size());

            if (way != Way::OwnTitleBar) {
                callForward(other, way);
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            }
            callForward(c.module, way);
            EXPECT_EQ(focused(), had) << focusName().toStdString();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_EQ(staged(), stagedBefore);
            EXPECT_EQ(int(messages().size()), messagesBefore) << messages().join("\n").toStdString();
            if (box) {
                EXPECT_EQ(box->text(), text);
            }
            // The return selects nothing that the next key would replace.
            if (c.box && box) {
                typeOn("8");
                EXPECT_EQ(box->text(), c.namesOnly ? text.chopped(1) : text + "8");
            }
            // Every case starts from a window opened anew.
            closeEveryWindow();
        }
    }
}

// A payables invoice keyed up to a charge typed and not confirmed, the ledger called forward and
// the payables window back by their shortcuts: the charge is not staged, no list drops and no
// check dialog opens (Pay Now, checks printed); keyed on at once, the invoice is stored as typed.
TEST_F(WindowReturnTest, APayablesInvoiceKeyedOnAfterTheReturnIsStoredAsTyped)
{
    setLedgerSetting("Print Checks", 1);
    for (const bool payNow : {true, false}) {
        SCOPED_TRACE(payNow ? "pay now" : "pay later");
        ModuleWindow* ledger = module(0);
        ASSERT_NE(ledger, nullptr);
        keyHere(Qt::Key_A, Qt::ControlModifier);
        auto* payables = qobject_cast<ModuleWindow*>(main->moduleWindow(2));
        ASSERT_NE(payables, nullptr);
        keyHere(Qt::Key_F3);
        keyHere(Qt::Key_F4);
        ASSERT_EQ(payables->RecordMode, ModuleMode::Add);
        payables->findChild<QRadioButton*>(payNow ? "optPayment(1)" : "optPayment(0)")->setChecked(true);
        for (const char* text : {"03/15/2025", "BETA", "B-77", "03/10/2025", "70", "Bulletins", "", "5200"}) {
            typeHere(text);
            keyHere(Qt::Key_Return);
        }
        auto* charge = payables->findChild<QLineEdit*>("txtInvoice(4)");
        ASSERT_EQ(focused(), charge) << focusName().toStdString();
        charge->selectAll();
        typeHere("70");

        keyHere(Qt::Key_G, Qt::ControlModifier);
        keyHere(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(focused(), charge) << focusName().toStdString();
        EXPECT_EQ(charge->text(), "70");
        EXPECT_EQ(staged(), 0);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();

        if (!payNow) {
            keyHere(Qt::Key_Return);
            if (QWidget* list = QApplication::activePopupWidget())
                list->close();
            QApplication::setActiveWindow(main);
            settle();
            keyHere(Qt::Key_PageDown);
            EXPECT_EQ(payables->RecordMode, ModuleMode::Browse) << messages().join("\n").toStdString();
            EXPECT_EQ(rows(othersDb(), "SELECT [Vendor ID], [Invoice Number], [Amount] / 100 FROM [Payables] "
                                       "WHERE [Vendor ID] = 1"),
                      QStringList{"1|B-77|7000"});
        }
        closeEveryWindow();
    }
}

// A journal line 1010 Dr 1,200.00 staged, the account list the unbalanced entry drops closed by
// Esc, the payables window called by its entry of the Module menu and the ledger back by Ctrl+G:
// the keys are on the account picker again, the credit box proposes nothing, and one more Enter
// stages no 1010 Cr 1,200.00 against the line's own debit.
TEST_F(WindowReturnTest, TheLedgerComesBackToItsAccountListAndProposesNoCredit)
{
    ModuleWindow* ledger = module(0);
    ASSERT_NE(ledger, nullptr);
    ASSERT_NE(module(2), nullptr);
    main->mdiArea()->setActiveSubWindow(subWindowOf(ledger));
    settle();
    ledger->focusHideCursor();
    keyHere(Qt::Key_F4);
    keyHere(Qt::Key_Return); // the date proposed
    typeHere("Roof repair");
    keyHere(Qt::Key_Return);
    keyHere(Qt::Key_Return); // the cost center's list: the main ledger
    auto* account = ledger->findChild<QComboBox*>("DBCombo1(0)");
    ASSERT_NE(account, nullptr);
    typeHere("1010");
    keyHere(Qt::Key_Return);
    auto* debit = ledger->findChild<QLineEdit*>("txtJournal(3)");
    auto* credit = ledger->findChild<QLineEdit*>("txtJournal(4)");
    ASSERT_EQ(focused(), debit) << focusName().toStdString();
    typeHere("1200");
    keyHere(Qt::Key_Return);
    const QString stagedLines = "SELECT [Account Number], Debit / 10000, Credit / 10000 FROM Scratchpad";
    const QStringList before = rows(systemDb(), stagedLines);
    ASSERT_EQ(before, QStringList{"1010|1200|null"});
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << focusName().toStdString();
    keyHere(Qt::Key_Escape);
    QApplication::setActiveWindow(main); // as the desktop gives it back when a list closes
    settle();
    QWidget* had = focused();
    ASSERT_TRUE(had == account || account->isAncestorOf(had)) << focusName().toStdString();
    const QString accountText = account->currentText();

    callForward(2, Way::Menu);
    callForward(0, Way::Shortcut);
    EXPECT_EQ(focused(), had) << focusName().toStdString();
    EXPECT_EQ(account->currentText(), accountText);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(credit->text().isEmpty()) << credit->text().toStdString();
    EXPECT_EQ(rows(systemDb(), stagedLines), before);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();

    keyHere(Qt::Key_Return);
    if (QWidget* list = QApplication::activePopupWidget()) {
        list->close();
        QApplication::setActiveWindow(main);
        settle();
    }
    EXPECT_EQ(rows(systemDb(), stagedLines), before);
}

// The Module menu opened by Alt+M over a box with a figure typed and closed again by Esc: the
// box has the keys back as it was, and what is typed next goes on from the caret.
TEST_F(WindowReturnTest, AMenuClosedWithoutAChoiceLeavesTheBoxAsItWas)
{
    ModuleWindow* centers = module(1);
    ASSERT_NE(centers, nullptr);
    centers->focusHideCursor();
    keyHere(Qt::Key_F4);
    auto* id = centers->findChild<QLineEdit*>("txtCostCent(0)");
    ASSERT_EQ(focused(), id) << focusName().toStdString();
    typeHere("05");

    keyHere(Qt::Key_M, Qt::AltModifier);
    ASSERT_TRUE(main->moduleMenu()->isVisible());
    keyHere(Qt::Key_Escape);
    if (focused() != id)
        keyHere(Qt::Key_Escape); // the menu bar gives the keys back
    ASSERT_EQ(focused(), id) << focusName().toStdString();
    typeHere("9");
    EXPECT_EQ(id->text(), "059");
    EXPECT_EQ(centers->RecordMode, ModuleMode::Add);
}

// A journal entry being keyed shows the number it will be posted under: when the ledger comes
// back after another copy of the program posted under the number shown, and at once when another
// window of this one posts. The keys stay where they were, and nothing is asked.
TEST_F(WindowReturnTest, TheJournalNumberIsCurrentAsSoonAsTheLedgerIsShown)
{
    ModuleWindow* ledger = module(0);
    ASSERT_NE(ledger, nullptr);
    ASSERT_NE(module(4), nullptr);
    main->mdiArea()->setActiveSubWindow(subWindowOf(ledger));
    settle();
    ledger->focusHideCursor();
    keyHere(Qt::Key_F4);
    auto* number = ledger->findChild<QLineEdit*>("txtJournal(0)");
    ASSERT_NE(number, nullptr);
    const qint64 first = nextEntry();
    ASSERT_EQ(number->text(), QString::number(first));
    QWidget* had = focused();
    ASSERT_EQ(had->objectName(), "txtJournal(1)");

    callForward(4, Way::Shortcut);
    postEntry("2025-03-09", "5100", "1010", "40.00"); // another copy, under the number shown
    callForward(0, Way::Shortcut);
    EXPECT_EQ(number->text(), QString::number(first + 1));
    EXPECT_EQ(focused(), had) << focusName().toStdString();

    // Another window of the program posts while the ledger is in front.
    postEntry("2025-03-10", "5100", "1010", "60.00");
    PostingNotice::instance().announce(qint32(first + 1), QStringLiteral("P"));
    settle();
    EXPECT_EQ(number->text(), QString::number(first + 2));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}
