#include "GeneralWindow.h"

#include "platform/DataCombo.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/ReportRender.h"
#include "resources/StringTable.h"
#include "startup/Globals.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <functional>

// The general-ledger window worked with the keyboard alone: one Enter for each step, account
// pickers that find what is typed, and keys that must leave an entry alone.

namespace {

class GeneralKeysTest : public GeneralWindowTest {
protected:
    void SetUp() override
    {
        GeneralWindowTest::SetUp();
        addAccounts({"1000|Assets|H", "1010|Bank|L", "1900|Total Assets|S", "4000|Revenue|H",
                     "4100|Collections|R", "5000|Expenses|H", "5100|Rent|R", "5200|Postage|R"});
        onGeneral("UPDATE System SET Bank = '1010', [Check Number] = '1001', [Print Checks] = 0");
        prepareBook();
        ASSERT_NE(openGeneral(), nullptr);
    }
    // What a test adds to the book before the window opens.
    virtual void prepareBook() {}

    QLineEdit* box(const QString& name) const { return control<QLineEdit>(name); }
    QLineEdit* hide() const { return box("HideCursor"); }
    DataCombo* picker(int i) const { return control<DataCombo>(QString("DBCombo1(%1)").arg(i)); }
    void showTab(int t) { control<QTabWidget>("SSTab1")->setCurrentIndex(t); }
    // The text highlighted in a picker's open list.
    static QString highlighted(DataCombo* c) { return c->view()->currentIndex().data().toString(); }

    // Keys as the user types them, into the open list while a picker shows one.
    void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused(), Qt::Key(qtKey), modifiers);
        QApplication::processEvents();
    }
    void type(const QString& text)
    {
        for (QChar c : text) {
            QTest::keyClick(focused(), c.toLatin1());
            QApplication::processEvents();
        }
    }
    void enter() { key(Qt::Key_Return); }

    static QString scratchpad()
    {
        return Db::scalar(SystemDb(),
                          "SELECT group_concat(ifnull([Account Number], '') || '|' || ifnull(Debit, '') "
                          "|| '|' || ifnull(Credit, ''), ';') FROM Scratchpad")
            .value()
            .toString();
    }
    QString journalRows() const
    {
        return Db::scalar(
                   QSqlDatabase::database(window->GeneralDb()),
                   "SELECT group_concat([Entry Number] || '|' || [Account Number] || '|' || Description "
                   "|| '|' || ifnull(Debit, '') || '|' || ifnull(Credit, '') || '|' "
                   "|| ifnull([Check Number], 'NULL'), ';') FROM (SELECT * FROM Journal ORDER BY rowid)")
            .value()
            .toString();
    }
};

} // namespace

TEST_F(GeneralKeysTest, RentPaymentIsKeyedWithOneEnterForEachStep)
{
    key(Qt::Key_F4);
    EXPECT_EQ(focused(), box("txtJournal(1)"));
    enter(); // today's date kept
    type("march rent");
    enter();
    EXPECT_TRUE(picker(0)->view()->isVisible());
    type("5100");
    enter();
    ASSERT_EQ(focused(), box("txtJournal(3)"));
    type("100");
    enter();
    EXPECT_EQ(scratchpad(), "5100|1000000|");
    // The account list opens on the account just used; "1010" typed slowly finds the bank.
    ASSERT_TRUE(picker(0)->view()->isVisible());
    EXPECT_EQ(highlighted(picker(0)), "5100 - Rent");
    type("1010");
    enter();
    ASSERT_EQ(focused(), box("txtJournal(4)"));
    EXPECT_EQ(box("txtJournal(4)")->text(), "100");
    enter();
    ASSERT_EQ(focused(), box("txtJournal(5)"));
    EXPECT_EQ(box("txtJournal(5)")->text(), "1001");
    enter();
    ASSERT_EQ(focused(), control<QPushButton>("cmdAccept"));
    enter();

    EXPECT_EQ(journalRows(), "1|5100|March rent|1000000||NULL;1|1010|March rent||1000000|1001");
    EXPECT_EQ(Db::scalar(QSqlDatabase::database(window->GeneralDb()), "SELECT [Check Number] FROM System")
                  .value()
                  .toString(),
              "1002");
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(focused(), hide());
    // No increase or decrease marker is left behind.
    for (const char* marker : {"lblINC(0)", "lblDEC(0)", "lblINC(1)", "lblDEC(1)"})
        EXPECT_FALSE(control<QLabel>(marker)->isVisible()) << marker;
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
}

