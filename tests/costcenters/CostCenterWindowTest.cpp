#include "TwoCentersWindow.h"
#include "app/ModuleRegistration.h"
#include "costcenters/CenterTables.h"
#include "costcenters/window/frmCostcenter.h"
#include "platform/Database.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/ReportRender.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleTab.h"
#include "startup/Globals.h"
#include "support/ui/ModuleWindowTest.h"
#include "support/ui/WindowTest.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <utility>

namespace {

// The window on a data folder without General.mdb: it makes the file and opens on Records.
class CostCenterWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        openSystem();
    }
    void TearDown() override
    {
        UserPermission = 0;
        WindowTest::TearDown();
    }
    QLineEdit* box(int i) const { return window->findChild<QLineEdit*>(QString("txtCostCent(%1)").arg(i)); }
    // The window shown as the user sees it, so that focus and clicks reach its boxes.
    void openShown()
    {
        window = frmCostcenter::open();
        ASSERT_NE(window, nullptr);
        window->show();
        QApplication::setActiveWindow(window);
        settle();
    }

    // On Ledger Accounts, Down in the center box chooses the first center, as a user keys it.
    QComboBox* chooseFirstCenterByKeyboard()
    {
        window->tabControl()->setCurrentIndex(1);
        settle();
        auto* center = window->findChild<QComboBox*>("dbcCostCenter(1)");
        center->setFocus(Qt::TabFocusReason);
        QTest::keyClick(center, Qt::Key_Down);
        settle();
        return center;
    }

    frmCostcenter* window = nullptr;
};

// The window on two centers (TwoCentersWindowTest): the Funds Transfer tab shown, the focus in its
// date box.
class FundsTransferKeysTest : public TwoCentersWindowTest {
protected:
    void SetUp() override
    {
        TwoCentersWindowTest::SetUp();
        window->tabControl()->setCurrentIndex(3);
        settle();
        ASSERT_EQ(focused(), box("txtTransfer(1)"));
        box("txtTransfer(1)")->setText("6/30/2026");
    }

    void keysHere(std::initializer_list<int> keys)
    {
        for (int k : keys)
            keyHere(k);
    }
};

} // namespace

// A transfer keyed by keyboard alone, one Enter per choice: PageDown on the To account with an
// amount of 0 is refused and leaves the account chosen; the amount typed over the refused one
// is transferred by Alt+T (which the menu bar's Tools does not take).
TEST_F(FundsTransferKeysTest, KeyedTransferWithARefusalInTheMiddle)
{
    keysHere({Qt::Key_Return, Qt::Key_Return});
    ASSERT_EQ(focused(), box("txtTransfer(3)"));
    QTest::keyClicks(focused(), "0");
    keyHere(Qt::Key_Return);
    ASSERT_TRUE(combo(0)->view()->isVisible());
    keysHere({Qt::Key_Down, Qt::Key_Return});               // Center 001, on to its account
    keysHere({Qt::Key_Down, Qt::Key_Return});               // 1010
    keysHere({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}); // Center 002
    keysHere({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}); // 1020
    EXPECT_EQ(combo(0)->currentText(), "Center 001");
    EXPECT_EQ(combo(1)->currentText(), "1010 - Account 1010");
    EXPECT_EQ(combo(2)->currentText(), "Center 002");
    ASSERT_EQ(combo(3)->currentText(), "1020 - Account 1020");
    ASSERT_EQ(focused(), combo(3));
    EXPECT_TRUE(messages().isEmpty());

    keyHere(Qt::Key_PageDown);
    EXPECT_EQ(messages(), QStringList{"Enter a positive amount. | Cost Center"});
    EXPECT_EQ(combo(3)->currentText(), "1020 - Account 1020");
    ASSERT_EQ(focused(), box("txtTransfer(3)"));
    QTest::keyClicks(focused(), "250");
    EXPECT_EQ(box("txtTransfer(3)")->text(), "250");
    EXPECT_TRUE(rows(generalDb(), "SELECT * FROM [Journal]").isEmpty());

    keyHere(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr); // no menu opened
    EXPECT_EQ(messages().value(1), "$250.00 transferred from Center 001 account 1010 - Account 1010\n"
                                   "ToCenter 002 account 1020 - Account 1020 | Cost Center");
    EXPECT_EQ(rows(generalDb(), "SELECT [Entry Number], [Account Number], [Transaction Date], [Debit], "
                                "[Credit], [Costcenter], [Module] FROM [Journal] ORDER BY [rowid]"),
              QStringList({"1|1010|2026-06-30|null|2500000|001|C", "1|3100|2026-06-30|2500000|null|001|C",
                           "1|1020|2026-06-30|2500000|null|002|C", "1|3100|2026-06-30|null|2500000|002|C"}));
}

