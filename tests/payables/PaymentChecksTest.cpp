#include "PayablesWindowTest.h"

#include "journal/JournalWriter.h"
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
#include <QProcess>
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

// Payments by check on the payables window: the check numbers proposed, printed and posted.
class PaymentChecksTest : public PayablesWindowTest {
protected:
    // The invoice numbers a list of the Payment tab shows, a blank row as "".
    QStringList listed(const char* grid) const
    {
        QStringList numbers;
        auto* g = control<QTableWidget>(grid);
        for (int row = 0; row < g->rowCount(); ++row)
            numbers << (g->item(row, 0) ? g->item(row, 0)->text() : QString());
        return numbers;
    }

    // `work` done by the other copy while the payables window is behind the general ledger's,
    // then the payables window shown again.
    template <typename Work> void whileBehind(Work work)
    {
        auto* payables = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        main->RunModule(0);
        settle();
        ASSERT_NE(main->mdiArea()->activeSubWindow(), payables);
        work();
        main->mdiArea()->setActiveSubWindow(payables);
        settle();
    }
};

TEST_F(PaymentChecksTest, ThreeInvoicesAndACreditNotePaidByOneCheck)
{
    addVendor(1, "Acme");
    addPayable(1, "A-1", 10000);
    addPayable(1, "A-2", 5000);
    addPayable(1, "A-3", 2000);
    addPayable(1, "A-CR", -3000);
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(2);
    QApplication::processEvents();

    window->runButton('M');
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "There is no invoice to pay.");

    auto* outstanding = control<QTableWidget>("MSFlexGrid1");
    ASSERT_EQ(outstanding->rowCount(), 4);
    outstanding->setCurrentCell(0, 0);
    control<QPushButton>("cmdPayAll")->click();
    EXPECT_EQ(control<QTableWidget>("MSFlexGrid2")->rowCount(), 4);
    // The emptied list shows no selected row; the grids name their own columns.
    EXPECT_TRUE(outstanding->selectedItems().isEmpty());
    EXPECT_EQ(outstanding->horizontalHeaderItem(0)->text(), "Invoice");
    EXPECT_EQ(control<QLabel>("SSPanel1")->text(), "OUTSTANDING INVOICES");
    EXPECT_EQ(box("txtPayment(2)")->text(), "140.00");
    EXPECT_EQ(box("txtPayment(3)")->text(), "1001");

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    window->runButton('M');
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Post Payment?");
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Accounts Payable");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(
        rows(others(), "SELECT count(*) FROM [Payables] WHERE [Balance] = 0 AND [Check Number] = '1001'"),
        QStringList{"4"});
    EXPECT_EQ(rows(general(), "SELECT count(*), sum([Debit]) / 100, sum([Credit]) / 100 FROM [Journal]"),
              QStringList{"8|14000|14000"});
    EXPECT_EQ(rows(general(), "SELECT sum([Credit]) / 100 FROM [Journal] WHERE [Account Number] = '1010'"),
              QStringList{"14000"});
    EXPECT_EQ(nextCheckNumber(), "1002");
    EXPECT_TRUE(window->paymentTab()->ToPayEmpty);
}

// A check number the general ledger used on the bank already is asked about, as the general
// ledger asks: No posts nothing, Yes posts the payment with it.
TEST_F(PaymentChecksTest, APaymentAsksBeforeUsingACheckNumberUsedOnTheBank)
{
    run(general(), "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Credit], "
                   "[Check Number], [Module]) VALUES (1, '1010', '2025-02-01', 100000, '1001', 'G')");
    run(general(), "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Debit], "
                   "[Module]) VALUES (1, '5100', '2025-02-01', 100000, 'G')");
    addVendor(1, "Acme");
    addPayable(1, "A-1", 10000);
    ASSERT_NO_FATAL_FAILURE(payAll());
    ASSERT_EQ(box("txtPayment(3)")->text(), "1001");

    const QString question = "Check number 1001 has already been used on bank account 1010.\n"
                             "Post this entry anyway?";
    for (const int answer : {vbNo, vbYes}) {
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbYes);
        MessageBoxScript::answer(answer);
        window->runButton('M');
        ASSERT_EQ(MessageBoxScript::calls().size(), 2) << answer;
        EXPECT_EQ(MessageBoxScript::calls()[1].text, question);
        EXPECT_EQ(MessageBoxScript::calls()[1].title, "Accounts Payable");
        if (answer == vbNo) {
            EXPECT_EQ(count(general(), "Journal"), 2);
            EXPECT_EQ(rows(others(), "SELECT [Balance] / 100 FROM [Payables]"), QStringList{"10000"});
            EXPECT_EQ(nextCheckNumber(), "1001");
        }
    }
    EXPECT_EQ(rows(general(), "SELECT [Account Number], [Credit] / 100, [Check Number] FROM [Journal] "
                              "WHERE [Module] = 'P' AND [Credit] IS NOT NULL"),
              QStringList{"1010|10000|1001"});
    EXPECT_EQ(rows(others(), "SELECT [Balance] FROM [Payables]"), QStringList{"0"});
    EXPECT_EQ(nextCheckNumber(), "1002");
}

