#include "ReceivablesBook.h"

#include "app/ModuleRegistration.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/ReportRender.h"
#include "receivables/window/CustomersTab.h"
#include "receivables/window/InvoiceTab.h"
#include "receivables/window/ItemsTab.h"
#include "receivables/window/frmReceivables.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleKeys.h"
#include "startup/CommonRoutines.h"
#include "support/ui/ModuleWindowTest.h"
#include "support/ui/WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

using namespace Receivables;

namespace {

class ReceivablesWindowTest : public ModuleWindowTest<ReceivablesBookOn<WindowTest>, frmReceivables, 6> {
protected:
    void SetUp() override
    {
        ReceivablesBookOn::SetUp();
        addSalesItem("Hymnal", "12.50", "each", "4200");
        setSetting("Receivable", 1);
        registerModuleWindows();
        showMainWindow();
        UserLevel = 0;
    }

    // Types over what the focused box holds, as the user does once the box selected its text.
    void typeHere(const QString& text)
    {
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), text);
        QApplication::processEvents();
    }
    QString focusName() const
    {
        QWidget* f = QApplication::focusWidget();
        if (f && f->parentWidget() && qobject_cast<QComboBox*>(f->parentWidget()))
            f = f->parentWidget();
        return f ? f->objectName() : QString();
    }
    QStringList said() const
    {
        QStringList texts;
        for (const MessageBoxCall& call : MessageBoxScript::calls())
            texts << call.text + " | " + call.title;
        return texts;
    }
};

} // namespace

TEST_F(ReceivablesWindowTest, OpensAsModuleSixWithItsTabsButtonsHelpAndKeys)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(StatusText(2), "Customers: 2");
    QTabWidget* tabs = window->tabControl();
    EXPECT_EQ((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3),
                           tabs->tabText(4)}),
              (QStringList{"Customers", "Invoice", "Payment", "Reports", "Items"}));
    EXPECT_EQ(box("txtCustomer(0)")->text(), "Acme Church Supply");
    const QString buttons[5] = {"ADEF", "A", "DM", "P", "ADE"};
    for (int tab = 0; tab < 5; ++tab) {
        EXPECT_EQ(window->currentTab(), tab);
        EXPECT_EQ(shownButtons(), buttons[tab]) << tab;
        window->runButton('H');
        EXPECT_EQ(lastHelpContext(), 1051 + tab);
        window->DataKeyPress(VbKey::F3, 0);
        QApplication::processEvents();
    }
    EXPECT_EQ(window->currentTab(), 0);
    window->DataKeyPress(VbKey::PageUp, 0);
    EXPECT_EQ(box("txtCustomer(0)")->text(), "Bethel Hall");
    window->DataKeyPress(VbKey::PageDown, 0);
    EXPECT_EQ(box("txtCustomer(0)")->text(), "Acme Church Supply");
    // After every tab the toolbar and Esc still work once the help window is closed again.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "HelpContents")
            w->close();
    }
    QApplication::setActiveWindow(main);
    QApplication::processEvents();
    window->runButton('A');
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(focusName(), "txtCustomer(0)");
    key(Qt::Key_Escape);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(main->moduleWindow(6), nullptr);
}

// New, an empty name refused (458), then the name keyed and accepted; a retyped name asks first.
TEST_F(ReceivablesWindowTest, CustomersTabKeyboardPath)
{
    ASSERT_TRUE(open());
    window->DataKeyPress(VbKey::F4, 0);
    EXPECT_EQ(focusName(), "txtCustomer(0)");
    key(Qt::Key_PageDown);
    EXPECT_EQ(said(), QStringList({"Company Name must have a value. | Receivables"}));
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(focusName(), "txtCustomer(0)");
    MessageBoxScript::clear();
    typeHere("bethel hall");
    MessageBoxScript::answer(vbYes);
    key(Qt::Key_Return);
    EXPECT_EQ(said(),
              QStringList({"Bethel Hall already exists.\rDo you want to create a new record? | Customer"}));
    EXPECT_EQ(focusName(), "txtCustomer(1)");
    typeHere("1 Church Road");
    key(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(others(), "SELECT [ID], [Company Name], [Address1] FROM [Customers] WHERE [ID] = 3"),
              QStringList({"3|bethel hall|1 Church Road"}));
    EXPECT_EQ(StatusText(2), "Customers: 3");
}

