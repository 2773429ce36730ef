#include "ReceivablesWindowFixture.h"

#include "app/ModuleRegistration.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "platform/ReportRender.h"
#include "receivables/ReceivablesReports.h"
#include "receivables/window/PaymentTab.h"
#include "receivables/window/ReportsTab.h"
#include "receivables/window/frmReceivables.h"
#include "receivables/window/frmWriteOff.h"
#include "resources/StringTable.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleKeys.h"
#include "support/ui/ModuleWindowTest.h"
#include "support/ui/WindowTest.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

using namespace Receivables;

namespace {

// Acme Church Supply owes 101 (300.00) and 102 (250.00); Bethel Hall owes 201 (80.00).
class PaymentWindowTest : public ReceivablesWindowFixture {
protected:
    void SetUp() override
    {
        ReceivablesBookOn::SetUp();
        addAccounts({"1010|Bank|L|A"});
        setLedgerSetting("Bank", "1010");
        setSetting("Receivable", 1);
        addInvoice(1, 101, QDate::currentDate().addDays(-10).toString(Qt::ISODate), "300");
        addInvoice(1, 102, QDate::currentDate().addDays(-40).toString(Qt::ISODate), "250");
        addInvoice(2, 201, QDate::currentDate().addDays(-100).toString(Qt::ISODate), "80");
        showWindows();
    }

    void toTab(int index)
    {
        window->tabControl()->setCurrentIndex(index);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    QString focusName() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    QStringList gridRows(const QString& name) const
    {
        auto* grid = control<QTableWidget>(name);
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 3; ++c)
                cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            rows << cells.join("|");
        }
        return rows;
    }
    QStringList journal() const
    {
        return rows(general(),
                    "SELECT [Account Number], [Debit], [Credit], [Description], [Module] FROM [Journal] "
                    "ORDER BY rowid",
                    {"Debit", "Credit"});
    }
    QString date(int daysAgo) const { return DateText::formatShort(QDate::currentDate().addDays(-daysAgo)); }
    QListView* customerList() const { return control<QListView>("LeftCtrl"); }
    // The customers the list shows, as far as it has read them.
    QStringList listed() const
    {
        QStringList names;
        for (int r = 0; r < customerList()->model()->rowCount(); ++r)
            names << customerList()->model()->index(r, 0).data().toString();
        return names;
    }
    QString chosenCustomer() const { return customerList()->currentIndex().data().toString(); }
    // The customer at `row` chosen by keys: the list's first row, then Down.
    void chooseCustomer(int row)
    {
        customerList()->setFocus();
        key(Qt::Key_Home);
        for (int r = 0; r < row; ++r)
            key(Qt::Key_Down);
    }
};

} // namespace

