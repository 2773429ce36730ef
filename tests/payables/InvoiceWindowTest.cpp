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
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

TEST_F(InvoiceWindowTest, SavedAndPaidAtOnceWithAKeyedCheck)
{
    keyInvoice(true);
    ASSERT_TRUE(control<QGroupBox>("pnlCheckNo")->isVisible());
    QLineEdit* check = box("txtCheckNo");
    check->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(check->text(), "1001");
    check->selectAll();
    QTest::keyClicks(check, "2001");
    QTest::keyClick(check, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(window->acceptButton()->isEnabled());
    window->acceptButton()->click();
    QApplication::processEvents();

    EXPECT_TRUE(MessageBoxScript::calls().isEmpty()) << MessageBoxScript::calls().value(0).text.toStdString();
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(others(),
                   "SELECT [Invoice Number], [Amount] / 100, [Balance], [Check Number], [Date Paid] "
                   "FROM [Payables]"),
              QStringList{"INV-9|10000|0|2001|2025-03-15"});
    EXPECT_EQ(rows(general(),
                   "SELECT [Account Number], [Debit] / 100, [Credit] / 100, [Check Number], [Module] "
                   "FROM [Journal] ORDER BY rowid"),
              (QStringList{"1010|0|10000|2001|P", "5100|10000|||P"}));
    EXPECT_EQ(nextCheckNumber(), "2002");
    EXPECT_TRUE(box("txtInvoice(1)")->text().isEmpty());
}

// PageDown straight from the check number box, nothing else pressed, pays with the number typed.
TEST_F(InvoiceWindowTest, PageDownFromTheCheckNumberPaysWithTheNumberTyped)
{
    keyInvoice(true);
    QLineEdit* check = box("txtCheckNo");
    check->setFocus();
    QApplication::processEvents();
    check->selectAll();
    QTest::keyClicks(check, "2001");
    QTest::keyClick(check, Qt::Key_PageDown);
    QApplication::processEvents();

    EXPECT_TRUE(MessageBoxScript::calls().isEmpty()) << MessageBoxScript::calls().value(0).text.toStdString();
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(others(), "SELECT [Invoice Number], [Check Number] FROM [Payables]"),
              QStringList{"INV-9|2001"});
    EXPECT_EQ(rows(general(), "SELECT [Account Number], [Check Number] FROM [Journal] ORDER BY rowid"),
              (QStringList{"1010|2001", "5100|"}));
    EXPECT_EQ(nextCheckNumber(), "2002");
}

