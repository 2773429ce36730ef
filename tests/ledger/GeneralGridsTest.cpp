/*
 * Checks the general-ledger window's grids: headings that sort when clicked, staged-line cells
 * that take only amounts, the prompt before a staged line is deleted, the warning for unbalanced
 * recurring entries, and budget grids that take figures only while editing. Each test builds on
 * the three-account chart from SetUp, opens the window, drives it with clicks and keys, and reads
 * the result back from the models or straight from the databases. Amounts are whole numbers with
 * four implied decimals, so 1.00 is stored as 10000 and 75 as 750000.
 */
#include "GeneralWindow.h"

#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

class GeneralGridsTest : public GeneralWindowTest {
protected:
    void SetUp() override
    {
        GeneralWindowTest::SetUp();
        // The third field is the Code; the first digit gives the types, so the rows are 1000 type
        // A, 2000 type L and 4000 type R.
        addAccounts({"1000|Cash|L", "2000|Payables|R", "4000|Collections|R"});
    }
    QTableView* grid(const char* name) const { return control<QTableView>(name); }
    void clickHeader(QTableView* view, int column)
    {
        QHeaderView* header = view->horizontalHeader();
        // The click lands in the middle of the column's heading, measured in the header viewport's
        // coordinates, so a scrolled header still gets the right section.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                 header->height() / 2));
    }
    QList<int> column(QTableView* view, int c) const
    {
        QList<int> values;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            values << view->model()->index(row, c).data(Qt::EditRole).toInt();
        return values;
    }
    // Stages lines after the window emptied Scratchpad at its opening, and shows them.
    void stage(const QStringList& lines)
    {
        for (const QString& line : lines) {
            const QStringList f = line.split('|');
            // Every line goes in as entry 1 of module G; debit and credit are pasted in unquoted,
            // so a field reading NULL stores SQL NULL and a number is stored as written.
            execOn(path("Accsys.mdb"), QString("INSERT INTO Scratchpad ([Entry Number], [Account Number], "
                                               "[Account Name], Debit, Credit, Module) "
                                               "VALUES (1, '%1', '%2', %3, %4, 'G')")
                                           .arg(f[0], f[1], f[2], f[3]));
        }
        // Refreshing makes the staged grid read the rows just inserted.
        ASSERT_TRUE(window->stagedLines()->refresh().ok());
    }
    // Types into the grid: the first key opens the cell's editor, which takes the others.
    static void type(QTableView* view, const QString& text)
    {
        for (QChar c : text) {
            // While nothing has the focus, the key goes to the view; once the first key opens an
            // editor, that editor has the focus and takes the rest.
            QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : view;
            QTest::keyClick(to, c.toLatin1());
        }
        // Return goes to the open editor and commits the value; the event pass lets the save
        // finish before the test reads it back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    int staged() const { return Db::scalar(SystemDb(), "SELECT count(*) FROM Scratchpad").value().toInt(); }
};

} // namespace

TEST_F(GeneralGridsTest, JournalHeadingsSortInTheChosenDirection)
{
    // Entry 4 uses account 9999, which is not in the chart, and the dates run out of entry order,
    // so a date sort can be told apart from an entry sort.
    onGeneral("INSERT INTO Journal ([Entry Number], [Account Number], [Transaction Date], Debit) VALUES "
              "(1, '1000', '2024-01-05', 10000), (2, '1000', '2024-03-01', 20000), (3, '4000', '2024-02-10', "
              "30000), "
              "(4, '9999', '2024-04-01', 40000)");
    ASSERT_NE(openGeneral(), nullptr);
    QTableView* list = grid("DBGrid2");
    // Newest entry first; a line whose account is not in the chart is not listed.
    EXPECT_EQ(column(list, 0), QList<int>({3, 2, 1}));
    clickHeader(list, 1);
    // Clicking the date heading sorts newest first: March 1 (entry 2), February 10 (entry 3),
    // January 5 (entry 1).
    EXPECT_EQ(column(list, 0), QList<int>({2, 3, 1}));
    // With JournalSortOrder set to ASC, the next click on the same heading sorts oldest first.
    window->JournalSortOrder = "ASC";
    clickHeader(list, 1);
    EXPECT_EQ(column(list, 0), QList<int>({1, 3, 2}));
    // Debit 10000 shows as 1.00, and dates show as month/day/year without leading zeros.
    EXPECT_EQ(list->model()->index(0, 4).data().toString(), "1.00");
    EXPECT_EQ(list->model()->index(0, 1).data().toString(), "1/5/2024");
}

