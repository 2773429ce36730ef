#include "ReceivablesWindowFixture.h"

#include "app/ModuleRegistration.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/ReportRender.h"
#include "receivables/ReceivablesReports.h"
#include "receivables/window/CustomersTab.h"
#include "receivables/window/InvoiceTab.h"
#include "receivables/window/ItemsTab.h"
#include "receivables/window/frmReceivables.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleKeys.h"
#include "startup/CommonRoutines.h"
#include "support/ui/ModuleWindowTest.h"
#include "support/ui/WindowTest.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>

using namespace Receivables;

namespace {

class ReceivablesWindowTest : public ReceivablesWindowFixture {
protected:
    void SetUp() override
    {
        ReceivablesBookOn::SetUp();
        showWindowsWithHymnal();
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
    const QString buttons[5] = {"ADEFS", "A", "DM", "P", "ADE"};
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
// A company name of 40 capitals shows whole, from its first letter, in the customer's name box
// and in the ship-to name of an invoice for the customer.
TEST_F(ReceivablesWindowTest, TheNameBoxesShowALongNameWhole)
{
    const QString longest = "ABBEY WESTMINSTER HALL RENTAL AND EVENTS";
    run(others(), "UPDATE [Customers] SET [Company Name] = ? WHERE [ID] = 1", {longest});
    ASSERT_TRUE(open());
    auto showsWhole = [&](const char* boxName) {
        SCOPED_TRACE(boxName);
        QLineEdit* name = box(boxName);
        ASSERT_EQ(name->text(), longest);
        name->end(false); // the caret at the end, as filling the box leaves it
        name->grab();     // lays the text out as it is painted
        EXPECT_EQ(name->cursorPositionAt(QPoint(name->contentsRect().left() + 4, name->height() / 2)), 0);
    };
    showsWhole("txtCustomer(0)");
    window->tabControl()->setCurrentIndex(1);
    QApplication::processEvents();
    window->DataKeyPress(VbKey::F4, 0);
    QApplication::processEvents();
    typeHere(longest);
    key(Qt::Key_Return);
    showsWhole("txtInvoice(0)");
}

TEST_F(ReceivablesWindowTest, CustomersTabKeyboardPath)
{
    ASSERT_TRUE(open());
    window->DataKeyPress(VbKey::F4, 0);
    EXPECT_EQ(focusName(), "txtCustomer(0)");
    key(Qt::Key_PageDown);
    EXPECT_EQ(said(), QStringList({"Customer must have a value. | Receivables"}));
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
              QStringList({"3|Bethel hall|1 Church Road"}));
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
    // Tab from the item box goes on to the quantity, as Enter does.
    control<QComboBox>("dbcInvoice(2)")->setFocus();
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "txtInvoice(9)");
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

// Save with a line still in the line boxes names it and stores nothing before the answer: Cancel
// goes back to the line, Yes adds it and shows the new totals, which the next Save stores; No
// saves the invoice as shown. A rate typed and not left is worked into the totals shown before
// anything is saved. The next invoice starts with empty line boxes, so a text line keyed through
// them carries no price; closing during it asks first, and Yes gives its number back.
TEST_F(ReceivablesWindowTest, SaveStoresTheInvoiceAsShownAndAskAboutALineLeftInTheBoxes)
{
    ASSERT_TRUE(startInvoice("Acme Church Supply"));
    keyItem("Hymnal", "2");
    ASSERT_EQ(control<QLabel>("lblInvoice(9)")->text(), "25.00");
    control<QComboBox>("dbcInvoice(2)")->setFocus();
    control<QComboBox>("dbcInvoice(2)")->lineEdit()->selectAll();
    typeHere("Hymnal");
    key(Qt::Key_Return);
    typeHere("3");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), "txtInvoice(11)");
    const QString question =
        "The line \"Hymnal\" (3 x 12.5) is still in the line boxes and is not on the "
        "invoice.\nAdd it to the invoice? Yes adds it and shows the new totals, to be "
        "saved by the next Save; No saves the invoice as shown, without it. | Receivables";
    const auto stored = [this] {
        return rows(others(), "SELECT [SubTotal], [Amount] FROM [Invoice]", {"SubTotal", "Amount"});
    };
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbCancel);
    key(Qt::Key_PageDown);
    EXPECT_EQ(said(), QStringList{question});
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(focusName(), "txtInvoice(11)");
    EXPECT_EQ(stored(), QStringList{"null|null"});
    EXPECT_EQ(count(general(), "Journal"), 0);

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    key(Qt::Key_PageDown);
    EXPECT_EQ(said(), QStringList{question});
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(control<QLabel>("lblInvoice(9)")->text(), "62.50");
    EXPECT_EQ(stored(), QStringList{"null|null"});
    EXPECT_EQ(count(general(), "Journal"), 0);

    // A rate typed and not left: the totals shown are worked out again, and nothing is saved.
    box("txtInvoice(8)")->setFocus();
    typeHere("10");
    MessageBoxScript::clear();
    key(Qt::Key_PageDown);
    EXPECT_EQ(said(), QStringList{"The totals were worked out again for the tax rates as typed. Nothing was "
                                  "saved: check the totals, then save. | Receivables"});
    EXPECT_EQ(control<QLabel>("lblInvoice(9)")->text(), "68.75");
    EXPECT_EQ(stored(), QStringList{"null|null"});

    MessageBoxScript::clear();
    key(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_TRUE(said().isEmpty()) << said().join('\n').toStdString();
    EXPECT_EQ(stored(), QStringList{"62.50|68.75"});
    EXPECT_EQ(rows(general(), "SELECT sum([Debit]) AS d, sum([Credit]) AS c FROM [Journal]", {"d", "c"}),
              QStringList{"68.75|68.75"});

    // The next invoice: empty line boxes; a line left in them and No saves the invoice as shown.
    window->DataKeyPress(VbKey::F4, 0);
    for (const char* name : {"txtInvoice(9)", "txtInvoice(10)", "txtInvoice(11)"})
        EXPECT_EQ(box(name)->text(), "") << name;
    EXPECT_EQ(control<QComboBox>("dbcInvoice(2)")->currentText(), "");
    typeHere("Acme Church Supply");
    key(Qt::Key_Return);
    control<QComboBox>("dbcInvoice(2)")->setFocus();
    keyItem("Hymnal", "1");
    control<QComboBox>("dbcInvoice(2)")->setFocus();
    control<QComboBox>("dbcInvoice(2)")->lineEdit()->selectAll();
    typeHere("Donation");
    key(Qt::Key_Return);
    typeHere("2");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    key(Qt::Key_PageDown);
    EXPECT_EQ(
        said(),
        QStringList{"The line \"Donation\" (2 x 12.5) is still in the line boxes and is not on the invoice.\n"
                    "Add it to the invoice? Yes adds it and shows the new totals, to be saved "
                    "by the next Save; No saves the invoice as shown, without it. | Receivables"});
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(others(), "SELECT [Amount] FROM [Invoice] WHERE [Invoice Number] = 2", {"Amount"}),
              QStringList{"12.50"});
    EXPECT_EQ(rows(others(), "SELECT [Description] FROM [Invoice Details] WHERE [Invoice Number] = 2"),
              QStringList{"Hymnal"});

    // A text line keyed through the empty boxes of a new invoice carries no price.
    window->DataKeyPress(VbKey::F4, 0);
    EXPECT_EQ(control<QLabel>("lblInvoice(3)")->text(), "3");
    typeHere("Acme Church Supply");
    key(Qt::Key_Return);
    control<QComboBox>("dbcInvoice(2)")->setFocus();
    control<QComboBox>("dbcInvoice(2)")->lineEdit()->selectAll();
    typeHere("Donation");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    settle();
    EXPECT_EQ(rows(others(),
                   "SELECT [Description], [Quantity], [Price], [Total] FROM [Invoice Details] "
                   "WHERE [Invoice Number] = 3",
                   {"Price", "Total"}),
              QStringList{"Donation|null|null|null"});
    // Closing during the new invoice asks first; Yes gives its number back.
    MessageBoxScript::answer(vbYes);
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(rows(others(), "SELECT [Invoice Number] FROM [Invoice] ORDER BY 1"), (QStringList{"1", "2"}));
    EXPECT_EQ(rows(general(), "SELECT [Invoice Number] FROM [System]"), QStringList{"3"});
}