// Pay Now proposes and numbers the check; switching to Pay Later leaves no number on any line
// and hides the box, so the bill is never listed as a check.
TEST_F(InvoiceWindowTest, PayLaterAfterPayNowLeavesNoCheckNumber)
{
    keyInvoice(true);
    QLineEdit* check = box("txtCheckNo");
    check->setFocus();
    QApplication::processEvents();
    QTest::keyClick(check, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(rows(system(), "SELECT [Check Number] FROM [Scratchpad] WHERE [Check Number] IS NOT NULL"),
              QStringList{"1001"});
    auto* later = control<QRadioButton>("optPayment(0)");
    QTest::mouseClick(later, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(later->isChecked());
    EXPECT_FALSE(control<QGroupBox>("pnlCheckNo")->isVisible());
    window->acceptButton()->click();
    QApplication::processEvents();

    EXPECT_TRUE(MessageBoxScript::calls().isEmpty()) << MessageBoxScript::calls().value(0).text.toStdString();
    EXPECT_EQ(rows(general(), "SELECT [Account Number], [Debit] / 100, [Credit] / 100, [Check Number] "
                              "FROM [Journal] ORDER BY rowid"),
              (QStringList{"2000|0|10000|", "5100|10000||"}));
    EXPECT_EQ(rows(others(), "SELECT [Balance] / 100, [Check Number], [Date Paid] FROM [Payables]"),
              QStringList{"10000||"});
    EXPECT_EQ(nextCheckNumber(), "1001");
}

// A charge below the remainder is staged by Down, Enter or Tab and the account list takes the
// next one; a charge that is no amount is refused and stays to be typed over.
TEST_F(InvoiceWindowTest, AChargeBelowTheRemainderMovesToTheNextAccount)
{
    window->DataKeyPress(VbKey::F4, 0);
    choose("dbcInvoice(0)", "Acme");
    control<QRadioButton>("optPayment(0)")->setChecked(true);
    type("txtInvoice(3)", "100");
    QLineEdit* charge = box("txtInvoice(4)");
    auto* accounts = control<DataCombo>("dbcInvoice(2)");
    const struct {
        const char* account;
        const char* amount;
        Qt::Key key;
    } charges[] = {{"5100 - Supplies", "60", Qt::Key_Down}, {"5200 - Repairs", "30", Qt::Key_Tab}};
    for (const auto& c : charges) {
        choose("dbcInvoice(2)", c.account);
        type("txtInvoice(4)", c.amount);
        QTest::keyClick(charge, c.key);
        QApplication::processEvents();
        EXPECT_EQ(focused(), accounts) << c.amount;
    }
    EXPECT_EQ(count(system(), "Scratchpad"), 3);

    choose("dbcInvoice(2)", "5100 - Supplies");
    type("txtInvoice(4)", "-20-5");
    QTest::keyClick(charge, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{"Enter a currency value. | Wrong data type"});
    EXPECT_EQ(focused(), charge);
    EXPECT_EQ(charge->selectedText(), "-20-5");
    EXPECT_EQ(count(system(), "Scratchpad"), 3);

    QTest::keyClicks(charge, "10");
    QTest::keyClick(charge, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(focused(), window->acceptButton());
    EXPECT_EQ(rows(system(), "SELECT [Account Number], [Debit] / 100, [Credit] / 100 FROM [Scratchpad] "
                             "ORDER BY rowid"),
              (QStringList{"2000|0|10000", "5100|6000|", "5200|3000|", "5100|1000|"}));
}

// A save that fails keeps the entry as it was keyed, and the check number where it was.
TEST_F(InvoiceWindowTest, AFailedSaveStaysInAddModeWithTheInputKept)
{
    keyInvoice(false);
    run(general(),
        "CREATE TRIGGER [refuse] BEFORE INSERT ON [Journal] BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    window->acceptButton()->click();
    QApplication::processEvents();
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "The database could not do what was asked.\ndisk full");
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(box("txtInvoice(1)")->text(), "INV-9");
    EXPECT_EQ(count(others(), "Payables"), 0);
    EXPECT_EQ(count(system(), "Scratchpad"), 2);
    EXPECT_EQ(nextCheckNumber(), "1001");
}

// Leaving the program on an invoice being keyed asks first: No keeps the entry and its staged
// lines; Yes gives them up at once, while a line another window staged meanwhile stays.
TEST_F(InvoiceWindowTest, LeavingOnAnInvoiceAsksAndYesRemovesItsStagedLines)
{
    keyInvoice(false);
    ASSERT_EQ(count(system(), "Scratchpad"), 2);
    run(system(), "INSERT INTO [Scratchpad] ([Entry Number], [Account Number], [Debit], [Module]) "
                  "VALUES (77, '5200', 10000, 'G')");
    const QStringList asked = {"Do you wish to exit Tolvane? | Exit Tolvane",
                               "Lines keyed in this window have not been posted or saved.\nClose the window "
                               "and discard them? | "
                                   + window->windowTitle()};
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "Yes" : "No");
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbYes);
        MessageBoxScript::answer(answer);
        main->menuCommand("ExitModule")->trigger();
        settle();
        EXPECT_EQ(messages(), asked);
        if (answer == vbNo) {
            EXPECT_EQ(window->RecordMode, ModuleMode::Add);
            EXPECT_EQ(box("txtInvoice(1)")->text(), "INV-9");
            EXPECT_EQ(count(system(), "Scratchpad"), 3);
        }
    }
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(rows(system(), "SELECT [Entry Number], [Account Number], [Module] FROM [Scratchpad]"),
              QStringList{"77|5200|G"});
    EXPECT_EQ(count(others(), "Payables"), 0);
}

