/*
 * Drives the general-ledger window through the main window, its toolbar and the keyboard, and
 * checks what the user sees. It covers the state on opening, the toolbar buttons per tab and F3
 * cycling, which keys start an edit mode on which tab, and how a mode changes the look and the
 * accept caption. It also covers Ledger page-key browsing, read-only users, closing, help
 * contexts, the handover to Configure, and layout on resize. Each test opens the window through
 * openGeneral or RunModule. RecordMode 0 is the browsing state every test expects to come back to;
 * F4 sets 2 and F6 sets 1 on tabs that offer them.
 */
#include "GeneralWindow.h"

#include "ledger/GeneralLayout.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>

namespace {

// Judged on the tab bar because an open edit mode is expected to disable it, so the user cannot
// leave the tab in the middle of an entry.
bool tabsEnabled(const QTabWidget* tabs)
{
    return tabs->tabBar()->isEnabled();
}

} // namespace

TEST_F(GeneralWindowTest, OpensOnTheJournalTabInBrowseMode)
{
    // Journal and recurring lines left from before go; an invoice's lines stay its window's.
    execOn(path("Accsys.mdb"), "INSERT INTO Scratchpad ([Entry Number], [Account Number], Debit, Module) "
                               "VALUES (7, '1000', 10, 'G'), (3, '1000', 10, 'M'), (7, '5200', 10, 'P')");
    // Sets a status before opening, so the test can check that the window saves "Main Screen" and
    // puts its own title in panel 1.
    SetStatusText("Main Screen", "Users: 3");
    ASSERT_NE(openGeneral(), nullptr);
    EXPECT_EQ(window->windowTitle(), "General Module");
    EXPECT_EQ(tab(), 0);
    // On the Journal tab in browse mode, only New and Sort are shown among buttons 1 to 5.
    EXPECT_EQ(shownButtons(), "AS");
    for (const char* key : {"H", "N", "X"})
        EXPECT_TRUE(button(key)->isVisible()) << key;
    EXPECT_TRUE(button("A")->isEnabled());
    EXPECT_EQ(StatusText(1), "General Module");
    EXPECT_EQ(StatusText(2), " ");
    EXPECT_EQ(window->SavedStatusText, "Main Screen");
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(window->JournalSortOrder, "DESC");
    // Focus rests on the HideCursor box, so the other tests press their keys there.
    EXPECT_EQ(focused(), control<QLineEdit>("HideCursor"));
    EXPECT_FALSE(control<QWidget>("pctAcceptCancel")->isVisible());
    // Three rows are inserted and only the one with Module 'P' is left, so group_concat returns
    // just "P".
    EXPECT_EQ(Db::scalar(SystemDb(), "SELECT group_concat(Module) FROM Scratchpad").value().toString(), "P");
    const QStringList captions = {"Journal", "Ledger", "Monthly", "Reports", "Budget", "Configure"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(control<QTabWidget>("SSTab1")->tabText(i), captions[i]);
    auto* list = control<QTableView>("DBGrid2");
    EXPECT_EQ(list->model()->headerData(3, Qt::Horizontal).toString(), "Account");
    EXPECT_EQ(list->model()->headerData(6, Qt::Horizontal).toString(), "Cost Center");
    EXPECT_EQ(control<QLabel>("DBGrid2.Caption")->text(), "Journal Entries");
    // A clean opening raises no message box.
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
}

TEST_F(GeneralWindowTest, TabsShowTheirToolbarButtonsAndF3WrapsAround)
{
    ASSERT_NE(openGeneral(), nullptr);
    auto* hide = control<QLineEdit>("HideCursor");
    // The i-th F3 from Journal lands on tab (i + 1) % 6, so the sixth press wraps back to Journal
    // and its "AS".
    const char* expected[6] = {"ADE", "AD", "P", "E", "E", "AS"};
    for (int i = 0; i < 6; ++i) {
        press(Qt::Key_F3, hide);
        EXPECT_EQ(tab(), (i + 1) % 6);
        EXPECT_EQ(shownButtons(), expected[i]) << "tab " << tab();
        // Focus goes back to HideCursor after every tab change, so the next F3 reaches the window.
        EXPECT_EQ(focused(), hide);
    }
}

TEST_F(GeneralWindowTest, KeysRunOnlyTheCommandsTheTabOffers)
{
    addAccounts({"1000|Cash|L"});
    ASSERT_NE(openGeneral(), nullptr);
    auto* hide = control<QLineEdit>("HideCursor");
    auto* tabs = control<QTabWidget>("SSTab1");

    // Reports: F4, F6 and F8 do nothing.
    tabs->setCurrentIndex(3);
    // On Reports, none of these keys may start a mode or move the focus away from HideCursor.
    for (int key : {Qt::Key_F4, Qt::Key_F6, Qt::Key_F8, Qt::Key_F7}) {
        press(key, hide);
        EXPECT_EQ(window->RecordMode, 0);
        EXPECT_EQ(focused(), hide);
    }
    // Journal: F6 does nothing, F4 starts an entry in the date box.
    tabs->setCurrentIndex(0);
    press(Qt::Key_F6, hide);
    EXPECT_EQ(window->RecordMode, 0);
    press(Qt::Key_F4, hide);
    EXPECT_EQ(window->RecordMode, 2);
    EXPECT_EQ(focused(), control<QLineEdit>("txtJournal(1)"));
    // The entry starts with today's date in short form already in the first journal box.
    EXPECT_EQ(control<QLineEdit>("txtJournal(1)")->text(), DateText::formatShort(QDate::currentDate()));
    // Esc while keying cancels the entry; the window stays.
    press(Qt::Key_Escape, hide);
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(main->moduleWindow(0), window);
    EXPECT_EQ(focused(), hide);
}

TEST_F(GeneralWindowTest, ModesChangeTheLookAndTheAcceptCaption)
{
    addAccounts({"1000|Assets|H"});
    ASSERT_NE(openGeneral(), nullptr);
    auto* hide = control<QLineEdit>("HideCursor");
    auto* tabs = control<QTabWidget>("SSTab1");
    auto* accept = control<QPushButton>("cmdAccept");
    auto* cancel = control<QPushButton>("cmdCancel");
    auto* toolbar = control<QToolBar>("Toolbar1");
    // Holds the tab, the key pressed, the expected accept caption, whether Cancel shows, and the
    // RecordMode the key should set.
    struct Case {
        int tab;
        int key;
        const char* caption;
        bool cancelShown;
        qint16 mode;
    };
    // For example, on the Ledger tab F4 sets mode 2 and F6 sets mode 1, both with &OK. On Budget,
    // F6 gives &Done and no Cancel.
    for (const Case& c : {Case{0, Qt::Key_F4, "&Post", true, 2}, Case{1, Qt::Key_F4, "&OK", true, 2},
                          Case{1, Qt::Key_F6, "&OK", true, 1}, Case{2, Qt::Key_F4, "&Post", true, 2},
                          Case{4, Qt::Key_F6, "&Done", false, 1}, Case{5, Qt::Key_F6, "&OK", true, 1}}) {
        tabs->setCurrentIndex(c.tab);
        press(c.key, hide);
        // Stops the test when the mode did not start, so the return-to-browse checks below never
        // run on a window that never left browsing.
        ASSERT_EQ(window->RecordMode, c.mode) << c.tab;
        EXPECT_FALSE(toolbar->isVisible());
        EXPECT_TRUE(accept->isVisible());
        EXPECT_EQ(accept->text(), c.caption);
        EXPECT_EQ(cancel->isVisible(), c.cancelShown);
        EXPECT_FALSE(tabsEnabled(tabs));
        // The chart grid is disabled only while an edit runs on the Ledger tab.
        EXPECT_EQ(control<QTableView>("DBGrid3")->isEnabled(), c.tab != 1);
        if (c.cancelShown) {
            cancel->click();
        } else {
            // Only Done ends a budget edit: Esc does nothing there.
            press(Qt::Key_Escape, hide);
            EXPECT_EQ(window->RecordMode, 1);
            // Esc left the mode at 1; PageDown is the key this test expects to end the budget edit
            // and return to browsing.
            press(Qt::Key_PageDown, hide);
        }
        EXPECT_EQ(window->RecordMode, 0) << c.tab;
        EXPECT_TRUE(toolbar->isVisible());
        EXPECT_FALSE(control<QWidget>("pctAcceptCancel")->isVisible());
        EXPECT_TRUE(tabsEnabled(tabs));
        EXPECT_TRUE(control<QTableView>("DBGrid3")->isEnabled());
    }
}

TEST_F(GeneralWindowTest, PageKeysBrowseTheChartOnTheLedgerTabOnly)
{
    addAccounts({"1000|Cash|L", "2000|Payables|R", "4000|Collections|R"});
    ASSERT_NE(openGeneral(), nullptr);
    auto* hide = control<QLineEdit>("HideCursor");
    auto* number = control<QLineEdit>("txtLedger(0)");
    // On the Journal tab, PageDown does not change the tab.
    press(Qt::Key_PageDown, hide);
    EXPECT_EQ(tab(), 0);
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);
    // Showing the Ledger tab fills the boxes with the first account.
    EXPECT_EQ(number->text(), "1000");
    // With three accounts, PageUp from 1000 wraps to the last one, 4000. PageDown then wraps back
    // to 1000, and one more press moves to 2000, which is row 1 of the chart grid.
    press(Qt::Key_PageUp, hide);
    EXPECT_EQ(number->text(), "4000");
    EXPECT_EQ(control<QLineEdit>("txtLedger(1)")->text(), "Collections");
    press(Qt::Key_PageDown, hide);
    EXPECT_EQ(number->text(), "1000");
    press(Qt::Key_PageDown, hide);
    EXPECT_EQ(number->text(), "2000");
    EXPECT_EQ(control<QTableView>("DBGrid3")->currentIndex().row(), 1);
    EXPECT_EQ(focused(), hide);
}