// The Journal No. box shows the number the transfer will be posted under: a posting made under it
// meanwhile shows the next free one as a box is entered, and one made after that is told with the
// number used.
TEST_F(FundsTransferKeysTest, TheJournalNumberShownIsTheOneTheTransferIsPostedUnder)
{
    ASSERT_EQ(box("txtTransfer(0)")->text(), "1");
    postEntry("2026-06-01", "1010", "3100", "5"); // another window posts entry 1
    keyHere(Qt::Key_Return);
    ASSERT_EQ(focused(), box("txtTransfer(2)"));
    EXPECT_EQ(box("txtTransfer(0)")->text(), "2");
    keyHere(Qt::Key_Return);
    QTest::keyClicks(focused(), "40");
    keyHere(Qt::Key_Return);
    keysHere({Qt::Key_Down, Qt::Key_Return, Qt::Key_Down, Qt::Key_Return});
    keysHere({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    ASSERT_EQ(combo(3)->currentText(), "1020 - Account 1020");
    postEntry("2026-06-01", "1010", "3100", "5"); // and entry 2, after the last look
    keyHere(Qt::Key_PageDown);
    EXPECT_EQ(
        messages().value(0),
        "The entry was posted as number 3: number 2 was taken by another posting meanwhile. | Cost Center");
    EXPECT_EQ(rows(generalDb(), "SELECT DISTINCT [Entry Number] FROM [Journal] WHERE [Module] = 'C'"),
              QStringList{"3"});
}

// The Funds Transfer and Reports tabs show no toolbar: Shift+Tab from the first control goes
// round to the last one and on back through the tab, and Tab from the last comes round to the
// first. The window's hidden box, which shows nothing, is no stop on the way.
TEST_F(FundsTransferKeysTest, TabAndShiftTabGoRoundATabWithoutAToolbar)
{
    const struct {
        int tab;
        const char* first;
        const char* last;
        const char* beforeLast;
    } cases[] = {
        {3, "txtTransfer(1)", "cmdTExit", "cmdTHelp"},
        {2, "dbcCostCenter(2)", "cmdReportExit", "cmdReportHelp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The date the fixture typed on the Funds Transfer tab is work that leaving it asks about.
        MessageBoxScript::answer(vbYes);
        window->tabControl()->setCurrentIndex(c.tab);
        settle();
        ASSERT_EQ(window->currentTab(), c.tab);
        auto* first = control<QWidget>(c.first);
        first->setFocus(Qt::OtherFocusReason);
        settle();
        ASSERT_EQ(focused(), first);
        keyHere(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), control<QWidget>(c.last));
        keyHere(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), control<QWidget>(c.beforeLast));
        keyHere(Qt::Key_Tab);
        keyHere(Qt::Key_Tab);
        EXPECT_EQ(focused(), first);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

// PageDown from the open list of the To account transfers with the account highlighted there,
// as Enter would take it.
TEST_F(FundsTransferKeysTest, PageDownFromAnOpenListTransfersWhatIsHighlighted)
{
    box("txtTransfer(3)")->setText("40");
    combo(1)->setFocus(Qt::MouseFocusReason); // without a center, the From center comes first
    settle();
    keysHere({Qt::Key_Down, Qt::Key_Return});               // Center 001
    keysHere({Qt::Key_Down, Qt::Key_Return});               // 1010
    keysHere({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}); // Center 002, on to its account
    ASSERT_TRUE(combo(3)->view()->isVisible());
    ASSERT_EQ(combo(3)->currentText(), "");
    keysHere({Qt::Key_Down, Qt::Key_Down}); // 1020 highlighted, not yet chosen
    keyHere(Qt::Key_PageDown);
    EXPECT_FALSE(combo(3)->view()->isVisible());
    EXPECT_EQ(messages().value(0).section('\n', 1), "ToCenter 002 account 1020 - Account 1020 | Cost Center");
    EXPECT_EQ(rows(generalDb(), "SELECT count(*) FROM [Journal] WHERE [Account Number] = '1020'"),
              QStringList{"1"});
}

// Esc with a transfer keyed in part asks first; No keeps the window and the amount; Yes closes.
// An untouched transfer closes without a word.
TEST_F(FundsTransferKeysTest, EscWithATransferKeyedInPartAsksFirst)
{
    keysHere({Qt::Key_Return, Qt::Key_Return});
    QTest::keyClicks(focused(), "75");
    const QPointer<frmCostcenter> shown = window;
    MessageBoxScript::answer(vbNo);
    keyHere(Qt::Key_Escape);
    EXPECT_EQ(messages(), QStringList{"Lines keyed in this window have not been posted or saved.\nClose the "
                                      "window and discard them? | Cost Center"});
    ASSERT_TRUE(shown && shown->isVisible());
    EXPECT_EQ(box("txtTransfer(3)")->text(), "75");
    EXPECT_EQ(focused(), box("txtTransfer(3)"));

    MessageBoxScript::answer(vbYes);
    keyHere(Qt::Key_Escape);
    EXPECT_TRUE(!shown || !shown->isVisible());

    MessageBoxScript::clear();
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(3);
    settle();
    const QPointer<frmCostcenter> again = window;
    keyHere(Qt::Key_Escape);
    EXPECT_TRUE(!again || !again->isVisible());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CostCenterWindowTest, NewCenterIsCheckedThenSavedWithItsTable)
{
    window = frmCostcenter::open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->currentTab(), 0);
    window->DataKeyPress(VbKey::F4, 0);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    EXPECT_EQ(box(2)->text(), "C");
    box(0)->setText("001");
    window->DataKeyPress(VbKey::PageDown, 0);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Enter a name.");
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbInformation);
    EXPECT_EQ(window->RecordMode, ModuleMode::Add);

    box(1)->setText("Youth Group");
    window->DataKeyPress(VbKey::PageDown, 0);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_TRUE(Db::hasTable(window->database(), "Cost001"));

    window->DataKeyPress(VbKey::F6, 0);
    EXPECT_TRUE(box(0)->isReadOnly()); // the ID names the table
    EXPECT_FALSE(box(1)->isReadOnly());
}

TEST_F(CostCenterWindowTest, ReadOnlyUserCannotAddOrTransfer)
{
    UserPermission = 1;
    window = frmCostcenter::open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->button('A')->isEnabled());
    EXPECT_FALSE(window->tabControl()->isTabEnabled(3));
    window->DataKeyPress(VbKey::F4, 0);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
}

