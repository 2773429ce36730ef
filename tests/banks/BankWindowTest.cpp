#include "BanksWindowTest.h"

TEST_F(BankWindowTest, OpensWithBalancesAndBudgetMonthsOfTheFiscalYear)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(control<QLabel>("lblBalance(0)")->text(), "$5,000.00");
    EXPECT_EQ(control<QLabel>("lblBalance(1)")->text(), "$500.00");
    EXPECT_EQ(control<QLabel>("lblBalance(2)")->text(), "$245.50");
    EXPECT_EQ(control<QLabel>("lblBalance(3)")->text(), "$5,254.50");
    EXPECT_EQ(control<QLabel>("Label2(0)")->text(), "Oct:");
    EXPECT_EQ(control<QLabel>("Label2(11)")->text(), "Sep:");
    EXPECT_EQ(rows(generalDb(), "SELECT Balance FROM Bank ORDER BY rowid", {"Balance"}),
              (QStringList{"5254.50", "0.00"}));
    EXPECT_EQ(shownButtons(), "ADE");
}

// Opening computes at once the balances of the row the tabs show and the other rows' once the
// window is up; a move shows the next row's at once, and a print stores every row's first.
// 1010: 5000 + 500 - 245.50 = 5254.50; 1020: 0 + 75.25 - 0 = 75.25. The stored 1.00 stands for
// balances from an older opening.
TEST_F(BankWindowTest, TheShownRowsBalancesComeFirstAndAPrintOrACloseStoresEveryRowsFirst)
{
    debit("2026-11-30", "1020", "75.25");
    const auto stored = [this] {
        return rows(generalDb(), "SELECT Balance FROM Bank ORDER BY rowid", {"Balance"});
    };
    enum Then { Move, Print, Close };
    for (Then then : {Move, Print, Close}) {
        SCOPED_TRACE(then == Move ? "move" : then == Print ? "print" : "close");
        run(generalDb(), "UPDATE Bank SET Balance = 10000");
        main->RunModule(4);
        window = qobject_cast<frmBank*>(main->moduleWindow(4));
        ASSERT_TRUE(window);
        EXPECT_EQ(control<QLabel>("lblBalance(3)")->text(), "$5,254.50");
        EXPECT_EQ(stored(), (QStringList{"5254.50", "1.00"}));
        if (then == Print) {
            ReportScript::clear();
            window->reportsTab()->PrintBankReport();
            EXPECT_EQ(ReportScript::runs().size(), 1);
        } else if (then == Move) {
            window->DataKeyPress(VbKey::PageDown, 0);
            EXPECT_EQ(control<QLabel>("lblBalance(1)")->text(), "$75.25");
            EXPECT_EQ(control<QLabel>("lblBalance(3)")->text(), "$75.25");
        }
        if (then != Close) {
            EXPECT_EQ(stored(), (QStringList{"5254.50", "75.25"}));
        }
        window->unload();
        settle();
        EXPECT_EQ(stored(), (QStringList{"5254.50", "75.25"}));
    }
    // Left to itself, the open window stores every row's balances.
    run(generalDb(), "UPDATE Bank SET Balance = 10000");
    ASSERT_TRUE(open());
    settle();
    EXPECT_EQ(stored(), (QStringList{"5254.50", "75.25"}));
}

// A bank row added by keys alone: the account list drops when entered and shows where the arrows
// stand; a save without an account is refused with the list's own message and the focus goes back
// to the list, where Enter then chooses the highlighted account.
TEST_F(BankWindowTest, ANewBankKeyedWithoutItsAccountIsRefusedAndEnterThenChoosesIt)
{
    ASSERT_TRUE(open());
    auto* account = control<DataCombo>("dbcGLAccount");
    key(Qt::Key_F4);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    ASSERT_TRUE(account->view()->isVisible());
    EXPECT_EQ(account->view()->currentIndex().data().toString(), "1010 - Checking");
    EXPECT_EQ(account->currentIndex(), -1) << "highlighted, not chosen";
    key(Qt::Key_Escape);
    EXPECT_FALSE(account->view()->isVisible());
    EXPECT_EQ(window->RecordMode, ModuleMode::Add) << "Esc in the open list closes only the list";
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), box("Text1(0)"));
    QTest::keyClicks(focused(), "third bank");
    key(Qt::Key_PageDown);
    EXPECT_EQ(messages(), QStringList{"You must specify a GL Account. | "});
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(count(generalDb(), "Bank"), 2);
    EXPECT_EQ(focused(), account->view()) << "back in the account list, dropped";

    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(account->shownText(), "1020 - Savings");
    ASSERT_EQ(focused(), box("Text1(0)"));
    EXPECT_EQ(box("Text1(0)")->text(), "Third bank");
    for (int down = 0; down < 4; ++down)
        key(Qt::Key_Down);
    QTest::keyClicks(focused(), "77-1");
    key(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(
        rows(generalDb(), "SELECT [Account Number], [GL Name], Bank, Account FROM Bank ORDER BY rowid"),
        (QStringList{"1010|1010 - Account 1010|First Bank|null", "1020|1020 - Account 1020|Second Bank|null",
                     "1020|1020 - Savings|Third bank|77-1"}));
    EXPECT_EQ(control<DataCombo>("dbcGLAccount")->shownText(), "1020 - Savings");
}