// After No to a check number used meanwhile elsewhere, the tab proposes the stored next number,
// which has moved on since the window opened, selected so that typing replaces it.
TEST_F(PaymentChecksTest, NoToAUsedCheckNumberProposesTheStoredNextNumber)
{
    addVendor(1, "Acme");
    addPayable(1, "A-1", 10000);
    ASSERT_NO_FATAL_FAILURE(payAll());
    ASSERT_EQ(box("txtPayment(3)")->text(), "1001");

    // Another copy of the program uses check 1001 and moves the stored number on.
    run(general(), "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Credit], "
                   "[Check Number], [Module]) VALUES (1, '1010', '2025-02-01', 100000, '1001', 'G')");
    run(general(), "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Debit], "
                   "[Module]) VALUES (1, '5100', '2025-02-01', 100000, 'G')");
    setNextCheckNumber("1002");

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    MessageBoxScript::answer(vbNo);
    window->runButton('M');
    ASSERT_EQ(MessageBoxScript::calls().size(), 2);
    EXPECT_EQ(MessageBoxScript::calls()[1].text,
              "Check number 1001 has already been used on bank account 1010.\nPost this entry anyway?");
    QLineEdit* number = box("txtPayment(3)");
    EXPECT_EQ(number->text(), "1002");
    EXPECT_EQ(number->selectedText(), "1002");
    EXPECT_EQ(rows(others(), "SELECT [Balance] / 100 FROM [Payables]"), QStringList{"10000"});

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    window->runButton('M');
    EXPECT_EQ(rows(general(), "SELECT [Credit] / 100, [Check Number] FROM [Journal] "
                              "WHERE [Module] = 'P' AND [Credit] IS NOT NULL"),
              QStringList{"10000|1002"});
    EXPECT_EQ(nextCheckNumber(), "1003");
}

// The Payment tab's check number is current whenever the window comes back: checks the ledger
// printed meanwhile move it on; a number the user typed stays as typed.
TEST_F(PaymentChecksTest, ThePaymentCheckNumberFollowsChecksPrintedWhileAway)
{
    addVendor(1, "Acme");
    addPayable(1, "A-1", 10000);
    ASSERT_NO_FATAL_FAILURE(payAll());
    QLineEdit* number = box("txtPayment(3)");
    ASSERT_EQ(number->text(), "1001");
    const struct {
        const char* typed; // typed into the box before leaving; empty: left as proposed
        const char* stored;
        const char* shown;
    } cases[] = {{"", "1003", "1003"}, {"2001", "1005", "2001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        if (*c.typed) {
            number->selectAll();
            QTest::keyClicks(number, c.typed);
        }
        keyHere(Qt::Key_G, Qt::ControlModifier);
        settle();
        ASSERT_NE(main->mdiArea()->activeSubWindow(), window->parentWidget());
        setNextCheckNumber(c.stored); // the ledger printed checks meanwhile
        keyHere(Qt::Key_A, Qt::ControlModifier);
        settle();
        ASSERT_EQ(main->mdiArea()->activeSubWindow(), window->parentWidget());
        EXPECT_EQ(number->text(), c.shown);
    }
}