TEST_F(CostCenterWindowTest, TypeBoxTakesCOrJOnlyAndShowsItsHintWhileFocused)
{
    openShown();
    auto* hint = window->findChild<QFrame*>("pnlType");
    window->DataKeyPress(VbKey::F4, 0);
    QTest::keyClicks(box(0), "a1/b");
    EXPECT_EQ(box(0)->text(), "1/"); // the ID names a table: digits, '.' and '/'
    QTest::keyClick(box(0), Qt::Key_Down);
    QTest::keyClicks(box(1), "youth");
    EXPECT_EQ(box(1)->text(), "Youth"); // the first key at the start is upper-cased
    EXPECT_FALSE(hint->isVisible());
    QTest::keyClick(box(1), Qt::Key_Return);
    ASSERT_EQ(focused(), box(2));
    EXPECT_TRUE(hint->isVisible());

    for (int key : {int(Qt::Key_X), int(Qt::Key_Backspace)}) {
        box(2)->setText("J");
        QTest::keyClick(box(2), Qt::Key(key));
        EXPECT_EQ(box(2)->text(), "C");
    }
    ASSERT_EQ(MessageBoxScript::calls().size(), 2);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Enter a C or J for Type.");
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Cost Center");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbInformation);

    QTest::keyClick(box(2), Qt::Key_J);
    EXPECT_EQ(box(2)->text(), "J");
    EXPECT_EQ(focused(), window->acceptButton());
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(CostCenterWindowTest, ClickInARecordBoxOffersNewEditAndDelete)
{
    addCostCenter("001", "Youth Group");
    openShown();
    const Modal chooser =
        whileModal([&] { QTest::mouseClick(box(1), Qt::LeftButton); },
                   [](QWidget* dialog) { dialog->findChild<QPushButton*>("SSCommand1(2)")->click(); });
    EXPECT_EQ(chooser.name, "AddEditForm");
    EXPECT_EQ(window->RecordMode, ModuleMode::Edit);
    EXPECT_EQ(box(1)->text(), "Youth Group");

    // In edit mode a click is the box's own; the chooser shows no more.
    EXPECT_TRUE(whileModal([&] { QTest::mouseClick(box(1), Qt::LeftButton); }).name.isEmpty());
}

// The boxes of the Funds Transfer tab are checked as they are left, in the fiscal year 2003.
TEST_F(CostCenterWindowTest, TransferBoxesAreCheckedAsTheyAreLeft)
{
    createGeneral();
    setSetting("Fiscal Start", "2003-01-01");
    setSetting("Fiscal End", "2003-12-31");
    addCostCenter("001", "Youth Group");
    openShown();
    window->tabControl()->setCurrentIndex(3);
    settle();
    auto* date = window->findChild<QLineEdit*>("txtTransfer(1)");
    auto* amount = window->findChild<QLineEdit*>("txtTransfer(3)");
    ASSERT_EQ(focused(), date);

    date->setText("1/5/2004");
    QTest::keyClick(date, Qt::Key_Down);
    settle();
    EXPECT_EQ(focused(), date);
    date->setText("1/5/2003");
    QTest::keyClick(date, Qt::Key_Down);
    settle();
    EXPECT_NE(focused(), date);

    amount->setFocus();
    QTest::keyClicks(amount, "-12a.5"); // no sign, no letter
    EXPECT_EQ(amount->text(), "12.5");
    amount->setText("-3");
    QTest::keyClick(amount, Qt::Key_Down);
    settle();
    EXPECT_EQ(amount->text(), "-3.00");
    EXPECT_EQ(focused(), amount);
    amount->setText("1.2.3");
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(focused(), amount);
    amount->setText("1500");
    QTest::keyClick(amount, Qt::Key_Return);
    settle();
    EXPECT_EQ(amount->text(), "1,500.00");
    auto* fromCenter = window->findChild<QComboBox*>("dbcTransfer(0)");
    EXPECT_TRUE(fromCenter->view()->isVisible()); // reached by the keyboard, its list drops down
    fromCenter->hidePopup();

    EXPECT_EQ(messages(),
              QStringList({"Date out of range! | Cost Center", "Enter a positive amount. | Cost Center",
                           "Enter a currency value. | Cost Center"}));
}

TEST_F(CostCenterWindowTest, ToAccountWithoutTwoCentersSendsBackToTheRecords)
{
    addCostCenter("001", "Youth Group");
    openShown();
    window->tabControl()->setCurrentIndex(3);
    settle();
    window->findChild<QComboBox*>("dbcTransfer(3)")->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_EQ(window->currentTab(), 0);
    EXPECT_EQ(messages(), QStringList{"There is no existing Cost Center record. | Cost Center"});
}

TEST_F(CostCenterWindowTest, ReportDatesTakeFromAndWarnOutsideTheYear)
{
    createGeneral();
    setSetting("Fiscal Start", "2003-01-01");
    setSetting("Fiscal End", "2003-12-31");
    openShown();
    window->tabControl()->setCurrentIndex(2);
    settle();
    window->findChild<QRadioButton*>("optReport(1)")->click();
    auto* from = window->findChild<QLineEdit*>("txtReport(0)");
    auto* to = window->findChild<QLineEdit*>("txtReport(1)");
    from->setFocus();
    QTest::keyClicks(from, "3/1/2003"); // the highlight selects all: the typing replaces it
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(focused(), to);
    to->clear();
    QTest::keyClick(to, Qt::Key_Up);
    settle();
    EXPECT_EQ(to->text(), "3/1/2003");
    EXPECT_TRUE(messages().isEmpty());

    from->setText("12/1/2002");
    QTest::keyClick(from, Qt::Key_Down);
    settle();
    EXPECT_EQ(focused(), from);
    EXPECT_EQ(from->text(), "12/1/2002");
    EXPECT_EQ(messages(), QStringList{"Date out of range! | Cost Center"});
}

// A taller window gives the lists and grids all of its extra height; a low one leaves them their
// design heights (DBGrid1 3405 twips, the budget grids 4335).
TEST_F(CostCenterWindowTest, ListsTakeTheExtraHeightAndKeepTheirDesignHeight)
{
    openShown();
    auto* list = window->findChild<QWidget*>("DBGrid1");
    window->resize(900, 700);
    settle();
    const int before = list->height();
    window->resize(900, 865);
    settle();
    EXPECT_EQ(list->height(), before + 165);
    window->resize(900, 100);
    settle();
    EXPECT_GE(list->height(), 227); // never squeezed below its design height

    window->tabControl()->setCurrentIndex(4);
    window->resize(900, 700);
    settle();
    auto* budget = window->findChild<QWidget*>("dbgBudget(0)");
    const int budgetBefore = budget->height();
    window->resize(900, 865);
    settle();
    EXPECT_EQ(budget->height(), budgetBefore + 165);
}

// The first run's system information switches the option on before the administrator is let in.
TEST_F(CostCenterWindowTest, OptionSwitchedOnAtTheFirstRunOpensTheCostCenterButton)
{
    registerModuleWindows();
    showMainWindow(); // nobody let in yet
    setSetting("CostCenter", 1);
    main->applySystemOptions();
    EXPECT_FALSE(main->MainButton(1)->isEnabled());
    UserLevel = 0;
    main->openToAdministrator();
    EXPECT_TRUE(main->MainButton(1)->isEnabled());
    EXPECT_FALSE(main->MainButton(6)->isEnabled()); // receivables stay off
}

// The focus that comes back from a combo's own list does not refill it: the account just chosen
// stays chosen.
TEST_F(CostCenterWindowTest, AccountChosenFromItsListStaysChosen)
{
    createGeneral();
    addAccount("1010", "L");
    for (const char* id : {"001", "002"})
        ASSERT_TRUE(CenterTables::createCenter(generalDb(), {id, "Center", "C"}, QDate(2003, 1, 1)));
    openShown();
    window->tabControl()->setCurrentIndex(3);
    settle();
    auto* center = window->findChild<QComboBox*>("dbcTransfer(0)");
    auto* account = window->findChild<QComboBox*>("dbcTransfer(1)");
    center->setCurrentIndex(1);
    emit center->activated(1);
    account->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(account->count(), 1);
    account->setCurrentIndex(0);
    emit account->activated(0);
    account->hidePopup();
    account->addItem("as the list left it"); // a refill would drop it
    QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(account, &back);
    EXPECT_EQ(account->count(), 2);
    EXPECT_EQ(account->currentText(), "1010 - Account 1010");
}

// A center added meanwhile leaves every center box on its choice; the deleted current center
// leaves them empty.
TEST_F(CostCenterWindowTest, CenterBoxesKeepTheirChoiceWhenCentersChange)
{
    createGeneral();
    addAccount("1010", "L");
    ASSERT_TRUE(CenterTables::createCenter(generalDb(), {"001", "Youth Group", "C"}, QDate(2003, 1, 1)));
    openShown();
    auto* reports = window->findChild<QComboBox*>("dbcCostCenter(2)");
    reports->setCurrentIndex(reports->findData("001"));
    emit reports->activated(reports->currentIndex());
    ASSERT_EQ(window->CurrentCostCenter, "001");

    window->DataKeyPress(VbKey::F4, 0);
    box(0)->setText("002");
    box(1)->setText("Building");
    window->DataKeyPress(VbKey::PageDown, 0);
    EXPECT_EQ(reports->currentText(), "Youth Group");
    EXPECT_EQ(reports->count(), 3);

    window->tab(0)->showRecord(0);
    MessageBoxScript::answer(vbYes);
    window->runButton('D');
    EXPECT_TRUE(window->CurrentCostCenter.isEmpty());
    EXPECT_EQ(reports->currentText(), "");
}

// A center chosen on the Reports tab clears every report option, so F9 asks for a report and
// prints nothing; the Ledger chosen again lists that center's accounts, in From and To boxes as
// wide as an account's caption.
TEST_F(CostCenterWindowTest, ACenterChosenForTheReportsClearsTheReport)
{
    createGeneral();
    addAccount("1010", "L", {}, "0", "Checking Account Operations");
    addAccount("5100", "R", {}, "0", "Office Supplies");
    ASSERT_TRUE(CenterTables::createCenter(generalDb(), {"001", "Youth Group", "C"}, QDate(2003, 1, 1)));
    run(generalDb(), "DELETE FROM [Cost001] WHERE [Account Number] = '5100'");
    const int year = QDate::currentDate().year();
    setSetting("Fiscal Start", QDate(year, 1, 1).toString(Qt::ISODate));
    setSetting("Fiscal End", QDate(year, 12, 31).toString(Qt::ISODate));
    openShown();
    window->tabControl()->setCurrentIndex(2);
    settle();
    auto* ledger = window->findChild<QRadioButton*>("optReport(4)");
    QTest::mouseClick(ledger, Qt::LeftButton, {}, QPoint(6, ledger->height() / 2)); // on its circle
    settle();
    ASSERT_TRUE(ledger->isChecked());
    auto* from = window->findChild<QComboBox*>("dbcReport(0)");
    auto* to = window->findChild<QComboBox*>("dbcReport(1)");
    const auto accounts = [from] {
        QStringList numbers;
        for (int i = 0; i < from->count(); ++i)
            numbers << from->itemData(i).toString();
        return numbers;
    };
    EXPECT_EQ(accounts(), (QStringList{"", "1010", "5100"}));

    auto* center = window->findChild<QComboBox*>("dbcCostCenter(2)");
    center->setFocus(Qt::TabFocusReason);
    QTest::keyClick(center, Qt::Key_Down);
    settle();
    ASSERT_EQ(center->currentText(), "Youth Group");
    EXPECT_EQ(window->CurrentCostCenter, "001");
    for (const char* option :
         {"optReport(0)", "optReport(1)", "optReport(3)", "optReport(4)", "optReport(5)"})
        EXPECT_FALSE(window->findChild<QRadioButton*>(option)->isChecked()) << option;
    MessageBoxScript::clear();
    ReportScript::clear();
    QTest::keyClick(center, Qt::Key_F9);
    settle();
    EXPECT_EQ(messages(), QStringList{"Select a report to print. | "});
    EXPECT_TRUE(ReportScript::runs().isEmpty());

    QTest::mouseClick(ledger, Qt::LeftButton, {}, QPoint(6, ledger->height() / 2)); // on its circle
    settle();
    EXPECT_TRUE(ledger->isChecked());
    EXPECT_EQ(accounts(), (QStringList{"", "1010"}));
    from->setFocus(Qt::TabFocusReason);
    QTest::keyClick(from, Qt::Key_Down);
    settle();
    EXPECT_EQ(from->currentText(), "1010 - Checking Account Operations");
    for (QComboBox* box : {from, to}) {
        const int caption = box->fontMetrics().horizontalAdvance("1010 - Checking Account Operations");
        EXPECT_GE(box->width(), caption) << box->objectName().toStdString();
    }
    // The wide account boxes leave each date box beside its label.
    for (const auto& [label, box] :
         {std::pair{"lblStart", "txtReport(0)"}, std::pair{"lblFinish", "txtReport(1)"}}) {
        auto* caption = window->findChild<QLabel*>(label);
        auto* date = window->findChild<QLineEdit*>(box);
        const int captionRight =
            caption->mapTo(window, QPoint(caption->fontMetrics().horizontalAdvance(caption->text()), 0)).x();
        const int gap = date->mapTo(window, QPoint(0, 0)).x() - captionRight;
        EXPECT_GE(gap, 0) << box;
        EXPECT_LT(gap, 40) << box;
    }
    MessageBoxScript::clear();
    QTest::keyClick(from, Qt::Key_F9);
    settle();
    EXPECT_EQ(ReportScript::runs().size(), 1);
    EXPECT_EQ(messages(), QStringList{});
}

TEST_F(CostCenterWindowTest, HelpOpensTheTopicOfTheShownTab)
{
    openShown();
    window->runButton('H');
    EXPECT_EQ(lastHelpContext(), 1031);
    window->tabControl()->setCurrentIndex(4);
    window->runButton('H');
    EXPECT_EQ(lastHelpContext(), 1035);
    window->tabControl()->setCurrentIndex(2);
    window->findChild<QPushButton*>("cmdReportHelp")->click();
    EXPECT_EQ(lastHelpContext(), 1033);
    window->tabControl()->setCurrentIndex(3);
    window->findChild<QPushButton*>("cmdTHelp")->click();
    EXPECT_EQ(lastHelpContext(), 1034);
}

// The Budget tab reads the page it shows and each other page as the user shows it. A column is
// as wide as its longest text, even where that text stands far below the rows measured first.
TEST_F(CostCenterWindowTest, BudgetPagesAreReadAsShownAndALongTextFarDownIsNotCut)
{
    createGeneral();
    for (int i = 0; i < 80; ++i)
        addAccount(QString::number(1100 + i), "L");
    addAccount("9990", "L", {}, "0", "The Longest Name Of The Chart!");
    run(generalDb(), "UPDATE Chart SET January = 12345000 WHERE [Account Number] = '1100'");
    openShown();
    window->tabControl()->setCurrentIndex(4);
    settle();
    auto* yearly = window->findChild<QTableWidget*>("dbgBudget(0)");
    auto* january = window->findChild<QTableWidget*>("dbgBudget(2)");
    ASSERT_EQ(yearly->rowCount(), 81);
    EXPECT_EQ(january->rowCount(), 0);

    auto* pages = window->findChild<QTabWidget*>("SSTab2")->findChild<QTabBar*>();
    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(2).center());
    settle();
    ASSERT_EQ(january->rowCount(), 81);
    EXPECT_EQ(january->item(0, 2)->text(), "1,234.50");
    EXPECT_EQ(january->item(1, 2)->text(), "");

    const QString longest = yearly->item(80, 0)->text();
    EXPECT_EQ(longest, "9990 - The Longest Name Of The Chart!");
    EXPECT_GE(yearly->columnWidth(0), yearly->fontMetrics().horizontalAdvance(longest));
}