// A bank's GL account chosen from its list, nothing typed, is work keyed into the record: Esc asks
// before it is dropped, and No keeps the record with the account chosen.
TEST_F(BankWindowTest, AnAccountChosenFromTheListAloneIsWorkThatCancelAsksAbout)
{
    ASSERT_TRUE(open());
    auto* account = control<DataCombo>("dbcGLAccount");
    key(Qt::Key_F4);
    ASSERT_TRUE(account->view()->isVisible());
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_EQ(account->shownText(), "1020 - Savings");
    MessageBoxScript::answer(vbNo);
    key(Qt::Key_Escape);
    EXPECT_EQ(messages(), QStringList{LoadResString(852) + " | " + window->windowTitle()});
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(account->shownText(), "1020 - Savings");
}

// The boxes of the Bank Accounts tab keep to the widths their texts need, on a large window as
// on the window's design size.
TEST_F(BankWindowTest, NoBoxIsStretchedAcrossTheWindow)
{
    ASSERT_TRUE(open());
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->showNormal();
    sub->resize(1600, 1000);
    settle();
    EXPECT_EQ(misfitControls(window), QStringList());
}

// The bank's e-mail address is stored as typed, while the other boxes still capitalise the first
// letter; an address pasted from a letter on two lines reads as one line.
TEST_F(BankWindowTest, AnEmailAddressKeepsItsLettersAndPastedLinesAreJoinedByABlank)
{
    installOneLineTextFilter(); // as the program does at start
    ASSERT_TRUE(open());
    window->DataKeyPress(VbKey::F6, 0);
    ASSERT_EQ(window->RecordMode, ModuleMode::Edit);
    const auto typeInto = [&](const char* name, const char* text) {
        box(name)->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(focused(), text);
    };
    typeInto("Text1(7)", "service@firstbank.org");
    typeInto("Text1(3)", "springfield");
    box("Text1(1)")->setFocus();
    QApplication::processEvents();
    QApplication::clipboard()->setText("12 Main St\r\nSpringfield\n");
    // Ctrl+V is the main window's note file: a box pastes on Shift+Insert.
    QTest::keyClick(focused(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(box("Text1(1)")->text(), "12 Main St Springfield");
    press(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(generalDb(), "SELECT Address1, Address3, Email FROM Bank ORDER BY rowid LIMIT 1"),
              QStringList{"12 Main St Springfield|Springfield|service@firstbank.org"});
}

TEST_F(BankWindowTest, ABudgetHoldingLettersIsRefusedAndKeyingGoesOnInThatBox)
{
    ASSERT_TRUE(open());
    window->DataKeyPress(VbKey::F6, 0);
    ASSERT_EQ(window->RecordMode, ModuleMode::Edit);
    QLineEdit* budget = box("Text1(8)");
    budget->setFocus();
    QApplication::processEvents();
    budget->setText("12x4");
    press(Qt::Key_Return);
    EXPECT_EQ(lastMessage(), "Enter a currency value. | ");
    EXPECT_EQ(focused(), budget);
    QTest::keyClicks(focused(), "1x,234.5");
    EXPECT_EQ(budget->text(), "1,234.5");
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), box("Text1(9)"));
    press(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(generalDb(), "SELECT Bank, RBudget1 FROM Bank ORDER BY rowid LIMIT 1", {"RBudget1"}),
              QStringList{"First Bank|1234.50"});

    // Typing over the stored budget replaces it.
    window->DataKeyPress(VbKey::F6, 0);
    box("Text1(8)")->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(focused(), "9");
    EXPECT_EQ(box("Text1(8)")->text(), "9");
    MessageBoxScript::answer(vbYes);
    press(Qt::Key_Escape);
    EXPECT_EQ(box("Text1(8)")->text(), "1,234.50");
}