// A line whose total does not fit is refused under the window's title, as every refusal of the
// invoice, and nothing is written.
TEST_F(ReceivablesWindowTest, ALineTooLargeIsRefusedUnderTheWindowsTitle)
{
    ASSERT_TRUE(startInvoice("Acme Church Supply"));
    typeHere("Hymnal");
    key(Qt::Key_Return);
    typeHere("900000000000000"); // × 12.50: past the largest amount
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), "txtInvoice(11)");
    MessageBoxScript::clear();
    key(Qt::Key_Return);
    EXPECT_EQ(said(), QStringList({"The line total is too large. | Receivables"}));
    EXPECT_EQ(rows(others(), "SELECT count(*) FROM [Invoice Details]"), QStringList({"0"}));
}

// Editing an item starts the account list at its account; the first key typed over a box is
// upper-cased; a price refused, then keyed again.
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
    typeHere("hymnal, large print");
    EXPECT_EQ(box("txtItem(1)")->text(), "Hymnal, large print");
    key(Qt::Key_Return);
    typeHere("copy");
    EXPECT_EQ(box("txtItem(2)")->text(), "Copy");
    key(Qt::Key_Return);
    typeHere("1/2");
    key(Qt::Key_PageDown);
    EXPECT_EQ(said(), QStringList({"Enter a currency value. | "}));
    EXPECT_EQ(focusName(), "txtItem(3)");
    typeHere("14");
    key(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(others(),
                   "SELECT [Description], [Unit], [Price], [Revenue Account] FROM [Sales Items] "
                   "WHERE [Description] LIKE 'Hymnal%'",
                   {"Price"}),
              QStringList({"Hymnal, large print|Copy|14.00|4200"}));

    // A letter typed over the price it shows is refused and leaves the price as it stood.
    window->DataKeyPress(VbKey::F6, 0);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), "txtItem(3)");
    typeHere("x");
    EXPECT_EQ(box("txtItem(3)")->text(), "14");
    key(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(
        rows(others(), "SELECT [Price] FROM [Sales Items] WHERE [Description] LIKE 'Hymnal%'", {"Price"}),
        QStringList({"14.00"}));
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

// Find needs only one customer; with none it says 585.
TEST_F(ReceivablesWindowTest, FindListsASingleCustomerAndRefusesOnlyWhenThereIsNone)
{
    run(others(), "DELETE FROM [Customers] WHERE [ID] = 2");
    ASSERT_TRUE(open());
    window->DataKeyPress(VbKey::F7, 0);
    auto* lookup = control<QListWidget>("dbcLookup");
    ASSERT_TRUE(lookup->isVisible());
    EXPECT_EQ(lookup->count(), 1);
    EXPECT_EQ(control<QLabel>("FieldName")->text(), "Company Name");
    control<QPushButton>("LstCancelButton")->click();
    EXPECT_TRUE(said().isEmpty());

    run(others(), "DELETE FROM [Customers]");
    window->DataKeyPress(VbKey::F7, 0);
    EXPECT_EQ(said(), QStringList({"There is no customer on record. | Receivables"}));
    EXPECT_FALSE(control<QListWidget>("dbcLookup")->isVisible());
}

// The grid shows the open invoices, or all of them after a click on Purchases, which stays
// chosen from customer to customer; a heading click orders by the column in the sort's direction.
TEST_F(ReceivablesWindowTest, PurchasesAndOutstandingViews)
{
    const struct {
        int number, customer;
        const char* date;
        const char* amount;
        const char* balance;
    } invoices[] = {{1, 1, "2025-01-10", "50", "0"},
                    {2, 1, "2025-02-10", "80", "30"},
                    {3, 1, "2025-03-10", "-20", "-20"},
                    {4, 2, "2025-01-15", "40", "40"}};
    for (const auto& i : invoices)
        run(others(),
            "INSERT INTO [Invoice] ([Invoice Number], [Customer ID], [Date], [Amount], [Balance]) "
            "VALUES (?, ?, ?, ?, ?)",
            {i.number, i.customer, i.date, amount(i.amount), amount(i.balance)});
    ASSERT_TRUE(open());
    auto* grid = control<QTableView>("dbgActivities");
    auto numbers = [grid] {
        QStringList n;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            n << grid->model()->index(row, 0).data().toString();
        return n;
    };
    EXPECT_EQ(control<QLabel>("dbgActivitiesCaption")->text(), "Outstanding Invoices");
    EXPECT_EQ(numbers(), QStringList({"2"}));
    control<QPushButton>("pnlActivities")->click();
    EXPECT_EQ(control<QLabel>("dbgActivitiesCaption")->text(), "Records of Purchases");
    EXPECT_EQ(numbers(), (QStringList{"1", "2", "3"}));
    window->DataKeyPress(VbKey::PageDown, 0);
    EXPECT_EQ(numbers(), QStringList({"4"}));
    window->DataKeyPress(VbKey::PageUp, 0);
    window->customersTab()->SortOrder = "DESC";
    grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(numbers(), (QStringList{"3", "2", "1"}));
    control<QPushButton>("pnlOutstanding")->click();
    EXPECT_EQ(numbers(), QStringList({"2"}));
}

// New on the Customers tab starts an empty customer: the ID stays hidden until Accept writes it,
// and the grid shows no other customer's invoices; Cancel brings the previous customer back.
TEST_F(ReceivablesWindowTest, NewCustomerShowsNoOtherCustomersInvoices)
{
    run(others(), "INSERT INTO [Invoice] ([Invoice Number], [Customer ID], [Date], [Amount], [Balance]) "
                  "VALUES (2, 1, '2025-02-10', 800000, 300000)");
    ASSERT_TRUE(open());
    auto* grid = control<QTableView>("dbgActivities");
    EXPECT_EQ(grid->model()->rowCount(), 1);
    window->DataKeyPress(VbKey::F4, 0);
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_TRUE(control<QLabel>("lblID")->text().isEmpty());
    EXPECT_EQ(grid->model()->rowCount(), 0);
    key(Qt::Key_Escape);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(control<QLabel>("lblID")->text(), "1");
    EXPECT_EQ(grid->model()->rowCount(), 1);
}

// Cancel on the Invoice tab keeps the comments typed as the default of the next invoice; an
// emptied rate box shows its tax as a bare "0".
TEST_F(ReceivablesWindowTest, InvoiceCancelKeepsTheCommentsAndAnEmptyRateShowsZero)
{
    setLedgerSetting("Local Tax", 5);
    ASSERT_TRUE(startInvoice("Acme Church Supply"));
    keyItem("Hymnal", "2");
    QApplication::processEvents();
    EXPECT_EQ(control<QLabel>("lblInvoice(7)")->text(), "1.25");
    box("txtInvoice(7)")->setFocus();
    box("txtInvoice(7)")->clear();
    box("txtInvoice(12)")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(control<QLabel>("lblInvoice(7)")->text(), "0");
    EXPECT_EQ(control<QLabel>("lblInvoice(9)")->text(), "25.00");
    box("txtInvoice(12)")->setText("Thank you for your order");
    MessageBoxScript::answer(vbYes);
    key(Qt::Key_Escape);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(general(), "SELECT [Comments] FROM [System]"), QStringList{"Thank you for your order"});
    window->DataKeyPress(VbKey::F4, 0);
    EXPECT_EQ(box("txtInvoice(12)")->text(), "Thank you for your order");
}