// The keyboard path of a receipt with a refusal in the middle: the amount too large is
// answered, the focus is back in the amount box with the same customer and lists, and typing
// replaces the amount.
TEST_F(PaymentWindowTest, ReceiptKeyboardPathWithARefusal)
{
    main->resize(1600, 1000);
    ASSERT_TRUE(open());
    toTab(2);
    EXPECT_EQ(shownButtons(), "DM");
    EXPECT_TRUE(window->button('D')->isEnabled());
    EXPECT_EQ(focusName(), "LeftCtrl");
    ASSERT_EQ(listed(), (QStringList{"Acme Church Supply", "Bethel Hall"}));
    EXPECT_EQ(chosenCustomer(), "Acme Church Supply");
    EXPECT_EQ(box("txtPayCustomer")->text(), "Acme Church Supply");
    // The box shows a company name of 40 capitals whole, from its first letter, and is no wider
    // than such a name needs.
    {
        QLineEdit* payer = box("txtPayCustomer");
        const QString longest = "WESTMINSTER HALL RENTAL AND EVENTS GROUP";
        payer->setText(longest); // the caret at the end, as the tab leaves it
        payer->grab();           // lays the text out as it is painted
        EXPECT_EQ(payer->cursorPositionAt(QPoint(payer->contentsRect().left() + 4, payer->height() / 2)), 0);
        EXPECT_LE(payer->width(), payer->fontMetrics().horizontalAdvance(QString(40, QChar('W'))));
        payer->setText("Acme Church Supply");
    }
    EXPECT_EQ(box("txtPayment(0)")->text(), DateText::formatShort(QDate::currentDate()));
    EXPECT_EQ(gridRows("MSFlexGrid1"),
              (QStringList{"101|" + date(10) + "|300.00", "102|" + date(40) + "|250.00"}));
    EXPECT_EQ(gridRows("MSFlexGrid2"), QStringList{"||"});

    key(Qt::Key_Right);
    EXPECT_EQ(focusName(), "MSFlexGrid1");
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "txtPayment(2)");
    EXPECT_EQ(box("txtPayment(2)")->text(), "300.00");
    EXPECT_EQ(gridRows("MSFlexGrid2"), QStringList{"101|" + date(10) + "|300.00"});

    typeHere("301");
    MessageBoxScript::clear();
    window->runButton('M');
    EXPECT_EQ(said(),
              QStringList{LoadResString(590) + "300.00\n" + LoadResString(591) + "301. | Receivables"});
    EXPECT_EQ(MessageBoxScript::calls().first().buttons, vbCritical);
    EXPECT_EQ(focusName(), "txtPayment(2)");
    EXPECT_EQ(box("txtPayCustomer")->text(), "Acme Church Supply");
    EXPECT_EQ(gridRows("MSFlexGrid1"), QStringList{"102|" + date(40) + "|250.00"});
    EXPECT_EQ(gridRows("MSFlexGrid2"), QStringList{"101|" + date(10) + "|300.00"});
    EXPECT_EQ(count(general(), "Journal"), 0);

    typeHere("120");
    key(Qt::Key_Return);
    EXPECT_EQ(focusName(), "txtPayment(3)");
    typeHere("C-77");
    MessageBoxScript::clear();
    window->runButton('M');
    EXPECT_TRUE(said().isEmpty()) << said().join("\n").toStdString();
    EXPECT_EQ(journal(), (QStringList{"1200|null|120.00|Acme Church Supply|R",
                                      "1010|120.00|null|Acme Church Supply|R"}));
    EXPECT_EQ(rows(others(), "SELECT [Balance], [Check Number] FROM [Invoice] WHERE [Invoice Number] = 101",
                   {"Balance"}),
              QStringList{"180.00|C-77"});
    EXPECT_EQ(gridRows("MSFlexGrid2"), QStringList{"||"});
    EXPECT_TRUE(box("txtPayment(2)")->text().isEmpty());
    EXPECT_TRUE(box("txtPayment(3)")->text().isEmpty());
    // The customer stays chosen and named; the outstanding grid shows the books: what remains of
    // 101 and the untouched 102.
    EXPECT_EQ(chosenCustomer(), "Acme Church Supply");
    EXPECT_EQ(box("txtPayCustomer")->text(), "Acme Church Supply");
    EXPECT_EQ(gridRows("MSFlexGrid1"),
              (QStringList{"101|" + date(10) + "|180.00", "102|" + date(40) + "|250.00"}));

    // Nothing listed: message 589.
    MessageBoxScript::clear();
    window->runButton('M');
    EXPECT_EQ(said(), QStringList{LoadResString(589) + " | Receivables"});
}