TEST_F(GeneralGridsTest, RecurringHeadingsSortByTheirOwnColumn)
{
    // Entry 1 has only a credit and entry 3 a small debit, so a sort by debit shows where a NULL
    // goes.
    onGeneral(
        "INSERT INTO Monthly ([Entry Number], [Account Number], [Transaction Date], Debit, Credit) VALUES "
        "(1, '4000', '2024-01-05', NULL, 5000), (2, '1000', '2024-01-06', 5000, NULL), "
        "(3, '2000', '2024-01-07', 100, NULL)");
    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(2);
    QTableView* list = grid("DBGrid5");
    EXPECT_EQ(column(list, 0), QList<int>({3, 2, 1}));
    clickHeader(list, 3);
    EXPECT_EQ(column(list, 3), QList<int>({4000, 2000, 1000}));
    clickHeader(list, 4);
    // By debit, highest first: 5000 (entry 2), 100 (entry 3), then entry 1's NULL debit last.
    EXPECT_EQ(column(list, 0), QList<int>({2, 3, 1}));
}

TEST_F(GeneralGridsTest, LineCellsTakeOnlyAmountCharactersAndSaveRoundedToTheCent)
{
    ASSERT_NE(openGeneral(), nullptr);
    // F4 sent to HideCursor starts a new entry, which stage then fills.
    press(Qt::Key_F4, control<QLineEdit>("HideCursor"));
    stage({"1000|1000 - Cash|1000000|NULL", "4000|4000 - Collections|NULL|1000000"});
    QTableView* lines = grid("DBGrid1");
    lines->setFocus();
    lines->setCurrentIndex(lines->model()->index(0, 0));
    // A letter in column 0 opens no editor, so the focus stays on the grid.
    QTest::keyClicks(lines, "x");
    EXPECT_EQ(focused(), lines); // no editor opened
    lines->setCurrentIndex(lines->model()->index(0, 1));
    // Neither key opens an editor in the debit column either.
    QTest::keyClicks(lines, "a-");
    EXPECT_EQ(focused(), lines); // no editor opened
    // 25.555 is rounded to the cent, 25.56, and stored as 255600.
    type(lines, "25.555");
    EXPECT_EQ(Db::scalar(SystemDb(), "SELECT Debit FROM Scratchpad WHERE [Account Number] = '1000'")
                  .value()
                  .toLongLong(),
              255600);
    EXPECT_EQ(lines->model()->index(0, 1).data().toString(), "25.56");
}

TEST_F(GeneralGridsTest, DeletingAStagedLineAsksFirst)
{
    ASSERT_NE(openGeneral(), nullptr);
    press(Qt::Key_F4, control<QLineEdit>("HideCursor"));
    // The first name ends in a space, yet the prompt below reads "Delete 1000 - Cash?" without it.
    stage({"1000|1000 - Cash |1000000|NULL", "4000|4000 - Collections|NULL|1000000"});
    ASSERT_EQ(staged(), 2);
    QTableView* lines = grid("DBGrid1");
    lines->setFocus();
    lines->selectRow(0);
    // No to the prompt must leave both lines staged.
    MessageBoxScript::answer(vbNo);
    QTest::keyClick(lines, Qt::Key_Delete);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Delete 1000 - Cash?");
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Journal");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(staged(), 2);
    MessageBoxScript::answer(vbYes);
    lines->selectRow(0);
    QTest::keyClick(lines, Qt::Key_Delete);
    EXPECT_EQ(staged(), 1);
    EXPECT_EQ(lines->model()->rowCount(), 1);
}

