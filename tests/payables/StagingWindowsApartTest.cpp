#include "PayablesWindowTest.h"

#include "ledger/window/frmGeneral.h"
#include "platform/MessageBox.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

// The general-ledger window and the payables window open side by side, each keying an entry into
// the one staging table: neither window's New, opening, lines, totals or Post touches the other's.

namespace {

class StagingWindowsApartTest : public PayablesWindowTest {
protected:
    void SetUp() override
    {
        PayablesWindowTest::SetUp();
        addVendor(1, "Acme");
    }

    // A key where a user's keys go: the control with the focus in the window in front.
    void keyPress(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* active = QApplication::activeWindow();
        QWidget* target = active && active->focusWidget() ? active->focusWidget() : main;
        QTest::keyClick(target, key, modifiers);
        QApplication::processEvents();
    }
    // Module, General: the general-ledger window opens, or comes to the front.
    frmGeneral* toLedger()
    {
        main->menuCommand("GeneralModule")->trigger();
        QApplication::processEvents();
        ledger = qobject_cast<frmGeneral*>(main->moduleWindow(0));
        EXPECT_TRUE(ledger && ledger->isAncestorOf(focused()));
        return ledger;
    }
    // Module, Payables: the payables window comes to the front.
    void toPayables()
    {
        main->menuCommand("PayableModule")->trigger();
        QApplication::processEvents();
        window = qobject_cast<frmPayable*>(main->moduleWindow(2));
        EXPECT_TRUE(window && window->isAncestorOf(focused()));
    }

    template <typename T> T* ledgerControl(const QString& name) const { return ledger->findChild<T*>(name); }
    QLineEdit* journal(int i) const { return ledgerControl<QLineEdit>(QString("txtJournal(%1)").arg(i)); }
    int rowsShown(QWidget* window, const char* grid) const
    {
        return window->findChild<QTableView*>(grid)->model()->rowCount();
    }

    // F4 on the Journal tab, the remarks typed.
    void newJournalEntry()
    {
        ledgerControl<QTabWidget>("SSTab1")->setCurrentIndex(0);
        ledger->hideCursor()->setFocus();
        keyPress(Qt::Key_F4);
        ASSERT_EQ(ledger->RecordMode, 2);
        journal(2)->setFocus();
        QTest::keyClicks(journal(2), "GL ENTRY");
    }
    // One line of the journal entry: the account chosen, the amount typed into the debit (3) or
    // credit (4) box and Enter; a credit to the bank takes the proposed check number by Enter.
    void journalLine(const QString& account, int amountBox, const QString& amount)
    {
        auto* picker = ledgerControl<DataCombo>("DBCombo1(0)");
        picker->setFocus(Qt::TabFocusReason);
        const int row = picker->findText(account);
        ASSERT_GE(row, 0) << account.toStdString();
        picker->setCurrentIndex(row);
        emit picker->activated(row);
        closeList(picker);
        QTest::keyClick(picker, Qt::Key_Return);
        QApplication::processEvents();
        QLineEdit* box = journal(amountBox);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, amount);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        if (focused() == journal(5)) {
            QTest::keyClick(journal(5), Qt::Key_Return);
            QApplication::processEvents();
        }
        if (picker->view()->isVisible())
            closeList(picker);
    }

    // F4 on the Invoice tab and an invoice INV-7 of 30.00 from Acme charged to 5200, paid later.
    void keyInvoice()
    {
        window->tabControl()->setCurrentIndex(1);
        window->hideCursor()->setFocus();
        keyPress(Qt::Key_F4);
        ASSERT_EQ(window->RecordMode, ModuleMode::Add);
        type("txtInvoice(0)", "3/15/2025");
        choose("dbcInvoice(0)", "Acme");
        type("txtInvoice(1)", "INV-7");
        type("txtInvoice(2)", "3/10/2025");
        control<QRadioButton>("optPayment(0)")->setChecked(true);
        type("txtInvoice(3)", "30");
        choose("dbcInvoice(2)", "5200 - Repairs");
        type("txtInvoice(4)", "30");
        QTest::keyClick(box("txtInvoice(4)"), Qt::Key_Return);
        QApplication::processEvents();
    }
    // Post: Space on the Accept button, which has the focus once the entry balances, or is given
    // it (a window brought back to the front focuses where it was left).
    static void post(QPushButton* accept, bool giveFocus = false)
    {
        ASSERT_TRUE(accept->isEnabled());
        if (giveFocus)
            accept->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focused(), accept);
        QTest::keyClick(accept, Qt::Key_Space);
        QApplication::processEvents();
    }

    QStringList staged()
    {
        return rows(system(),
                    "SELECT [Module], [Account Number], [Debit] / 100, [Credit] / 100 FROM [Scratchpad] "
                    "ORDER BY rowid");
    }
    QStringList journalRows()
    {
        return rows(general(),
                    "SELECT [Entry Number], [Account Number], [Debit] / 100, [Credit] / 100, [Module] "
                    "FROM [Journal] ORDER BY rowid");
    }

    frmGeneral* ledger = nullptr;
};

} // namespace

