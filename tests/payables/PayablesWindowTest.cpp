#include "PayablesWindowTest.h"

#include "payables/PaymentPosting.h"
#include "payables/window/InvoiceTab.h"
#include "payables/window/PaymentTab.h"
#include "payables/window/VendorsTab.h"
#include "payables/window/frmPayable.h"
#include "platform/DataCombo.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/ReportRender.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleKeys.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"
#include "support/ui/ModuleWindowTest.h"
#include "support/ui/WindowTest.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

TEST_F(PayablesWindowTest, OpensAsModuleTwoWithItsTabsButtonsAndKeys)
{
    addVendor(1, "Acme");
    addVendor(2, "Bolt");
    ASSERT_TRUE(open());
    EXPECT_EQ(window->windowTitle(), "Accounts Payable");
    EXPECT_EQ(StatusText(1), "Accounts Payable Module");
    EXPECT_EQ(StatusText(2), "Vendors: 2");
    QTabWidget* tabs = window->tabControl();
    EXPECT_EQ((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3)}),
              (QStringList{"Vendors", "Invoice", "Payment", "Reports"}));
    EXPECT_EQ(box("txtVendor(0)")->text(), "Acme");

    const QString buttons[4] = {"ADEFS", "A", "M", "P"};
    for (int tab = 0; tab < 4; ++tab) {
        EXPECT_EQ(window->currentTab(), tab);
        EXPECT_EQ(shownButtons(), buttons[tab]) << tab;
        window->runButton('H');
        EXPECT_EQ(lastHelpContext(), 1041 + tab);
        EXPECT_EQ(helpPageFor(lastHelpContext()), QString("h%1.html").arg(1041 + tab));
        window->DataKeyPress(VbKey::F3, 0);
        QApplication::processEvents();
    }
    EXPECT_EQ(window->currentTab(), 0);
    window->DataKeyPress(VbKey::PageUp, 0);
    EXPECT_EQ(box("txtVendor(0)")->text(), "Bolt");
    window->DataKeyPress(VbKey::PageDown, 0);
    EXPECT_EQ(box("txtVendor(0)")->text(), "Acme");
}

// A company name of 40 capitals shows whole in the vendor's name box, from its first letter,
// and in the vendor box of an invoice.
TEST_F(PayablesWindowTest, TheNameBoxesShowALongNameWhole)
{
    const QString longest = "ABBEY WESTMINSTER HALL RENTAL AND EVENTS";
    addVendor(1, longest);
    ASSERT_TRUE(open());
    QLineEdit* name = box("txtVendor(0)");
    ASSERT_EQ(name->text(), longest);
    name->end(false); // the caret at the end, as showing a record leaves it
    name->grab();     // lays the text out as it is painted
    EXPECT_EQ(name->cursorPositionAt(QPoint(name->contentsRect().left() + 4, name->height() / 2)), 0);

    window->tabControl()->setCurrentIndex(1);
    settle();
    window->DataKeyPress(VbKey::F4, 0);
    choose("dbcInvoice(0)", longest);
    settle();
    auto* vendor = control<DataCombo>("dbcInvoice(0)");
    ASSERT_EQ(vendor->currentText(), longest);
    QStyleOptionComboBox field;
    field.initFrom(vendor);
    field.editable = vendor->isEditable();
    EXPECT_GE(vendor->style()
                  ->subControlRect(QStyle::CC_ComboBox, &field, QStyle::SC_ComboBoxEditField, vendor)
                  .width(),
              vendor->fontMetrics().horizontalAdvance(longest));
}

TEST_F(PayablesWindowTest, AnEmptyOthersFileIsNamedWithWhatToDoAndKept)
{
    QFile others(othersPath());
    ASSERT_TRUE(others.open(QIODevice::WriteOnly | QIODevice::Truncate));
    others.close();
    EXPECT_EQ(open(), nullptr);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(
        MessageBoxScript::calls()[0].text,
        "The file '" + QDir::toNativeSeparators(othersPath())
            + "' is empty. Restore it from a backup, or move it out of its folder so that Tolvane makes a "
              "new, empty one.");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbCritical);
    EXPECT_EQ(QFileInfo(othersPath()).size(), 0);
}