// The window's status text, and the copy of an invoice that does not exist answered under the
// window's title; the statement's customer chooser opens its list whenever it is entered.
TEST_F(ReceivablesWindowTest, StatusTextCopyTitleAndTheCustomerChooserOpensOnFocus)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(StatusText(1), "Receivables Module");
    window->tabControl()->setCurrentIndex(3);
    QApplication::processEvents();
    clickReport(ReceivablesReports::InvoiceCopy);
    typeHere("57");
    MessageBoxScript::clear();
    window->runButton('P');
    EXPECT_EQ(said(), QStringList{"Invoice Number 57 does not exist. | Receivables"});

    clickReport(ReceivablesReports::Statement);
    auto* customers = control<QComboBox>("dbcCustomers");
    customers->hidePopup();
    QApplication::processEvents();
    QApplication::setActiveWindow(main);
    control<QListWidget>("List1")->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(customers->view()->isVisible());
    customers->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(customers->view()->isVisible());
    customers->hidePopup();
}

// A click on a report takes the focus on to what the report asks for: the customer chooser,
// which drops its list, the label sizes or the invoice number. The arrows walk the report list:
// each report is shown as it is reached, and the focus stays in the list for the next one.
TEST_F(ReceivablesWindowTest, AClickedReportTakesTheFocusOnAndTheArrowsWalkTheList)
{
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(3);
    QApplication::processEvents();
    auto* list = control<QListWidget>("List1");
    auto* customers = control<QComboBox>("dbcCustomers");
    const struct {
        int report;
        const char* choice;
    } reports[] = {{ReceivablesReports::CustomerActivities, "dbcCustomers"},
                   {ReceivablesReports::CustomersLabels, "lstLabel"},
                   {ReceivablesReports::InvoiceCopy, "txtInvoiceNo"},
                   {ReceivablesReports::Statement, "dbcCustomers"}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.choice);
        list->setFocus();
        QApplication::processEvents();
        clickReport(r.report);
        EXPECT_EQ(list->currentRow(), r.report);
        QWidget* choice = control<QWidget>(r.choice);
        if (choice == customers) {
            EXPECT_TRUE(customers->view()->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), customers->view());
            QTest::keyClick(customers->view(), Qt::Key_Escape);
            QApplication::processEvents();
            QApplication::setActiveWindow(main); // as the desktop gives it back when the list closes
        } else {
            EXPECT_EQ(QApplication::focusWidget(), choice);
        }
    }

    clickReport(ReceivablesReports::AgingList);
    list->setFocus();
    QApplication::processEvents();
    for (int report = 1; report < list->count(); ++report) {
        SCOPED_TRACE(report);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(list->currentRow(), report);
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_FALSE(customers->view()->isVisible());
    }
    for (const auto& r : reports) {
        list->setCurrentRow(r.report);
        EXPECT_TRUE(control<QWidget>(r.choice)->isVisible()) << r.choice;
    }
}