TEST_F(InvoiceWindowTest, AcceptRefusesAMissingVendorAndAnUnchargedRemainder)
{
    window->DataKeyPress(VbKey::F4, 0);
    type("txtInvoice(3)", "100");
    window->DataKeyPress(VbKey::PageDown, 0);
    choose("dbcInvoice(0)", "Acme");
    type("txtInvoice(2)", "3/10/2025");
    window->DataKeyPress(VbKey::PageDown, 0);
    ASSERT_EQ(MessageBoxScript::calls().size(), 2);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Vendor's name is missing.");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbInformation);
    EXPECT_EQ(MessageBoxScript::calls()[1].text,
              "The remaining invoice amount has not yet been charged to an account.");
    EXPECT_EQ(MessageBoxScript::calls()[1].buttons, vbCritical);
    EXPECT_EQ(MessageBoxScript::calls()[1].title, "Accounts Payable");
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
}

// An invoice needs a date. Keyed with Enter through an empty Date box, Accept says so, puts the
// focus into that box and keeps everything keyed; with the date typed the invoice is saved dated, so
// that it ages with the vendor's others.
TEST_F(InvoiceWindowTest, AnInvoiceIsNotSavedWithoutADate)
{
    keyInvoice(false, {});
    ASSERT_TRUE(MessageBoxScript::calls().isEmpty()) << messages().join("\n").toStdString();

    window->DataKeyPress(VbKey::PageDown, 0);
    QApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{"Enter a valid date. | Accounts Payable"});
    EXPECT_EQ(MessageBoxScript::calls().value(0).buttons, vbInformation);
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(focused(), box("txtInvoice(2)"));
    EXPECT_EQ(box("txtInvoice(1)")->text(), "INV-9");
    EXPECT_EQ(count(others(), "Payables"), 0);
    EXPECT_EQ(count(general(), "Journal"), 0);
    EXPECT_EQ(count(system(), "Scratchpad"), 2);

    type("txtInvoice(2)", "3/10/2025");
    window->DataKeyPress(VbKey::PageDown, 0);
    QApplication::processEvents();
    EXPECT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(others(), "SELECT [Invoice Number], [Date], [Balance] / 100 FROM [Payables]"),
              QStringList{"INV-9|2025-03-10|10000"});
}

// The payment options follow the window's keys: while an invoice is keyed Esc there drops it
// (once the user says so);
// while browsing a click on one leaves the focus in the hidden box, so F4 still starts New.
TEST_F(InvoiceWindowTest, ThePaymentOptionsFollowTheWindowsKeys)
{
    keyInvoice(false);
    auto* later = control<QRadioButton>("optPayment(0)");
    later->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), later);
    MessageBoxScript::answer(vbYes);
    QTest::keyClick(later, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(main->moduleWindow(2), window);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_TRUE(box("txtInvoice(1)")->text().isEmpty());
    EXPECT_EQ(count(others(), "Payables"), 0);

    QTest::mouseClick(later, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(later->isChecked());
    ASSERT_EQ(QApplication::focusWidget(), window->hideCursor());
    key(Qt::Key_F4);
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
}

TEST_F(InvoiceWindowTest, PaidAtOnceByAPrintedCheckThenThePaymentOptionsStillBrowse)
{
    setLedgerSetting("Print Checks", 1);
    const Modal dialog = whileModal([this] { keyInvoice(true); },
                                    [](QWidget* d) { d->findChild<QPushButton*>("cmdPrint")->click(); });
    EXPECT_EQ(dialog.name, "frmPrintCheck");
    ASSERT_EQ(focused(), window->acceptButton());
    window->acceptButton()->click();
    settle();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(others(), "SELECT [Invoice Number], [Balance], [Check Number] FROM [Payables]"),
              QStringList{"INV-9|0|1001"});
    EXPECT_EQ(nextCheckNumber(), "1002");

    auto* later = control<QRadioButton>("optPayment(0)");
    QTest::mouseClick(later, Qt::LeftButton);
    settle();
    EXPECT_TRUE(later->isChecked());
    ASSERT_EQ(focused(), window->hideCursor());
    press(Qt::Key_PageDown);
    press(Qt::Key_F4);
    settle();
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(count(system(), "Scratchpad"), 0);
    QTest::mouseClick(later, Qt::LeftButton);
    press(Qt::Key_Escape, later);
    settle();
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(count(others(), "Payables"), 1);
}