// The general-ledger window open behind shows a payment in its journal list the moment the
// payment is posted.
TEST_F(PaymentChecksTest, AnOpenGeneralLedgerWindowListsAPaymentAtOnce)
{
    addVendor(1, "Acme");
    const qint64 row = addPayable(1, "A-1", 10000);
    main->RunModule(0);
    QApplication::processEvents();
    auto* ledger = main->moduleWindow(0);
    ASSERT_TRUE(ledger);
    auto* list = ledger->findChild<QTableView*>("DBGrid2");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->model()->rowCount(), 0);

    PaymentPosting::Request request;
    request.othersDb = others();
    request.generalDbPath = GeneralDbPath();
    request.vendorId = 1;
    request.invoices = {{row, "A-1", Currency::fromCents(10000)}};
    request.checkAmountText = "100";
    request.paymentDateText = "4/1/2025";
    request.checkNumber = "1001";
    request.payableAccount = "2000";
    request.bankAccount = "1010";
    auto posted = PaymentPosting::post(request);
    ASSERT_TRUE(posted.ok()) << posted.error().message().toStdString();

    ASSERT_EQ(list->model()->rowCount(), 2);
    QStringList shown;
    for (int r = 0; r < 2; ++r) {
        QStringList cells;
        for (int c = 0; c < list->model()->columnCount(); ++c)
            cells << list->model()->index(r, c).data().toString();
        shown << cells.join('|');
    }
    EXPECT_TRUE(shown.join('\n').contains("Acme")) << shown.join('\n').toStdString();
}

// A printed check that runs out before the last listed invoice: its stub shows what each
// invoice receives, so the lines add to the check. A check whose preview is closed without
// printing stays unprinted: nothing is posted and the number does not advance.
TEST_F(PaymentChecksTest, APrintedCheckThatRunsOutShowsWhatEachInvoiceReceives)
{
    setLedgerSetting("Print Checks", 1);
    addVendor(1, "Acme");
    addPayable(1, "A-1", 10000);
    addPayable(1, "A-2", 5000);
    addPayable(1, "A-3", 2000);
    ASSERT_NO_FATAL_FAILURE(payAll());
    ASSERT_EQ(box("txtPayment(2)")->text(), "170.00");
    box("txtPayment(2)")->setText("120.00");

    auto printCheck = [this] {
        ReportScript::clear();
        return whileModal([this] { window->runButton('M'); },
                          [](QWidget* d) { d->findChild<QPushButton*>("cmdPrint")->click(); });
    };
    ReportScript::setPreviewPrinted(false);
    EXPECT_EQ(printCheck().name, "frmPrintCheck");
    ASSERT_EQ(ReportScript::runs().size(), 1);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(nextCheckNumber(), "1001");
    EXPECT_EQ(count(general(), "Journal"), 0);
    EXPECT_EQ(box("txtPayment(3)")->text(), "1001");

    ReportScript::setPreviewPrinted(true);
    MessageBoxScript::answer(vbYes);
    printCheck();
    ASSERT_EQ(ReportScript::runs().size(), 1);
    const ReportJob& check = ReportScript::runs()[0].job;
    QStringList stub;
    for (int formula = 8; formula <= 13; ++formula)
        stub << check.formula(formula).evaluate(ReportRow(), QDate()).value().textValue();
    EXPECT_EQ(stub, (QStringList{"A-1", "100.00", "A-2", "20.00", "A-3", "0.00"}));
    EXPECT_EQ(messages(), QStringList{"Post Payment? | Payment"});
    EXPECT_EQ(rows(others(), "SELECT [Invoice Number], [Balance] / 100 FROM [Payables] ORDER BY rowid"),
              (QStringList{"A-1|0", "A-2|3000", "A-3|2000"}));
    EXPECT_EQ(nextCheckNumber(), "1002");
}