// A receipt keyed by keys alone, from the posting date to Post: a date refused on the way comes
// back replaced and selected, the move buttons are reached by Tab and pressed by Space and Enter,
// an amount refused by Post comes back selected once and is typed over, and Tab from the check
// number reaches the toolbar's Post.
TEST_F(PaymentWindowTest, ReceiptIsKeyedFromThePostingDateToPostByKeysAlone)
{
    ASSERT_TRUE(open());
    key(Qt::Key_F3);
    key(Qt::Key_F3);
    ASSERT_EQ(window->currentTab(), 2);
    QApplication::processEvents();
    ASSERT_EQ(focusName(), "LeftCtrl");
    auto backtab = [this](const QString& to) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        ASSERT_EQ(focusName(), to);
    };
    auto tab = [this](const QString& to) {
        key(Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(focusName(), to);
    };
    auto tabToButton = [this](char button) {
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), window->toolbar()->widgetForAction(window->button(button)));
    };
    backtab("txtPayment(0)");
    typeHere("13/45/2026");
    key(Qt::Key_Tab);
    EXPECT_EQ(said(), QStringList{"Enter a valid date. | Receivables"});
    ASSERT_EQ(focusName(), "txtPayment(0)");
    EXPECT_EQ(box("txtPayment(0)")->selectedText(), DateText::formatShort(QDate::currentDate()));
    const QString yesterday = DateText::formatShort(QDate::currentDate().addDays(-1));
    typeHere(yesterday);
    MessageBoxScript::clear();
    tab("LeftCtrl");
    tab("MSFlexGrid1");
    key(Qt::Key_Down); // invoice 102
    tab("cmdRight");
    key(Qt::Key_Space);
    EXPECT_EQ(gridRows("MSFlexGrid2"), QStringList{"102|" + date(40) + "|250.00"});
    ASSERT_EQ(focusName(), "txtPayment(2)");
    for (const char* name : {"MSFlexGrid2", "cmdCancelAll", "cmdLeft", "cmdPayAll"})
        backtab(name);
    key(Qt::Key_Return);
    EXPECT_EQ(gridRows("MSFlexGrid1"), QStringList{"||"});
    ASSERT_EQ(focusName(), "txtPayment(2)");
    EXPECT_EQ(box("txtPayment(2)")->text(), "550.00");

    typeHere("600");
    tab("txtPayment(3)");
    typeHere("C-9");
    tabToButton('D');
    tabToButton('M');
    key(Qt::Key_Return);
    EXPECT_EQ(said(),
              QStringList{LoadResString(590) + "550.00\n" + LoadResString(591) + "600. | Receivables"});
    ASSERT_EQ(focusName(), "txtPayment(2)");
    EXPECT_EQ(box("txtPayment(2)")->selectedText(), "600");
    EXPECT_EQ(count(general(), "Journal"), 0);
    MessageBoxScript::clear();
    typeHere("550");
    tab("txtPayment(3)");
    tabToButton('D');
    tabToButton('M');
    key(Qt::Key_Return);
    EXPECT_TRUE(said().isEmpty()) << said().join("\n").toStdString();
    EXPECT_EQ(rows(general(), "SELECT DISTINCT [Transaction Date] FROM [Journal]"),
              QStringList{QDate::currentDate().addDays(-1).toString(Qt::ISODate)});
    EXPECT_EQ(rows(others(),
                   "SELECT [Invoice Number], [Balance], [Check Number] FROM [Invoice] "
                   "WHERE [Customer ID] = 1 ORDER BY [Invoice Number]",
                   {"Balance"}),
              (QStringList{"101|0.00|C-9", "102|0.00|C-9"}));
}

// A receipt gathered is not dropped by a change of tab without a word: F3 asks, No keeps the tab,
// its invoices and the focus; Yes gives the invoices back and shows the Reports tab.
TEST_F(PaymentWindowTest, LeavingTheTabWithAReceiptGatheredAsksFirst)
{
    ASSERT_TRUE(open());
    toTab(2);
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    ASSERT_EQ(focusName(), "txtPayment(2)");
    ASSERT_EQ(gridRows("MSFlexGrid2"), QStringList{"101|" + date(10) + "|300.00"});
    const QString question = LoadResString(851) + " | " + window->windowTitle();
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    key(Qt::Key_F3);
    EXPECT_EQ(said(), QStringList{question});
    EXPECT_EQ(window->currentTab(), 2);
    EXPECT_EQ(gridRows("MSFlexGrid2"), QStringList{"101|" + date(10) + "|300.00"});
    EXPECT_EQ(box("txtPayment(2)")->text(), "300.00");
    EXPECT_EQ(focusName(), "txtPayment(2)");

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    key(Qt::Key_F3);
    EXPECT_EQ(said(), QStringList{question});
    EXPECT_EQ(window->currentTab(), 3);
    EXPECT_TRUE(window->paymentTab()->ToPayEmpty);
    EXPECT_EQ(count(general(), "Journal"), 0);
}

TEST_F(PaymentWindowTest, MovesKeepTheAmountAndStopAtAnAmountThatIsNoNumber)
{
    ASSERT_TRUE(open());
    toTab(2);
    control<QPushButton>("cmdPayAll")->click();
    EXPECT_EQ(box("txtPayment(2)")->text(), "550.00");
    EXPECT_EQ(gridRows("MSFlexGrid1"), QStringList{"||"});
    EXPECT_TRUE(window->paymentTab()->OutstandingEmpty);
    control<QPushButton>("cmdCancelAll")->click();
    EXPECT_TRUE(box("txtPayment(2)")->text().isEmpty());
    EXPECT_EQ(gridRows("MSFlexGrid1").size(), 2);
    EXPECT_TRUE(window->paymentTab()->ToPayEmpty);

    box("txtPayment(2)")->setText("ten");
    MessageBoxScript::clear();
    control<QPushButton>("cmdPayAll")->click();
    EXPECT_EQ(said(), QStringList{LoadResString(482) + " | Receivables"});
    EXPECT_EQ(gridRows("MSFlexGrid1").size(), 2);
    EXPECT_EQ(gridRows("MSFlexGrid2"), QStringList{"||"});

    // Choosing another customer, once the user gives up the receipt gathered, empties the amount
    // and the list to pay.
    box("txtPayment(2)")->clear();
    control<QPushButton>("cmdRight")->click();
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    chooseCustomer(1);
    EXPECT_EQ(said().size(), 1);
    EXPECT_TRUE(box("txtPayment(2)")->text().isEmpty());
    EXPECT_EQ(gridRows("MSFlexGrid2"), QStringList{"||"});
    EXPECT_EQ(gridRows("MSFlexGrid1"), QStringList{"201|" + date(100) + "|80.00"});
}