// A Pay Now check that came out of the printer keeps its number though the invoice is then
// dropped: the next Pay Now check is numbered after it, never with it again.
TEST_F(InvoiceWindowTest, APrintedPayNowCheckOfADroppedInvoiceIsNotNumberedAgain)
{
    setLedgerSetting("Print Checks", 1);
    for (const char* number : {"1001", "1002"}) {
        SCOPED_TRACE(number);
        QString shown;
        const Modal dialog = whileModal([this] { keyInvoice(true); },
                                        [&shown](QWidget* d) {
                                            shown = d->findChild<QLineEdit*>("Text1(0)")->text();
                                            d->findChild<QPushButton*>("cmdPrint")->click();
                                        });
        EXPECT_EQ(dialog.name, "frmPrintCheck");
        EXPECT_EQ(shown, number);
        EXPECT_EQ(nextCheckNumber(), QString::number(QString(number).toInt() + 1));
        MessageBoxScript::answer(vbYes);
        press(Qt::Key_Escape);
        settle();
        ASSERT_EQ(window->RecordMode, ModuleMode::Browse);
        EXPECT_EQ(count(others(), "Payables"), 0);
        EXPECT_EQ(count(general(), "Journal"), 0);
    }
    EXPECT_EQ(nextCheckNumber(), "1003");
}

// Typing over the remainder the charge box proposes replaces it, whether the box is entered by
// key or by click.
TEST_F(InvoiceWindowTest, TypingOverTheProposedChargeReplacesIt)
{
    window->DataKeyPress(VbKey::F4, 0);
    type("txtInvoice(0)", "3/15/2025");
    choose("dbcInvoice(0)", "Acme");
    type("txtInvoice(1)", "INV-9");
    type("txtInvoice(2)", "3/10/2025");
    type("txtInvoice(3)", "100");
    choose("dbcInvoice(2)", "5100 - Supplies");
    QLineEdit* charge = box("txtInvoice(4)");
    for (const char* how : {"key", "click"}) {
        SCOPED_TRACE(how);
        box("txtInvoice(5)")->setFocus();
        QApplication::processEvents();
        if (QString(how) == "key")
            charge->setFocus(Qt::TabFocusReason);
        else
            QTest::mouseClick(charge, Qt::LeftButton, {}, QPoint(charge->width() - 4, 5));
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), charge);
        EXPECT_FALSE(charge->text().isEmpty());
        QTest::keyClicks(charge, "20");
        EXPECT_EQ(charge->text(), "20");
    }
}

