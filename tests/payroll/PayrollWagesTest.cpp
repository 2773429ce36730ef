#include "PayrollWindowTest.h"
#include "payroll/window/WagesTab.h"
#include "platform/DataCombo.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "platform/ReportRender.h"
#include "resources/StringTable.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>

class PayrollWagesTest : public PayrollWindowTest {};

// Ada's pay filled from her record: 2,400.00, tax 240.00, pension 120.00 and its premium, union
// 12.00. A union box holding "12..5" is refused where it is left, and keying goes on there.
TEST_F(PayrollWagesTest, WagesKeysRefuseABadBoxAndKeyingGoesOnInIt)
{
    ASSERT_TRUE(open());
    toWages();
    EXPECT_EQ(label(0), "Ada Byron");
    EXPECT_EQ(pay(1)->text(), "2,400.00");
    EXPECT_TRUE(pay(2)->isHidden());
    EXPECT_EQ(pay(8)->text(), "240.00");
    EXPECT_EQ(pay(9)->text(), "120.00");
    EXPECT_EQ(pay(10)->text(), "120.00");
    EXPECT_TRUE(pay(11)->isHidden()); // slot B not in use
    EXPECT_EQ(pay(13)->text(), "12.00");
    EXPECT_EQ(label(7), "$2,028.00");
    EXPECT_EQ(box("txtCheckNo")->text(), "301");

    pay(1)->setFocus();
    settle();
    typeHere("2500"); // typing over the proposed salary replaces it
    key(Qt::Key_Return);
    EXPECT_EQ(pay(1)->text(), "2,500.00");
    EXPECT_EQ(QApplication::focusWidget(), pay(3)); // the hours box is skipped
    EXPECT_EQ(label(3), "2,500.00");

    pay(13)->setFocus();
    settle();
    typeHere("12..5");
    MessageBoxScript::clear();
    key(Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{"Enter a currency value. | Payroll"});
    EXPECT_EQ(QApplication::focusWidget(), pay(13));
    typeHere("6");
    EXPECT_EQ(pay(13)->text(), "6");
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), pay(14));
    EXPECT_EQ(pay(13)->text(), "6.00");
    EXPECT_EQ(label(0), "Ada Byron");

    // A letter is not taken.
    typeHere("x");
    EXPECT_EQ(pay(14)->text(), "0.00");

    box("txtCheckNo")->setFocus();
    settle();
    typeHere("310");
    EXPECT_EQ(box("txtCheckNo")->text(), "310");
    EXPECT_EQ(window->wagesTab()->PayCheckNumber, "310");
}

TEST_F(PayrollWagesTest, PostingPaysEachEmployeeOnceAndMovesOn)
{
    ASSERT_TRUE(open());
    toWages();
    for (int i = 0; i < 3; ++i) {
        window->runButton('M');
        settle();
    }
    EXPECT_EQ(rows(generalDb(),
                   "SELECT [Description], [Credit], [Check Number] FROM [Journal] "
                   "WHERE [Account Number] = '1010' ORDER BY [Entry Number]",
                   {"Credit"}),
              (QStringList{"Ada Byron|2028.00|301", "Carl Diaz|573.48|302", "Eve Fox|1694.00|303"}));
    // Each entry balances.
    EXPECT_EQ(rows(generalDb(), "SELECT [Entry Number] FROM [Journal] GROUP BY [Entry Number] "
                                "HAVING sum(coalesce([Debit], 0)) <> sum(coalesce([Credit], 0))"),
              QStringList{});
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"304"});
    // Back on the first employee, who is paid: the marker shows and Post is disabled.
    EXPECT_EQ(label(0), "Ada Byron");
    EXPECT_TRUE(control<QLabel>("lblPaid")->isVisible());
    EXPECT_FALSE(window->button('M')->isEnabled());
    EXPECT_EQ(box("txtCheckNo")->text(), "304");
    window->wagesTab()->PostPay(); // the marker stops a second pay on that date, by any route
    settle();
    EXPECT_EQ(count(generalDb(), "Journal"), 18);
    EXPECT_EQ(rows(othersDb(), "SELECT [YTD Deduction 3], [YTD Salary] FROM [Payroll] WHERE [ID] = 3",
                   {"YTD Deduction 3", "YTD Salary"}),
              QStringList{"30.00|6000.00"});
}