TEST_F(PaymentWindowTest, DeleteWritesTheInvoiceOffAfterTheQuestion)
{
    ASSERT_TRUE(open());
    toTab(2);
    chooseCustomer(1);
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    auto seen = whileModal(
        [&] { window->DataKeyPress(VbKey::Delete, 0); },
        [](QWidget* dialog) {
            auto* d = qobject_cast<frmWriteOff*>(dialog);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->windowTitle(), LoadResString(333));
            // The dialog opens on the account list, once it is the active window.
            EXPECT_TRUE(QTest::qWaitFor([d] { return QApplication::focusWidget() == d->DBCombo1(); }, 5000));
            EXPECT_EQ(QApplication::focusWidget(), d->DBCombo1());
            // OK without an account says so and keeps the dialog open.
            d->cmdAccept()->click();
            EXPECT_TRUE(d->isVisible());
            // The account typed is chosen in the list; Enter is OK.
            QTest::keyClicks(QApplication::focusWidget(), "4100");
            EXPECT_EQ(d->DBCombo1()->currentData().toString(), "4100");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
    EXPECT_EQ(seen.name, "frmWriteOff");
    EXPECT_EQ(said(), (QStringList{"Bethel Hall\n\nWrite off $ 80.00 From  Invoice Number 201? | ",
                                   WriteOff::noAccountText() + " | ", "$80.00 written off. | "}));
    EXPECT_EQ(MessageBoxScript::calls().first().buttons, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(journal(), (QStringList{"4100|80.00|null|Write Off Bad Debt - Bethel Hall|R",
                                      "1200|null|80.00|Write Off Bad Debt - Bethel Hall|R"}));
    EXPECT_EQ(gridRows("MSFlexGrid1"), QStringList{"||"});
    EXPECT_FALSE(window->button('D')->isEnabled());

    // The blank row offers nothing.
    MessageBoxScript::clear();
    window->DataKeyPress(VbKey::F5, 0);
    EXPECT_TRUE(said().isEmpty());
}

// The other copy received 150.00 of invoice 102 while a receipt of it was gathered here: Post says
// what the books hold now and posts nothing, and the lists show the invoice as it stands.
TEST_F(PaymentWindowTest, AReceiptOfAnInvoiceTheOtherCopyChangedIsRefusedInWords)
{
    ASSERT_TRUE(open());
    toTab(2);
    ASSERT_EQ(chosenCustomer(), "Acme Church Supply");
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_EQ(gridRows("MSFlexGrid2"), QStringList{"102|" + date(40) + "|250.00"});
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "receive", {"1", "102", "150"}), "received");
    MessageBoxScript::clear();
    window->runButton('M');
    EXPECT_EQ(said(), QStringList{"Invoice 102 was changed by another copy: its balance is now 100.00. "
                                  "Nothing was posted. | Receivables"});
    EXPECT_EQ(gridRows("MSFlexGrid1"),
              (QStringList{"101|" + date(10) + "|300.00", "102|" + date(40) + "|100.00"}));
    EXPECT_EQ(gridRows("MSFlexGrid2"), QStringList{"||"});
    EXPECT_TRUE(box("txtPayment(2)")->text().isEmpty());
    EXPECT_EQ(journal().size(), 2);
}