// An account typed into the charge's list that no listed account carries is refused in words as
// its keys begin none, and leaves the account its first digit found; Backspace takes that digit
// back too, leaving none chosen: Enter then charges nothing, says so and gives the keys back to the
// list.
TEST_F(InvoiceWindowTest, AnAccountTypedThatNoAccountCarriesIsRefused)
{
    window->DataKeyPress(VbKey::F4, 0);
    choose("dbcInvoice(0)", "Acme");
    type("txtInvoice(3)", "100");
    auto* accounts = control<DataCombo>("dbcInvoice(2)");
    const int staged = count(system(), "Scratchpad");
    accounts->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(accounts->view()->isVisible());
    for (int key : {Qt::Key_5, Qt::Key_3})
        keyHere(key);
    EXPECT_EQ(messages(), QStringList{"Nothing in the list begins with \"53\". | "});
    EXPECT_EQ(QApplication::focusWidget(), accounts);
    EXPECT_EQ(accounts->boundText().toString(), "5100");
    keyHere(Qt::Key_Backspace);
    keyHere(Qt::Key_Return);
    EXPECT_EQ(accounts->currentIndex(), -1);
    EXPECT_EQ(accounts->boundText().toString(), "");
    EXPECT_EQ(messages(),
              (QStringList{"Nothing in the list begins with \"53\". | ",
                           "Enter first an account to charge the amount to. | Accounts Payable"}));
    EXPECT_TRUE(accounts->view()->isVisible());
    EXPECT_TRUE(box("txtInvoice(4)")->text().isEmpty());
    EXPECT_EQ(count(system(), "Scratchpad"), staged);
}

// Every tab shows the toolbar, and Esc closes the window from each.

// Tab walks the invoice's boxes in the order they stand, the vendor second, and each list drops
// as it is entered; an untouched vendor list is passed by Tab.
TEST_F(InvoiceWindowTest, TabFollowsTheBoxesInTheirOrderAndTheListsDropAsEntered)
{
    // Keys go where a user's keys go: the dropped list, or the focused control.
    auto keyHere = [](int key) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup && popup->focusWidget() ? popup->focusWidget() : QApplication::focusWidget(),
                        Qt::Key(key));
        QApplication::processEvents();
    };
    window->DataKeyPress(VbKey::F4, 0);
    ASSERT_EQ(QApplication::focusWidget(), box("txtInvoice(0)"));
    auto* vendor = control<DataCombo>("dbcInvoice(0)");
    auto* account = control<DataCombo>("dbcInvoice(2)");
    keyHere(Qt::Key_Tab);
    EXPECT_TRUE(vendor->view()->isVisible());
    keyHere(Qt::Key_Tab);
    EXPECT_FALSE(vendor->view()->isVisible());
    EXPECT_EQ(vendor->currentIndex(), -1);
    const char* walk[] = {"txtInvoice(1)", "txtInvoice(2)", "txtInvoice(3)", "txtInvoice(5)"};
    for (const char* name : walk) {
        EXPECT_EQ(QApplication::focusWidget(), box(name)) << name;
        keyHere(Qt::Key_Tab);
    }
    EXPECT_TRUE(account->view()->isVisible());
    keyHere(Qt::Key_Escape);

    // Back from the number box: the vendor, whose list drops again.
    box("txtInvoice(1)")->setFocus();
    QApplication::processEvents();
    QTest::keyClick(box("txtInvoice(1)"), Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_TRUE(vendor->view()->isVisible());
    vendor->hidePopup();
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty()) << MessageBoxScript::calls().value(0).text.toStdString();
}

// Shift+Tab from the posting date walks back to the payment option chosen, each stop showing the
// focus (none on the hidden box, which shows it nowhere), and Up and Down then choose Pay Later
// and Pay Now.
TEST_F(InvoiceWindowTest, ShiftTabReachesThePaymentOptionsAndTheArrowsChooseThem)
{
    window->DataKeyPress(VbKey::F4, 0);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    ASSERT_EQ(focused(), box("txtInvoice(0)"));
    auto* later = control<QRadioButton>("optPayment(0)");
    auto* now = control<QRadioButton>("optPayment(1)");
    ASSERT_TRUE(now->isChecked());
    QStringList stops;
    QWidget* stop = focused();
    QImage withFocus = stop->grab().toImage();
    for (int i = 0; i < 10 && focused() != now; ++i) {
        press(Qt::Key_Backtab);
        settle();
        ASSERT_NE(focused(), nullptr);
        stops << focused()->objectName();
        EXPECT_NE(focused(), window->hideCursor()) << stops.join(", ").toStdString();
        // The stop left looks other than it did with the focus.
        EXPECT_NE(stop->grab().toImage(), withFocus) << stops.join(", ").toStdString();
        stop = focused();
        withFocus = stop->grab().toImage();
    }
    ASSERT_EQ(focused(), now) << stops.join(", ").toStdString();

    press(Qt::Key_Up);
    EXPECT_EQ(focused(), later);
    EXPECT_TRUE(later->isChecked());
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), now);
    EXPECT_TRUE(now->isChecked());
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
}