// Three pays in a row with printed checks: each check dialog proposes the number after the check
// posted last, and no key is typed in its number box.
TEST_F(PayrollWagesTest, PrintedChecksOfPaysInARowTakeConsecutiveNumbers)
{
    setLedgerSetting("Print Checks", 1);
    setLedgerSetting("Print Check Number", 1);
    ASSERT_TRUE(open());
    toWages();
    EXPECT_TRUE(control<QWidget>("pnlCheckNo")->isHidden());
    ReportScript::clear();
    QStringList proposed;
    for (int pay = 0; pay < 3; ++pay) {
        proposed << printCheck();
        window->runButton('M');
        settle();
    }
    EXPECT_EQ(proposed, (QStringList{"301", "302", "303"}));
    QStringList printed;
    for (const ReportRun& run : ReportScript::runs())
        printed << run.job.formula(0).text();
    EXPECT_EQ(printed, (QStringList{"CheckNum= '301'", "CheckNum= '302'", "CheckNum= '303'"}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(rows(generalDb(), "SELECT [Description], [Check Number] FROM [Journal] "
                                "WHERE [Account Number] = '1010' ORDER BY [Entry Number]"),
              (QStringList{"Ada Byron|301", "Carl Diaz|302", "Eve Fox|303"}));
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"304"});
}

// A printed pay check keeps its number though its pay is not posted: the counter moves on as the
// check comes out, so the next check is never printed with the same number.
TEST_F(PayrollWagesTest, APrintedPayCheckNotPostedIsNotNumberedAgain)
{
    setLedgerSetting("Print Checks", 1);
    ASSERT_TRUE(open());
    toWages();
    QStringList proposed;
    for (int check = 0; check < 2; ++check) {
        if (check > 0)
            MessageBoxScript::answer(vbYes);
        proposed << printCheck();
        EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"),
                  QStringList{QString::number(302 + check)});
    }
    EXPECT_EQ(proposed, (QStringList{"301", "302"}));
    EXPECT_EQ(count(generalDb(), "Journal"), 0);
    // A check cancelled in the dialog moves nothing, and the pay keeps the check printed for it.
    MessageBoxScript::answer(vbYes);
    whileModal([this] { window->runButton('P'); },
               [](QWidget* d) { d->findChild<QPushButton*>("cmdCancel")->click(); });
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"303"});
    EXPECT_EQ(window->wagesTab()->PayCheckNumber, "302");
    // Each check after the pay's first is printed only once the user gives the one before up.
    const QString again =
        "Check %1 was printed for this pay and is not in the books yet: unless it is posted "
        "with the pay, it must be voided.\nPrint another check for this pay? | Payroll";
    EXPECT_EQ(messages(), (QStringList{again.arg("301"), again.arg("302")}));
}

// A pay whose check was printed keeps the check until it is posted: choosing another employee,
// another tab, F3, Print again or closing the window names the check first, and No keeps the
// employee and the pay, which Post then posts under the printed number without asking for one.
TEST_F(PayrollWagesTest, APrintedPayKeepsItsCheckUntilPostedAndEveryWayOfDroppingItAsks)
{
    setLedgerSetting("Print Checks", 1);
    ASSERT_TRUE(open());
    toWages();
    auto* list = control<QListWidget>("LeftCtrl");
    const QString printed = "Check %1 was printed for this pay and is not in the books yet: unless it is "
                            "posted with the pay, it must be voided.\n";
    const QString title = " | Payroll";
    EXPECT_EQ(printCheck(), "301");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    list->setFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(messages(), QStringList{printed.arg("301")
                                      + "The pay keyed for Ada Byron has not been posted.\n"
                                        "Show another employee and discard it?"
                                      + title});
    EXPECT_EQ(label(0), "Ada Byron");
    EXPECT_EQ(list->currentRow(), 0);
    key(Qt::Key_Return); // Enter on the employee shown keeps the pay too
    MessageBoxScript::clear();
    window->runButton('M');
    settle();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(
        rows(generalDb(), "SELECT [Description], [Check Number] FROM [Journal] WHERE [Check Number] <> ''"),
        QStringList{"Ada Byron|301"});

    // Carl's pay, shown after Ada's was posted.
    ASSERT_EQ(label(0), "Carl Diaz");
    EXPECT_EQ(printCheck(), "302");
    MessageBoxScript::clear();
    for (int i = 0; i < 3; ++i)
        MessageBoxScript::answer(vbNo);
    window->tabControl()->setCurrentIndex(2);
    settle();
    window->DataKeyPress(VbKey::F3, 0);
    settle();
    window->runButton('P');
    settle();
    const QString leave = printed.arg("302") + LoadResString(851) + " | " + window->windowTitle();
    EXPECT_EQ(messages(),
              (QStringList{leave, leave, printed.arg("302") + "Print another check for this pay?" + title}));
    EXPECT_EQ(window->currentTab(), 1);
    EXPECT_EQ(label(0), "Carl Diaz");

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    window->unload();
    settle();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(printed.arg("302"))) << messages().first().toStdString();
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [Journal] WHERE [Check Number] <> ''"),
              QStringList{"301"});
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"303"});
}