TEST_F(ReceivablesWindowTest, TaxWordingFollowsTheVersion)
{
    const struct {
        const char* version;
        QStringList captions;
    } cases[] = {{" canada ", {"GST/HST - %", "PST - %", "GST/HST", "PST"}},
                 {"USA", {"Federal Tax - %", "State Tax - %", "Federal Tax", "State Tax"}}};
    ASSERT_TRUE(open());
    for (const auto& c : cases) {
        setSetting("Version", c.version);
        window->tabControl()->setCurrentIndex(0);
        window->tabControl()->setCurrentIndex(1);
        QApplication::processEvents();
        QStringList shown;
        for (const char* name : {"lblFederalTax(0)", "lblStateTax(0)", "lblFederalTax(1)", "lblStateTax(1)"})
            shown << control<QLabel>(name)->text();
        EXPECT_EQ(shown, c.captions) << c.version;
    }
}

// With cost centers kept, the invoice offers them and its entry carries the one chosen.
TEST_F(ReceivablesWindowTest, CostCenterBoxIsShownAndPostedWhenTheOptionIsOn)
{
    addCostCenterWithChart("2", "Youth");
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_FALSE(control<QComboBox>("dbcInvoice(1)")->isVisible());
    window->tabControl()->setCurrentIndex(0);
    setSetting("CostCenter", 1);
    window->tabControl()->setCurrentIndex(1);
    QApplication::processEvents();
    auto* centers = control<QComboBox>("dbcInvoice(1)");
    ASSERT_TRUE(centers->isVisible());
    EXPECT_TRUE(control<QLabel>("lblCostCenter")->isVisible());
    window->DataKeyPress(VbKey::F4, 0);
    typeHere("Acme Church Supply");
    key(Qt::Key_Return);
    box("txtInvoice(4)")->setFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(focusName(), "dbcInvoice(1)");
    centers->setCurrentIndex(centers->findText("Youth"));
    control<QComboBox>("dbcInvoice(2)")->setFocus();
    keyItem("Hymnal", "2");
    key(Qt::Key_PageDown);
    ASSERT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(general(), "SELECT DISTINCT [Costcenter] FROM [Journal]"), QStringList({"2"}));
    EXPECT_EQ(rows(others(), "SELECT [Costcenter] FROM [Invoice]"), QStringList({"2"}));
}