// A payment empties the vendor box while the vendor stays chosen with its other invoices: the
// next payment of that vendor still carries the vendor's name on its journal lines, and the
// check number box shows the next number as soon as a payment is made.
TEST_F(PaymentChecksTest, EveryPaymentCarriesItsPayeeAndTheNextNumberShowsOnceMade)
{
    addVendor(1, "Acme");
    addPayable(1, "A-1", 10000);
    addPayable(1, "A-2", 5000);
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(2);
    QApplication::processEvents();
    auto* outstanding = control<QTableWidget>("MSFlexGrid1");
    const struct {
        const char* used;
        const char* next;
    } payments[] = {{"1001", "1002"}, {"1002", "1003"}};
    for (const auto& p : payments) {
        SCOPED_TRACE(p.used);
        outstanding->setFocus();
        outstanding->setCurrentCell(0, 0);
        key(Qt::Key_Return);
        EXPECT_EQ(box("txtPayment(3)")->text(), p.used);
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbYes);
        window->runButton('M');
        EXPECT_EQ(messages(), QStringList{"Post Payment? | Accounts Payable"});
        EXPECT_EQ(control<QComboBox>("Combo1")->currentText(), "");
        EXPECT_EQ(box("txtPayment(3)")->text(), p.next);
    }
    EXPECT_EQ(rows(general(),
                   "SELECT [Account Number], [Check Number], [Description] FROM [Journal] ORDER BY rowid"),
              (QStringList{"2000||Acme", "1010|1001|Acme", "2000||Acme", "1010|1002|Acme"}));
    EXPECT_EQ(nextCheckNumber(), "1003");
}

// A check that came out of the printer keeps its number although its payment is not posted: the
// stored next number moves past it at once. "Post Payment?" then has Yes as its default; No keeps
// the check with the payment, and Pay again posts it under that number without a second check.
TEST_F(PaymentChecksTest, APrintedCheckNumberIsNotProposedAgainThoughNotPosted)
{
    setLedgerSetting("Print Checks", 1);
    addVendor(1, "Acme");
    addPayable(1, "A-1", 10000);
    ASSERT_NO_FATAL_FAILURE(payAll());
    ReportScript::setPreviewPrinted(true);
    ReportScript::clear();
    MessageBoxScript::answer(vbNo);
    whileModal([this] { window->runButton('M'); },
               [](QWidget* d) {
                   EXPECT_EQ(d->findChild<QLineEdit*>("Text1(0)")->text(), "1001");
                   d->findChild<QPushButton*>("cmdPrint")->click();
               });
    EXPECT_EQ(messages(), QStringList{"Post Payment? | Payment"});
    EXPECT_EQ(MessageBoxScript::calls().last().buttons, vbYesNo + vbQuestion);
    EXPECT_EQ(nextCheckNumber(), "1002");
    EXPECT_EQ(count(general(), "Journal"), 0);

    // Pay again: no dialog, the printed check's question; its default posts it.
    MessageBoxScript::clear();
    EXPECT_EQ(whileModal([this] { window->runButton('M'); }).name, "");
    EXPECT_EQ(messages(), QStringList{"Check 1001 was printed for this payment.\nPost Payment? | Payment"});
    EXPECT_EQ(ReportScript::runs().size(), 1);
    EXPECT_EQ(rows(general(), "SELECT [Check Number] FROM [Journal] WHERE [Credit] IS NOT NULL"),
              QStringList{"1001"});
    EXPECT_EQ(nextCheckNumber(), "1002");
    EXPECT_FALSE(window->paymentTab()->holdsUnsavedWork());
}

// A check another window posts (here the ledger's check 1001 through the journal writer) moves
// the Payment tab's number on at once, without the window being clicked; a number the user typed
// stays as typed.
TEST_F(PaymentChecksTest, ThePaymentCheckNumberFollowsACheckPostedElsewhereAtOnce)
{
    addVendor(1, "Acme");
    addPayable(1, "A-1", 10000);
    ASSERT_NO_FATAL_FAILURE(payAll());
    QLineEdit* number = box("txtPayment(3)");
    ASSERT_EQ(number->text(), "1001");
    auto ledgerPostsCheck = [this](const QString& check) {
        JournalWriter::Entry entry;
        entry.module = 'G';
        const QDate date(2025, 3, 20);
        entry.lines = {{"5100", date, "Rent", Currency::parse("25.00"), {}, {}, " "},
                       {"1010", date, "Rent", {}, Currency::parse("25.00"), check, " "}};
        entry.checkUsed = check;
        ASSERT_TRUE(JournalWriter::post(JournalWriter::Books{general()}, entry).ok());
        settle();
    };
    ledgerPostsCheck("1001");
    EXPECT_EQ(number->text(), "1002");
    number->selectAll();
    QTest::keyClicks(number, "2001");
    ledgerPostsCheck("1002");
    EXPECT_EQ(number->text(), "2001");
}