// Another copy of the program on the same books pays checks while this window is open: the
// number box follows the counter at every employee, a counter set back onto a used number
// proposes the next free one, No to the used-number question proposes the counter's number
// again, and a check dialog whose number was taken meanwhile prints the next free one instead.
TEST_F(PayrollWagesTest, ANumberAnotherCopyUsedIsNeverProposedOrPrinted)
{
    setLedgerSetting("Print Check Number", 1);
    ASSERT_TRUE(open());
    toWages();
    QLineEdit* number = box("txtCheckNo");
    EXPECT_EQ(number->text(), "301");
    auto otherCopyPays = [this](const QString& check, const QString& next) {
        this->check("2026-12-01", "1010", "50.00", check);
        setLedgerSetting("Check Number", next);
    };
    auto choose = [this](int row) {
        control<QListWidget>("LeftCtrl")->setCurrentRow(row);
        settle();
    };
    otherCopyPays("301", "302");
    choose(1);
    EXPECT_EQ(number->text(), "302");
    setLedgerSetting("Check Number", "301");
    choose(0);
    EXPECT_EQ(number->text(), "302");

    otherCopyPays("302", "303");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    window->runButton('M');
    settle();
    EXPECT_EQ(messages(), QStringList{"Check number 302 has already been used on bank account 1010.\n"
                                      "Post this entry anyway? | Payroll"});
    EXPECT_EQ(number->text(), "303");
    EXPECT_EQ(count(generalDb(), "Journal"), 2);

    // Printed checks from here on: the Wages tab is shown anew.
    setLedgerSetting("Print Checks", 1);
    for (int i = 0; i < 4; ++i)
        window->DataKeyPress(VbKey::F3, 0);
    settle();
    ASSERT_EQ(window->currentTab(), 1);
    ReportScript::clear();
    MessageBoxScript::clear();
    whileModal([this] { window->runButton('P'); },
               [&](QWidget* d) {
                   auto* checkNo = d->findChild<QLineEdit*>("Text1(0)");
                   EXPECT_EQ(checkNo->text(), "303");
                   otherCopyPays("303", "304");
                   d->findChild<QPushButton*>("cmdPrint")->click();
                   EXPECT_TRUE(ReportScript::runs().isEmpty());
                   EXPECT_EQ(checkNo->text(), "304");
                   d->findChild<QPushButton*>("cmdPrint")->click();
               });
    EXPECT_EQ(messages(), QStringList{"Check number 303 has already been used on bank account 1010.\n"
                                      "The check is not printed. Check number 304 is proposed instead. | "
                                      "Print Check"});
    ASSERT_EQ(ReportScript::runs().size(), 1);
    EXPECT_EQ(ReportScript::runs()[0].job.formula(0).text(), "CheckNum= '304'");
    window->runButton('M');
    settle();
    EXPECT_EQ(rows(generalDb(), "SELECT [Description], [Check Number] FROM [Journal] "
                                "WHERE [Account Number] = '1010' ORDER BY [Entry Number]"),
              (QStringList{"Check|301", "Check|302", "Check|303", "Ada Byron|304"}));
}

TEST_F(PayrollWagesTest, PostAsksBeforeAPayWithoutACheck)
{
    ASSERT_TRUE(open());
    toWages();
    box("txtCheckNo")->clear();
    MessageBoxScript::answer(vbNo);
    window->runButton('M');
    settle();
    EXPECT_EQ(MessageBoxScript::calls().last().text, "Check has not yet been issued. \nProceed with save?");
    EXPECT_EQ(MessageBoxScript::calls().last().buttons, vbYesNo + vbInformation + vbDefaultButton2);
    EXPECT_EQ(QApplication::focusWidget(), box("txtCheckNo"));
    EXPECT_EQ(count(generalDb(), "Journal"), 0);
}