// The status bar shows the texts of the window in front, and a closed window's count leaves
// with it.
TEST_F(PayablesWindowTest, TheStatusBarFollowsTheWindowInFront)
{
    addVendor(1, "Acme");
    addVendor(2, "Bolt");
    ASSERT_TRUE(open());
    main->RunModule(0);
    settle();
    ASSERT_NE(main->moduleWindow(0), nullptr);
    EXPECT_EQ(StatusText(1), "General Module");
    EXPECT_EQ(StatusText(2), " ");
    QMdiSubWindow* payables = nullptr;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
        if (sub->widget() == window)
            payables = sub;
    }
    ASSERT_NE(payables, nullptr);
    main->mdiArea()->setActiveSubWindow(payables);
    settle();
    EXPECT_EQ(StatusText(1), "Accounts Payable Module");
    EXPECT_EQ(StatusText(2), "Vendors: 2");
    payables->close();
    settle();
    EXPECT_EQ(StatusText(1), "General Module");
    EXPECT_EQ(StatusText(2), " ");
    main->mdiArea()->closeAllSubWindows();
    settle();
    EXPECT_EQ(StatusText(1), "Main Screen");
}

TEST_F(PayablesWindowTest, AReadOnlyUserNeitherEntersNorPays)
{
    UserPermission = 1;
    addVendor(1, "Acme");
    ASSERT_TRUE(open());
    EXPECT_FALSE(window->tabControl()->isTabEnabled(1));
    EXPECT_FALSE(window->tabControl()->isTabEnabled(2));
    window->DataKeyPress(VbKey::F3, 0);
    EXPECT_EQ(window->currentTab(), 3);
    window->tabControl()->setCurrentIndex(0);
    window->DataKeyPress(VbKey::F4, 0);
    window->vendorsTab()->newRecord();
    EXPECT_EQ(window->RecordMode, 0);
    window->paymentTab()->PayInvoices();
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
    EXPECT_EQ(count(others(), "Vendors"), 1);
}

TEST_F(PayablesWindowTest, NewVendorIsSavedByPageDownAndNeedsAName)
{
    addVendor(1, "Acme");
    ASSERT_TRUE(open());
    window->DataKeyPress(VbKey::F4, 0);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    window->DataKeyPress(VbKey::PageDown, 0);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Company Name must have a value.");
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Accounts Payable");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbInformation);
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);

    type("txtVendor(0)", "zenith supply");
    type("txtVendor(1)", "12 Elm Street");
    QTest::keyClick(box("txtVendor(1)"), Qt::Key_PageDown);
    QApplication::processEvents();
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(others(), "SELECT [ID], [Company Name], [Address1] FROM [Vendors] WHERE [ID] = 2"),
              QStringList{"2|Zenith supply|12 Elm Street"});
    EXPECT_EQ(StatusText(2), "Vendors: 2");
    EXPECT_EQ(box("txtVendor(0)")->text(), "Zenith supply");
}

// Purchases from a Vendor clicked asks for the vendor first: its list opens (the arrows walking
// the reports pass it by). Enter takes the vendor and goes on to the grid of its
// purchases.
TEST_F(PayablesWindowTest, PurchasesFromAVendorOpensTheVendorList)
{
    addVendor(1, "Acme");
    addVendor(2, "Bolt");
    ASSERT_TRUE(open());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->tabControl()->setCurrentIndex(3);
    QApplication::processEvents();
    for (const bool again : {false, true}) {
        control<QRadioButton>("optReport(3)")->click();
        QApplication::processEvents();
        EXPECT_TRUE(control<QRadioButton>("optReport(3)")->isChecked());
        auto* vendors = control<DataCombo>("dbcVendors");
        ASSERT_TRUE(vendors->view()->isVisible()) << again;
        QTest::keyClick(vendors->view(), Qt::Key_Down);
        QTest::keyClick(vendors->view(), Qt::Key_Return);
        QApplication::processEvents();
        // The list opens on the empty box with nothing highlighted, so Down takes the first
        // vendor; opened again on that vendor, Down takes the next.
        EXPECT_EQ(vendors->currentText(), again ? "Bolt" : "Acme");
        auto* purchases = control<QTableView>("dbgRepVenPayables");
        EXPECT_TRUE(purchases->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), purchases) << again;
    }
}