TEST_F(BankWindowTest, AMoveWithoutAMonthIsRefusedAndTheNextMoveClearsTheCheck)
{
    ASSERT_TRUE(open());
    window->DataKeyPress(VbKey::F3, 0);
    ASSERT_EQ(window->currentTab(), 1);
    EXPECT_EQ(shownButtons(), "P");
    auto* month = control<QComboBox>("cboMonth");
    month->setCurrentIndex(-1);
    window->reconciliationTab()->LoadStatement();
    EXPECT_EQ(control<QLabel>("lblAmount(0)")->text(), "3");
    EXPECT_EQ(control<QLabel>("lblTotal(0)")->text(), "$245.50");
    EXPECT_EQ(control<QLabel>("lblTotal(2)")->text(), "$500.00");
    control<QPushButton>("cmdMove(0)")->click();
    EXPECT_EQ(lastMessage(), "Choose the statement month first. | Bank Statement");
    EXPECT_EQ(count(generalDb(), "BankEntries"), 4);
    EXPECT_EQ(rows(generalDb(), "SELECT COUNT(*) FROM BankEntries WHERE Month <> '  '"), QStringList{"0"});

    month->setCurrentIndex(10);
    window->reconciliationTab()->LoadStatement();
    EXPECT_EQ(control<QLabel>("lblStatement")->text(), "November Bank Statement");
    control<QPushButton>("cmdMove(0)")->click();
    EXPECT_EQ(control<QLabel>("lblAmount(1)")->text(), "1");
    EXPECT_EQ(control<QLabel>("lblTotal(1)")->text(), "$120.00");
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number], Month FROM BankEntries WHERE Month = '11'"),
              QStringList{"101|11"});
    // The 8-digit check number was kept whole.
    EXPECT_EQ(rows(generalDb(), "SELECT COUNT(*) FROM BankEntries WHERE [Check Number] = '12345678'"),
              QStringList{"1"});
}

// A statement reconciled by keyboard alone: Tab from the hidden box to the month, chosen by its
// letter and loaded by Enter; Enter in a list moves its current item and Tab goes on to the next
// list. Enter in an empty list is refused, and the walk goes on from there.
TEST_F(BankWindowTest, AStatementIsReconciledByKeyboardWithARefusalOnTheWay)
{
    ASSERT_NO_FATAL_FAILURE(tabToTheMonthBox());
    auto* month = control<QComboBox>("cboMonth");
    QTest::keyClicks(month, "N");
    ASSERT_EQ(month->currentText(), "November");
    press(Qt::Key_Return);
    EXPECT_EQ(control<QLabel>("lblStatement")->text(), "November Bank Statement");
    ASSERT_EQ(focused()->objectName(), "dbgBank(0)");
    press(Qt::Key_Return); // check 101 clears
    EXPECT_EQ(focused()->objectName(), "dbgBank(0)");
    EXPECT_EQ(control<QLabel>("lblTotal(1)")->text(), "$120.00");
    for (const char* list : {"dbgBank(1)", "dbgBank(2)", "dbgBank(3)"}) {
        press(Qt::Key_Tab);
        ASSERT_EQ(focused()->objectName(), list);
    }
    MessageBoxScript::clear();
    press(Qt::Key_Return); // nothing cleared among the deposits yet
    EXPECT_EQ(lastMessage(), "No current record. | ");
    ASSERT_EQ(focused()->objectName(), "dbgBank(3)");
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focused()->objectName(), "dbgBank(2)");
    press(Qt::Key_Return); // the first deposit clears
    EXPECT_EQ(control<QLabel>("lblAmount(3)")->text(), "1");
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number], Credit / 10000, Debit / 10000 FROM BankEntries "
                                "WHERE Month = '11' ORDER BY rowid"),
              (QStringList{"101|120|null", "null|null|500"}));
    EXPECT_EQ(MessageBoxScript::calls().size(), 1);
}