// The reset is asked with No as its default: Enter on the question keeps every total, and the
// date box left again for the same date asks nothing more (by Enter, by Shift+Tab); another date
// asks again, and only Yes resets them.
TEST_F(PayrollWagesTest, LeavingThePayDateOfANewYearAsksAboutTheResetWithNoAsItsDefault)
{
    ASSERT_TRUE(open());
    toWages();
    control<QListWidget>("LeftCtrl")->setCurrentRow(2); // Eve, last paid 2026-11-30
    settle();
    EXPECT_EQ(label(0), "Eve Fox");
    EXPECT_EQ(pay(13)->text(), "6"); // 24.00 of 30.00 taken: a plain decimal
    const auto totals = [this] {
        return rows(othersDb(), "SELECT [YTD Salary], [YTD Deduction 3] FROM [Payroll] WHERE [ID] = 3",
                    {"YTD Salary", "YTD Deduction 3"});
    };
    pay(0)->setFocus();
    settle();
    typeHere("1/8/2027");
    key(Qt::Key_Return);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls().last().title, "Payroll");
    EXPECT_EQ(MessageBoxScript::calls().last().buttons, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(totals(), QStringList{"4000.00|24.00"});

    for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Backtab}) {
        pay(0)->setFocus();
        settle();
        QTest::keyClick(focused(), leave, leave == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        settle();
        EXPECT_EQ(MessageBoxScript::calls().size(), 1) << leave;
    }

    pay(0)->setFocus();
    settle();
    pay(0)->selectAll();
    typeHere("1/9/2027");
    MessageBoxScript::answer(vbYes);
    key(Qt::Key_Return);
    EXPECT_EQ(MessageBoxScript::calls().size(), 2);
    EXPECT_EQ(totals(), QStringList{"0.00|0.00"});
}

// A pay keyed on the Wages tab is not dropped by moving to another employee in the list, by
// Shift+Tab and Up or Down: the question has No as its default, and No keeps the employee and
// the figures; Yes shows the other employee with the figures of that employee's record.
TEST_F(PayrollWagesTest, WagesAskBeforeAnotherEmployeeDropsTheKeyedPay)
{
    ASSERT_TRUE(open());
    toWages();
    auto* list = control<QListWidget>("LeftCtrl");
    const QString question = "The pay keyed for Carl Diaz has not been posted.\n"
                             "Show another employee and discard it? | Payroll";
    for (const auto& [move, other] :
         {std::pair{Qt::Key_Up, "Ada Byron"}, std::pair{Qt::Key_Down, "Eve Fox"}}) {
        SCOPED_TRACE(other);
        list->setFocus();
        list->setCurrentRow(1);
        settle();
        ASSERT_EQ(label(0), "Carl Diaz");
        MessageBoxScript::clear();
        pay(1)->setFocus();
        settle();
        typeHere("20");
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
            settle();
        }
        ASSERT_EQ(focused(), list);
        key(move);
        EXPECT_EQ(messages(), QStringList{question});
        EXPECT_EQ(MessageBoxScript::calls().last().buttons, vbYesNo + vbQuestion + vbDefaultButton2);
        EXPECT_EQ(list->currentRow(), 1);
        // The list shows the employee whose pay is keyed, as the form does: no other one stays
        // highlighted.
        EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(1)});
        EXPECT_EQ(label(0), "Carl Diaz");
        EXPECT_EQ(pay(1)->text(), "20.00");
        EXPECT_EQ(window->currentTab(), 1);

        MessageBoxScript::answer(vbYes);
        key(move);
        EXPECT_EQ(label(0), QString(other));
        EXPECT_EQ(pay(1)->text(), QString(other) == "Ada Byron" ? "2,400.00" : "2,000.00");
        EXPECT_FALSE(window->shownTab()->holdsUnsavedWork());
    }
    // Nothing keyed: the list moves without a word.
    MessageBoxScript::clear();
    key(Qt::Key_Up);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(label(0), "Carl Diaz");
}