// Bethel's invoice 201 settled, or Bethel deleted, by the other copy while its write-off dialog
// is open here, or while a receipt of it is gathered here: OK and Post say what the other copy
// did (an invoice received or written off has no balance left, whichever it was) and post
// nothing, and the lists show the books as they stand.
TEST_F(PaymentWindowTest, AnInvoiceTheOtherCopySettledOrWhoseCustomerItDeletedIsRefusedInWords)
{
    const QString noBalance = "Invoice 201 has no balance left: another copy of the program received it or "
                              "wrote it off. Nothing was posted.";
    const QString customerGone =
        "The customer of invoice 201 is no longer on record: another copy of the program deleted it. "
        "Nothing was posted.";
    const struct {
        bool writeOffHere;
        const char* mode;
        QStringList more;
        QString said;
    } cases[] = {{true, "receive", {"2", "201", "80"}, noBalance},
                 {true, "writeoff", {"2", "201", "4100"}, noBalance},
                 {false, "writeoff", {"2", "201", "4100"}, noBalance},
                 {false, "customer", {"2"}, customerGone}};
    ASSERT_TRUE(open());
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 here, the other copy's %2")
                         .arg(c.writeOffHere ? "write-off" : "receipt", c.mode)
                         .toStdString());
        run(others(), "DELETE FROM [Invoice] WHERE [Invoice Number] = 201");
        addInvoice(2, 201, QDate::currentDate().addDays(-100).toString(Qt::ISODate), "80");
        toTab(0);
        toTab(2);
        chooseCustomer(1);
        const int posted = int(journal().size());
        MessageBoxScript::clear();
        if (c.writeOffHere) {
            MessageBoxScript::answer(vbYes);
            whileModal([&] { window->DataKeyPress(VbKey::Delete, 0); },
                       [&](QWidget* dialog) {
                           auto* d = qobject_cast<frmWriteOff*>(dialog);
                           ASSERT_TRUE(d);
                           ASSERT_TRUE(QTest::qWaitFor(
                               [d] { return QApplication::focusWidget() == d->DBCombo1(); }, 5000));
                           ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, c.mode, c.more),
                                     c.mode == QString("receive") ? "received" : "written off");
                           QTest::keyClicks(QApplication::focusWidget(), "4100");
                           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                       });
            EXPECT_EQ(said().value(1), c.said + " | ");
        } else {
            key(Qt::Key_Right);
            key(Qt::Key_Return);
            ASSERT_EQ(gridRows("MSFlexGrid2"), QStringList{"201|" + date(100) + "|80.00"});
            ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, c.mode, c.more),
                      c.mode == QString("customer") ? "deleted" : "written off");
            window->runButton('M');
            EXPECT_EQ(said(), QStringList{c.said + " | Receivables"});
            EXPECT_EQ(gridRows("MSFlexGrid2"), QStringList{"||"});
        }
        EXPECT_EQ(listed(), QStringList{"Acme Church Supply"});
        EXPECT_EQ(journal().size(), posted + (c.mode == QString("customer") ? 0 : 2));
    }
}

// The Payment tab shows Acme's invoices while the receivables window is behind another; the other
// copy receives 150.00 of Acme's 102 and Bethel's 201 in full. Shown again, the tab lists what is
// open as the books hold it: Acme still chosen with 102 at 100.00, Bethel gone.
TEST_F(PaymentWindowTest, TheListsFollowTheOtherCopysWorkWhenTheWindowIsShownAgain)
{
    ASSERT_TRUE(open());
    toTab(2);
    ASSERT_EQ(listed(), (QStringList{"Acme Church Supply", "Bethel Hall"}));
    auto* receivables = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    main->RunModule(0);
    QApplication::processEvents();
    ASSERT_NE(main->mdiArea()->activeSubWindow(), receivables);
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "receive", {"1", "102", "150"}), "received");
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "receive", {"2", "201", "80"}), "received");
    main->mdiArea()->setActiveSubWindow(receivables);
    QApplication::processEvents();
    EXPECT_EQ(listed(), QStringList{"Acme Church Supply"});
    EXPECT_EQ(chosenCustomer(), "Acme Church Supply");
    EXPECT_EQ(gridRows("MSFlexGrid1"),
              (QStringList{"101|" + date(10) + "|300.00", "102|" + date(40) + "|100.00"}));
    EXPECT_TRUE(said().isEmpty()) << said().join('\n').toStdString();
}