// A budget figure typed right after a click on the cell that is current already is stored: the
// keys typed before the editor opens are its first characters.
TEST_F(CostCenterWindowTest, AFigureTypedRightAfterAClickOnTheCurrentCellIsStored)
{
    createGeneral();
    addAccount("1010", "L");
    openShown();
    window->tabControl()->setCurrentIndex(4);
    settle();
    window->DataKeyPress(VbKey::F6, 0);
    settle();
    auto* grid = window->findChild<QTableWidget*>("dbgBudget(0)");
    const QRect cell = grid->visualRect(grid->model()->index(0, 2));
    // The first click makes the cell current, the second clicks it as such.
    for (const char* figure : {"7", "75"}) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        for (char c : QByteArray(figure))
            QTest::keyClick(focused(), c);
        QTest::keyClick(focused(), Qt::Key_Return);
        settle();
        EXPECT_EQ(chartAmount("1010", "Budget"), QString("%1.00").arg(figure));
    }
}

// A figure typed into the Budget tab's grids or the opening balances of Ledger Accounts shows in
// the grid's format as soon as it is stored; an emptied cell stays empty.
TEST_F(CostCenterWindowTest, ATypedFigureShowsInTheGridsFormatOnceStored)
{
    createGeneral();
    addAccount("1010", "L");
    openShown();
    const struct {
        int tab;
        const char* grid;
        int column;
        const char* field;
    } grids[] = {{4, "dbgBudget(0)", 2, "Budget"}, {1, "DBGrid3", 2, "Opening"}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.grid);
        window->tabControl()->setCurrentIndex(g.tab);
        settle();
        window->DataKeyPress(VbKey::F6, 0);
        settle();
        auto* grid = window->findChild<QTableWidget*>(g.grid);
        ASSERT_NE(grid, nullptr);
        grid->setFocus(Qt::MouseFocusReason);
        grid->setCurrentCell(0, g.column);
        const struct {
            const char* typed;
            const char* shown;
            const char* stored;
        } figures[] = {{"75", "75.00", "75.00"}, {"1234.5", "1,234.50", "1234.50"}};
        for (const auto& f : figures) {
            for (char c : QByteArray(f.typed))
                QTest::keyClick(focused(), c);
            QTest::keyClick(focused(), Qt::Key_Return);
            settle();
            EXPECT_EQ(grid->item(0, g.column)->text(), f.shown);
            EXPECT_EQ(chartAmount("1010", g.field), f.stored);
        }
        window->acceptButton()->isVisible() ? window->acceptButton()->click()
                                            : window->findChild<QPushButton*>("cmdDone")->click();
        settle();
    }
}