// The pay boxes open the calendar and the calculator by F2 and double-click; the cost-center
// chooser lists the centers by name and gives the chosen one's ID; the splitter keeps both sides.
TEST_F(PayrollWagesTest, WagesPickersCostCenterAndSplitter)
{
    addCostCenter("2", "Youth");
    addCostCenter("7", "Adults");
    setSetting("CostCenter", 1);
    ASSERT_TRUE(open());
    toWages();
    EXPECT_EQ(whileModal([this] { QTest::keyClick(pay(0), Qt::Key_F2); }).name, "CalendarForm");
    EXPECT_EQ(whileModal([this] { control<QToolButton>("Btn(0)")->click(); }).name, "CalendarForm");
    EXPECT_EQ(whileModal([this] { QTest::mouseDClick(pay(13), Qt::LeftButton); }).name, "frmCalculator");

    auto* centers = control<DataCombo>("dbcCostCenter");
    ASSERT_TRUE(centers->isVisible());
    EXPECT_EQ(centers->count(), 2);
    EXPECT_EQ(centers->itemText(0), "Adults");
    centers->setFocus();
    settle();
    QTest::keyClicks(centers, "You");
    pay(1)->setFocus();
    settle();
    EXPECT_EQ(window->wagesTab()->PayCostCenter, "2");
    // Tab and Shift+Tab walk the last row as it stands: the cost center, then the check number.
    centers->setFocus(Qt::TabFocusReason);
    settle();
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), box("txtCheckNo"));
    key(Qt::Key_Backtab);
    EXPECT_EQ(focused(), centers);

    auto* splitter = control<QSplitter>("Splitter");
    for (int x : {-4000, 4000}) {
        QSplitterHandle* handle = splitter->handle(1);
        const QPoint at = handle->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, handle->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &press);
        const QPoint to = at + QPoint(x, 0);
        QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, handle->mapToGlobal(to), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &release);
        const QList<int> sizes = splitter->sizes();
        EXPECT_GE(sizes[0], splitter->widget(0)->minimumWidth()) << x;
        EXPECT_GE(sizes[1], splitter->widget(1)->minimumWidth()) << x;
        EXPECT_GT(sizes[0], 0);
        EXPECT_GT(sizes[1], 0);
    }
}

// Carl's pay by keys alone: Tab into the employee list, the arrows to choose him, Enter through
// the boxes (the hours boxes are his), an overtime rate that is no amount refused on Enter, an
// emptied box reading 0.00 at once, the walk leaving the deductions for the check number at the
// first slot not in use, and Post among the toolbar's buttons.
TEST_F(PayrollWagesTest, WagesKeyboardWalkWithARefusedRate)
{
    ASSERT_TRUE(open());
    key(Qt::Key_F3);
    ASSERT_EQ(window->currentTab(), 1);
    const struct {
        int key; // 0: type the text
        const char* text;
        const char* focus;
    } walk[] = {
        {Qt::Key_Tab, "", "LeftCtrl"},
        {Qt::Key_Down, "", "LeftCtrl"},
        {Qt::Key_Return, "", "LeftCtrl"},
        {Qt::Key_Tab, "", "txtPayJournal(0)"},
        {0, "12/15/2026", "txtPayJournal(0)"},
        {Qt::Key_Return, "", "txtPayJournal(1)"},
        {Qt::Key_Return, "", "txtPayJournal(2)"},
        {0, "40", "txtPayJournal(2)"},
        {Qt::Key_Return, "", "txtPayJournal(3)"},
        {0, "2..5", "txtPayJournal(3)"},
    };
    for (const auto& step : walk) {
        if (step.key)
            key(step.key);
        else
            typeHere(step.text);
        ASSERT_EQ(focusedControl()->objectName(), step.focus) << step.focus << " " << step.text;
    }
    EXPECT_EQ(label(0), "Carl Diaz");
    MessageBoxScript::clear();
    key(Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{"Enter a currency value. | Payroll"});
    EXPECT_EQ(focused(), pay(3));
    typeHere("24.60");
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), pay(4));
    key(Qt::Key_Backspace); // the overtime hours emptied
    EXPECT_EQ(pay(4)->text(), "0.00");
    for (const char* next : {"txtPayJournal(5)", "txtPayJournal(6)", "txtPayJournal(7)", "txtPayJournal(8)",
                             "txtPayJournal(9)", "txtPayJournal(10)", "txtCheckNo"}) {
        key(Qt::Key_Return);
        ASSERT_EQ(focused()->objectName(), next);
    }
    EXPECT_EQ(box("txtCheckNo")->text(), "301");
    key(Qt::Key_Return); // Enter stays in the check number
    EXPECT_EQ(focused(), box("txtCheckNo"));
    // 40 h and no overtime: 656.00, with its tax of 10 % (65.60) and pension of 5 % (32.80).
    EXPECT_EQ(label(3), "656.00");
    EXPECT_EQ(label(7), "$545.60");
    for (int i = 0; i < 20 && focused() != window->toolbar()->widgetForAction(window->button('M')); ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(focused(), window->toolbar()->widgetForAction(window->button('M')));
    key(Qt::Key_Return);
    settle();
    EXPECT_EQ(messages(), QStringList{"Enter a currency value. | Payroll"});
    EXPECT_EQ(rows(generalDb(),
                   "SELECT [Account Number], [Debit], [Credit], [Check Number] FROM [Journal] "
                   "ORDER BY rowid",
                   {"Debit", "Credit"}),
              (QStringList{"5100|656.00|null|null", "5300|32.80|null|null", "2200|null|65.60|null",
                           "2310|null|65.60|null", "2330|null|12.00|null", "1010|null|545.60|301"}));
    EXPECT_EQ(label(0), "Eve Fox");
    EXPECT_EQ(box("txtCheckNo")->text(), "302");
    EXPECT_EQ(focused(), window->toolbar()->widgetForAction(window->button('M'))); // Enter posts Eve next
}