// Invoice 101 gathered to be received, 102 written off beside it: the outstanding list read again
// after the write-off leaves 101 where it was gathered, so it cannot be gathered twice.
TEST_F(PaymentWindowTest, AWriteOffLeavesTheInvoicesGatheredWhereTheyAre)
{
    ASSERT_TRUE(open());
    toTab(2);
    ASSERT_EQ(chosenCustomer(), "Acme Church Supply");
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    ASSERT_EQ(gridRows("MSFlexGrid2"), QStringList{"101|" + date(10) + "|300.00"});
    ASSERT_EQ(gridRows("MSFlexGrid1"), QStringList{"102|" + date(40) + "|250.00"});
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    QTableWidget* outstanding = control<QTableWidget>("MSFlexGrid1");
    whileModal([&] { QTest::keyClick(outstanding, Qt::Key_Delete); },
               [](QWidget* dialog) {
                   auto* d = qobject_cast<frmWriteOff*>(dialog);
                   ASSERT_TRUE(d);
                   d->DBCombo1()->setCurrentIndex(d->DBCombo1()->findData("4100"));
                   d->cmdAccept()->click();
               });
    ASSERT_EQ(said().first(), "Acme Church Supply\n\nWrite off $ 250.00 From  Invoice Number 102? | ");
    EXPECT_EQ(gridRows("MSFlexGrid1"), QStringList{"||"});
    EXPECT_EQ(gridRows("MSFlexGrid2"), QStringList{"101|" + date(10) + "|300.00"});
    EXPECT_EQ(box("txtPayment(2)")->text(), "300.00");
}

// The receipts' Delete greyed once a write-off settled the last open invoice is the Delete of
// the Items and Customers tabs again as they are shown: Del deletes there.
TEST_F(PaymentWindowTest, DeleteIsOfferedAgainOnTheRecordTabsAfterAWriteOff)
{
    ASSERT_TRUE(open());
    toTab(2);
    chooseCustomer(1);
    QListView* list = customerList();
    MessageBoxScript::answer(vbYes);
    whileModal([&] { QTest::keyClick(list, Qt::Key_Delete); },
               [](QWidget* dialog) {
                   auto* d = qobject_cast<frmWriteOff*>(dialog);
                   ASSERT_TRUE(d);
                   d->DBCombo1()->setCurrentIndex(d->DBCombo1()->findData("4100"));
                   d->cmdAccept()->click();
               });
    ASSERT_FALSE(window->button('D')->isEnabled());

    QLineEdit* hideCursor = window->hideCursor();
    for (int tab : {3, 4, 0}) {
        QTest::keyClick(hideCursor, Qt::Key_F3);
        QApplication::processEvents();
        ASSERT_EQ(window->currentTab(), tab);
    }
    EXPECT_TRUE(window->button('D')->isEnabled());
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    window->focusHideCursor();
    QTest::keyClick(hideCursor, Qt::Key_Delete);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Delete Acme Church Supply?");
}

// A customer paid in full leaves the list; the next receipt starts from what the books hold.
TEST_F(PaymentWindowTest, PaidInFullCustomerLeavesTheList)
{
    ASSERT_TRUE(open());
    toTab(2);
    chooseCustomer(1);
    control<QPushButton>("cmdPayAll")->click();
    MessageBoxScript::clear();
    window->runButton('M');
    EXPECT_TRUE(said().isEmpty()) << said().join("\n").toStdString();
    ASSERT_EQ(listed(), QStringList{"Acme Church Supply"});
    EXPECT_FALSE(customerList()->currentIndex().isValid());
    EXPECT_TRUE(box("txtPayCustomer")->text().isEmpty());
    EXPECT_EQ(gridRows("MSFlexGrid1"), QStringList{"||"});
    EXPECT_FALSE(window->button('D')->isEnabled());
    customerList()->setFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(chosenCustomer(), "Acme Church Supply");
    EXPECT_EQ(gridRows("MSFlexGrid1").size(), 2);
}

// Del and F5 run Delete from the customer list and from either grid; Del in a text box edits it.
TEST_F(PaymentWindowTest, DelAndF5RunDeleteFromTheListsAndGrids)
{
    ASSERT_TRUE(open());
    toTab(2);
    const QString question = "Acme Church Supply\n\nWrite off $ 300.00 From  Invoice Number 101? | ";
    for (const char* name : {"LeftCtrl", "MSFlexGrid1", "MSFlexGrid2"}) {
        for (Qt::Key k : {Qt::Key_Delete, Qt::Key_F5}) {
            SCOPED_TRACE(std::string(name) + (k == Qt::Key_Delete ? " Del" : " F5"));
            QWidget* w = window->findChild<QWidget*>(name);
            ASSERT_TRUE(w);
            w->setFocus();
            QApplication::processEvents();
            MessageBoxScript::clear();
            MessageBoxScript::answer(vbNo);
            QTest::keyClick(w, k);
            QApplication::processEvents();
            EXPECT_EQ(said(), QStringList{question});
        }
    }
    box("txtPayment(3)")->setFocus();
    QApplication::processEvents();
    box("txtPayment(3)")->setText("C-1");
    MessageBoxScript::clear();
    QTest::keyClick(box("txtPayment(3)"), Qt::Key_Home);
    QTest::keyClick(box("txtPayment(3)"), Qt::Key_Delete);
    EXPECT_TRUE(said().isEmpty());
    EXPECT_EQ(box("txtPayment(3)")->text(), "-1");
    EXPECT_EQ(count(general(), "Journal"), 0);
}