// The arrows walk the reports from the first to Checks Issued: "Purchases from a Vendor" on the
// way shows its vendor box, but neither opens its list nor takes the focus, so no later arrow
// changes the vendor.
TEST_F(PayablesWindowTest, ArrowsWalkTheReportsToChecksIssued)
{
    addVendor(1, "Acme");
    addVendor(2, "Bolt");
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(3);
    QApplication::processEvents();
    auto* first = control<QRadioButton>("optReport(0)");
    first->setFocus();
    QApplication::processEvents();
    auto* vendors = control<DataCombo>("dbcVendors");
    QStringList walked;
    for (int i = 1; i < 7; ++i) {
        key(Qt::Key_Down);
        auto* shown = control<QRadioButton>(QString("optReport(%1)").arg(i));
        walked << QString("%1 %2 %3").arg(i).arg(shown->isChecked()).arg(focused() == shown);
        EXPECT_FALSE(vendors->view()->isVisible()) << i;
    }
    EXPECT_EQ(walked, QStringList({"1 1 1", "2 1 1", "3 1 1", "4 1 1", "5 1 1", "6 1 1"}));
    EXPECT_EQ(vendors->currentIndex(), -1);
    EXPECT_TRUE(control<QWidget>("frameDate")->isVisible());

    // Up walks back.
    key(Qt::Key_Up);
    EXPECT_TRUE(control<QRadioButton>("optReport(5)")->isChecked());
    EXPECT_EQ(focused(), control<QRadioButton>("optReport(5)"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

// The list of vendors holds more columns than the window shows: it scrolls them, and asks for
// no wider window than the list of payables the tab opens on.
TEST_F(PayablesWindowTest, TheListOfVendorsScrollsItsColumns)
{
    addVendor(1, "Acme");
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(3);
    QApplication::processEvents();
    const int payablesWidth = window->minimumSizeHint().width();
    control<QRadioButton>("optReport(0)")->click();
    QApplication::processEvents();
    auto* vendors = control<QTableView>("dbgRepVenList");
    ASSERT_TRUE(vendors->isVisible());
    EXPECT_LE(window->minimumSizeHint().width(), payablesWidth);
    EXPECT_GT(vendors->horizontalHeader()->length(), vendors->viewport()->width());
}

// A cancelled sort dialog still sets the direction the next Find lists the vendors in.
TEST_F(PayablesWindowTest, ACancelledSortKeepsItsDirectionForFind)
{
    addVendor(1, "Acme");
    addVendor(2, "Bolt");
    addVendor(3, "Cord");
    ASSERT_TRUE(open());
    const Modal sort = whileModal([this] { window->DataKeyPress(VbKey::F8, 0); },
                                  [](QWidget* dialog) {
                                      dialog->findChild<QRadioButton*>("OptionOrder(1)")->click();
                                      dialog->findChild<QPushButton*>("CancelButton")->click();
                                  });
    ASSERT_EQ(sort.name, "SortForm");
    window->DataKeyPress(VbKey::F7, 0);
    QApplication::processEvents();
    auto* lookup = control<QListWidget>("dbcLookup");
    ASSERT_TRUE(lookup->isVisible());
    QStringList listed;
    for (int i = 0; i < lookup->count(); ++i)
        listed << lookup->item(i)->text();
    EXPECT_EQ(listed, (QStringList{"Cord", "Bolt", "Acme"}));
}

// Closing the window on a payment being gathered names that payment in its question, and on a
// vendor being keyed names that record.
TEST_F(PayablesWindowTest, TheDiscardQuestionNamesWhatWouldBeDropped)
{
    addVendor(1, "Acme");
    addPayable(1, "A-1", 10000);
    const QString title = "Accounts Payable";
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(2);
    QApplication::processEvents();
    control<QTableWidget>("MSFlexGrid1")->setCurrentCell(0, 0);
    control<QPushButton>("cmdPayAll")->click();
    MessageBoxScript::answer(vbNo);
    window->unload();
    EXPECT_EQ(messages(), QStringList{"The payment to Acme gathered on the Payment tab has not been posted.\n"
                                      "Close the window and discard it? | "
                                      + window->windowTitle()});
    control<QPushButton>("cmdCancelAll")->click();

    window->tabControl()->setCurrentIndex(0);
    QApplication::processEvents();
    window->DataKeyPress(VbKey::F4, 0);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    type("txtVendor(0)", "zenith");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    window->unload();
    EXPECT_EQ(messages(),
              QStringList{"The record on the Vendors tab has not been saved.\nClose the window and "
                          "discard it? | "
                          + window->windowTitle()});
    EXPECT_EQ(count(others(), "Vendors"), 1);
}

// The vendor list is never dragged narrower than its left margin; the invoices may be dragged
// down to nothing.
TEST_F(PayablesWindowTest, TheVendorSplitterKeepsTheListAtItsMargin)
{
    addVendor(1, "Acme");
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(2);
    QApplication::processEvents();
    auto* splitter = control<QSplitter>("Splitter");
    QWidget* list = control<QWidget>("VendorPane");
    QWidget* invoices = control<QWidget>("RightCtrl");
    ASSERT_TRUE(splitter && list && invoices);
    ASSERT_GT(list->width(), twipsToPixels(240));
    ASSERT_GT(invoices->width(), 0);
    auto drag = [splitter](int by) {
        QSplitterHandle* handle = splitter->handle(1);
        const QPoint from = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QTest::mouseMove(handle, from + QPoint(by, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(by, 0));
        QApplication::processEvents();
    };
    drag(-5000);
    EXPECT_EQ(list->width(), twipsToPixels(240));
    EXPECT_GT(invoices->width(), 0);
    drag(10000);
    EXPECT_EQ(invoices->width(), 0);
    EXPECT_EQ(list->width() + splitter->handleWidth(), splitter->width());
}

// A vendor's name of 40 capitals chosen in the list shows whole in the vendor box, from its
// first letter.
TEST_F(PayablesWindowTest, TheVendorBoxShowsALongNameWhole)
{
    const QString longest = "WESTMINSTER HALL RENTAL AND EVENTS GROUP";
    addVendor(1, "Acme");
    addPayable(1, "A-1", 20000);
    addVendor(2, longest);
    addPayable(2, "W-1", 5000);
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(2);
    QApplication::processEvents();
    auto* list = control<QAbstractItemView>("LeftCtrl");
    list->setFocus();
    key(Qt::Key_Down);
    auto* vendor = control<QComboBox>("Combo1");
    ASSERT_EQ(vendor->currentText(), longest);
    QLineEdit* shown = vendor->lineEdit();
    shown->end(false); // the caret at the end, as choosing leaves it
    shown->grab();     // lays the text out as it is painted
    EXPECT_EQ(shown->cursorPositionAt(QPoint(shown->contentsRect().left() + 4, shown->height() / 2)), 0);
}

// Paid at once by a printed check: the check dialog's number is the one stored and advanced.
// Afterwards the payment options, Esc, PageDown and F4 act as they do while browsing.
TEST_F(PayablesWindowTest, EveryTabShowsItsToolbarAndEscClosesFromEach)
{
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(open());
        QPointer<frmPayable> shown = window;
        for (int visit : {3, 2, 1, 0, t}) {
            window->tabControl()->setCurrentIndex(visit);
            QApplication::processEvents();
            EXPECT_TRUE(window->toolbar()->isVisible()) << "visiting " << visit;
        }
        key(Qt::Key_Escape);
        settle();
        EXPECT_TRUE(!shown || !shown->isVisible());
    }
}

// A payment keyed as a bookkeeper keys it: Tab through the date, the vendor and its list to the
// invoices, Enter moves each one, Right to the invoices to be paid, Tab to the check's amount,
// lowered so that it runs out in the second invoice, Enter to the check number, and Tab to the
// Pay button, pressed by Enter.
TEST_F(PayablesWindowTest, APaymentIsKeyedFromTheDateToPay)
{
    addVendor(1, "Bolt");
    addPayable(1, "B-77", 20000);
    addPayable(1, "B-78", 5000);
    ASSERT_TRUE(open());
    key(Qt::Key_F3);
    key(Qt::Key_F3);
    ASSERT_EQ(window->currentTab(), 2);
    // The vendor box drops its list as it is entered; Tab leaves the list, on the vendor shown.
    auto* vendor = control<QComboBox>("Combo1");
    const QStringList path = {"txtPayment(0)", "Combo1", "LeftCtrl", "MSFlexGrid1"};
    for (const QString& name : path) {
        key(Qt::Key_Tab);
        ASSERT_EQ(focused(), name == "Combo1" ? vendor->view() : control<QWidget>(name))
            << name.toStdString();
    }
    EXPECT_EQ(vendor->currentText(), "Bolt");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(box("txtPayment(2)")->text(), "250.00");
    key(Qt::Key_Right);
    ASSERT_EQ(focused()->objectName(), "MSFlexGrid2");
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), box("txtPayment(2)"));
    QTest::keyClicks(focused(), "220");
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), box("txtPayment(3)"));
    QTest::keyClicks(focused(), "3001");
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), window->toolbar()->widgetForAction(window->button('M')));
    MessageBoxScript::answer(vbYes);
    key(Qt::Key_Return);

    EXPECT_EQ(messages(), QStringList{"Post Payment? | Accounts Payable"});
    EXPECT_EQ(rows(others(), "SELECT [Invoice Number], [Balance] / 100, [Check Number] FROM [Payables] "
                             "ORDER BY rowid"),
              (QStringList{"B-77|0|3001", "B-78|3000|3001"}));
    EXPECT_EQ(rows(general(), "SELECT [Account Number], [Debit] / 100, [Credit] / 100, [Check Number] "
                              "FROM [Journal] ORDER BY rowid"),
              (QStringList{"2000|20000||", "1010||20000|3001", "2000|2000||", "1010||2000|3001"}));
    EXPECT_EQ(nextCheckNumber(), "3002");
}