TEST_F(GeneralWindowTest, ReadOnlyUserCanBrowseButNeverChange)
{
    addAccounts({"1000|Cash|L"});
    UserPermission = 1;
    ASSERT_NE(openGeneral(), nullptr);
    auto* hide = control<QLineEdit>("HideCursor");
    auto* tabs = control<QTabWidget>("SSTab1");
    // New stays visible for a read-only user, but below it is expected to be disabled on every
    // tab.
    EXPECT_TRUE(button("A")->isVisible());
    for (int t = 0; t < 6; ++t) {
        tabs->setCurrentIndex(t);
        for (const char* key : {"A", "D", "E"})
            EXPECT_FALSE(button(key)->isEnabled()) << key << " on tab " << t;
        // Each way into an edit is tried on every tab: first the keys, then triggering the actions
        // directly.
        for (int key : {Qt::Key_F4, Qt::Key_Delete, Qt::Key_F5, Qt::Key_F6}) {
            press(key, hide);
            EXPECT_EQ(window->RecordMode, 0) << t;
        }
        for (const char* key : {"A", "D", "E"}) {
            button(key)->trigger();
            EXPECT_EQ(window->RecordMode, 0) << t;
        }
    }
    // The other ways in: a picker that would start an entry, the integration frame and pickers.
    tabs->setCurrentIndex(0);
    // Tab-focusing this picker is another route that could start an entry.
    control<QWidget>("DBCombo1(0)")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window->RecordMode, 0);
    tabs->setCurrentIndex(5);
    // A click inside the integration frame at (5, 5), a click on a picker, and mouse focus on a
    // system box: none of these may start a mode on Configure.
    QTest::mouseClick(control<QGroupBox>("fraSystem"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(control<QWidget>("DBComboSys(1)"), Qt::LeftButton);
    control<QLineEdit>("txtSystem(1)")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(window->RecordMode, 0);
    // Reading commands still work.
    press(Qt::Key_F3, hide);
    EXPECT_EQ(tab(), 0);
}

TEST_F(GeneralWindowTest, ClosingRestoresTheStatusAndThePicture)
{
    SetStatusText("Main Screen", "Users: 3");
    ASSERT_NE(openGeneral(), nullptr);
    // The main picture is hidden while the module window is open.
    EXPECT_FALSE(main->PictureMain()->isVisible());
    press(Qt::Key_Escape, control<QLineEdit>("HideCursor"));
    // Lets the closing window finish before moduleWindow(0) is read.
    settle();
    EXPECT_EQ(main->moduleWindow(0), nullptr);
    EXPECT_TRUE(main->PictureMain()->isVisible());
    EXPECT_EQ(StatusText(1), "Main Screen");
    EXPECT_EQ(StatusText(2), " ");
}

// The close box in add mode asks first; Yes closes, and the next opening starts fresh.
TEST_F(GeneralWindowTest, CloseBoxInAddModeAsksThenClosesAndTheNextOpeningStartsFresh)
{
    ASSERT_NE(openGeneral(), nullptr);
    press(Qt::Key_F4, control<QLineEdit>("HideCursor"));
    ASSERT_EQ(window->RecordMode, 2);
    // Types a character so there is a keyed line, which is what makes the close box ask first.
    QTest::keyClicks(QApplication::focusWidget(), "7");
    // Changes the sort order so the test can check that the next opening resets it to DESC.
    window->JournalSortOrder = "ASC";
    // The answer is scripted before the close, so the question is answered Yes without waiting for
    // the user.
    MessageBoxScript::answer(vbYes);
    main->mdiArea()->subWindowList().first()->close();
    settle();
    // messages() reports each box as its text, then " | ", then its title.
    EXPECT_EQ(messages(), QStringList{"Lines keyed in this window have not been posted or saved.\nClose the "
                                      "window and discard them? | General Module"});
    EXPECT_EQ(main->moduleWindow(0), nullptr);
    ASSERT_NE(openGeneral(), nullptr);
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(window->JournalSortOrder, "DESC");
}

TEST_F(GeneralWindowTest, HelpOpensTheContextOfTheTab)
{
    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(4);
    // Budget is tab 4, so the expected context is 1021 + 4.
    button("H")->trigger();
    EXPECT_EQ(lastHelpContext(), 1025);
}

TEST_F(GeneralWindowTest, MissingIntegrationAccountHandsOverToTheConfigureTab)
{
    // Clearing Payable leaves an integration account missing, which should make the opening land
    // on Configure with only Edit offered.
    onGeneral("UPDATE [System] SET Payable = NULL");
    UserLevel = 0;
    main->RunModule(2);
    // Read directly because this test opens the window through RunModule(2) rather than
    // openGeneral.
    window = qobject_cast<frmGeneral*>(main->moduleWindow(0));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(tab(), 5);
    EXPECT_EQ(shownButtons(), "E");
}

TEST_F(GeneralWindowTest, GridsAndTabsFollowTheWindowSize)
{
    ASSERT_NE(openGeneral(), nullptr);
    QWidget* sub = window->parentWidget();
    // Takes the subwindow out of the maximized state so that its frame can be resized.
    sub->showNormal();
    QApplication::processEvents();
    // The Journal and the Monthly tab: their lines grid, list and first total.
    struct EntryPage {
        int tab;
        const char* lines;
        const char* list;
        const char* total;
        QSize linesBefore, listBefore;
    };
    // The Journal (tab 0) and Monthly (tab 2) pages. The before sizes are filled in as each tab is
    // shown, since the grids are measured only on a shown page.
    EntryPage pages[] = {{0, "DBGrid1", "DBGrid2", "lblTotal(0)", {}, {}},
                         {2, "DBGrid4", "DBGrid5", "lblTotalMonth(0)", {}, {}}};
    auto show = [&](const EntryPage& p) {
        control<QTabWidget>("SSTab1")->setCurrentIndex(p.tab);
        QApplication::processEvents();
    };
    for (EntryPage& p : pages) {
        show(p);
        p.linesBefore = control<QTableView>(p.lines)->size();
        p.listBefore = control<QTableView>(p.list)->size();
    }
    // Both tabs lay out their entry alike.
    EXPECT_EQ(pages[0].linesBefore, pages[1].linesBefore);
    EXPECT_EQ(pages[0].listBefore, pages[1].listBefore);
    // The budget grids are laid out on their shown page; they grow as the window does.
    control<QTabWidget>("SSTab1")->setCurrentIndex(4);
    QApplication::processEvents();
    auto* budget = control<QTableView>("dbgBudget(0)");
    const QSize budgetBefore = budget->size();
    const QSize tabsBefore = control<QTabWidget>("SSTab1")->size();
    const QSize windowBefore = window->size();
    // The user drags the window's frame: its client area grows to the new size.
    const QSize wanted(twipsToPixels(10660 - GeneralFrameWidth), twipsToPixels(7570 - GeneralFrameHeight));
    sub->resize(sub->size() + wanted - window->size());
    QApplication::processEvents();
    // The real gain is measured and asserted positive, so the equality checks below compare
    // against growth that actually happened.
    const QSize grown = window->size() - windowBefore;
    ASSERT_GT(grown.width(), 0);
    ASSERT_GT(grown.height(), 0);
    // The entry keeps its width and the list of entries takes what the window gained; both grids
    // take the height, and the totals stay right under the lines.
    for (const EntryPage& p : pages) {
        show(p);
        const QTableView* lines = control<QTableView>(p.lines);
        const QTableView* list = control<QTableView>(p.list);
        EXPECT_EQ(lines->width(), p.linesBefore.width()) << p.lines;
        EXPECT_EQ(list->width(), p.listBefore.width() + grown.width()) << p.list;
        EXPECT_EQ(lines->height(), p.linesBefore.height() + grown.height()) << p.lines;
        EXPECT_EQ(list->height(), p.listBefore.height() + grown.height()) << p.list;
        const QLabel* total = control<QLabel>(p.total);
        // The first total must sit just below the lines grid, within 10 pixels of its bottom edge.
        EXPECT_GT(total->y(), lines->geometry().bottom()) << p.total;
        EXPECT_LT(total->y(), lines->geometry().bottom() + 10) << p.total;
    }
    control<QTabWidget>("SSTab1")->setCurrentIndex(4);
    QApplication::processEvents();
    // The budget grid and the tab widget are expected to grow by exactly the window's gain in both
    // directions.
    EXPECT_EQ(budget->size() - budgetBefore, grown);
    EXPECT_EQ(control<QTabWidget>("SSTab1")->size() - tabsBefore, grown);
}

// The chart's list shows every column whole: a long name and a large opening balance widen
// their columns, and the list widens with them rather than hiding a column behind a scroll bar.
TEST_F(GeneralWindowTest, ChartListShowsEveryColumnWhole)
{
    // A 30-character name and a large opening balance force two wide columns.
    addAccounts({"1000|WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW|L"});
    onGeneral("UPDATE Chart SET Opening = 1250000 WHERE [Account Number] = '1000'");
    ASSERT_NE(openGeneral(), nullptr);
    window->parentWidget()->showNormal();
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);
    QApplication::processEvents();
    auto* list = control<QTableView>("DBGrid3");
    // No horizontal scrolling is allowed: the scroll range is empty and the last column's right
    // edge fits inside the viewport.
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    const int last = list->model()->columnCount() - 1;
    EXPECT_LE(list->columnViewportPosition(last) + list->columnWidth(last), list->viewport()->width());
}