TEST_F(GeneralKeysTest, AccountPickerFindsWhatIsTypedAndListsFromTheChosenAccount)
{
    key(Qt::Key_F4);
    picker(0)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(picker(0)->view()->isVisible());
    struct Case {
        const char* typed;
        const char* highlighted;
    };
    // One search for as long as the list is open: Backspace takes the last character back, and
    // all taken back, the next key starts afresh.
    for (const Case& c : {Case{"5", "5100 - Rent"}, Case{"2", "5200 - Postage"}, Case{"\b", "5100 - Rent"},
                          Case{"\b1", "1010 - Bank"}}) {
        for (QChar ch : QString(c.typed)) {
            if (ch == '\b')
                key(Qt::Key_Backspace);
            else
                type(ch);
        }
        EXPECT_EQ(highlighted(picker(0)), c.highlighted) << c.typed;
    }
    // A character that begins no account is refused in words: the list closes on the account the
    // keys before it found, and the keys stay in the picker.
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
    type("9");
    EXPECT_EQ(messages(), QStringList{"Nothing in the list begins with \"19\". | "});
    EXPECT_FALSE(picker(0)->view()->isVisible());
    ASSERT_EQ(focused(), picker(0));
    EXPECT_EQ(picker(0)->shownText(), "1010 - Bank");
    // Up and Down from a list opened on a chosen account move from that account.
    key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(picker(0)->view()->isVisible());
    type("41");
    enter();
    EXPECT_EQ(focused(), box("txtJournal(4)"));
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    ASSERT_TRUE(picker(0)->view()->isVisible());
    EXPECT_EQ(highlighted(picker(0)), "4100 - Collections");
    key(Qt::Key_Down);
    EXPECT_EQ(highlighted(picker(0)), "5100 - Rent");

    // A closed picker takes what is typed as well.
    key(Qt::Key_Escape);
    ASSERT_EQ(focused(), picker(0));
    type("52");
    EXPECT_EQ(picker(0)->shownText(), "5200 - Postage");
    EXPECT_EQ(picker(0)->boundText().toString(), "5200");
}

TEST_F(GeneralKeysTest, EnterInTheEntryNumberBoxStagesNothing)
{
    struct Case {
        int tab;
        const char* boxes;
        int account;
    };
    for (const Case& c : {Case{0, "txtJournal(%1)", 0}, Case{2, "txtMonth(%1)", 2}}) {
        SCOPED_TRACE(c.tab);
        showTab(c.tab);
        key(Qt::Key_F4);
        picker(c.account)->setFocus(Qt::TabFocusReason);
        type("5100");
        enter();
        key(Qt::Key_Down);
        ASSERT_EQ(focused(), box(QString(c.boxes).arg(4)));
        type("75");
        QLineEdit* number = box(QString(c.boxes).arg(0));
        number->setFocus(Qt::MouseFocusReason);
        enter();
        enter();
        EXPECT_EQ(focused(), number);
        EXPECT_EQ(scratchpad(), "");
        EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
        MessageBoxScript::answer(vbYes);
        control<QPushButton>("cmdCancel")->click();
        MessageBoxScript::clear();
    }
}