// An invoice staged, then the ledger opened, a journal entry begun, keyed and posted over it: the
// ledger lists, totals and posts its own lines only, and the invoice posts whole afterwards.
TEST_F(StagingWindowsApartTest, LedgerPostsItsOwnLinesAndTheInvoiceStaysWhole)
{
    ASSERT_TRUE(open());
    keyInvoice();
    const QStringList invoice = {"P|2000|0|3000", "P|5200|3000|"};
    ASSERT_EQ(staged(), invoice);

    ASSERT_NE(toLedger(), nullptr);
    EXPECT_EQ(staged(), invoice);
    newJournalEntry();
    EXPECT_EQ(staged(), invoice);
    EXPECT_EQ(rowsShown(ledger, "DBGrid1"), 0);
    // The same amount as the invoice's: equal totals and an equal entry number once fooled Post.
    journalLine("5100 - Supplies", 3, "30");
    journalLine("1010 - Bank", 4, "30");
    EXPECT_EQ(rowsShown(ledger, "DBGrid1"), 2);
    EXPECT_EQ(ledgerControl<QLabel>("lblTotal(0)")->text(), "30.00");
    EXPECT_EQ(ledgerControl<QLabel>("lblTotal(1)")->text(), "30.00");
    post(ledger->acceptButton());
    EXPECT_EQ(MessageBoxScript::calls().size(), 0) << messages().join('\n').toStdString();
    EXPECT_EQ(journalRows(), (QStringList{"1|5100|3000||G", "1|1010||3000|G"}));
    EXPECT_EQ(staged(), invoice);

    toPayables();
    EXPECT_EQ(rowsShown(window, "DBGrid1"), 2);
    post(window->acceptButton(), true);
    EXPECT_EQ(MessageBoxScript::calls().size(), 0) << messages().join('\n').toStdString();
    EXPECT_EQ(journalRows(),
              (QStringList{"1|5100|3000||G", "1|1010||3000|G", "2|2000|0|3000|P", "2|5200|3000||P"}));
    EXPECT_EQ(rows(others(), "SELECT [Invoice Number], [Balance] / 100 FROM [Payables]"),
              QStringList{"INV-7|3000"});
    EXPECT_TRUE(staged().isEmpty());
}

// A journal line staged, then an invoice begun and keyed in the payables window: the ledger's
// line stays, its grid and totals show it alone, and the entry posts as keyed.
TEST_F(StagingWindowsApartTest, InvoiceNewLeavesTheLedgersLines)
{
    ASSERT_TRUE(open());
    ASSERT_NE(toLedger(), nullptr);
    newJournalEntry();
    journalLine("5100 - Supplies", 3, "20");
    ASSERT_EQ(staged(), QStringList{"G|5100|2000|"});

    toPayables();
    keyInvoice();
    EXPECT_EQ(staged(), (QStringList{"G|5100|2000|", "P|2000|0|3000", "P|5200|3000|"}));
    EXPECT_EQ(rowsShown(window, "DBGrid1"), 2);

    toLedger();
    EXPECT_EQ(rowsShown(ledger, "DBGrid1"), 1);
    journalLine("1010 - Bank", 4, "20");
    EXPECT_EQ(rowsShown(ledger, "DBGrid1"), 2);
    EXPECT_EQ(ledgerControl<QLabel>("lblTotal(0)")->text(), "20.00");
    post(ledger->acceptButton());
    EXPECT_EQ(journalRows(), (QStringList{"1|5100|2000||G", "1|1010||2000|G"}));

    // A new ledger entry, and its Cancel, leave the invoice's lines; the invoice posts whole.
    newJournalEntry();
    MessageBoxScript::answer(vbYes);
    ledger->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(staged(), (QStringList{"P|2000|0|3000", "P|5200|3000|"}));
    MessageBoxScript::clear();
    toPayables();
    post(window->acceptButton(), true);
    EXPECT_EQ(MessageBoxScript::calls().size(), 0) << messages().join('\n').toStdString();
    EXPECT_EQ(journalRows().mid(2), (QStringList{"2|2000|0|3000|P", "2|5200|3000||P"}));
    EXPECT_TRUE(staged().isEmpty());
}
