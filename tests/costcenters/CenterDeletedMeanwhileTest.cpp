#include "TwoCentersWindow.h"

#include "platform/MessageBox.h"
#include "shell/ModuleKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>

// The cost-center window at work on center 002 when another copy of the program deletes it, on
// every path that meets the center afterwards: the words say so and what was not done, nothing of
// the work is written (into the center, or into the chart in its place), and the window forgets
// the center: no box offers it and no grid shows a figure typed for it.

namespace {

class CenterDeletedMeanwhileTest : public TwoCentersWindowTest {
protected:
    // The tab `tab` shown, with center 002 chosen in its center box.
    void onCenter002(int tab, const char* centerBox)
    {
        window->tabControl()->setCurrentIndex(tab);
        settle();
        auto* center = control<QComboBox>(centerBox);
        center->setCurrentIndex(center->findData("002"));
        emit center->activated(center->currentIndex());
        settle();
        window->focusHideCursor();
    }
    // F6, and the keys given to the first account's first figure in `grid`.
    QTableWidget* editFirstFigure(const char* grid)
    {
        keyHere(Qt::Key_F6);
        auto* figures = control<QTableWidget>(grid);
        figures->setFocus(Qt::MouseFocusReason);
        figures->setCurrentCell(0, 2);
        return figures;
    }
    static void typeFigure(const QString& figure)
    {
        QTest::keyClicks(focused(), figure);
        keyHere(Qt::Key_Return);
    }
    // The cells of a grid that show `text`.
    static int showing(const QTableWidget* grid, const QString& text)
    {
        int found = 0;
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column)
                found += grid->item(row, column) && grid->item(row, column)->text() == text;
        }
        return found;
    }
    QStringList chartFigures() const
    {
        return rows(generalDb(), "SELECT [Opening], [Budget] FROM [Chart] ORDER BY [Account Number]",
                    {"Opening", "Budget"});
    }
};

QString deleted(const QString& outcome)
{
    QString text =
        "Cost center 002 is no longer on record: another window or copy of the program deleted it.";
    return outcome.isEmpty() ? text : text + " " + outcome;
}

} // namespace

// The center's figures in Edit: an opening typed on Ledger Accounts, a yearly budget typed on
// Budget. The figure is refused in words, the editing ends, and the grid shows what it shows with
// no center (the chart), where nothing was written either.
TEST_F(CenterDeletedMeanwhileTest, AFigureTypedForItIsRefusedAndNotShown)
{
    const struct {
        const char* tab;
        int index;
        const char* centerBox;
        const char* grid;
    } cases[] = {{"Ledger Accounts", 1, "dbcCostCenter(1)", "DBGrid3"},
                 {"Budget", 4, "dbcCostCenter(3)", "dbgBudget(0)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        onCenter002(c.index, c.centerBox);
        QTableWidget* grid = editFirstFigure(c.grid);
        ASSERT_EQ(window->RecordMode, ModuleMode::Edit);
        const QStringList chart = chartFigures();
        MessageBoxScript::clear();

        ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "center", {"002"}), "deleted");
        typeFigure("75");
        settle();
        EXPECT_EQ(messages(), QStringList{deleted("Nothing was saved.") + " | Cost Center"});
        EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
        EXPECT_TRUE(window->CurrentCostCenter.isEmpty());
        EXPECT_EQ(control<QComboBox>(c.centerBox)->findData("002"), -1);
        EXPECT_EQ(showing(grid, "75.00") + showing(grid, "75"), 0);
        EXPECT_EQ(chartFigures(), chart);

        // Center 002 again, for the next case.
        ASSERT_TRUE(CenterTables::createCenter(generalDb(), {"002", "Center 002", "C"}, QDate(2026, 1, 1)));
        window->centersChanged();
        settle();
    }
}

// The add/remove panel of Ledger Accounts opened for center 002 (F4), and Add clicked after the
// other copy deleted the center: nothing is added, the words say so, and the panel is closed.
TEST_F(CenterDeletedMeanwhileTest, NoAccountIsAddedToIt)
{
    run(generalDb(), "DELETE FROM [Cost002] WHERE [Account Number] = '1020'");
    onCenter002(1, "dbcCostCenter(1)");
    keyHere(Qt::Key_F4);
    ASSERT_EQ(window->RecordMode, ModuleMode::Add);
    auto* chart = control<QTableWidget>("dbgAddAccounts(1)");
    ASSERT_EQ(chart->rowCount(), 1);
    chart->setCurrentCell(0, 0);

    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "center", {"002"}), "deleted");
    auto* add = control<QPushButton>("cmdAddAccount");
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    EXPECT_EQ(messages(), QStringList{deleted("Nothing was saved.") + " | Cost Center"});
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_TRUE(control<QTableWidget>("DBGrid3")->isVisible());
    EXPECT_TRUE(window->CurrentCostCenter.isEmpty());
}