namespace {

// The Balance column of the Vendors tab's invoices, top to bottom.
QStringList listedBalances(const QTableView* grid)
{
    const QAbstractItemModel* model = grid->model();
    int column = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal).toString() == "Balance")
            column = c;
    }
    QStringList balances;
    for (int r = 0; r < model->rowCount(); ++r)
        balances << model->index(r, column).data().toString();
    return balances;
}

} // namespace

// The Vendors tab lists the vendor's invoices with the balances the books hold: shown again after
// a payment posted on the Payment tab, it lists what the payment left.
TEST_F(PaymentChecksTest, TheVendorsTabListsTheBalancesAPaymentLeft)
{
    addVendor(1, "Acme");
    addPayable(1, "A-1", 10000);
    addPayable(1, "A-2", 5000);
    ASSERT_TRUE(open());
    auto* grid = control<QTableView>("dbgActivities");
    ASSERT_EQ(listedBalances(grid), (QStringList{"100.00", "50.00"}));
    ASSERT_NO_FATAL_FAILURE(payAll());
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    window->runButton('M');
    ASSERT_EQ(rows(others(), "SELECT count(*) FROM [Payables] WHERE [Balance] = 0"), QStringList{"2"});
    window->tabControl()->setCurrentIndex(0);
    settle();
    EXPECT_EQ(listedBalances(grid), (QStringList{"0.00", "0.00"}));
}

