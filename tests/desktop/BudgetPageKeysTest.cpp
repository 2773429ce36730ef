#include "support/ui/DesktopTest.h"

#include "shell/ModuleWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

// The page keys on the budget grids of the general ledger and of a cost center, pressed on a
// real display from where Edit leaves the keys: Ctrl+PageDown and Ctrl+PageUp turn the pages,
// wrapping, with the keys on a figure of the page shown; no page key opens a cell; a figure typed
// next goes into the cell the keys stand on, and one being typed as the page turns is kept.

namespace {

class BudgetPageKeysTest : public EveryModuleDesktopTest {
protected:
    void SetUp() override
    {
        EveryModuleDesktopTest::SetUp();
        run(generalDb(), "INSERT INTO [Cost01] SELECT * FROM [Chart]");
        for (const char* table : {"Chart", "Cost01"})
            run(generalDb(),
                QString("UPDATE [%1] SET [Budget] = 700000 WHERE [Account Number] = '5100'").arg(table));
    }
    // A budget figure of account `account` in `table`.
    QString figure(const QString& table, const QString& account, const QString& column) const
    {
        return boundRows(generalDb(),
                         "SELECT [" + column + "] FROM [" + table + "] WHERE [Account Number] = ?", {account},
                         {column})
            .value(0);
    }
};

} // namespace

TEST_F(BudgetPageKeysTest, PageKeysTurnThePagesAndOpenNoCell)
{
    struct Case {
        const char* where;
        int module;
        const char* center; // chosen in the tab's own box; none on the ledger
        QVector<int> keys;  // from where the keys stand to the figures
        const char* table;
    };
    const Case cases[] = {
        {"general ledger", 0, nullptr, {Qt::Key_F6}, "Chart"},
        {"cost center 01", 1, "01", {Qt::Key_F6, Qt::Key_Tab}, "Cost01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ModuleWindow* window = openModule(c.module);
        ASSERT_NE(window, nullptr);
        window->tabControl()->setCurrentIndex(4);
        input.settle();
        window->focusHideCursor();
        if (c.center) {
            // The center chosen in the tab's own box, which keeps the keys.
            auto* centers = window->findChild<QComboBox*>("dbcCostCenter(3)");
            ASSERT_NE(centers, nullptr);
            centers->setFocus(Qt::MouseFocusReason);
            const int row = centers->findData(c.center);
            centers->setCurrentIndex(row);
            emit centers->activated(row);
        }
        for (int key : c.keys)
            input.key(key);
        auto* pages = window->findChild<QTabWidget*>("SSTab2");
        ASSERT_NE(pages, nullptr);
        const auto grid = [&](int page) {
            return window->findChild<QAbstractItemView*>(QString("dbgBudget(%1)").arg(page));
        };
        // Where the keys stand: the page shown, its grid with the keys on a figure of its first
        // account, no cell open.
        const auto standsOn = [&](int page) {
            EXPECT_EQ(pages->currentIndex(), page);
            QAbstractItemView* shown = grid(page);
            EXPECT_EQ(QApplication::focusWidget(), shown) << focusName().toStdString();
            EXPECT_EQ(shown->currentIndex().row(), 0);
            EXPECT_EQ(shown->currentIndex().column(), 2);
        };
        ASSERT_TRUE(grid(0)->isAncestorOf(QApplication::focusWidget()) || grid(0)->hasFocus())
            << focusName().toStdString();

        input.key(Qt::Key_PageDown, Qt::ControlModifier);
        standsOn(1);
        input.key(Qt::Key_PageUp, Qt::ControlModifier);
        standsOn(0);
        input.key(Qt::Key_PageUp, Qt::ControlModifier);
        standsOn(4);
        input.key(Qt::Key_PageDown, Qt::ControlModifier);
        standsOn(0);
        input.key(Qt::Key_PageDown, Qt::ControlModifier);
        standsOn(1);
        // PageUp moves within the grid, and opens no cell either.
        input.key(Qt::Key_Down);
        input.key(Qt::Key_PageUp);
        standsOn(1);

        // A figure typed goes into the first quarter of the first account; 5100's yearly budget
        // stays as it was.
        input.type("50\n");
        EXPECT_EQ(figure(c.table, "1010", "1st Qtr"), "50.00");
        EXPECT_EQ(figure(c.table, "5100", "Budget"), "70.00");

        // A figure being typed as the page turns is stored, and the keys go on on the next page.
        input.key(Qt::Key_Right);
        input.type("25");
        ASSERT_NE(focusedBox(), nullptr) << focusName().toStdString();
        input.key(Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(figure(c.table, "1010", "2nd Qtr"), "25.00");
        EXPECT_EQ(pages->currentIndex(), 2);
        EXPECT_EQ(QApplication::focusWidget(), grid(2)) << focusName().toStdString();
        EXPECT_TRUE(shownMessages().isEmpty()) << shownMessages().join("\n").toStdString();
        closeEveryWindow();
    }
}