TEST_F(GeneralKeysTest, LineWithoutAnAccountIsNeverStaged)
{
    struct Case {
        int tab;
        const char* debit;
        int account;
    };
    for (const Case& c : {Case{0, "txtJournal(3)", 0}, Case{2, "txtMonth(3)", 2}}) {
        SCOPED_TRACE(c.tab);
        showTab(c.tab);
        key(Qt::Key_F4);
        // The focus given back to the debit box when a message closes runs none of its rules.
        box(c.debit)->setFocus(Qt::ActiveWindowFocusReason);
        type("50");
        enter();
        EXPECT_EQ(scratchpad(), "");
        // The account is asked for: its picker has the focus and shows its list.
        EXPECT_TRUE(picker(c.account)->view()->isVisible());
        closeList(picker(c.account));
        MessageBoxScript::answer(vbYes);
        control<QPushButton>("cmdCancel")->click();
    }
}

TEST_F(GeneralKeysTest, TabChangeEndsInTheHiddenBoxAndStartsNothing)
{
    QTabBar* tabs = control<QTabWidget>("SSTab1")->tabBar();
    struct Case {
        int from;
        const char* focus;
        int to;
    };
    for (const Case& c : {Case{3, "txtReport(0)", 0}, Case{3, "txtReport(0)", 2}, Case{5, "txtCheckNo", 0},
                          Case{0, "DBGrid2", 3}}) {
        SCOPED_TRACE(c.focus + std::string(" to ") + std::to_string(c.to));
        showTab(c.from);
        control<QWidget>(c.focus)->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.to).center());
        QApplication::processEvents();
        EXPECT_EQ(tab(), c.to);
        EXPECT_EQ(window->RecordMode, 0);
        EXPECT_EQ(focused(), hide());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    EXPECT_EQ(Db::scalar(SystemDb(), "SELECT count(*) FROM Scratchpad").value().toInt(), 0);
}

TEST_F(GeneralKeysTest, PrintButtonPrintsWhileARangePickerHasTheFocus)
{
    ASSERT_TRUE(SystemRs().update({{"Fiscal Start", "2026-01-01"}, {"Fiscal End", "2026-12-31"}}));
    showTab(3);
    control<QRadioButton>("optReport(4)")->click();
    box("txtReport(0)")->setText("1/1/2026");
    box("txtReport(1)")->setText("12/31/2026");
    DataCombo* from = control<DataCombo>("dbcReport(0)");
    from->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(from->view()->isVisible());
    type("5100");
    enter();
    // Enter moved on to the last account of the range, which opened its list.
    DataCombo* to = control<DataCombo>("dbcReport(1)");
    closeList(to);
    ASSERT_EQ(focused(), to);
    window->Report1().setDestination(ReportJob::Destination::Preview);
    ReportScript::clear();
    QTest::mouseClick(control<QToolBar>("Toolbar1")->widgetForAction(button("P")), Qt::LeftButton);
    settle();
    EXPECT_EQ(ReportScript::runs().size(), 1);
    EXPECT_EQ(from->shownText(), "5100 - Rent");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// F9 prints from a report's option button as from its boxes, and once the preview is closed F3
// from a date box goes on to the next tab.
TEST_F(GeneralKeysTest, FNinePrintsFromAnOptionAndFThreeMovesOnAfterThePreview)
{
    ASSERT_TRUE(SystemRs().update({{"Fiscal Start", "2026-01-01"}, {"Fiscal End", "2026-12-31"}}));
    showTab(3);
    box("txtReport(0)")->setText("1/1/2026");
    box("txtReport(1)")->setText("12/31/2026");
    window->Report1().setDestination(ReportJob::Destination::Preview);
    ReportScript::clear();
    auto* option = control<QRadioButton>("optReport(4)");
    option->click();
    control<DataCombo>("dbcReport(0)")->setBoundText("4100");
    control<DataCombo>("dbcReport(1)")->setBoundText("5200");
    option->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), option);
    key(Qt::Key_F9);
    settle();
    ASSERT_EQ(ReportScript::runs().size(), 1) << messages().join("/").toStdString();

    box("txtReport(0)")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_F9);
    settle();
    EXPECT_EQ(ReportScript::runs().size(), 2);
    ASSERT_NE(focused(), nullptr);
    key(Qt::Key_F3);
    EXPECT_EQ(tab(), 4);
    EXPECT_EQ(ReportScript::runs().size(), 2);
}