// The month box and the lists never stand on different months: a month chosen by the keys of the
// closed box, its first letter or an arrow, is loaded at once, the keys staying in the box, and a
// check moved then goes on that statement and shows there.
TEST_F(BankWindowTest, AMonthChosenByKeysIsTheStatementAMoveGoesTo)
{
    ASSERT_NO_FATAL_FAILURE(tabToTheMonthBox());
    auto* month = control<QComboBox>("cboMonth");
    QTest::keyClicks(month, "N");
    EXPECT_EQ(control<QLabel>("lblStatement")->text(), "November Bank Statement");
    QTest::keyClick(month, Qt::Key_Up);
    EXPECT_EQ(control<QLabel>("lblStatement")->text(), "October Bank Statement");
    EXPECT_EQ(focused(), month);
    control<QPushButton>("cmdMove(0)")->click();
    EXPECT_EQ(rows(generalDb(), "SELECT [Check Number], Month FROM BankEntries WHERE Month <> '  '"),
              QStringList{"101|10"});
    EXPECT_EQ(control<QLabel>("lblAmount(1)")->text(), "1");
    EXPECT_EQ(control<QLabel>("lblTotal(1)")->text(), "$120.00");
}

namespace {

// The widget a click at `global` reaches: an open list takes every click, elsewhere it is the
// widget under the pointer.
QWidget* clickedAt(QPoint global)
{
    if (QWidget* list = QApplication::activePopupWidget()) {
        QWidget* row = list->childAt(list->mapFromGlobal(global));
        return row ? row : list;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->frameGeometry().contains(global)) {
            QWidget* under = window->childAt(window->mapFromGlobal(global));
            return under ? under : window;
        }
    }
    return nullptr;
}

// The mouse events of a click (press, release) or a double-click (press, release, double-click,
// release) at `global`, each to the widget it reaches then.
void clickAt(QPoint global, bool twice = false)
{
    for (const QTest::MouseAction action :
         {QTest::MousePress, QTest::MouseRelease, QTest::MouseDClick, QTest::MouseRelease}) {
        if (!twice && action == QTest::MouseDClick)
            break;
        QWidget* target = clickedAt(global);
        ASSERT_NE(target, nullptr);
        QTest::mouseEvent(action, target, Qt::LeftButton, {}, target->mapFromGlobal(global));
        QApplication::processEvents();
    }
}

} // namespace

// A month is loaded by a double-click: on the month box, whose first click drops the list, the
// month the box shows, wherever the list dropped; on a month of the list open already, that
// month. One click on a month chooses it; the list then closes and the month is loaded, the keys
// left in the box.
TEST_F(BankWindowTest, ADoubleClickOnTheMonthLoadsTheStatement)
{
    main->resize(1200, 800); // the whole tab on the screen, where the mouse reaches it
    ASSERT_TRUE(open());
    press(Qt::Key_F3);
    auto* month = control<QComboBox>("cboMonth");
    auto* heading = control<QLabel>("lblStatement");
    QAbstractItemView* list = month->view();
    const QPoint box = month->mapToGlobal(month->rect().center());
    const auto row = [list](int m) {
        return list->viewport()->mapToGlobal(list->visualRect(list->model()->index(m, 0)).center());
    };
    const auto dropList = [month, box] {
        clickAt(box);
        // Long enough for the list to take the next click as a click of its own.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
    };

    month->setCurrentIndex(9);
    ASSERT_NE(heading->text(), "October Bank Statement") << "chosen, not loaded";
    clickAt(box, true);
    EXPECT_EQ(heading->text(), "October Bank Statement");
    EXPECT_EQ(month->currentIndex(), 9);
    EXPECT_FALSE(list->isVisible());
    QApplication::setActiveWindow(main); // as the desktop gives it back when the list closes
    EXPECT_EQ(focused(), control<QWidget>("dbgBank(0)"));

    // One click on a month of the open list chooses it; the list closes by itself.
    dropList();
    ASSERT_TRUE(list->isVisible());
    clickAt(row(5));
    EXPECT_EQ(month->currentText(), "June");
    EXPECT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 2000));
    EXPECT_EQ(heading->text(), "June Bank Statement");

    // A double-click on a month of the open list loads that month.
    dropList();
    ASSERT_TRUE(list->isVisible());
    clickAt(row(2), true);
    EXPECT_EQ(heading->text(), "March Bank Statement");
    EXPECT_EQ(month->currentText(), "March");
    EXPECT_FALSE(list->isVisible());
}

// The monthly preview's opening balance stands right-aligned, in the column of the balances.
TEST_F(BankWindowTest, TheMonthlyOpeningBalanceIsAlignedWithTheMonths)
{
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(2);
    QApplication::processEvents();
    control<QRadioButton>("optReport(3)")->click();
    auto* opening = control<QLabel>("lblMonthBal(0)");
    EXPECT_EQ(opening->text(), "5,000.00");
    EXPECT_EQ(opening->alignment() & Qt::AlignHorizontal_Mask,
              control<QLabel>("lblMonthBal(1)")->alignment() & Qt::AlignHorizontal_Mask);
    EXPECT_TRUE(opening->alignment() & Qt::AlignRight);
}