// The employee list is as wide as its longest name: "Brennan, Kathleen" shows whole with no
// scroll bar below it. The hourly rate boxes, with "/hr" beside them, line up with the boxes
// above and below them.
TEST_F(PayrollWagesTest, WagesShowEveryNameWholeAndLineUpTheRateBoxes)
{
    addEmployee(4, "Brennan", "Kathleen", {{"Wage Type", "5100"}, {"Hourly Rate", "18.00"}, {"Hours", 40.0}});
    ASSERT_TRUE(open());
    toWages();
    auto* list = control<QListWidget>("LeftCtrl");
    ASSERT_EQ(list->findItems("Brennan, Kathleen", Qt::MatchExactly).size(), 1);
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    // the list's pane shows it whole: its right edge stands left of the split bar
    const QWidget* pane = list->parentWidget();
    EXPECT_LE(list->geometry().right(), pane->contentsRect().right());
    EXPECT_GE(list->viewport()->width(), list->fontMetrics().horizontalAdvance("Brennan, Kathleen"));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->findItems("Diaz, Carl", Qt::MatchExactly)[0]).center());
    settle();
    ASSERT_EQ(label(0), "Carl Diaz");
    const int left = pay(2)->mapTo(window, QPoint(0, 0)).x();
    for (int i : {1, 3, 4, 5}) {
        ASSERT_TRUE(pay(i)->isVisible()) << i;
        EXPECT_EQ(pay(i)->mapTo(window, QPoint(0, 0)).x(), left) << i;
    }
}

// A pay that does not fit shows no gross nor net, and says so once as the box is left. Carl Diaz
// is paid 16.40 × 37.5 h and 3 h of overtime at 24.60 (73.80); his deductions are a tax of 10 %
// and a pension of 5 % of the gross, and 12.00 union dues.
TEST_F(PayrollWagesTest, WagesShowNoGrossForAPayThatDoesNotFit)
{
    ASSERT_TRUE(open());
    key(Qt::Key_F3);
    ASSERT_EQ(window->currentTab(), 1);
    QTest::mouseClick(
        control<QListWidget>("LeftCtrl")->viewport(), Qt::LeftButton, {},
        control<QListWidget>("LeftCtrl")->visualItemRect(control<QListWidget>("LeftCtrl")->item(1)).center());
    settle();
    ASSERT_EQ(label(0), "Carl Diaz");
    EXPECT_EQ(label(3), "688.80");
    EXPECT_EQ(label(7), "$573.48");

    // 922,337,203,685.48 × 37.5 h = 34,587,645,138,205.50 fits: with the overtime 34,587,645,138,279.30.
    // Tax 3,458,764,513,827.93, pension 1,729,382,256,913.97 and union 12.00 follow it.
    MessageBoxScript::clear();
    pay(1)->setFocus();
    settle();
    typeHere("922337203685.48");
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), pay(2));
    EXPECT_EQ(label(3), "34,587,645,138,279.30");
    EXPECT_TRUE(messages().isEmpty());

    // × 2,000 h = 1,844,674,407,370,960.00: past the largest amount. Said once; the boxes left
    // after it, unchanged, say nothing more. The deductions keep the figures of the last gross.
    typeHere("2000");
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), pay(3));
    EXPECT_EQ(messages(), QStringList{"The line total is too large. | Payroll"});
    for (int i : {3, 4, 5})
        EXPECT_EQ(label(i), "") << i;
    EXPECT_EQ(label(6), "-5,188,146,770,753.90");
    EXPECT_EQ(label(7), "");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), pay(5));
    EXPECT_EQ(messages(), QStringList{"The line total is too large. | Payroll"});
    EXPECT_EQ(label(3), "");

    // Post says it under the same title, and posts nothing.
    MessageBoxScript::clear();
    const int journal = count(generalDb(), "Journal");
    QWidget* post = window->toolbar()->widgetForAction(window->button('M'));
    for (int i = 0; i < 30 && focused() != post; ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(focused(), post);
    key(Qt::Key_Return);
    settle();
    EXPECT_EQ(messages(), QStringList{"The line total is too large. | Payroll"});
    EXPECT_EQ(count(generalDb(), "Journal"), journal);

    // Back to 40 h: 36,893,488,147,419.20 + 73.80 = 36,893,488,147,493.00, less a tax of
    // 3,689,348,814,749.30, a pension of 1,844,674,407,374.65 and 12.00.
    MessageBoxScript::clear();
    pay(2)->setFocus();
    settle();
    typeHere("40");
    key(Qt::Key_Return);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(label(3), "36,893,488,147,493.00");
    EXPECT_EQ(label(4), "36,893,488,147,493.00");
    EXPECT_EQ(label(7), "$31,359,464,925,357.05");
}