// The check's amount refused on the way leaves the user free to go on: Enter on the empty box
// and on a text that is no amount says "Enter a currency value." once and keeps the box with
// its text selected; Tab leaves it; a typed amount goes on to the check number. The invoices
// are moved by the >> button reached by Shift+Tab, and an amount above them refused by Pay comes
// back selected and is typed over.
TEST_F(PayablesWindowTest, ARefusedCheckAmountIsTypedOverAndThePaymentGoesOn)
{
    addVendor(1, "Bolt");
    addPayable(1, "B-77", 20000);
    addPayable(1, "B-78", 5000);
    ASSERT_TRUE(open());
    key(Qt::Key_F3);
    key(Qt::Key_F3);
    ASSERT_EQ(window->currentTab(), 2);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), box("txtPayment(0)"));
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), control<QComboBox>("Combo1")->view()) << "the vendor box, dropped";
    key(Qt::Key_Return);
    QLineEdit* amount = box("txtPayment(2)");
    ASSERT_EQ(focused(), amount);
    const QString refusal = "Enter a currency value. | Accounts Payable";
    key(Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{refusal});
    ASSERT_EQ(focused(), amount);
    key(Qt::Key_Tab);
    EXPECT_EQ(messages(), QStringList{refusal});
    ASSERT_EQ(focused(), box("txtPayment(3)"));
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), amount);
    QTest::keyClicks(amount, "12..5");
    MessageBoxScript::clear();
    key(Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{refusal});
    ASSERT_EQ(focused(), amount);
    EXPECT_EQ(amount->selectedText(), "12..5");
    QTest::keyClicks(amount, "40");
    EXPECT_EQ(amount->text(), "40");
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), box("txtPayment(3)"));

    for (const char* name : {"txtPayment(2)", "MSFlexGrid2", "cmdCancelAll", "cmdLeft", "cmdPayAll"}) {
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(focused()->objectName(), name);
    }
    key(Qt::Key_Return);
    EXPECT_EQ(amount->text(), "290.00");
    EXPECT_EQ(box("txtPayment(3)")->text(), "1001");
    for (const char* name : {"cmdLeft", "cmdCancelAll", "MSFlexGrid2", "txtPayment(2)", "txtPayment(3)"}) {
        key(Qt::Key_Tab);
        ASSERT_EQ(focused()->objectName(), name);
    }
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), window->toolbar()->widgetForAction(window->button('M')));
    MessageBoxScript::clear();
    key(Qt::Key_Return);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_TRUE(MessageBoxScript::calls()[0].text.endsWith("290.00."));
    ASSERT_EQ(focused(), amount);
    EXPECT_EQ(amount->selectedText(), "290.00");
    QTest::keyClicks(amount, "250");
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), window->toolbar()->widgetForAction(window->button('M')));
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    key(Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{"Post Payment? | Accounts Payable"});
    EXPECT_EQ(rows(others(), "SELECT [Invoice Number], [Balance] / 100, [Check Number] FROM [Payables] "
                             "ORDER BY rowid"),
              (QStringList{"B-77|0|1001", "B-78|0|1001"}));
}