// The invoice's cost-center picker shows a center's whole name when the window stands at its own
// size (as Window > Cascade leaves it), a center added since the picker was first shown included,
// and as chosen.
TEST_F(ReceivablesWindowTest, TheCostCenterPickerHoldsACentersWholeName)
{
    const QString longest = "St. Vincent de Paul Society Outreach";
    addCostCenter("2", "Youth");
    setSetting("CostCenter", 1);
    ASSERT_TRUE(open());
    // The layouts settle, from the picker up to the window, as the event loop runs.
    const auto settled = [] {
        for (int i = 0; i < 5; ++i)
            settle();
    };
    window->tabControl()->setCurrentIndex(1);
    settled();
    window->tabControl()->setCurrentIndex(0);
    addCostCenter("3", longest); // in the cost-center window, meanwhile
    window->tabControl()->setCurrentIndex(1);
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->showNormal();
    sub->resize(sub->sizeHint());
    settled();
    auto* centers = control<QComboBox>("dbcInvoice(1)");
    ASSERT_TRUE(centers->isVisible());
    ASSERT_GE(centers->findText(longest), 0);
    const auto holdsTheName = [&] {
        QStyleOptionComboBox option;
        option.initFrom(centers);
        option.subControls = QStyle::SC_All;
        const QRect field = centers->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, centers);
        return field.width() - 2 >= centers->fontMetrics().horizontalAdvance(longest);
    };
    EXPECT_TRUE(holdsTheName()) << centers->width();
    window->DataKeyPress(VbKey::F4, 0);
    centers->setCurrentIndex(centers->findText(longest));
    settled();
    EXPECT_TRUE(holdsTheName()) << centers->width();
}