// Carl Diaz is paid 16.40 × 37.5 h and 3 h of overtime at 24.60 (688.80), with tax 10 %, a
// pension of 5 % and its premium of 5 %, and 12.00 of union dues. The tax and the pension are
// worked out of the gross again whenever a box changes it, until they are typed over; the union
// dues are an amount and stay.
TEST_F(PayrollWagesTest, WagesSharesOfTheGrossFollowItUntilTypedOver)
{
    ASSERT_TRUE(open());
    toWages();
    control<QListWidget>("LeftCtrl")->setCurrentRow(1);
    settle();
    ASSERT_EQ(label(0), "Carl Diaz");
    ASSERT_EQ(pay(8)->text(), "68.88");
    const auto keyInto = [this](int box, const QString& text) {
        pay(box)->setFocus();
        settle();
        typeHere(text);
        key(Qt::Key_Return);
    };
    const auto shown = [this] {
        return QStringList{pay(8)->text(), pay(9)->text(), pay(10)->text(), pay(13)->text(),
                           label(3),       label(6),       label(7)};
    };

    // 30 h: 492.00 + 73.80 = 565.80; 10 % is 56.58 and 5 % is 28.29.
    keyInto(2, "30");
    EXPECT_EQ(shown(), (QStringList{"56.58", "28.29", "28.29", "12.00", "565.80", "-96.87", "$468.93"}));

    // The tax typed over keeps its figure; the pension follows other income of 100.00 too.
    keyInto(8, "50");
    keyInto(6, "100");
    EXPECT_EQ(shown(), (QStringList{"50.00", "33.29", "33.29", "12.00", "665.80", "-95.29", "$570.51"}));

    window->runButton('M');
    settle();
    EXPECT_EQ(rows(generalDb(), "SELECT [Account Number], [Debit], [Credit] FROM [Journal] ORDER BY rowid",
                   {"Debit", "Credit"}),
              (QStringList{"5100|565.80|null", "5200|100.00|null", "5300|33.29|null", "2200|null|50.00",
                           "2310|null|66.58", "2330|null|12.00", "1010|null|570.51"}));
}

// F3 from a pay keyed on the Wages tab asks once: No stays with the pay, Yes drops it for good
// and shows the Reports tab without asking again; a tab with nothing keyed is left without a
// word.
TEST_F(PayrollWagesTest, WagesLeftByF3AskOnceAndYesDropsThePay)
{
    ASSERT_TRUE(open());
    toWages();
    control<QListWidget>("LeftCtrl")->setCurrentRow(1);
    settle();
    ASSERT_EQ(label(0), "Carl Diaz");
    pay(1)->setFocus();
    settle();
    typeHere("12.50");
    const QStringList asked{"Work keyed on this tab has not been posted or saved.\n"
                            "Leave the tab and discard it? | Payroll"};

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    key(Qt::Key_F3);
    EXPECT_EQ(messages(), asked);
    EXPECT_EQ(window->currentTab(), 1);
    EXPECT_EQ(pay(1)->text(), "12.50");

    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes);
    key(Qt::Key_F3);
    EXPECT_EQ(messages(), asked);
    EXPECT_EQ(window->currentTab(), 2);
    EXPECT_EQ(pay(1)->text(), "16.40");
    EXPECT_EQ(label(3), "688.80");

    key(Qt::Key_F3);
    EXPECT_EQ(window->currentTab(), 3);
    EXPECT_EQ(messages(), asked);
}

