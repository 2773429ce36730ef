#include "support/ui/DesktopTest.h"

#include "app/BulkCommands.h"
#include "shell/MDIForm1.h"
#include "shell/MenuCommands.h"
#include "shell/ModuleWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <functional>

// A figure being typed into a grid cell, and the window loses the keys to a question (No) or to
// the Help window (closed again): the cell's editor has the keys back with the figure as typed,
// the figure typed so far is stored, and the next key goes on from it. The same in the module
// windows' grids and in the table browser, where a rate keeps every place typed.

namespace {

class TypedCellTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        seedEveryModule();
        run(generalDb(), "INSERT INTO [Cost01] SELECT * FROM [Chart]");
        run(generalDb(), "UPDATE [System] SET [Local Tax] = 6.5");
        main->applySystemOptions();
    }

    // The yearly budget of account 1010 in `table` (the chart, or a center's ledger table).
    QString budget(const QString& table) const
    {
        const QStringList figures = rows(
            generalDb(), "SELECT [Budget] FROM [" + table + "] WHERE [Account Number] = '1010'", {"Budget"});
        return figures.value(0);
    }
    // The ledger's local tax rate, a floating number (6.5 to begin with).
    QString localTax() const { return rows(generalDb(), "SELECT [Local Tax] FROM [System]").value(0); }

    // File > Exit, answered No: gives back the question.
    QString exitAnsweredNo()
    {
        return answerMessage(
            [&] {
                input.key(Qt::Key_F, Qt::AltModifier);
                input.key(Qt::Key_X);
            },
            Qt::Key_N);
    }
};

} // namespace

TEST_F(TypedCellTest, AFigureBeingTypedGoesOnAfterAQuestionOrTheHelp)
{
    registerBulkCommands();
    // Each case opens its window and gives the keys to the yearly budget of account 1010 in its
    // grid.
    const auto budgetTab = [this](int module, const char* center) -> QAbstractItemView* {
        ModuleWindow* window = openModule(module);
        if (!window)
            return nullptr;
        window->tabControl()->setCurrentIndex(4);
        input.settle();
        if (auto* centers = window->findChild<QComboBox*>("dbcCostCenter(3)")) {
            const int row = centers->findData(center);
            centers->setCurrentIndex(row);
            emit centers->activated(row);
        }
        window->focusHideCursor();
        input.key(Qt::Key_F6);
        auto* grid = window->findChild<QAbstractItemView*>("dbgBudget(0)");
        if (grid) {
            grid->setFocus(Qt::MouseFocusReason);
            grid->setCurrentIndex(grid->model()->index(0, 2));
        }
        return grid;
    };
    // The table browser on `table` of General.mdb, the current cell in `field` of the first row
    // whose first column holds `first`.
    const auto tableBrowser = [this](const char* table, const char* first,
                                     const char* field) -> QAbstractItemView* {
        if (!MenuCommands::run("TableBrowse", main))
            return nullptr;
        input.settle();
        auto* files = main->findChild<QListWidget*>("List1");
        auto* tables = main->findChild<QListWidget*>("List2");
        if (!files || !tables)
            return nullptr;
        files->setCurrentItem(files->findItems("General.mdb", Qt::MatchFixedString).value(0));
        input.key(Qt::Key_Return);
        tables->setCurrentItem(tables->findItems(table, Qt::MatchExactly).value(0));
        input.key(Qt::Key_Return);
        auto* grid = main->findChild<QAbstractItemView*>("DBGrid1");
        if (grid) {
            QAbstractItemModel* model = grid->model();
            int row = 0;
            while (*first && row < model->rowCount() && model->index(row, 0).data() != first)
                ++row;
            int column = 0;
            while (column < model->columnCount() && model->headerData(column, Qt::Horizontal) != field)
                ++column;
            grid->setCurrentIndex(model->index(row, column));
        }
        return grid;
    };
    struct Case {
        const char* where;
        std::function<QAbstractItemView*()> reach;
        // The figure stored, the two parts of the figure typed (the window loses the keys between
        // them), and the figures stored after each.
        std::function<QString()> stored;
        QStringList typed;
        QStringList figures;
        const char* reset;
    };
    const QStringList budgetTyped{"5", "0"};
    const QStringList budgetFigures{"5.00", "50.00"};
    const Case cases[] = {
        {"ledger Budget", [&] { return budgetTab(0, ""); }, [&] { return budget("Chart"); }, budgetTyped,
         budgetFigures, "UPDATE [Chart] SET [Budget] = NULL"},
        {"cost centers Budget", [&] { return budgetTab(1, "01"); }, [&] { return budget("Cost01"); },
         budgetTyped, budgetFigures, "UPDATE [Cost01] SET [Budget] = NULL"},
        {"table browser, the chart's Budget", [&] { return tableBrowser("Chart", "1010", "Budget"); },
         [&] { return budget("Chart"); }, budgetTyped, budgetFigures, "UPDATE [Chart] SET [Budget] = NULL"},
        {"table browser, the local tax rate",
         [&] { return tableBrowser("System", "", "Local Tax"); },
         [&] { return localTax(); },
         {"8.37", "5"},
         {"8.37", "8.375"},
         "UPDATE [System] SET [Local Tax] = 6.5"},
    };
    for (const Case& c : cases) {
        for (const bool question : {true, false}) {
            SCOPED_TRACE(
                QString("%1, %2").arg(c.where, question ? "File > Exit, No" : "F1, Esc").toStdString());
            QAbstractItemView* grid = c.reach();
            ASSERT_NE(grid, nullptr);
            input.settle();
            // The grid, or the editor its current cell opens as it is made current.
            ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) || grid->hasFocus())
                << focusName().toStdString();
            input.type(c.typed.value(0));
            QLineEdit* cell = focusedBox();
            ASSERT_NE(cell, nullptr) << focusName().toStdString();
            ASSERT_EQ(cell->text(), c.typed.value(0));

            if (question) {
                EXPECT_EQ(exitAnsweredNo(), "Do you wish to exit Tolvane?");
            } else {
                throughHelp();
            }
            EXPECT_EQ(focusedBox(), cell) << focusName().toStdString();
            EXPECT_EQ(c.stored(), c.figures.value(0));
            input.type(c.typed.value(1));
            input.key(Qt::Key_Return);
            EXPECT_EQ(c.stored(), c.figures.value(1));
            closeEveryWindow();
            run(generalDb(), c.reset);
        }
    }
}