TEST_F(GeneralKeysTest, MenuKeysRunTheirCommandsFromABoxWhichEditsOnItsOwnKeys)
{
    // Ctrl+X is Exit, Ctrl+C the cost centers, Ctrl+A payables, Ctrl+V the note file, in a box
    // being typed into too; there the box copies on Ctrl+Insert, cuts on Shift+Delete and pastes
    // on Shift+Insert.
    key(Qt::Key_F4);
    QLineEdit* remarks = box("txtJournal(2)");
    remarks->setFocus(Qt::OtherFocusReason);
    remarks->setText("Offering");
    remarks->selectAll();
    MessageBoxScript::clear();
    key(Qt::Key_Insert, Qt::ControlModifier);
    key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(remarks->text(), "");
    key(Qt::Key_Insert, Qt::ShiftModifier);
    key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(remarks->text(), "OfferingOffering");
    EXPECT_EQ(focused(), remarks);
    EXPECT_EQ(window->RecordMode, GeneralMode::Add);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();

    // Ctrl+X in the box is Exit, which asks first; No leaves the box as it was.
    MessageBoxScript::answer(vbNo);
    MessageBoxScript::answer(vbNo);
    key(Qt::Key_X, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last(), "Do you wish to exit Tolvane? | Exit Tolvane")
        << messages().join("\n").toStdString();
    EXPECT_EQ(remarks->text(), "OfferingOffering");
    EXPECT_EQ(window->RecordMode, GeneralMode::Add);
}

// A refused amount answered with OK leaves the keying where it was: the amount typed next is
// staged once, the account list opens, and the next account's proposal lands in the other box.
TEST_F(GeneralKeysTest, RefusedAmountThenKeyingGoesOnInTheRightBox)
{
    struct Case {
        const char* first;
        bool credit;
        const char* staged;
        const char* next;
        const char* proposedIn;
    };
    for (const Case& c : {Case{"5100", false, "5100|1000000|", "4100", "txtJournal(4)"},
                          Case{"4100", true, "4100||1000000", "5100", "txtJournal(3)"}}) {
        SCOPED_TRACE(c.first);
        key(Qt::Key_F4);
        enter();
        type("first day");
        enter();
        type(c.first);
        enter();
        if (c.credit)
            key(Qt::Key_Down);
        QLineEdit* amount = box(c.credit ? "txtJournal(4)" : "txtJournal(3)");
        ASSERT_EQ(focused(), amount);
        amount->clear();
        MessageBoxScript::clear();
        enter();
        ASSERT_EQ(MessageBoxScript::calls().size(), 1);
        EXPECT_EQ(focused(), amount);
        type("100");
        enter();
        EXPECT_EQ(scratchpad(), c.staged);
        ASSERT_TRUE(picker(0)->view()->isVisible());
        type(c.next);
        enter();
        EXPECT_EQ(focused(), box(c.proposedIn));
        EXPECT_EQ(box(c.proposedIn)->text(), "100");
        enter();
        EXPECT_EQ(scratchpad().count(';'), 1) << scratchpad().toStdString();
        EXPECT_EQ(MessageBoxScript::calls().size(), 1);
        key(Qt::Key_PageDown);
        EXPECT_EQ(window->RecordMode, GeneralMode::Browse);
        MessageBoxScript::clear();
    }
    EXPECT_EQ(journalRows().count(';'), 3);
}