TEST_F(BankWindowTest, AnInvalidPastYearIsRefusedAndACancelChangesNothing)
{
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(control<QLabel>("lblReportValue(3)")->text(), "$5,254.50");
    QString proposed;
    window->reportsTab()->setPastYearPrompt([&](PastYearForm& form) {
        form.show();
        QApplication::processEvents();
        auto* year = form.findChild<QLineEdit*>("PastYear");
        proposed = year->text() + "|" + form.findChild<QLineEdit*>("PastDir")->text();
        year->setText("999");
        form.acceptYear();
        EXPECT_EQ(lastMessage(), "Invalid Year. | ");
        EXPECT_EQ(focused(), year);
        form.cancelYear();
        return false;
    });
    control<QRadioButton>("optReport(4)")->click();
    EXPECT_EQ(proposed, "2025|" + sampleDir() + "/2025");
    EXPECT_EQ(count(generalDb(), "BankMonthly"), 0);

    control<QRadioButton>("optReport(5)")->click();
    EXPECT_EQ(count(generalDb(), "BankMonthly"), 24);
    EXPECT_TRUE(control<QWidget>("pnlReport(4)")->isVisible());
}

// The past-year comparison chosen after the budget comparison and then cancelled, or tried with a
// year whose file is not found: the grids hold nothing of the budget, and F9 prints nothing but
// says that no past year was read.
TEST_F(BankWindowTest, ACancelledOrFailedPastYearLeavesNothingToPrint)
{
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(2);
    QApplication::processEvents();
    auto* receipts = control<QTableWidget>("grdMonthRec");
    auto* expenses = control<QTableWidget>("grdMonthExp");
    const auto filledCells = [&] {
        int filled = 0;
        for (QTableWidget* grid : {receipts, expenses}) {
            for (int r = 0; r < grid->rowCount(); ++r) {
                for (int c = 0; c < grid->columnCount(); ++c)
                    filled += grid->item(r, c) && !grid->item(r, c)->text().isEmpty() ? 1 : 0;
            }
        }
        return filled;
    };
    const struct {
        const char* how;
        const char* year;
        bool accepted;
        QStringList messages;
    } cases[] = {
        {"cancelled", "", false, {}},
        {"a year without its file", "3000", true,
         {"Could not find file '" + sampleDir() + "/3000/General.mdb'. | "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        control<QRadioButton>("optReport(5)")->click();
        ASSERT_GT(filledCells(), 0);
        window->reportsTab()->setPastYearPrompt([&](PastYearForm& form) {
            if (!c.accepted) {
                form.cancelYear();
                return false;
            }
            form.findChild<QLineEdit*>("PastYear")->setText(c.year);
            form.findChild<QLineEdit*>("PastDir")->setText(sampleDir() + "/" + c.year);
            return true;
        });
        MessageBoxScript::clear();
        control<QRadioButton>("optReport(4)")->click();
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(filledCells(), 0);

        MessageBoxScript::clear();
        ReportScript::clear();
        press(Qt::Key_F9, window->hideCursor());
        settle();
        EXPECT_TRUE(ReportScript::runs().isEmpty());
        EXPECT_EQ(messages(), QStringList{"No past year was read: choose \"Past Year vs. Current Year\" again and "
                                          "name the past year's files. | Print"});
    }
}

// F1 in the Past Year Files dialog opens the topic of the bank window's Reports tab; Esc closes
// the help and the keys are back in the dialog, where Esc cancels it.
TEST_F(BankWindowTest, FOneInThePastYearFilesDialogOpensTheReportsTopic)
{
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(2);
    settle();
    answerDialog(
        "PastYearForm", [this] { QTest::mouseClick(control<QRadioButton>("optReport(4)"), Qt::LeftButton); },
        [](QWidget* dialog) {
            // The window system makes the dialog shown the active window.
            if (QApplication::activeWindow() != dialog)
                dialog->activateWindow();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::activeWindow(), dialog);
            QWidget* year = QApplication::focusWidget();
            ASSERT_TRUE(year && dialog->isAncestorOf(year));
            QTest::keyClick(year, Qt::Key_F1);
            QApplication::processEvents();
            EXPECT_EQ(lastHelpPage(), "h1073.html");
            QWidget* help = QApplication::activeWindow();
            ASSERT_TRUE(help && help->objectName() == "HelpWindow");
            QTest::keyClick(help->focusWidget() ? help->focusWidget() : help, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activeWindow(), dialog);
            EXPECT_EQ(QApplication::focusWidget(), year);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
    EXPECT_EQ(count(generalDb(), "BankMonthly"), 0);
}

// The budget comparison chosen with the mouse and printed with F9: its preview is captioned
// with the title its pages print, "Bank Transactions: Comparison".
TEST_F(BankWindowTest, TheComparisonsPreviewCarriesThePrintedTitle)
{
    ASSERT_TRUE(open());
    press(Qt::Key_F3, window->hideCursor());
    press(Qt::Key_F3, window->hideCursor());
    ASSERT_EQ(window->currentTab(), 2);
    QTest::mouseClick(control<QRadioButton>("optReport(5)"), Qt::LeftButton);
    settle();
    ASSERT_TRUE(control<QRadioButton>("optReport(5)")->isChecked());
    ReportScript::clear();
    press(Qt::Key_F9, window->hideCursor());
    settle();
    ASSERT_EQ(ReportScript::runs().size(), 1);
    const ReportRun& run = ReportScript::runs().first();
    EXPECT_TRUE(run.job.reportFileName().endsWith("Bank4.rpt"));
    ASSERT_FALSE(run.document.pages.isEmpty());
    EXPECT_EQ(run.document.pages[0].textOf("@Title"), "Bank Transactions: Comparison");
    ReportPreview preview(run.job);
    EXPECT_EQ(preview.windowTitle(), "Bank Transactions: Comparison");
}

// A bank row whose ledger account is not in the chart keeps its stored figures: the previews
// show them as the printed report does, and its delete question names the row.
TEST_F(BankWindowTest, ARowWithoutItsLedgerAccountShowsItsStoredFigures)
{
    run(generalDb(),
        "INSERT INTO [Bank] ([Account Number], [GL Name], [Opening], [Debit], [Credit], [Balance]) "
        "VALUES ('1030', '1030 - Old Fund', 1000000, 200000, 50000, 1150000)");
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(2);
    QApplication::processEvents();
    window->DataKeyPress(VbKey::PageDown, 0);
    window->DataKeyPress(VbKey::PageDown, 0);
    QStringList shown;
    for (int i : {0, 1, 2, 3})
        shown << control<QLabel>(QString("lblReportValue(%1)").arg(i))->text();
    EXPECT_EQ(shown, (QStringList{"$100.00", "20.00", "-5.00", "$115.00"}));
    control<QRadioButton>("optReport(2)")->click();
    EXPECT_EQ(control<QLabel>("lblReportValue(6)")->text(), "$115.00");

    window->tabControl()->setCurrentIndex(0);
    QApplication::processEvents();
    window->DataKeyPress(VbKey::PageDown, 0);
    window->DataKeyPress(VbKey::PageDown, 0);
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    window->runButton('D');
    EXPECT_EQ(lastMessage(), "Delete 1030 - Old Fund? | ");
    EXPECT_EQ(count(generalDb(), "Bank"), 3);
}

// The statement printed from the Reconciliation tab follows the Reports tab's Letterhead and
// Date of Printing boxes, as every other print of the window does.
TEST_F(BankWindowTest, TheStatementPrintFollowsTheLetterheadAndDateBoxes)
{
    ASSERT_TRUE(open());
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "boxes on" : "boxes off");
        window->tabControl()->setCurrentIndex(2);
        QApplication::processEvents();
        control<QCheckBox>("chkLetHead")->setChecked(on);
        control<QCheckBox>("chkPrintDate")->setChecked(on);
        window->tabControl()->setCurrentIndex(1);
        QApplication::processEvents();
        ReportScript::clear();
        window->runButton('P');
        ASSERT_EQ(ReportScript::runs().size(), 1);
        const ReportJob& job = ReportScript::runs().first().job;
        EXPECT_TRUE(job.reportFileName().endsWith("Bank5.rpt"));
        EXPECT_EQ(job.formula(0).text().startsWith("Name= "), on);
        EXPECT_EQ(job.formula(1).text().startsWith("Address= "), on);
        EXPECT_EQ(job.formula(2).text(), on ? "PrintingDate= PrintDate" : "");
    }
}

TEST_F(BankWindowTest, ToolbarAndEscWorkAfterF3VisitedEveryTab)
{
    ASSERT_TRUE(open());
    for (int expected : {1, 2, 0}) {
        window->DataKeyPress(VbKey::F3, 0);
        EXPECT_EQ(window->currentTab(), expected);
    }
    window->runButton('A');
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);
    press(Qt::Key_Escape, window->hideCursor());
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    QPointer<frmBank> alive = window;
    press(Qt::Key_Escape, window->hideCursor());
    settle();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(BankWindowTest, AReadOnlyUserSeesBalancesAndChangesNothing)
{
    UserPermission = 1;
    const QByteArray before = generalHash();
    ASSERT_TRUE(open());
    EXPECT_EQ(control<QLabel>("lblBalance(3)")->text(), "$5,254.50");
    EXPECT_FALSE(window->tabControl()->isTabEnabled(1));
    window->DataKeyPress(VbKey::F3, 0);
    EXPECT_EQ(window->currentTab(), 2);
    window->reportsTab()->setPastYearPrompt([](PastYearForm&) { return true; });
    for (int option = 0; option < 6; ++option)
        window->reportsTab()->showOption(option);
    window->tabControl()->setCurrentIndex(0);
    for (int key : {VbKey::F4, VbKey::F5, VbKey::F6, VbKey::Delete})
        window->DataKeyPress(key, 0);
    window->accountsTab()->newRecord();
    window->accountsTab()->deleteRecord();
    window->reconciliationTab()->moveItem(0);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    window->unload();
    settle();
    EXPECT_EQ(generalHash(), before);
}

// Tab from the hidden box reaches the report options, then the two Include boxes; the arrow keys
// choose an option and show its preview, F9 prints it, and the focus shows all the way. A click
// on an option leaves the focus in the hidden box, where PageDown moves to the next bank.
TEST_F(BankWindowTest, TabReachesTheReportOptionsAndTheArrowsChooseThem)
{
    ASSERT_TRUE(open());
    press(Qt::Key_F3, window->hideCursor());
    press(Qt::Key_F3, window->hideCursor());
    ASSERT_EQ(window->currentTab(), 2);
    ASSERT_EQ(focused(), window->hideCursor());
    press(Qt::Key_Tab);
    const auto option = [this](int i) { return control<QRadioButton>(QString("optReport(%1)").arg(i)); };
    ASSERT_EQ(focused(), option(0));
    // The style draws the focus frame once the focus moved by keys.
    EXPECT_TRUE(window->window()->testAttribute(Qt::WA_KeyboardFocusChange));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_EQ(focused(), option(2));
    EXPECT_TRUE(option(2)->isChecked());
    // 5000.00 + 300.00 + 200.00 - 120.00 - 80.00 - 45.50
    EXPECT_EQ(control<QLabel>("lblReportValue(6)")->text(), "$5,254.50");
    press(Qt::Key_Up);
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_TRUE(control<QWidget>("pnlReport(1)")->isVisible());

    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), control<QCheckBox>("chkLetHead"));
    press(Qt::Key_Space);
    EXPECT_TRUE(control<QCheckBox>("chkLetHead")->isChecked());
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), control<QCheckBox>("chkPrintDate"));
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    ASSERT_EQ(focused(), option(1));
    ReportScript::clear();
    press(Qt::Key_F9);
    settle();
    ASSERT_EQ(ReportScript::runs().size(), 1);
    EXPECT_TRUE(ReportScript::runs().first().job.reportFileName().endsWith("Bank1.rpt"));

    // Keyed among the options, a click keeps the focus on the option chosen.
    QTest::mouseClick(option(3), Qt::LeftButton);
    settle();
    EXPECT_TRUE(option(3)->isChecked());
    EXPECT_EQ(focused(), option(3));

    press(Qt::Key_F3, window->hideCursor());
    press(Qt::Key_F3, window->hideCursor());
    press(Qt::Key_F3, window->hideCursor());
    ASSERT_EQ(window->currentTab(), 2);
    QTest::mouseClick(option(2), Qt::LeftButton);
    settle();
    EXPECT_TRUE(option(2)->isChecked());
    ASSERT_EQ(focused(), window->hideCursor());
    EXPECT_EQ(control<QLabel>("Data4Caption")->text(), "1010 - Account 1010");
    press(Qt::Key_PageDown);
    EXPECT_EQ(control<QLabel>("Data4Caption")->text(), "1020 - Account 1020");
}