// The lines grids of the Journal and Monthly tabs: a line's debit being typed over when File >
// Exit is answered No, or when Ctrl+V finds no text editor for the note file and its error is
// answered OK. The figure stays with its editor and the keys, and the next key goes on from it,
// though the window totals the lines as the figure is stored.
TEST_F(TypedCellTest, ALineFigureBeingTypedGoesOnAfterAQuestionOrAnError)
{
    struct Case {
        const char* where;
        int tab;
        const char* grid;
        bool question; // File > Exit, No; else Ctrl+V, OK
    };
    const Case cases[] = {{"Journal, a question", 0, "DBGrid1", true},
                          {"Monthly, a question", 2, "DBGrid4", true},
                          {"Journal, an error", 0, "DBGrid1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ModuleWindow* window = openModule(0);
        ASSERT_NE(window, nullptr);
        // A line keyed: account 5100 (its first digit), a debit of 10.
        pressFromTab(window, c.tab,
                     {Qt::Key_F4, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_5, Qt::Key_Return});
        ASSERT_EQ(focusName(), c.tab == 0 ? "txtJournal(3)" : "txtMonth(3)");
        input.type("10\n");
        const auto debits = [this] {
            return rows(systemDb(), "SELECT [Debit] FROM [Scratchpad]", {"Debit"});
        };
        ASSERT_EQ(debits(), QStringList({"10.00"}));

        auto* grid = window->findChild<QAbstractItemView*>(c.grid);
        ASSERT_NE(grid, nullptr);
        // The account list, dropped as the keys went back to it for the next line, is closed.
        if (QApplication::activePopupWidget())
            input.key(Qt::Key_Escape);
        const QModelIndex debit = grid->model()->index(0, 1);
        // The first click leaves the account for the amount boxes; the second reaches the cell.
        input.click(grid->viewport(), grid->visualRect(debit).center());
        input.click(grid->viewport(), grid->visualRect(debit).center());
        ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) || grid->hasFocus())
            << focusName().toStdString();
        input.type("2");
        QLineEdit* cell = focusedBox();
        ASSERT_NE(cell, nullptr) << focusName().toStdString();
        ASSERT_EQ(cell->text(), "2");

        if (c.question)
            EXPECT_EQ(exitAnsweredNo(), "Do you wish to exit Tolvane?");
        else
            EXPECT_FALSE(throughNoteFileError().isEmpty()) << "Ctrl+V said nothing.";
        EXPECT_EQ(focusedBox(), cell) << focusName().toStdString();
        EXPECT_EQ(debits(), QStringList({"2.00"}));
        input.type("5");
        input.key(Qt::Key_Return);
        EXPECT_EQ(debits(), QStringList({"25.00"}));
        closeEveryWindow();
    }
}