// The window left open on the Vendors tab while another copy of the program pays the vendor's
// first invoices (one to three): when the window comes back it lists the balances the books hold.
TEST_F(PaymentChecksTest, TheVendorsTabListsAPaymentAnotherCopyPosted)
{
    addVendor(7, "Acme Supply");
    for (int i = 1; i <= 4; ++i)
        addPayable(7, QString("I-%1").arg(i), 1000 * i);
    ASSERT_TRUE(QDir(programDir()).mkdir("second"));
    ASSERT_TRUE(QFile::copy(systemPath(), path("second/Accsys.mdb")));
    ASSERT_TRUE(open());
    auto* payables = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_TRUE(payables);
    auto* grid = control<QTableView>("dbgActivities");
    ASSERT_EQ(listedBalances(grid), (QStringList{"10.00", "20.00", "30.00", "40.00"}));
    main->RunModule(0);
    settle();

    QProcess copy;
    copy.start(TOLVANE_POSTING_COPY, {"payables", path("second"), DataLocation, "1"});
    ASSERT_TRUE(copy.waitForFinished(100'000));
    ASSERT_EQ(copy.exitCode(), 0) << copy.readAllStandardError().toStdString();
    const QStringList books =
        rows(others(), "SELECT printf('%.2f', [Balance] / 10000.0) FROM [Payables] WHERE [Vendor ID] = 7 "
                       "ORDER BY rowid");
    ASSERT_EQ(books.first(), "0.00");

    main->mdiArea()->setActiveSubWindow(payables);
    settle();
    EXPECT_EQ(listedBalances(grid), books);
}

// Pay would refuse the payment: dated 12/28/2025 while the books hold 2026, or on books without a
// fiscal year, or with one of 74 years. No check comes out and nothing moves the check number;
// Pay's reason is told.
TEST_F(PaymentChecksTest, NoCheckIsPrintedForAPaymentThePostingWouldRefuse)
{
    setLedgerSetting("Print Checks", 1);
    addVendor(1, "Acme");
    addPayable(1, "A-1", 10000);
    const struct {
        const char* start;
        const char* end;
        const char* date;
        QString said;
    } cases[] = {
        {"2026-01-01", "2026-12-31", "12/28/2025",
         "The date 12/28/2025 lies before the fiscal year 1/1/2026 - 12/31/2026."},
        {"", "", "3/1/2026",
         "The books have no fiscal year: enter its Fiscal Year Start and Fiscal Year End in the Main System "
         "Information."},
        {"2026-07-01", "2100-06-30", "10/5/2030",
         "The fiscal year 7/1/2026 - 6/30/2100 is longer than 18 months: correct its Fiscal Year End in the "
         "Main System Information."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        setBooksYear(c.start, c.end);
        setProgramYear(c.start, c.end);
        ASSERT_NO_FATAL_FAILURE(payAll());
        type("txtPayment(0)", c.date);
        MessageBoxScript::clear();
        QWidget* pay = window->toolbar()->widgetForAction(window->button('M'));
        EXPECT_EQ(whileModal([pay] { QTest::mouseClick(pay, Qt::LeftButton); }).name, "");
        EXPECT_EQ(messages(), QStringList{c.said + " No check was printed. | Accounts Payable"});
        EXPECT_EQ(nextCheckNumber(), "1001");
        EXPECT_EQ(count(general(), "Journal"), 0);
        EXPECT_EQ(rows(others(), "SELECT printf('%.2f', [Balance] / 10000.0) FROM [Payables]"),
                  QStringList{"100.00"});
    }
}

// The bank holds nothing. Pay All sets the amount to 100.00 without the amount box being left:
// the Pay button weighs it before any check comes out, and No empties the amount and prints
// nothing. The amount typed and left is weighed there (Yes), and Pay asks nothing more.
TEST_F(PaymentChecksTest, AnAmountSetByTheInvoicesMovedIsWeighedBeforeItsCheck)
{
    setLedgerSetting("Print Checks", 1);
    addBank("1010");
    addVendor(1, "Acme");
    addPayable(1, "A-1", 10000);
    ASSERT_NO_FATAL_FAILURE(payAll());
    ASSERT_EQ(box("txtPayment(2)")->text(), "100.00");
    QWidget* pay = window->toolbar()->widgetForAction(window->button('M'));
    const QString warning = "You have only $.00 in the bank.\nProceed with the payment? | WARNING";
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    EXPECT_EQ(whileModal([pay] { QTest::mouseClick(pay, Qt::LeftButton); }).name, "");
    EXPECT_EQ(messages(), QStringList{warning});
    EXPECT_TRUE(box("txtPayment(2)")->text().isEmpty());
    EXPECT_EQ(nextCheckNumber(), "1001");

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    type("txtPayment(2)", "100");
    box("txtPayment(0)")->setFocus();
    settle();
    ASSERT_EQ(messages(), QStringList{warning});
    MessageBoxScript::clear();
    EXPECT_EQ(whileModal([pay] { QTest::mouseClick(pay, Qt::LeftButton); }).name, "frmPrintCheck");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// The other copy paid A-101 while it was gathered here to be paid: Pay says so and posts nothing,
// and the lists show the vendor's invoices as the books hold them.
TEST_F(PaymentChecksTest, AnInvoiceTheOtherCopyPaidIsNamedAndTheListsFollowTheBooks)
{
    addVendor(1, "Acme");
    addPayable(1, "A-101", 10000);
    addPayable(1, "A-102", 5000);
    ASSERT_NO_FATAL_FAILURE(payAll());
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "pay", {"1", "A-101"}), "paid");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    window->runButton('M');
    settle();
    EXPECT_EQ(messages(),
              (QStringList{"Post Payment? | Accounts Payable",
                           "Invoice A-101 is paid already. Nothing was posted. | Accounts Payable"}));
    EXPECT_EQ(listed("MSFlexGrid1"), QStringList{"A-102"});
    EXPECT_EQ(listed("MSFlexGrid2"), QStringList{""});
    EXPECT_TRUE(box("txtPayment(2)")->text().isEmpty());
    EXPECT_EQ(box("txtPayment(3)")->text(), "1002");
    EXPECT_EQ(control<QComboBox>("Combo1")->currentText(), "Acme");
    EXPECT_EQ(count(general(), "Journal"), 2);
    EXPECT_EQ(rows(others(), "SELECT [Invoice Number], [Balance] FROM [Payables] ORDER BY rowid"),
              (QStringList{"A-101|0", "A-102|500000"}));
}

// The Payment tab shows Acme's invoices while the payables window is behind another; the other
// copy pays A-101 and records A-103. Shown again, the tab lists Acme's invoices as the books hold
// them, Acme still chosen. A payment gathered stays as gathered: its posting reads the books itself.
TEST_F(PaymentChecksTest, TheListsFollowTheOtherCopysWorkWhenTheWindowIsShownAgain)
{
    addVendor(1, "Acme");
    addPayable(1, "A-101", 10000);
    addPayable(1, "A-102", 5000);
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(2);
    settle();
    ASSERT_EQ(listed("MSFlexGrid1"), (QStringList{"A-101", "A-102"}));
    whileBehind([this] {
        ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "pay", {"1", "A-101"}), "paid");
        ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "invoice", {"1", "A-103", "30"}), "recorded");
    });
    EXPECT_EQ(listed("MSFlexGrid1"), (QStringList{"A-102", "A-103"}));
    EXPECT_EQ(control<QComboBox>("Combo1")->currentText(), "Acme");

    control<QTableWidget>("MSFlexGrid1")->setCurrentCell(0, 0);
    control<QPushButton>("cmdRight")->click();
    ASSERT_EQ(listed("MSFlexGrid2"), QStringList{"A-102"});
    whileBehind([this] {
        ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "invoice", {"1", "A-104", "40"}), "recorded");
    });
    EXPECT_EQ(listed("MSFlexGrid1"), QStringList{"A-103"});
    EXPECT_EQ(listed("MSFlexGrid2"), QStringList{"A-102"});
    EXPECT_EQ(box("txtPayment(2)")->text(), "50.00");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// A check printed for a payment, then the vendor renamed by the other copy: the check no longer