// An invoice keyed from the keyboard: the customer, a typed-over rate, a quantity refused and
// keyed again, a typed-over price, the line written as the price box is left, then saved.
TEST_F(ReceivablesWindowTest, InvoiceTabKeyboardPath)
{
    setLedgerSetting("Local Tax", 5);
    setLedgerSetting("Federal Tax", 7);
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(1);
    QApplication::processEvents();
    window->DataKeyPress(VbKey::F4, 0);
    QApplication::processEvents();
    EXPECT_EQ(control<QLabel>("lblInvoice(3)")->text(), "1");
    EXPECT_EQ(focusName(), "dbcInvoice(0)");
    typeHere("Bethel Hall");
    key(Qt::Key_Return);
    EXPECT_EQ(box("txtInvoice(0)")->text(), "Bethel Hall");
    EXPECT_EQ(focusName(), "txtInvoice(0)");
    box("txtInvoice(4)")->setText("2025-03-15");
    box("txtInvoice(7)")->setFocus();
    typeHere("8");
    EXPECT_EQ(box("txtInvoice(7)")->text(), "8");
    control<QComboBox>("dbcInvoice(2)")->setFocus();
    typeHere("Hymnal");
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "txtInvoice(9)");
    EXPECT_EQ(box("txtInvoice(11)")->text(), "12.5");
    typeHere("1/2");
    key(Qt::Key_Return);
    EXPECT_EQ(said(), QStringList({"Enter a currency value. | Receivables"}));
    EXPECT_EQ(focusName(), "txtInvoice(9)");
    typeHere("2");
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "txtInvoice(10)");
    key(Qt::Key_Return);
    typeHere("10");
    key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(control<QLabel>("lblInvoice(9)")->text(), "23.00");
    EXPECT_EQ(focusName(), "txtInvoice(12)");
    key(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(general(),
                   "SELECT [Account Number], [Debit], [Credit], [Description] FROM [Journal] ORDER BY rowid",
                   {"Debit", "Credit"}),
              QStringList({"1200|23.00|null|Bethel Hall", "4200|null|20.00|Bethel Hall",
                           "2310|null|1.60|Bethel Hall", "2320|null|1.40|Bethel Hall"}));
    EXPECT_EQ(
        rows(others(), "SELECT [Customer ID], [Amount], [Balance] FROM [Invoice]", {"Amount", "Balance"}),
        QStringList({"2|23.00|23.00"}));
}

TEST_F(ReceivablesWindowTest, PageDownWritesThePendingLineAndClosingGivesTheNumberBack)
{
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(1);
    QApplication::processEvents();
    window->DataKeyPress(VbKey::F4, 0);
    typeHere("Acme Church Supply");
    key(Qt::Key_Return);
    control<QComboBox>("dbcInvoice(2)")->setFocus();
    typeHere("Hymnal");
    key(Qt::Key_Return);
    typeHere("3");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "txtInvoice(11)");
    key(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(others(), "SELECT [Item ID], [Total] FROM [Invoice Details]", {"Total"}),
              QStringList({"1|37.50"}));

    window->DataKeyPress(VbKey::F4, 0);
    EXPECT_EQ(control<QLabel>("lblInvoice(3)")->text(), "2");
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(rows(others(), "SELECT [Invoice Number] FROM [Invoice]"), QStringList({"1"}));
    EXPECT_EQ(rows(general(), "SELECT [Invoice Number] FROM [System]"), QStringList({"2"}));
}

// Editing an item starts the account list at its account; a price refused, then keyed again.
TEST_F(ReceivablesWindowTest, ItemsTabKeyboardPath)
{
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(4);
    QApplication::processEvents();
    window->DataKeyPress(VbKey::PageDown, 0);
    EXPECT_EQ(box("txtItem(1)")->text(), "Hymnal");
    window->DataKeyPress(VbKey::F6, 0);
    EXPECT_EQ(control<QComboBox>("dbcRevenueGL")->currentData().toString(), "4200");
    EXPECT_EQ(focusName(), "txtItem(1)");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    typeHere("1/2");
    key(Qt::Key_PageDown);
    EXPECT_EQ(said(), QStringList({"Enter a currency value. | "}));
    EXPECT_EQ(focusName(), "txtItem(3)");
    typeHere("14");
    key(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(others(),
                   "SELECT [Price], [Revenue Account] FROM [Sales Items] WHERE [Description] = 'Hymnal'",
                   {"Price"}),
              QStringList({"14.00|4200"}));
}

TEST_F(ReceivablesWindowTest, AReadOnlyUserWritesNothingByAnyRoute)
{
    UserPermission = 1;
    ASSERT_TRUE(open());
    EXPECT_FALSE(window->tabControl()->isTabEnabled(1));
    EXPECT_FALSE(window->tabControl()->isTabEnabled(2));
    for (int tab : {0, 4}) {
        window->tabControl()->setCurrentIndex(tab);
        QApplication::processEvents();
        for (int k : {VbKey::F4, VbKey::F6, VbKey::F5, VbKey::PageDown})
            window->DataKeyPress(k, 0);
        window->shownTab()->newRecord();
        window->shownTab()->accept();
        window->shownTab()->deleteRecord();
    }
    window->invoiceTab()->NewRecord();
    window->invoiceTab()->accept();
    EXPECT_EQ(count(others(), "Customers"), 2);
    EXPECT_EQ(count(others(), "Sales Items"), 2);
    EXPECT_EQ(count(others(), "Invoice"), 0);
    EXPECT_EQ(count(general(), "Journal"), 0);
}