TEST_F(GeneralGridsTest, LeavingUnbalancedRecurringEntriesWarnsEachTime)
{
    onGeneral(
        "INSERT INTO Monthly ([Entry Number], [Account Number], [Transaction Date], Debit, Credit) VALUES "
        "(1, '1000', '2024-01-05', 1000000, NULL), (1, '4000', '2024-01-05', NULL, 500000)");
    ASSERT_NE(openGeneral(), nullptr);
    // The opening named the entry it held back; only the warnings on leaving are counted here.
    MessageBoxScript::clear();
    control<QTabWidget>("SSTab1")->setCurrentIndex(2);
    // Each move of the focus into the recurring grid and back to HideCursor adds one warning, so
    // the count goes to 1 and then to 2.
    for (int leaving = 1; leaving <= 2; ++leaving) {
        grid("DBGrid5")->setFocus();
        control<QLineEdit>("HideCursor")->setFocus();
        ASSERT_EQ(MessageBoxScript::calls().size(), leaving);
    }
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "WARNING: The monthly entries do not balance!");
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Monthly");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbInformation);

    // Raising the credit to 1000000 balances the entry, and leaving the grid then shows nothing.
    onGeneral("UPDATE Monthly SET Credit = 1000000 WHERE Credit IS NOT NULL");
    MessageBoxScript::clear();
    grid("DBGrid5")->setFocus();
    control<QLineEdit>("HideCursor")->setFocus();
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
}