// The first bank of an empty list, keyed and saved: F3 at once shows it on the Reconciliation and
// the Reports tab, which read the banks again as they are shown. Deleted, it is gone from both:
// the Reconciliation tab has nothing to reconcile and gives the Bank Accounts tab back.
TEST_F(BankWindowTest, FThreeRightAfterSavingTheFirstBankShowsItOnTheOtherTabs)
{
    run(generalDb(), "DELETE FROM Bank");
    ASSERT_TRUE(open());
    keyHere(Qt::Key_F4);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    keyHere(Qt::Key_Return);
    ASSERT_EQ(focused(), box("Text1(0)"));
    QTest::keyClicks(focused(), "parish bank");
    keyHere(Qt::Key_PageDown);
    ASSERT_EQ(window->RecordMode, ModuleMode::Browse);
    ASSERT_EQ(count(generalDb(), "Bank"), 1);

    keyHere(Qt::Key_F3);
    EXPECT_EQ(window->currentTab(), 1);
    EXPECT_EQ(control<QLabel>("Data3Caption")->text(), "1010 - Checking");
    keyHere(Qt::Key_F3);
    EXPECT_EQ(window->currentTab(), 2);
    EXPECT_EQ(control<QLabel>("Data4Caption")->text(), "1010 - Checking");
    keyHere(Qt::Key_F3);
    ASSERT_EQ(window->currentTab(), 0);

    MessageBoxScript::answer(vbYes);
    keyHere(Qt::Key_F5);
    ASSERT_EQ(count(generalDb(), "Bank"), 0);
    keyHere(Qt::Key_F3);
    EXPECT_EQ(window->currentTab(), 0) << "nothing to reconcile";
    EXPECT_EQ(control<QLabel>("Data3Caption")->text(), "");
    EXPECT_EQ(messages(), QStringList{"Delete 1010 - Checking? | "});
}