// PageDown posts from every control of an entry, and an unbalanced entry is refused with its
// message; Esc on the Post button cancels the entry.
TEST_F(GeneralKeysTest, PageDownPostsAndEscCancelsFromEveryControlOfTheEntry)
{
    auto stageHalf = [this] {
        key(Qt::Key_F4);
        enter();
        type("hall");
        enter();
        type("5100");
        enter();
        type("40");
        enter();
    };
    for (const char* name : {"txtJournal(1)", "txtJournal(2)", "DBCombo1(0)", "cmdAccept", "DBGrid1"}) {
        SCOPED_TRACE(name);
        stageHalf();
        auto* control = window->findChild<QWidget*>(name);
        picker(0)->hidePopup();
        control->setFocus(Qt::OtherFocusReason);
        MessageBoxScript::clear();
        key(Qt::Key_PageDown);
        EXPECT_EQ(messages(), QStringList{"Entries are not in balance! | General"});
        EXPECT_EQ(window->RecordMode, GeneralMode::Add);
        picker(0)->setFocus(Qt::OtherFocusReason);
        type("4100");
        enter();
        enter();
        control->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_PageDown);
        EXPECT_EQ(window->RecordMode, GeneralMode::Browse);
        // The desktop gives the window its activation back when a list closes.
        QApplication::setActiveWindow(window->window());
    }
    EXPECT_EQ(journalRows().count(';'), 9);

    stageHalf();
    picker(0)->hidePopup();
    QApplication::setActiveWindow(window->window());
    control<QPushButton>("cmdAccept")->setFocus(Qt::OtherFocusReason);
    MessageBoxScript::answer(vbYes);
    key(Qt::Key_Escape);
    EXPECT_EQ(window->RecordMode, GeneralMode::Browse);
    EXPECT_EQ(scratchpad(), "");
}

// Esc in an open account list closes the list; the next Esc cancels the entry.
TEST_F(GeneralKeysTest, EscInAnOpenListClosesTheListOnly)
{
    key(Qt::Key_F4);
    enter();
    type("rent");
    enter();
    type("5100");
    enter();
    type("100");
    enter();
    ASSERT_TRUE(picker(0)->view()->isVisible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(picker(0)->view()->isVisible());
    EXPECT_EQ(window->RecordMode, GeneralMode::Add);
    EXPECT_EQ(scratchpad(), "5100|1000000|");
    // One Esc more cancels the entry, once the user gives up its line.
    MessageBoxScript::clear();
    key(Qt::Key_Escape);
    EXPECT_EQ(messages(), QStringList{LoadResString(852) + " | " + window->windowTitle()});
    EXPECT_EQ(window->RecordMode, GeneralMode::Add);
    EXPECT_EQ(scratchpad(), "5100|1000000|");
    MessageBoxScript::answer(vbYes);
    key(Qt::Key_Escape);
    EXPECT_EQ(window->RecordMode, GeneralMode::Browse);
}

// Del on the chart's list deletes the account chosen, once, as the toolbar's Delete does.
TEST_F(GeneralKeysTest, DeleteOnTheChartAsksOnceAndDeletesOnlyTheAccountChosen)
{
    struct Case {
        const char* how;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"Del on the list", [this] { key(Qt::Key_Delete); }},
        {"toolbar", [this] { window->runButton('D'); }},
    };
    const char* accounts[] = {"5200", "5100"};
    showTab(1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].how);
        auto* grid = control<QAbstractItemView>("DBGrid3");
        const int row = window->chart()->findRow("Account Number", accounts[i]);
        ASSERT_GE(row, 0);
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentIndex(grid->model()->index(row, 0));
        window->chart()->setCurrentRow(row);
        MessageBoxScript::clear();
        MessageBoxScript::answer(vbYes);
        MessageBoxScript::answer(vbYes);
        cases[i].press();
        settle();
        ASSERT_EQ(MessageBoxScript::calls().size(), 1) << messages().join("\n").toStdString();
        EXPECT_TRUE(MessageBoxScript::calls()[0].text.startsWith(QString("Delete %1").arg(accounts[i])));
        EXPECT_EQ(Db::scalar(QSqlDatabase::database(window->GeneralDb()), "SELECT count(*) FROM Chart")
                      .value()
                      .toInt(),
                  7 - i);
    }
}