TEST_F(PaymentWindowTest, NoOpenInvoiceShowsEmptyListAndGrids)
{
    run(others(), "UPDATE [Invoice] SET [Balance] = 0");
    ASSERT_TRUE(open());
    toTab(2);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(gridRows("MSFlexGrid1"), QStringList{"||"});
    EXPECT_EQ(gridRows("MSFlexGrid2"), QStringList{"||"});
    EXPECT_FALSE(window->button('D')->isEnabled());
}

// A company name of 40 capitals shows whole in the customer list, with no scroll bar below it,
// and the list's pane holds the list whole beside the invoices; also where the name is read with
// a later page of a long list.
TEST_F(PaymentWindowTest, CustomerListShowsTheLongestNameWhole)
{
    const QString longest = "WESTMINSTER HALL RENTAL AND EVENTS GROUP";
    addCustomer(3, longest);
    addInvoice(3, 301, QDate::currentDate().addDays(-5).toString(Qt::ISODate), "45");
    for (int id = 10; id < 160; ++id) {
        addCustomer(id, QString("Member %1").arg(id));
        addInvoice(id, 1000 + id, QDate::currentDate().addDays(-5).toString(Qt::ISODate), "10");
    }
    ASSERT_TRUE(open());
    toTab(2);
    ASSERT_FALSE(listed().contains(longest));
    customerList()->setFocus();
    key(Qt::Key_End);
    ASSERT_TRUE(listed().contains(longest));
    QApplication::processEvents();
    QListView* list = customerList();
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_GE(list->viewport()->width(), list->fontMetrics().horizontalAdvance(longest));
    EXPECT_LE(list->geometry().right(), list->parentWidget()->contentsRect().right());
    auto* splitter = control<QSplitter>("Splitter");
    EXPECT_GE(splitter->sizes().at(1), splitter->widget(1)->minimumWidth());
}

TEST_F(PaymentWindowTest, ReadOnlyUserPostsAndWritesOffNothing)
{
    ASSERT_TRUE(open());
    toTab(2);
    control<QPushButton>("cmdPayAll")->click();
    UserPermission = 1;
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    window->runButton('M');
    window->runButton('D');
    window->DataKeyPress(VbKey::Delete, 0);
    window->DataKeyPress(VbKey::F5, 0);
    window->paymentTab()->CheckPayment();
    EXPECT_TRUE(said().isEmpty());
    EXPECT_EQ(count(general(), "Journal"), 0);
    EXPECT_EQ(rows(others(), "SELECT sum([Balance]) FROM [Invoice]", {"sum([Balance])"}),
              QStringList{"630.00"});
}

TEST_F(PaymentWindowTest, SplitterStaysWithinItsLimits)
{
    ASSERT_TRUE(open());
    toTab(2);
    auto* splitter = control<QSplitter>("Splitter");
    ASSERT_TRUE(splitter);
    const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
    splitter->setSizes({0, total});
    EXPECT_GE(splitter->sizes().at(0), splitter->widget(0)->minimumWidth());
    splitter->setSizes({total, 0});
    EXPECT_GE(splitter->sizes().at(1), splitter->widget(1)->minimumWidth());
    EXPECT_GT(splitter->sizes().at(1), 0);
}