TEST_F(GeneralGridsTest, BudgetGridsAreEnteredOnlyWhileEditing)
{
    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(4);
    QTableView* yearly = grid("dbgBudget(0)");
    // Column 2 holds the yearly figure on page 0 and the January figure on page 2.
    EXPECT_EQ(yearly->model()->headerData(2, Qt::Horizontal).toString(), "Yearly");
    EXPECT_EQ(grid("dbgBudget(2)")->model()->headerData(2, Qt::Horizontal).toString(), "January");
    // Outside editing, focus given to the grid passes on to HideCursor, and the figure cell is
    // read-only.
    yearly->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(focused(), control<QLineEdit>("HideCursor"));
    EXPECT_FALSE(yearly->model()->flags(yearly->model()->index(0, 2)) & Qt::ItemIsEditable);

    // F6 starts editing the budget, but only the figure column, 2, becomes editable.
    press(Qt::Key_F6, control<QLineEdit>("HideCursor"));
    EXPECT_TRUE(yearly->model()->flags(yearly->model()->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(yearly->model()->flags(yearly->model()->index(0, 1)) & Qt::ItemIsEditable);
    yearly->setFocus();
    yearly->setCurrentIndex(yearly->model()->index(0, 2));
    // -50 goes to account 1000, the grid's first row, and is stored as -500000.
    type(yearly, "-50");
    QVariant budget;
    {
        // A separate connection named check reads the stored budget; the block ends the handle
        // before Db::close drops the connection by name.
        auto db = Db::open(general(), "check");
        budget = Db::scalar(db.value(), "SELECT Budget FROM Chart WHERE [Account Number] = '1000'").value();
    }
    Db::close("check");
    EXPECT_EQ(budget.toLongLong(), -500000);
    // PageDown finishes editing: RecordMode goes back to 0 and the cell is read-only again.
    press(Qt::Key_PageDown, control<QLineEdit>("HideCursor"));
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_FALSE(yearly->model()->flags(yearly->model()->index(0, 2)) & Qt::ItemIsEditable);
}

// Keyed only: F6 leaves a figure of the shown page with the focus, Ctrl+PageDown and Ctrl+PageUp
// reach every page with its grid focused, and PageDown in the grid, a figure still being typed, finishes.
TEST_F(GeneralGridsTest, BudgetIsKeyedPageByPageAndFinishedFromTheGrid)
{
    ASSERT_NE(openGeneral(), nullptr);
    // Each F3 moves one tab on, so four of them from tab 0 reach the budget tab, 4.
    press(Qt::Key_F3);
    press(Qt::Key_F3);
    press(Qt::Key_F3);
    press(Qt::Key_F3);
    ASSERT_EQ(tab(), 4);
    press(Qt::Key_F6);
    QTableView* yearly = grid("dbgBudget(0)");
    ASSERT_EQ(focused(), yearly);
    EXPECT_EQ(yearly->currentIndex().column(), 2);

    // Ctrl+PageDown steps through inner pages 1 to 4, and each lands with that page's own grid
    // focused.
    for (int page = 1; page <= 4; ++page) {
        QTest::keyClick(focused(), Qt::Key_PageDown, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_EQ(control<QTabWidget>("SSTab2")->currentIndex(), page);
        ASSERT_EQ(focused(), grid(qPrintable(QString("dbgBudget(%1)").arg(page)))) << page;
    }
    // Three Ctrl+PageUp from page 4 come back to page 1, the quarterly grid, and RecordMode stays
    // 1.
    QTest::keyClick(focused(), Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(focused(), Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(focused(), Qt::Key_PageUp, Qt::ControlModifier);
    QApplication::processEvents();
    QTableView* quarterly = grid("dbgBudget(1)");
    ASSERT_EQ(focused(), quarterly);
    EXPECT_EQ(window->RecordMode, 1);

    // 2000 Payables, 1st and 2nd quarter; the second figure is still in its editor at PageDown.
    QTest::keyClick(quarterly, Qt::Key_Down);
    // Down chose row 1, account 2000; 100 goes into the first quarter and is committed by Return,
    // while 250 is typed into the second quarter and left in its editor.
    type(quarterly, "100");
    QTest::keyClick(focused(), Qt::Key_Right);
    for (QChar c : QString("250"))
        QTest::keyClick(focused(), c.toLatin1());
    press(Qt::Key_PageDown);
    EXPECT_EQ(window->RecordMode, 0);
    EXPECT_EQ(focused(), control<QLineEdit>("HideCursor"));
    qint64 budget = 0;
    {
        auto db = Db::open(general(), "check");
        budget =
            Db::scalar(db.value(), "SELECT Budget FROM Chart WHERE [Account Number] = '2000'")->toLongLong();
    }
    Db::close("check");
    // PageDown commits the pending 250, so Budget is 100 + 250 = 350.00, stored as 3500000.
    EXPECT_EQ(budget, 3500000);
}

TEST_F(GeneralGridsTest, KeysInTheChartGridMoveTheAccountAndReturnTheFocus)
{
    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);
    QTableView* chart = grid("DBGrid3");
    chart->setFocus();
    chart->setCurrentIndex(chart->model()->index(0, 0));
    // Down moves to row 1, account 2000, fills the ledger boxes from it and sends the focus back
    // to HideCursor.
    QTest::keyClick(chart, Qt::Key_Down);
    EXPECT_EQ(focused(), control<QLineEdit>("HideCursor"));
    EXPECT_EQ(control<QLineEdit>("txtLedger(0)")->text(), "2000");
    // Setting the current row without a key also fills the boxes: row 2 is 4000 Collections.
    chart->setCurrentIndex(chart->model()->index(2, 0));
    EXPECT_EQ(control<QLineEdit>("txtLedger(1)")->text(), "Collections");
}

// F6 leaves the first figure current; a click on it and the keys typed at once replace the
// figure, and so do the keys typed after a double click on it.
TEST_F(GeneralGridsTest, FigureTypedRightAfterAClickOnTheCurrentCellIsStored)
{
    // A starting figure of 12.00 lets the value read back show whether the typed keys replaced it.
    onGeneral("UPDATE Chart SET Budget = 120000 WHERE [Account Number] = '1000'");
    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(4);
    press(Qt::Key_F6, control<QLineEdit>("HideCursor"));
    QTableView* yearly = grid("dbgBudget(0)");
    ASSERT_EQ(focused(), yearly);
    const QModelIndex cell = yearly->model()->index(0, 2);
    ASSERT_EQ(yearly->currentIndex(), cell);
    // Reads account 1000's Budget through its own check connection, which is closed after each
    // read.
    auto stored = [this] {
        qint64 budget = 0;
        {
            auto db = Db::open(general(), "check");
            budget = Db::scalar(db.value(), "SELECT Budget FROM Chart WHERE [Account Number] = '1000'")
                         ->toLongLong();
        }
        Db::close("check");
        return budget;
    };

    // A click on the cell that is already current, followed at once by 75, replaces 12.00: 750000
    // is stored and 75.00 shown.
    QTest::mouseClick(yearly->viewport(), Qt::LeftButton, {}, yearly->visualRect(cell).center());
    type(yearly, "75");
    EXPECT_EQ(stored(), 750000);
    EXPECT_EQ(cell.data().toString(), "75.00");

    ASSERT_EQ(yearly->currentIndex(), cell);
    // A double-click ends, as the hand's does, on its release.
    QTest::mouseDClick(yearly->viewport(), Qt::LeftButton, {}, yearly->visualRect(cell).center());
    QTest::mouseRelease(yearly->viewport(), Qt::LeftButton, {}, yearly->visualRect(cell).center());
    // After the double click, 80 replaces 75.00 and is stored as 800000.
    type(yearly, "80");
    EXPECT_EQ(stored(), 800000);
}