// Closing the window with lines staged asks first: No stays with the entry, Yes drops it.
TEST_F(GeneralKeysTest, ClosingWithAnEntryKeyedAsksFirst)
{
    key(Qt::Key_F4);
    enter();
    type("rent");
    enter();
    type("5100");
    enter();
    type("100");
    enter();
    picker(0)->hidePopup();
    QApplication::setActiveWindow(window->window());
    QPointer<frmGeneral> shown = window;
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    window->unload();
    settle();
    ASSERT_TRUE(shown && shown->isVisible());
    EXPECT_EQ(window->RecordMode, GeneralMode::Add);
    EXPECT_EQ(scratchpad(), "5100|1000000|");
    EXPECT_EQ(
        MessageBoxScript::calls().value(0).text,
        "Lines keyed in this window have not been posted or saved.\nClose the window and discard them?");

    // The window kept everything it needs: the entry is finished and posted by keys.
    picker(0)->setFocus(Qt::OtherFocusReason);
    settle();
    type("1010");
    enter();
    EXPECT_EQ(focused(), box("txtJournal(4)"));
    enter();
    EXPECT_EQ(focused(), box("txtJournal(5)"));
    enter();
    key(Qt::Key_PageDown);
    EXPECT_EQ(messages().size(), 1) << messages().join("; ").toStdString();
    EXPECT_EQ(journalRows(), "1|5100|Rent|1000000||NULL;1|1010|Rent||1000000|1001");

    // A new entry after No is kept as well, and Yes drops it with the window.
    key(Qt::Key_F4);
    enter();
    type("stamps");
    enter();
    type("5200");
    enter();
    type("10");
    enter();
    picker(0)->hidePopup();
    QApplication::setActiveWindow(window->window());
    MessageBoxScript::answer(vbYes);
    window->unload();
    settle();
    EXPECT_TRUE(!shown || !shown->isVisible());
    EXPECT_EQ(scratchpad(), "");
    window = nullptr;
}

namespace {

// Cost centers in use, with one center and no row of the main ledger among them.
class GeneralCenterKeysTest : public GeneralKeysTest {
protected:
    void prepareBook() override
    {
        setSetting("CostCenter", 1);
        addCostCenter("001", "North");
    }
};

} // namespace

// A line's center is the main ledger until the user chooses one: Enter through the center's
// dropped list, which opens on the empty box with nothing highlighted, keeps the main ledger; a
// center the user moves to is taken.
TEST_F(GeneralCenterKeysTest, EnterThroughTheCenterListKeepsTheMainLedgerUntilACenterIsChosen)
{
    key(Qt::Key_F4);
    ASSERT_EQ(focused(), box("txtJournal(1)"));
    enter();
    type("rent");
    enter();
    ASSERT_TRUE(picker(1)->view()->isVisible());
    EXPECT_EQ(highlighted(picker(1)), "");
    enter();
    ASSERT_TRUE(picker(0)->view()->isVisible());
    type("5100");
    enter();
    type("100");
    enter();
    type("1010");
    enter();
    ASSERT_EQ(focused(), box("txtJournal(4)"));
    enter();
    enter();
    ASSERT_EQ(focused(), control<QPushButton>("cmdAccept"));
    enter();
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(Db::scalar(QSqlDatabase::database(window->GeneralDb()),
                         "SELECT group_concat('[' || [Costcenter] || ']', ',') FROM Journal")
                  .value()
                  .toString(),
              "[ ],[ ]");
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());

    // The next entry: Down in the same list chooses the center.
    key(Qt::Key_F4);
    enter();
    type("supplies");
    enter();
    ASSERT_TRUE(picker(1)->view()->isVisible());
    key(Qt::Key_Down);
    enter();
    EXPECT_EQ(picker(1)->shownText(), "North");
    EXPECT_EQ(window->EntryCostCenter, "001");
}