// Another copy of the program pays Ada on the pay date while the Wages tab shows her pay: when the
// window comes back it shows her last pay and the Paid marker, and Post is disabled.
TEST_F(PayrollWagesTest, APayAnotherCopyPostedShowsWhenTheWindowComesBack)
{
    ASSERT_TRUE(open());
    toWages();
    auto* payroll = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_TRUE(payroll);
    ASSERT_EQ(label(0), "Ada Byron");
    ASSERT_FALSE(control<QLabel>("lblPaid")->isVisible());
    main->RunModule(0);
    settle();
    run(othersDb(), "UPDATE [Payroll] SET [Last Pay] = '2026-12-15', [YTD Salary] = 2400 WHERE [ID] = 1");
    main->mdiArea()->setActiveSubWindow(payroll);
    settle();
    EXPECT_EQ(label(2), DateText::formatShort(QDate(2026, 12, 15)));
    EXPECT_TRUE(control<QLabel>("lblPaid")->isVisible());
    EXPECT_FALSE(window->button('M')->isEnabled());
}

// Another copy of the program adds Hal Abbot while the Wages tab shows Ada's pay, her salary typed
// over: when the window comes back the list shows Hal too, first by name, and Ada is still the one
// shown, her pay as typed.
TEST_F(PayrollWagesTest, AnEmployeeAnotherCopyAddedIsListedWhenTheWindowComesBack)
{
    ASSERT_TRUE(open());
    toWages();
    auto* payroll = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_TRUE(payroll);
    ASSERT_EQ(label(0), "Ada Byron");
    pay(1)->setFocus();
    pay(1)->selectAll();
    typeHere("2500");
    key(Qt::Key_Tab);
    const QString typed = pay(1)->text();
    main->RunModule(0);
    settle();
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "add", {"employee", "Abbot", "Hal"}), "added 4");
    main->mdiArea()->setActiveSubWindow(payroll);
    settle();
    auto* list = control<QListWidget>("LeftCtrl");
    QStringList listed;
    for (int row = 0; row < list->count(); ++row)
        listed << list->item(row)->text();
    EXPECT_EQ(listed, (QStringList{"Abbot, Hal", "Byron, Ada", "Diaz, Carl", "Fox, Eve"}));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(label(0), "Ada Byron");
    EXPECT_EQ(pay(1)->text(), typed);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// Another copy of the program deletes the employee this copy shows: Edit (F6) on the Employee tab,
// Post on the Wages tab and Print of the pay's check each say that the other copy deleted the
// employee, naming it, and nothing is saved, posted or printed.
TEST_F(PayrollWagesTest, AnEmployeeAnotherCopyDeletedIsSaidToBeDeleted)
{
    setLedgerSetting("Print Checks", 1);
    ASSERT_TRUE(open());
    const QString deleted = " is no longer on record: another copy of the program deleted it.";
    ASSERT_EQ(box("txtPayroll(0)")->text(), "Byron");
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "fire", {"1"}), "deleted");
    window->focusHideCursor();
    key(Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList{"The employee Ada Byron" + deleted + " | Payroll"});
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(box("txtPayroll(0)")->text(), "Diaz");

    toWages();
    ASSERT_EQ(label(0), "Carl Diaz");
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "fire", {"2"}), "deleted");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbYes); // posted without a check
    window->runButton('M');
    settle();
    ASSERT_EQ(messages().size(), 2) << messages().join('\n').toStdString();
    EXPECT_EQ(messages()[1], "The employee Carl Diaz" + deleted + " Nothing was posted. | Payroll");

    control<QListWidget>("LeftCtrl")->setFocus();
    key(Qt::Key_Down);
    ASSERT_EQ(label(0), "Eve Fox");
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "fire", {"3"}), "deleted");
    MessageBoxScript::clear();
    EXPECT_EQ(whileModal([this] { window->runButton('P'); }).name, "");
    EXPECT_EQ(messages(), QStringList{"The employee Eve Fox" + deleted + " No check was printed. | Payroll"});

    EXPECT_EQ(count(generalDb(), "Journal"), 0);
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number] FROM [System]"), QStringList{"301"});
}