// names whom the books would pay. Pay asks at once for another check, as the posting would refuse
// the one printed, rather than offer to post it.
TEST_F(PaymentChecksTest, APrintedCheckIsJudgedByTheOneRecordOfPrintedChecks)
{
    setLedgerSetting("Print Checks", 1);
    addVendor(1, "Acme");
    addPayable(1, "A-1", 10000);
    ASSERT_NO_FATAL_FAILURE(payAll());
    ReportScript::setPreviewPrinted(true);
    MessageBoxScript::answer(vbNo);
    whileModal([this] { window->runButton('M'); },
               [](QWidget* d) { d->findChild<QPushButton*>("cmdPrint")->click(); });
    ASSERT_EQ(messages(), QStringList{"Post Payment? | Payment"});
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "vendor", {"1", "Acme Supply Co"}), "saved");

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    EXPECT_EQ(whileModal([this] { window->runButton('M'); }).name, "");
    EXPECT_EQ(messages(),
              QStringList{"Check 1001 was printed for this payment and is not in the books yet: "
                          "unless it is posted with the payment, it must be voided.\nThe payment "
                          "has changed since its check was printed.\nPrint another check for it? | "
                          "Payment"});
    EXPECT_EQ(count(general(), "Journal"), 0);
    EXPECT_EQ(window->paymentTab()->unpostedChecks(), QStringList{"1001"});
}

// The books of 2025 with their earnings accounts; a payment of 12/20/2025 has its check in the
// dialog while the other copy closes 2025. Print runs the payment's trial again: the program
// follows the books into 2026, saying so; Print again: the payment lies before the books' year. No
// check comes out and nothing is posted.
TEST_F(PaymentChecksTest, EveryPrintOfThePaymentsCheckRunsItsTrialFirst)
{
    setLedgerSetting("Print Checks", 1);
    addAccounts({"3100|Retained Earnings|L|O", "3200|Current Earnings|L|O"});
    setEarningsAccounts("3200", "3100");
    setBooksYear("2025-01-01", "2025-12-31");
    setProgramYear("2025-01-01", "2025-12-31");
    addVendor(1, "Acme");
    addPayable(1, "A-1", 10000);
    ASSERT_NO_FATAL_FAILURE(payAll());
    type("txtPayment(0)", "12/20/2025");
    ReportScript::clear();
    QWidget* pay = window->toolbar()->widgetForAction(window->button('M'));
    EXPECT_EQ(
        printCheckAcrossYearEnd(TOLVANE_POSTING_COPY, [pay] { QTest::mouseClick(pay, Qt::LeftButton); }),
        (QStringList{"The books in " + QDir::toNativeSeparators(sampleDir())
                         + " are of the fiscal year 1/1/2026 - 12/31/2026, but this program was set to the "
                           "fiscal year 1/1/2025 - 12/31/2025. It is now set to the books' year. No check "
                           "was printed. | Accounts Payable",
                     "The date 12/20/2025 lies before the fiscal year 1/1/2026 - 12/31/2026. No check was "
                     "printed. | Accounts Payable"}));
    EXPECT_TRUE(ReportScript::runs().isEmpty());
    EXPECT_EQ(nextCheckNumber(), "1001");
    EXPECT_EQ(count(general(), "Journal"), 0);
}