// Ledger Accounts in Edit, and another copy of the program sets 1010's opening in the center to
// 3,000.00: the 500.00 the grid shows, typed again, is no change, so the books keep 3,000.00 and
// the cell shows it, without a word. A different figure typed over one that the other copy changed
// meanwhile is refused in words, and the grid shows the openings as the books hold them.
TEST_F(CostCenterWindowTest, AnOpeningTypedAsShownKeepsWhatAnotherCopyStored)
{
    createGeneral();
    addAccount("1010", "L");
    addAccount("1020", "L");
    ASSERT_TRUE(CenterTables::createCenter(generalDb(), {"001", "Youth", "C"}, QDate(2026, 1, 1)));
    run(generalDb(), "UPDATE [Cost001] SET [Opening] = 5000000 WHERE [Account Number] = '1010'");
    const auto opening = [this] {
        return rows(generalDb(), "SELECT [Opening] FROM [Cost001] WHERE [Account Number] = '1010'",
                    {"Opening"})
            .value(0);
    };
    openShown();
    chooseFirstCenterByKeyboard();
    QTest::keyClick(focused(), Qt::Key_F6);
    settle();
    auto* grid = window->findChild<QTableWidget*>("DBGrid3");
    ASSERT_NE(grid, nullptr);
    grid->setFocus(Qt::MouseFocusReason);
    const auto typeOpening = [&](const QString& figure) {
        grid->setCurrentCell(1, 2);
        grid->setCurrentCell(0, 2);
        for (QChar c : figure)
            QTest::keyClick(focused(), c.toLatin1());
        QTest::keyClick(focused(), Qt::Key_Return);
        settle();
    };
    ASSERT_EQ(grid->item(0, 2)->text(), "500.00");

    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "opening", {"001", "1010", "3000"}), "stored");
    typeOpening("500");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_EQ(opening(), "3000.00");
    EXPECT_EQ(grid->item(0, 2)->text(), "3,000.00");

    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "opening", {"001", "1010", "4000"}), "stored");
    typeOpening("700");
    EXPECT_EQ(messages(), QStringList{"Another window or copy of the program changed 1010 - Account 1010 "
                                      "during your edit (Opening). Nothing was saved; the record is shown "
                                      "again as the books hold it now. | Cost Center"});
    EXPECT_EQ(opening(), "4000.00");
    EXPECT_EQ(grid->item(0, 2)->text(), "4,000.00");
}