// The bank window left open while the ledger posts deposits, neither window made active again:
// the balances it shows follow each post, on the Bank Accounts tab and in the statement of the
// Reports tab, and F9 prints the statement the screen shows. 1010: 5000 + 500 - 245.50 = 5254.50,
// then 5704.50 and 5754.50; checks 245.50 and deposits 500.00 outstanding.
TEST_F(BankWindowTest, BalancesFollowEntriesPostedInTheLedgerAndF9PrintsWhatTheScreenShows)
{
    ASSERT_TRUE(open());
    auto* bank = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_TRUE(bank);
    ASSERT_EQ(control<QLabel>("lblBalance(3)")->text(), "$5,254.50");
    postInLedger("2026-11-30", "1010 - Checking", "4100 - Offerings", "450");
    ASSERT_NE(main->mdiArea()->activeSubWindow(), bank);
    EXPECT_EQ(control<QLabel>("lblBalance(1)")->text(), "$950.00");
    EXPECT_EQ(control<QLabel>("lblBalance(3)")->text(), "$5,704.50");

    main->mdiArea()->setActiveSubWindow(bank);
    settle();
    window->tabControl()->setCurrentIndex(2);
    settle();
    control<QRadioButton>("optReport(2)")->click();
    const auto statement = [this] {
        QStringList lines;
        for (int i = 6; i <= 10; ++i)
            lines << control<QLabel>(QString("lblReportValue(%1)").arg(i))->text();
        return lines;
    };
    EXPECT_EQ(statement(), (QStringList{"$5,704.50", "245.50", "5,950.00", "-500.00", "$5,450.00"}));
    postInLedger("2026-11-30", "1010 - Checking", "4100 - Offerings", "50");
    const QStringList shown = statement();
    EXPECT_EQ(shown, (QStringList{"$5,754.50", "245.50", "6,000.00", "-500.00", "$5,500.00"}));

    main->mdiArea()->setActiveSubWindow(bank);
    settle();
    ReportScript::clear();
    press(Qt::Key_F9, window->hideCursor());
    settle();
    ASSERT_EQ(ReportScript::runs().size(), 1);
    ReportPreview preview(ReportScript::runs().first().job);
    QTRY_VERIFY_WITH_TIMEOUT(preview.finished(), 20000);
    ASSERT_TRUE(preview.error().ok());
    const ReportPage page = preview.page(0);
    QStringList printed;
    for (const char* source :
         {"{Bank.Balance}", "@Uncashed", "{Bank.Subtotal}", "@Uncredited", "{Bank.Statement}"})
        printed << page.textOf(source).value_or("none");
    EXPECT_EQ(printed, shown);
}