// Tab into the report options lands on the report chosen, and Down chooses the next report, as
// a user picks a report by keys alone.
TEST_F(PayablesWindowTest, TabLandsOnTheChosenReportAndDownChoosesTheNext)
{
    addVendor(1, "Acme");
    ASSERT_TRUE(open());
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_F3);
    ASSERT_EQ(window->currentTab(), 3);
    auto* payables = control<QRadioButton>("optReport(1)");
    ASSERT_TRUE(payables->isChecked());
    key(Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(focused(), payables);
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), control<QRadioButton>("optReport(2)"));
    EXPECT_TRUE(control<QRadioButton>("optReport(2)")->isChecked());
}

// A report printed by keys alone: Tab from the chosen report passes its grid in one step and
// reaches the toolbar's Print, pressed by Enter. Checks Issued from a date that is no date is
// refused, and printed once the date is typed again.
TEST_F(PayablesWindowTest, AReportIsPrintedByTabAndEnterWithARefusedDateOnTheWay)
{
    addVendor(1, "Acme");
    addPayable(1, "A-1", 10000);
    ASSERT_TRUE(open());
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_F3);
    ASSERT_EQ(window->currentTab(), 3);
    QWidget* print = window->toolbar()->widgetForAction(window->button('P'));
    auto tabToPrint = [&] {
        QStringList path;
        for (int i = 0; i < 12 && focused() != print; ++i) {
            key(Qt::Key_Tab);
            path << (focused() ? focused()->objectName() : QString());
        }
        ASSERT_EQ(focused(), print) << path.join(" ").toStdString();
        EXPECT_LE(path.count("dbgRepPayables"), 1) << path.join(" ").toStdString();
    };
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), control<QRadioButton>("optReport(1)"));
    tabToPrint();
    ReportScript::clear();
    key(Qt::Key_Return);
    EXPECT_EQ(ReportScript::runs().size(), 1);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();

    auto* checks = control<QRadioButton>("optReport(6)");
    checks->setFocus();
    checks->click();
    QApplication::processEvents();
    box("txtReport(0)")->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(focused(), "13/45/2025");
    tabToPrint();
    ReportScript::clear();
    key(Qt::Key_Return);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Print");
    EXPECT_TRUE(ReportScript::runs().isEmpty());
    MessageBoxScript::clear();
    box("txtReport(0)")->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(focused(), "1/3/2025");
    tabToPrint();
    key(Qt::Key_Return);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_EQ(ReportScript::runs().size(), 1);
}