TEST_F(PaymentWindowTest, ReportsTabRefusesAndPrints)
{
    ASSERT_TRUE(open());
    toTab(3);
    EXPECT_EQ(shownButtons(), "P");
    auto* list = control<QListWidget>("List1");
    ASSERT_EQ(list->count(), 9);
    EXPECT_EQ(list->item(8)->text(), LoadResString(581));
    EXPECT_EQ(focusName(), "List1");
    // Entering the tab shows the aging list; the work table is filled when it prints.
    EXPECT_EQ(control<QTableView>("dbgRepAging")->model()->rowCount(), 3);
    EXPECT_TRUE(control<QTableView>("dbgRepAging")->isVisible());
    EXPECT_EQ(count(others(), "Aging"), 0);

    // A heading click sorts the grid and the report.
    control<QTableView>("dbgRepAging")->horizontalHeader()->sectionClicked(2);
    const QString pdf = path("aging.pdf");
    window->reportsTab()->Report1().setDestination(ReportJob::Destination::File, pdf);
    MessageBoxScript::clear();
    window->runButton('P');
    EXPECT_TRUE(said().isEmpty()) << said().join("\n").toStdString();
    EXPECT_EQ(window->reportsTab()->Report1().sortField(0)->text(), "+{Aging.Number}");
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_EQ(count(others(), "Aging"), 3);

    clickReport(ReceivablesReports::Statement);
    // The customer is chosen next: its list is open.
    auto* customers = control<QComboBox>("dbcCustomers");
    EXPECT_TRUE(customers->view()->isVisible());
    customers->hidePopup();
    QApplication::processEvents();
    QApplication::setActiveWindow(main);
    window->runButton('P');
    EXPECT_EQ(said(), QStringList{ReceivablesReports::noCustomerText() + " | Print"});

    clickReport(ReceivablesReports::InvoiceCopy);
    EXPECT_EQ(focusName(), "txtInvoiceNo");
    typeHere("1.5");
    MessageBoxScript::clear();
    window->runButton('P');
    EXPECT_EQ(said(), QStringList{"Invoice Number 1.5 does not exist. | Receivables"});

    clickReport(ReceivablesReports::MailingLabels);
    EXPECT_EQ(control<QCheckBox>("chkLetHead")->text(), LoadResString(587));
    EXPECT_EQ(focusName(), "lstLabel");
    EXPECT_EQ(control<QListWidget>("lstLabel")->count(), 4);
}

// A report is printed by keys alone: Tab from the report list passes the report's grid in one
// step (its cells are walked by the arrows) and reaches the toolbar's Print, pressed by Enter.
// An invoice copy asked for a number that does not exist is refused, and the next report prints.
TEST_F(PaymentWindowTest, AReportIsPrintedByTabAndEnterPastItsGrid)
{
    ASSERT_TRUE(open());
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_F3);
    ASSERT_EQ(window->currentTab(), 3);
    QApplication::processEvents();
    ASSERT_EQ(focusName(), "List1");
    QWidget* print = window->toolbar()->widgetForAction(window->button('P'));
    auto tabToPrint = [&] {
        QStringList path;
        for (int i = 0; i < 10 && QApplication::focusWidget() != print; ++i) {
            key(Qt::Key_Tab);
            path << focusName();
        }
        ASSERT_EQ(QApplication::focusWidget(), print) << path.join(" ").toStdString();
        EXPECT_EQ(path.count("dbgRepAging"), path.contains("dbgRepAging") ? 1 : 0)
            << path.join(" ").toStdString();
    };
    tabToPrint();
    ReportScript::clear();
    key(Qt::Key_Return);
    ASSERT_EQ(ReportScript::runs().size(), 1);
    EXPECT_TRUE(said().isEmpty()) << said().join("\n").toStdString();

    // The invoice copy: its number box takes the focus.
    clickReport(ReceivablesReports::InvoiceCopy);
    ASSERT_EQ(focusName(), "txtInvoiceNo");
    typeHere("1.5");
    tabToPrint();
    ReportScript::clear();
    key(Qt::Key_Return);
    EXPECT_EQ(said(), QStringList{"Invoice Number 1.5 does not exist. | Receivables"});
    EXPECT_TRUE(ReportScript::runs().isEmpty());
    MessageBoxScript::clear();
    box("txtInvoiceNo")->setFocus();
    typeHere("101");
    tabToPrint();
    key(Qt::Key_Return);
    EXPECT_TRUE(said().isEmpty()) << said().join("\n").toStdString();
    EXPECT_EQ(ReportScript::runs().size(), 1);
}

// After every tab was visited the toolbar and Esc still work.
TEST_F(PaymentWindowTest, ToolbarAndEscAfterEveryTab)
{
    ASSERT_TRUE(open());
    for (int tab : {1, 2, 3, 4, 0})
        toTab(tab);
    toTab(2);
    EXPECT_EQ(shownButtons(), "DM");
    MessageBoxScript::clear();
    window->runButton('M');
    EXPECT_EQ(said(), QStringList{LoadResString(589) + " | Receivables"});
    QPointer<frmReceivables> alive = window;
    customerList()->setFocus();
    key(Qt::Key_Escape);
    settle();
    EXPECT_TRUE(alive.isNull());
}