// Done on a center's Budget tab makes each account's yearly budget of what was typed for it, as
// the ledger's does: quarters for one account, months for another; the chart is not touched.
TEST_F(CostCenterWindowTest, DoneMakesEachYearlyBudgetOfTheFiguresTypedForIt)
{
    createGeneral();
    addAccount("1010", "L");
    addAccount("1020", "L");
    ASSERT_TRUE(CenterTables::createCenter(generalDb(), {"001", "Youth", "C"}, QDate(2003, 1, 1)));
    run(generalDb(), "UPDATE [Cost001] SET [Budget] = 9990000");
    openShown();
    chooseFirstCenterByKeyboard();
    window->tabControl()->setCurrentIndex(4);
    settle();
    QTest::keyClick(focused(), Qt::Key_F6);
    settle();
    auto* pages = window->findChild<QTabWidget*>("SSTab2")->findChild<QTabBar*>();
    const auto typeOn = [&](int page, int row, const QStringList& figures) {
        QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(page).center());
        settle();
        auto* grid = window->findChild<QTableWidget*>(QString("dbgBudget(%1)").arg(page));
        grid->setFocus(Qt::MouseFocusReason);
        grid->setCurrentCell(row, 2);
        for (const QString& figure : figures) {
            QTest::keyClicks(focused(), figure);
            QTest::keyClick(focused(), Qt::Key_Return);
            settle();
            QTest::keyClick(focused(), Qt::Key_Right);
        }
    };
    typeOn(1, 0, {"100", "250"}); // 1010, 1st and 2nd quarter
    typeOn(2, 1, {"10"});         // 1020, January
    typeOn(4, 1, {"5"});          // 1020, September
    QTest::mouseClick(window->acceptButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("/").toStdString();
    EXPECT_EQ(rows(generalDb(), "SELECT [Account Number], [Budget] FROM [Cost001] ORDER BY 1", {"Budget"}),
              (QStringList{"1010|350.00", "1020|15.00"}));
    EXPECT_EQ(chartAmount("1010", "Budget"), "null");
    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(0).center());
    settle();
    EXPECT_EQ(window->findChild<QTableWidget*>("dbgBudget(0)")->item(0, 2)->text(), "350.00");
}