// While browsing, the Invoice tab's frames keep the height of their boxes on a large window: the
// space the hidden grid of staged lines leaves stays below them, without the grid's caption.
TEST_F(PayablesWindowTest, TheInvoiceFramesKeepTheirHeightWhileBrowsing)
{
    ASSERT_TRUE(open());
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->showNormal();
    sub->resize(1600, 1000);
    window->tabControl()->setCurrentIndex(1);
    settle();
    for (const char* name : {"SSFrame4", "SSFrame5", "SSFrame6"}) {
        auto* frame = control<QGroupBox>(name);
        EXPECT_LE(frame->height(), control<QGroupBox>("SSFrame4")->sizeHint().height()) << name;
    }
    // The caption of the staged lines goes with them.
    EXPECT_FALSE(control<QLabel>("lblDBGrid1")->isVisible());
    key(Qt::Key_F4);
    EXPECT_TRUE(control<QLabel>("lblDBGrid1")->isVisible());
}

// F9 prints Checks Issued from its option button and from either date box.
TEST_F(PayablesWindowTest, F9PrintsChecksIssuedFromItsOptionAndItsDateBoxes)
{
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(3);
    QApplication::processEvents();
    auto* checks = control<QRadioButton>("optReport(6)");
    checks->setFocus();
    checks->click();
    QApplication::processEvents();
    for (const char* name : {"txtReport(0)", "txtReport(1)"})
        box(name)->setText("01/03/2025");
    for (const char* name : {"optReport(6)", "txtReport(0)", "txtReport(1)"}) {
        SCOPED_TRACE(name);
        window->findChild<QWidget*>(name)->setFocus();
        ReportScript::clear();
        key(Qt::Key_F9);
        ASSERT_EQ(ReportScript::runs().size(), 1);
        EXPECT_TRUE(
            ReportScript::runs()[0].job.reportFileName().endsWith("Payable6.rpt", Qt::CaseInsensitive))
            << ReportScript::runs()[0].job.reportFileName().toStdString();
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// A new vendor (F4) lists no records of purchases of the vendor shown before; Cancel shows that
// vendor's again.
TEST_F(PayablesWindowTest, ANewVendorListsNoPurchasesOfThePreviousOne)
{
    addVendor(1, "Acme");
    addPayable(1, "A-1", 5000);
    ASSERT_TRUE(open());
    auto* purchases = control<QTableView>("dbgActivities");
    const auto listed = [purchases] { return purchases->model()->rowCount(); };
    ASSERT_EQ(listed(), 1);
    window->DataKeyPress(VbKey::F4, 0);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(listed(), 0);
    window->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(listed(), 1);
}

// The other copy renames Acme, which the Vendors tab shows, and deletes Cord while the payables
// window is behind another: shown again, the tab shows Acme as renamed, lists no Cord, and counts
// the vendors the books hold.
TEST_F(PayablesWindowTest, TheVendorsTabShowsTheOtherCopysWorkWhenShownAgain)
{
    addVendor(1, "Acme");
    addVendor(2, "Bolt");
    addVendor(3, "Cord");
    ASSERT_TRUE(open());
    ASSERT_EQ(box("txtVendor(0)")->text(), "Acme");
    ASSERT_EQ(StatusText(2), "Vendors: 3");
    auto* payables = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    main->RunModule(0);
    QApplication::processEvents();
    ASSERT_NE(main->mdiArea()->activeSubWindow(), payables);
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "vendor", {"1", "Acme Supply Co"}), "saved");
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "vendor", {"3"}), "deleted");
    main->mdiArea()->setActiveSubWindow(payables);
    QApplication::processEvents();
    EXPECT_EQ(box("txtVendor(0)")->text(), "Acme Supply Co");
    EXPECT_EQ(StatusText(2), "Vendors: 2");
    QStringList listed;
    for (int i = 0; i < 3; ++i) {
        listed << box("txtVendor(0)")->text();
        window->DataKeyPress(VbKey::PageDown, 0);
        QApplication::processEvents();
    }
    EXPECT_EQ(listed, (QStringList{"Acme Supply Co", "Bolt", "Acme Supply Co"}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}
