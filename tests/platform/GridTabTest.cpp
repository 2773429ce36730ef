#include "platform/GridTab.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A box, a grid of two rows and two columns, and a box: the Tab order of a form with a grid.
class GridTabTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        GridTab::install();
        form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        before = new QLineEdit(form);
        grid = new QTableWidget(2, 2, form);
        after = new QLineEdit(form);
        for (QWidget* w :
             {static_cast<QWidget*>(before), static_cast<QWidget*>(grid), static_cast<QWidget*>(after)})
            layout->addWidget(w);
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 2; ++c)
                grid->setItem(r, c, new QTableWidgetItem(QString("%1%2").arg(r).arg(c)));
        }
        form->show();
        QApplication::setActiveWindow(form);
        settle();
        before->setFocus(Qt::OtherFocusReason);
        settle();
    }
    void TearDown() override
    {
        delete form;
        WindowTest::TearDown();
    }

    // Where the focus is after each key: a grid cell as "grid rc", a cell's editor as "edit rc".
    QStringList walk(int count, bool forward)
    {
        QStringList stops;
        for (int k = 0; k < count; ++k) {
            keyHere(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            QWidget* f = focused();
            const QModelIndex cell = grid->currentIndex();
            const QString at = QString("%1%2").arg(cell.row()).arg(cell.column());
            stops << (f == before  ? "before"
                      : f == after ? "after"
                      : f == grid  ? "grid " + at
                                   : "edit " + at);
        }
        return stops;
    }

    QWidget* form = nullptr;
    QLineEdit* before = nullptr;
    QTableWidget* grid = nullptr;
    QLineEdit* after = nullptr;
};

} // namespace

// A grid never typed into is a single stop, left by Tab and Shift+Tab as a box is; one typed
// into walks its cells and is left from its last cell, and back from its first.
TEST_F(GridTabTest, TabLeavesAGridAtOnceOrAfterItsLastCell)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(walk(3, true), (QStringList{"grid 00", "after", "before"}));
    EXPECT_EQ(walk(3, false), (QStringList{"after", "grid 00", "before"}));

    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    EXPECT_EQ(walk(6, true), (QStringList{"grid 00", "grid 01", "grid 10", "grid 11", "after", "before"}));
    EXPECT_EQ(walk(6, false), (QStringList{"after", "grid 11", "grid 10", "grid 01", "grid 00", "before"}));
    // A hidden last column is no stop.
    grid->setColumnHidden(1, true);
    EXPECT_EQ(walk(4, true), (QStringList{"grid 00", "grid 10", "after", "before"}));
}

// Tab in the editor of the last cell keeps what was typed and leaves the grid; Tab in another
// cell's editor goes on to the next cell, and Shift+Tab from the first cell's editor leaves it
// back.
TEST_F(GridTabTest, ACellBeingTypedIntoKeepsItsTextAsTheGridIsLeft)
{
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(1, 1);
    settle();
    QTest::keyClick(grid, '7');
    settle();
    ASSERT_NE(focused(), grid) << "a cell editor is open";
    QTest::keyClick(focused(), '7');
    keyHere(Qt::Key_Tab);
    EXPECT_EQ(focused(), after);
    EXPECT_EQ(grid->item(1, 1)->text(), "77");

    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(0, 0);
    settle();
    QTest::keyClicks(grid, "5");
    settle();
    keyHere(Qt::Key_Tab);
    EXPECT_EQ(grid->item(0, 0)->text(), "5");
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 1));
    keyHere(Qt::Key_Escape);
    grid->setCurrentCell(0, 0);
    settle();
    QTest::keyClicks(grid, "6");
    settle();
    keyHere(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), before);
    EXPECT_EQ(grid->item(0, 0)->text(), "6");
}