TEST_F(CostCenterWindowTest, BudgetGridsHoldTheFocusOnlyWhileEdited)
{
    openShown();
    window->tabControl()->setCurrentIndex(4);
    settle();
    auto* grid = window->findChild<QWidget*>("dbgBudget(0)");
    grid->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(focused(), window->hideCursor());
    window->DataKeyPress(VbKey::F6, 0);
    grid->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(focused(), grid);
}

// Every switch shows the shown tab's toolbar, none on Reports and Funds Transfer, whatever tab
// came before; Esc closes the window from every tab.
TEST_F(CostCenterWindowTest, EveryTabShowsItsToolbarAndEscClosesFromEach)
{
    for (int t = 0; t < 5; ++t) {
        SCOPED_TRACE(t);
        openShown();
        QPointer<frmCostcenter> shown = window;
        for (int visit : {2, 3, 0, 4, 1, 3, t}) {
            window->tabControl()->setCurrentIndex(visit);
            settle();
            EXPECT_EQ(window->toolbar()->isVisible(), visit != 2 && visit != 3) << "visiting " << visit;
        }
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), Qt::Key_Escape);
        settle();
        EXPECT_TRUE(!shown || !shown->isVisible());
        window = nullptr;
    }
}

// Enter on the focused Post button of a transfer presses it.
TEST_F(CostCenterWindowTest, EnterOnAFocusedButtonPressesIt)
{
    openShown();
    window->tabControl()->setCurrentIndex(3);
    settle();
    auto* post = window->findChild<QPushButton*>("cmdTPost");
    ASSERT_NE(post, nullptr);
    post->setEnabled(true);
    int pressed = 0;
    QObject::connect(post, &QPushButton::clicked, [&pressed] { ++pressed; });
    post->setFocus();
    QTest::keyClick(post, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
}

// A center keyed by keyboard alone, with a refusal in the middle: the name asked for is typed
// into the name box, and PageDown right after the type saves. F4 and F3 work at once after it.
TEST_F(CostCenterWindowTest, CenterKeyedByKeyboardWithARefusalInTheMiddle)
{
    openShown();
    QTest::keyClick(focused(), Qt::Key_F4);
    ASSERT_EQ(focused(), box(0));
    QTest::keyClicks(focused(), "001");
    QTest::keyClick(focused(), Qt::Key_PageDown);
    EXPECT_EQ(messages(), QStringList{"Enter a name. | "});
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    ASSERT_EQ(focused(), box(1));
    QTest::keyClicks(focused(), "youth");
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_EQ(focused(), box(2));
    QTest::keyClick(focused(), Qt::Key_J);
    QTest::keyClick(focused(), Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(rows(generalDb(), "SELECT [ID], [Name], [Type] FROM [Cost Center]"),
              QStringList{"001|Youth|J"});

    // F4 and F3 work at once after a save: the next center, then Ledger Accounts, which lists it.
    keyHere(Qt::Key_F4);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    ASSERT_EQ(focused(), box(0));
    for (const char* typed : {"002", "choir"}) {
        QTest::keyClicks(focused(), typed);
        keyHere(Qt::Key_Return);
    }
    keyHere(Qt::Key_C);
    keyHere(Qt::Key_PageDown);
    ASSERT_EQ(window->RecordMode, ModuleMode::Browse);
    keyHere(Qt::Key_F3);
    EXPECT_EQ(window->currentTab(), 1);
    EXPECT_GE(window->findChild<QComboBox*>("dbcCostCenter(1)")->findText("Choir"), 0);
    EXPECT_EQ(messages(), QStringList{"Enter a name. | "});
}

// F4 on the center box of Ledger Accounts, once a center is chosen by keyboard, adds accounts.
TEST_F(CostCenterWindowTest, FFourAfterACenterChosenByKeyboardAdds)
{
    createGeneral();
    addAccount("1010", "L");
    ASSERT_TRUE(CenterTables::createCenter(generalDb(), {"001", "Youth", "C"}, QDate(2003, 1, 1)));
    addAccount("1020", "L");
    openShown();
    QComboBox* center = chooseFirstCenterByKeyboard();
    ASSERT_EQ(center->currentText(), "Youth");
    ASSERT_EQ(window->RecordMode, ModuleMode::Browse);
    QTest::keyClick(focused(), Qt::Key_F4);
    settle();
    EXPECT_EQ(window->RecordMode, ModuleMode::Add) << messages().join("/").toStdString();
}

// The center chosen by keyboard on Ledger Accounts is the one the Reports and Budget tabs show
// and list, not an empty box over the center's accounts.
TEST_F(CostCenterWindowTest, ACenterChosenOnOneTabIsShownOnEveryTab)
{
    createGeneral();
    addAccount("1010", "L");
    ASSERT_TRUE(CenterTables::createCenter(generalDb(), {"001", "Youth", "C"}, QDate(2003, 1, 1)));
    openShown();
    chooseFirstCenterByKeyboard();
    ASSERT_EQ(window->CurrentCostCenter, "001");
    for (const char* other : {"dbcCostCenter(2)", "dbcCostCenter(3)"})
        EXPECT_EQ(window->findChild<QComboBox*>(other)->currentText(), "Youth") << other;
}

// Post with the remarks emptied: "Incomplete information." and the remarks box has the focus,
// so that what is typed next goes there.
TEST_F(CostCenterWindowTest, AnIncompleteTransferGivesTheFocusToTheEmptyBox)
{
    openShown();
    window->tabControl()->setCurrentIndex(3);
    settle();
    auto* remarks = window->findChild<QLineEdit*>("txtTransfer(2)");
    remarks->clear();
    auto* post = window->findChild<QPushButton*>("cmdTPost");
    post->setEnabled(true);
    post->setFocus();
    QTest::keyClick(post, Qt::Key_Return);
    settle();
    EXPECT_EQ(messages(), QStringList{"Incomplete information.\nTransfer cancelled. | Cost Center"});
    ASSERT_EQ(focused(), remarks);
    QTest::keyClicks(focused(), "Rent");
    EXPECT_EQ(remarks->text(), "Rent");
}

// Centers keyed in one after another show in the list as rows of every grid of the program:
// one row height and a blank row selector, not numbered rows twice as tall.
TEST_F(CostCenterWindowTest, KeyedCentersListAsRowsOfTheSharedGridLook)
{
    openShown();
    for (const auto& [id, name] : {std::pair{"10", "General Fund"}, std::pair{"20", "Building Fund"}}) {
        window->DataKeyPress(VbKey::F4, 0);
        ASSERT_EQ(window->RecordMode, ModuleMode::Add);
        QTest::keyClicks(box(0), id);
        QTest::keyClick(box(0), Qt::Key_Return);
        QTest::keyClicks(box(1), name);
        window->DataKeyPress(VbKey::PageDown, 0);
        settle();
        ASSERT_EQ(window->RecordMode, ModuleMode::Browse);
    }
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());

    auto* list = window->findChild<QTableWidget*>("DBGrid1");
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(1, 1)->text(), "Building Fund");
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(list->rowHeight(row), 18) << row;
        EXPECT_EQ(list->model()->headerData(row, Qt::Vertical).toString(), "") << row;
    }
    EXPECT_EQ(list->verticalHeader()->width(), 14);
    EXPECT_FALSE(list->horizontalHeader()->highlightSections());
}