// The cost center of an invoice is chosen by keys: Down from the date reaches the list, Enter
// keeps what the list shows and goes on to the box below, closed or with its list dropped; a
// date refused on the way back up is keyed again.
TEST_F(ReceivablesWindowTest, EnterInTheCostCenterListKeepsItsChoiceAndGoesOn)
{
    addCostCenter("2", "Youth");
    addCostCenter("3", "Choir");
    setSetting("CostCenter", 1);
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(1);
    QApplication::processEvents();
    window->DataKeyPress(VbKey::F4, 0);
    typeHere("Acme Church Supply");
    key(Qt::Key_Return);
    box("txtInvoice(4)")->setFocus();
    typeHere("2/30/2025");
    key(Qt::Key_Down);
    EXPECT_EQ(said(), QStringList({"Enter a valid date. | Receivables"}));
    ASSERT_EQ(focusName(), "txtInvoice(4)");
    typeHere("3/15/2025");
    key(Qt::Key_Down);
    auto* centers = control<QComboBox>("dbcInvoice(1)");
    ASSERT_EQ(focusName(), "dbcInvoice(1)");
    key(Qt::Key_Down);
    const QString shown = centers->currentText();
    ASSERT_FALSE(shown.isEmpty());
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "txtInvoice(5)");
    EXPECT_EQ(centers->currentText(), shown);

    // With the list dropped, Enter takes the highlighted center and goes on as well.
    key(Qt::Key_Up);
    ASSERT_EQ(focusName(), "dbcInvoice(1)");
    centers->showPopup();
    QApplication::processEvents();
    QWidget* list = centers->view();
    const int other = centers->currentIndex() == 0 ? 1 : 0;
    centers->view()->setCurrentIndex(centers->model()->index(other, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(focusName(), "txtInvoice(5)");
    EXPECT_EQ(centers->currentIndex(), other);
}

// The invoice on the screen is printed by keys: Tab from the comments reaches Print, Enter presses
// it. With its date rubbed out it is refused and the date box has the focus; with a date typed
// again Space prints it.
TEST_F(ReceivablesWindowTest, TheInvoiceOnTheScreenIsPrintedByTabAndEnter)
{
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(1);
    QApplication::processEvents();
    window->DataKeyPress(VbKey::F4, 0);
    typeHere("Acme Church Supply");
    key(Qt::Key_Return);
    // The proposed date is rubbed out.
    box("txtInvoice(4)")->setFocus();
    QApplication::processEvents();
    key(Qt::Key_Backspace);
    ASSERT_TRUE(box("txtInvoice(4)")->text().isEmpty());
    box("txtInvoice(12)")->setFocus();
    key(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "cmdPrint");
    ReportScript::clear();
    key(Qt::Key_Return);
    EXPECT_EQ(said(), QStringList({"Enter an invoice date. | "}));
    EXPECT_TRUE(ReportScript::runs().isEmpty());
    ASSERT_EQ(focusName(), "txtInvoice(4)");
    typeHere("3/15/2025");
    box("txtInvoice(12)")->setFocus();
    key(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "cmdPrint");
    MessageBoxScript::clear();
    key(Qt::Key_Space);
    EXPECT_TRUE(said().isEmpty()) << said().join("\n").toStdString();
    EXPECT_EQ(ReportScript::runs().size(), 1);
}

// A heading click orders the items ascending by the column, here and in the invoice's item list.
TEST_F(ReceivablesWindowTest, ItemsHeadingClickOrdersAscending)
{
    addSalesItem("Candles", "3.00", "box", "4100");
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(4);
    QApplication::processEvents();
    auto* grid = control<QTableView>("dbgItems");
    grid->horizontalHeader()->sectionClicked(2);
    QStringList order;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        order << grid->model()->index(row, 0).data().toString();
    EXPECT_EQ(order.mid(order.size() - 2), (QStringList{"Candles", "Hymnal"}));
    EXPECT_EQ(box("txtItem(1)")->text(), order.first());
    // The invoice's item list follows the same order.
    window->tabControl()->setCurrentIndex(1);
    QApplication::processEvents();
    auto* items = control<QComboBox>("dbcInvoice(2)");
    QStringList listed;
    for (int i = 0; i < items->count(); ++i)
        listed << items->itemText(i);
    EXPECT_EQ(listed, order);
}

// A click into a record box offers New, Edit and Delete; for a read-only user none writes.
TEST_F(ReceivablesWindowTest, BoxClickChooserRunsTheCommandAndRespectsRights)
{
    ASSERT_TRUE(open());
    auto clickAnswer = [this](const char* boxName, const char* answer) {
        return whileModal([this, boxName] { QTest::mouseClick(box(boxName), Qt::LeftButton); },
                          [answer](QWidget* dialog) { dialog->findChild<QPushButton*>(answer)->click(); });
    };
    EXPECT_EQ(clickAnswer("txtCustomer(5)", "SSCommand1(2)").name, "AddEditForm");
    EXPECT_EQ(window->RecordMode, ModuleMode::Edit);
    key(Qt::Key_Escape);
    window->tabControl()->setCurrentIndex(4);
    QApplication::processEvents();
    clickAnswer("txtItem(2)", "SSCommand1(1)");
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    key(Qt::Key_Escape);
    window->tabControl()->setCurrentIndex(0);
    QApplication::processEvents();

    UserPermission = 1;
    MessageBoxScript::answer(vbYes);
    clickAnswer("txtCustomer(0)", "SSCommand1(3)");
    clickAnswer("txtCustomer(0)", "SSCommand1(1)");
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(count(others(), "Customers"), 2);
}

// A default item without revenue account sends the user to the Items tab, where it is given.
TEST_F(ReceivablesWindowTest, InvoiceTabWithoutDefaultAccountLeadsToItems)
{
    run(others(), "UPDATE [Sales Items] SET [Revenue Account] = NULL WHERE rowid = (SELECT MIN(rowid) FROM "
                  "[Sales Items])");
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(1);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(said(), QStringList({"Enter a Revenue GL Account for the default Sales Item. | Receivables"}));
    EXPECT_EQ(window->currentTab(), 4);
    EXPECT_EQ(shownButtons(), "ADE");
}

// The line boxes keep the line just written: saving after only passing through them writes it
// once, not again.
TEST_F(ReceivablesWindowTest, SavingAfterALineWritesItOnce)
{
    ASSERT_TRUE(startInvoice("Acme Church Supply"));
    typeHere("Thank you");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    QApplication::processEvents();
    control<QComboBox>("dbcInvoice(2)")->setFocus();
    control<QComboBox>("dbcInvoice(2)")->lineEdit()->selectAll();
    keyItem("Hymnal", "2");
    QApplication::processEvents();
    EXPECT_EQ(focusName(), "txtInvoice(12)");
    box("txtInvoice(9)")->setFocus();
    QApplication::processEvents();
    key(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(
        rows(others(), "SELECT [Description], [Total] FROM [Invoice Details] ORDER BY rowid", {"Total"}),
        (QStringList{"Thank you|null", "Hymnal|25.00"}));
}

// While a record is open F2 and a double-click offer the special characters on a customer box and
// the calendar on the invoice date; while browsing neither opens.
TEST_F(ReceivablesWindowTest, PickersOpenOnTheirBoxesOnlyWhileEntering)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(whileModal([this] { QTest::keyClick(box("txtCustomer(1)"), Qt::Key_F2); }).name, "");
    window->DataKeyPress(VbKey::F6, 0);
    EXPECT_EQ(whileModal([this] { QTest::keyClick(box("txtCustomer(1)"), Qt::Key_F2); }).name, "SpecialChar");
    EXPECT_EQ(whileModal([this] { QTest::mouseDClick(box("txtCustomer(2)"), Qt::LeftButton); }).name,
              "SpecialChar");
    key(Qt::Key_Escape);
    window->tabControl()->setCurrentIndex(1);
    QApplication::processEvents();
    window->DataKeyPress(VbKey::F4, 0);
    EXPECT_EQ(whileModal([this] { QTest::keyClick(box("txtInvoice(4)"), Qt::Key_F2); }).name, "CalendarForm");
    EXPECT_EQ(whileModal([this] { QTest::mouseDClick(box("txtInvoice(4)"), Qt::LeftButton); }).name,
              "CalendarForm");
    EXPECT_EQ(whileModal([this] { control<QToolButton>("Btn(4)")->click(); }).name, "CalendarForm");
    key(Qt::Key_Escape);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
}

// A customer list longer than the page the Invoice tab reads as it is entered: the Customer box's
// keys reach the whole list. End in the dropped list goes to the last customer, Down in the box
// and in the list goes on past the first page, a name typed in the box or in the list finds a
// customer further down (and Down goes on from it), and a click takes the row clicked; Enter or
// Tab takes the choice and fills the ship-to name.
TEST_F(ReceivablesWindowTest, TheCustomerBoxReachesCustomersBeyondTheFirstPage)
{
    {
        Db::Transaction batch(othersDb());
        for (int n = 1; n <= 300; ++n)
            addCustomer(100 + n, QString("Member %1").arg(n, 3, 10, QChar('0')));
        addCustomer(500, "Zion Chapel");
        ASSERT_TRUE(batch.commit().ok());
    }
    QComboBox* customers = nullptr;
    auto list = [&] { return customers->view(); };
    auto dropList = [&] {
        QTest::keyClick(customers->lineEdit(), Qt::Key_Down, Qt::AltModifier);
        QApplication::processEvents();
    };
    auto listKey = [&](Qt::Key k) {
        QTest::keyClick(list(), k);
        QApplication::processEvents();
    };
    const struct {
        const char* name;
        std::function<void()> keys;
        QString chosen;
    } cases[] = {
        {"End in the list",
         [&] {
             dropList();
             // Opened on an empty box, the list highlights nothing.
             EXPECT_FALSE(list()->currentIndex().isValid());
             listKey(Qt::Key_End);
             listKey(Qt::Key_Return);
         },
         "Zion Chapel"},
        {"Down in the box",
         [&] {
             for (int r = 0; r < 131; ++r)
                 key(Qt::Key_Down);
             key(Qt::Key_Tab);
         },
         "Member 129"},
        {"Down in the list",
         [&] {
             dropList();
             listKey(Qt::Key_Down);
             EXPECT_EQ(list()->currentIndex().data().toString(), "Acme Church Supply");
             for (int r = 0; r < 140; ++r)
                 listKey(Qt::Key_Down);
             EXPECT_EQ(list()->currentIndex().data().toString(), "Member 139");
             listKey(Qt::Key_Tab);
         },
         "Member 139"},
        {"a name typed in the box",
         [&] {
             typeHere("member 29");
             key(Qt::Key_Tab);
             // The box names a customer its list has not read yet.
             EXPECT_LT(customers->count(), 292);
         },
         "Member 290"},
        {"Down from a name typed",
         [&] {
             typeHere("member 29");
             key(Qt::Key_Tab);
             key(Qt::Key_Backtab);
             key(Qt::Key_Down);
             key(Qt::Key_Tab);
         },
         "Member 291"},
        {"a name typed in the list",
         [&] {
             dropList();
             QTest::keyClicks(list(), "zi");
             listKey(Qt::Key_Return);
         },
         "Zion Chapel"},
        {"a click on the list after End",
         [&] {
             dropList();
             listKey(Qt::Key_End);
             const QModelIndex row = customers->model()->index(customers->count() - 2, 0);
             QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(row).center());
             QApplication::processEvents();
             key(Qt::Key_Return);
         },
         "Member 300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open());
        window->tabControl()->setCurrentIndex(1);
        QApplication::processEvents();
        window->DataKeyPress(VbKey::F4, 0);
        QApplication::processEvents();
        customers = control<QComboBox>("dbcInvoice(0)");
        ASSERT_EQ(focusName(), "dbcInvoice(0)");
        // Only the first page is read as the tab is entered.
        EXPECT_LT(customers->count(), 303);
        c.keys();
        EXPECT_EQ(customers->currentText(), c.chosen);
        EXPECT_EQ(box("txtInvoice(0)")->text(), customers->currentText());
        EXPECT_EQ(focusName(), "txtInvoice(0)");
        // Closed during the entry, the number is given back; the next case starts afresh.
        MessageBoxScript::answer(vbYes);
        qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(main->moduleWindow(6), nullptr);
    }
}

// An invoice for a customer beyond the first page, chosen by typing the start of the name, is
// saved in the customer's name.
TEST_F(ReceivablesWindowTest, AnInvoiceForACustomerBeyondTheFirstPageNamesTheCustomer)
{
    {
        Db::Transaction batch(othersDb());
        for (int n = 1; n <= 300; ++n)
            addCustomer(100 + n, QString("Member %1").arg(n, 3, 10, QChar('0')));
        ASSERT_TRUE(batch.commit().ok());
    }
    ASSERT_TRUE(startInvoice("member 27"));
    EXPECT_EQ(box("txtInvoice(0)")->text(), "Member 270");
    keyItem("Hymnal", "2");
    key(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(others(), "SELECT [Customer ID], [Amount] FROM [Invoice]", {"Amount"}),
              QStringList({"370|25.00"}));
    EXPECT_EQ(rows(general(), "SELECT DISTINCT [Description] FROM [Journal]"), QStringList({"Member 270"}));
}