// The center's record: Edit (F6) on the center shown after the other copy deleted it, and OK on a
// change keyed before the other copy deleted the center being edited. Neither edits a center that
// is gone, and the list no longer shows it.
TEST_F(CenterDeletedMeanwhileTest, ItsRecordIsNotEdited)
{
    window->DataKeyPress(VbKey::PageDown, 0);
    ASSERT_EQ(box("txtCostCent(0)")->text(), "002");
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "center", {"002"}), "deleted");
    keyHere(Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList{deleted({}) + " | Cost Center"});
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_EQ(box("txtCostCent(0)")->text(), "001");

    MessageBoxScript::clear();
    keyHere(Qt::Key_F6);
    ASSERT_EQ(window->RecordMode, ModuleMode::Edit);
    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "center", {"001"}), "deleted");
    QTest::keyClicks(focused(), "Youth");
    keyHere(Qt::Key_PageDown);
    EXPECT_EQ(messages(),
              QStringList{"Another window or copy of the program deleted 001 - Center 001 during your edit. "
                          "Nothing was saved. | Cost Center"});
    EXPECT_EQ(window->RecordMode, ModuleMode::Browse);
    EXPECT_TRUE(rows(generalDb(), "SELECT [ID] FROM [Cost Center]").isEmpty());
    EXPECT_EQ(box("txtCostCent(0)")->text(), "");
}

// A transfer keyed to center 002, posted by Alt+T after the other copy deleted it: nothing is
// posted, the words say why, and the To side no longer offers the center and takes the keys to be
// chosen again; the rest stays keyed.
TEST_F(CenterDeletedMeanwhileTest, ATransferToItPostsNothing)
{
    window->tabControl()->setCurrentIndex(3);
    settle();
    ASSERT_EQ(focused(), box("txtTransfer(1)"));
    box("txtTransfer(1)")->setText("6/30/2026");
    keyHere(Qt::Key_Return);
    keyHere(Qt::Key_Return);
    QTest::keyClicks(focused(), "250");
    keyHere(Qt::Key_Return);
    for (int key : {Qt::Key_Down, Qt::Key_Return, Qt::Key_Down, Qt::Key_Return, Qt::Key_Down, Qt::Key_Down,
                    Qt::Key_Return, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
        keyHere(key);
    ASSERT_EQ(combo(2)->currentText(), "Center 002");
    ASSERT_EQ(combo(3)->currentText(), "1020 - Account 1020");

    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "center", {"002"}), "deleted");
    keyHere(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(messages(), QStringList{deleted("Nothing was posted.") + " | Cost Center"});
    EXPECT_TRUE(rows(generalDb(), "SELECT * FROM [Journal]").isEmpty());
    EXPECT_EQ(combo(0)->currentText(), "Center 001");
    EXPECT_EQ(combo(2)->findData("002"), -1);
    EXPECT_EQ(combo(2)->currentText(), "");
    EXPECT_EQ(combo(3)->currentText(), "");
    EXPECT_TRUE(combo(2)->view()->isVisible()); // the keys are back on the To center, its list dropped
    EXPECT_EQ(box("txtTransfer(3)")->text(), "250.00");
}

// A statement of center 002 printed by F9 after the other copy deleted it: nothing is printed,
// the words say why, and the report is chosen again for the center now current.
TEST_F(CenterDeletedMeanwhileTest, ItsStatementIsNotPrinted)
{
    onCenter002(2, "dbcCostCenter(2)");
    auto* balanceSheet = control<QRadioButton>("optReport(0)");
    QTest::mouseClick(balanceSheet, Qt::LeftButton, {}, QPoint(6, balanceSheet->height() / 2));
    settle();
    ASSERT_TRUE(balanceSheet->isChecked());
    window->focusHideCursor();

    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "center", {"002"}), "deleted");
    keyHere(Qt::Key_F9);
    EXPECT_EQ(messages(), QStringList{deleted("Nothing was printed.") + " | Reports"});
    EXPECT_TRUE(window->CurrentCostCenter.isEmpty());
    EXPECT_EQ(control<QComboBox>("dbcCostCenter(2)")->currentText(), "");
    EXPECT_FALSE(balanceSheet->isChecked());
}