// Tab and Shift+Tab walk each tab of the window round, untouched: a grid on the way is left on
// to the next control and back to the one before it, the boxes a record shows only while it is
// edited are passed by, and a full round comes back to the control it started from. Nothing is
// stored, chosen, typed or asked on the way.
TEST_F(FundsTransferKeysTest, TabAndShiftTabLeaveEveryGridAndGoRoundEachTab)
{
    // The date the fixture typed is dropped as the Funds Transfer tab is left.
    MessageBoxScript::answer(vbYes);
    window->tabControl()->setCurrentIndex(0);
    settle();
    ASSERT_EQ(window->currentTab(), 0);
    MessageBoxScript::clear();
    const auto shown = [this] {
        QStringList held;
        for (auto* b : window->findChildren<QLineEdit*>())
            held << b->objectName() + "=" + b->text();
        for (auto* c : window->findChildren<QComboBox*>())
            held << c->objectName() + "=" + c->currentText();
        return held;
    };
    const auto stored = [this] {
        QFile file(generalPath());
        return file.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                   : QByteArray();
    };
    const QByteArray before = stored();
    const struct {
        int tab;
        QStringList grids;
    } cases[] = {{0, {"DBGrid1"}}, {1, {"DBGrid3"}}, {2, {}}, {4, {}}, {3, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        window->tabControl()->setCurrentIndex(c.tab);
        settle();
        ASSERT_EQ(window->currentTab(), c.tab);
        const QStringList held = shown();
        // From where the tab puts the focus on to its first stop.
        keyHere(Qt::Key_Tab);
        QWidget* start = focused();
        ASSERT_NE(start, window->hideCursor());
        for (bool forward : {true, false}) {
            SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
            QWidgetList round;
            do {
                round << focused();
                keyHere(forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
            } while (focused() != start && round.size() < 40);
            EXPECT_EQ(focused(), start) << "a full round comes back to where it started";
            EXPECT_FALSE(round.contains(window->hideCursor()));
            for (const QString& name : c.grids) {
                auto* grid = control<QWidget>(name);
                const qsizetype at = round.indexOf(grid);
                ASSERT_GE(at, 0) << name.toStdString() << " is a stop";
                EXPECT_NE(round.value((at + 1) % round.size()), grid) << name.toStdString() << " is left";
                EXPECT_EQ(round.count(grid), 1);
            }
        }
        EXPECT_EQ(shown(), held);
        EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    }
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(stored(), before);
}