// The payment frame stands beside the charge frame: Tab from the charge amount reaches the payment
// option chosen and goes on past the grid and the buttons round to the posting date; Shift+Tab
// walks the same stops back.
TEST_F(InvoiceWindowTest, TabReachesThePaymentOptionFromTheChargeAndShiftTabWalksBack)
{
    window->DataKeyPress(VbKey::F4, 0);
    ASSERT_EQ(focused(), box("txtInvoice(0)"));
    // Keys go where a user's keys go: the dropped list, or the focused control.
    auto keyHere = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup && popup->focusWidget() ? popup->focusWidget() : QApplication::focusWidget(),
                        Qt::Key(key), modifiers);
        QApplication::processEvents();
    };
    auto stop = [] {
        QWidget* popup = QApplication::activePopupWidget();
        if (auto* picker = popup ? qobject_cast<QComboBox*>(popup->parentWidget()) : nullptr)
            return picker->objectName();
        return focused() ? focused()->objectName() : QString("none");
    };
    // The amount, then by Tab the remarks and the account, whose first row Down takes.
    box("txtInvoice(3)")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box("txtInvoice(3)"), "100");
    for (int key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Tab})
        keyHere(key);
    ASSERT_EQ(stop(), "txtInvoice(4)");
    QStringList forward;
    for (int i = 0; i < 8 && stop() != "txtInvoice(0)"; ++i) {
        keyHere(Qt::Key_Tab);
        forward << stop();
    }
    EXPECT_EQ(forward, QStringList({"txtCheckNo", "DBGrid1", "cmdAccept", "cmdCancel", "txtInvoice(0)"}));
    QStringList back;
    for (int i = 0; i < 8 && stop() != "txtInvoice(4)"; ++i) {
        keyHere(Qt::Key_Backtab, Qt::ShiftModifier);
        back << stop();
    }
    EXPECT_EQ(back, QStringList({"cmdCancel", "cmdAccept", "DBGrid1", "txtCheckNo", "optPayment(1)",
                                 "txtInvoice(4)"}));
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty()) << MessageBoxScript::calls().value(0).text.toStdString();
}

// An invoice number of 20 characters, the most the Number box takes, shows whole as the last
// character is typed: from its first character, in capitals and figures as invoices are numbered.
TEST_F(InvoiceWindowTest, TheNumberBoxShowsTheLongestNumberWhole)
{
    const QString longest = "WESTMINSTER-HALL-417";
    ASSERT_EQ(longest.size(), 20);
    window->DataKeyPress(VbKey::F4, 0);
    type("txtInvoice(0)", "3/15/2025");
    choose("dbcInvoice(0)", "Acme");
    QTest::keyClick(control<DataCombo>("dbcInvoice(0)"), Qt::Key_Return);
    QApplication::processEvents();
    QLineEdit* number = box("txtInvoice(1)");
    ASSERT_EQ(QApplication::focusWidget(), number);
    QTest::keyClicks(number, longest);
    ASSERT_EQ(number->text(), longest);
    number->grab(); // lays the text out as it is painted
    EXPECT_EQ(number->cursorPositionAt(QPoint(number->contentsRect().left() + 4, number->height() / 2)), 0);
}
