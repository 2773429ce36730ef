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

// A figure being typed into a grid cell, and the window loses the keys: to a question (No), to an
// error (OK), or to the Help window (closed again). The cell's editor has the keys back with the
// figure as typed, and the next key goes on from it. A question or an error stores nothing: the
// figure is stored as the cell is left, and Esc takes it back, as without the message; the Help,
// a window beside the program's, has the figure typed so far stored as it takes the keys. The same
// in the module windows' grids and in the table browser, where a rate keeps every place typed.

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

    // The yearly budget, or another figure, of account 1010 in `table` (the chart, or a center's
    // ledger table).
    QString budget(const QString& table, const QString& column = "Budget") const
    {
        const QStringList figures =
            rows(generalDb(), "SELECT [" + column + "] FROM [" + table + "] WHERE [Account Number] = '1010'",
                 {column});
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

TEST_F(TypedCellTest, AFigureBeingTypedGoesOnAfterAQuestionAnErrorOrTheHelp)
{
    registerBulkCommands();
    // Each case opens its window and gives the keys to a figure of account 1010 in one of its
    // grids, in Edit.
    const auto figureTab = [this](int module, int tab, const char* center, const char* centerBox,
                                  const char* gridName) -> QAbstractItemView* {
        ModuleWindow* window = openModule(module);
        if (!window)
            return nullptr;
        window->tabControl()->setCurrentIndex(tab);
        input.settle();
        if (auto* centers = window->findChild<QComboBox*>(centerBox)) {
            const int row = centers->findData(center);
            centers->setCurrentIndex(row);
            emit centers->activated(row);
        }
        window->focusHideCursor();
        input.key(Qt::Key_F6);
        auto* grid = window->findChild<QAbstractItemView*>(gridName);
        if (grid) {
            grid->setFocus(Qt::MouseFocusReason);
            grid->setCurrentIndex(grid->model()->index(0, 2));
        }
        return grid;
    };
    const auto budgetTab = [&](int module, const char* center) {
        return figureTab(module, 4, center, "dbcCostCenter(3)", "dbgBudget(0)");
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
    // What takes the keys from the cell, and gives them back.
    enum class Through { Question, Error, Help };
    struct Case {
        const char* where;
        std::function<QAbstractItemView*()> reach;
        // The figure stored, the two parts of the figure typed (the window loses the keys between
        // them), the figure stored before and the figures stored after each part.
        std::function<QString()> stored;
        QStringList typed;
        const char* kept;
        QStringList figures;
        const char* reset;
        // Ctrl+V reaches the note file (and its error) from the module windows' grids.
        bool noteFile;
    };
    const QStringList typed{"5", "0"};
    const QStringList figures{"5.00", "50.00"};
    const Case cases[] = {
        {"ledger Budget", [&] { return budgetTab(0, ""); }, [&] { return budget("Chart"); }, typed, "null",
         figures, "UPDATE [Chart] SET [Budget] = NULL", true},
        {"cost centers Budget", [&] { return budgetTab(1, "01"); }, [&] { return budget("Cost01"); }, typed,
         "null", figures, "UPDATE [Cost01] SET [Budget] = NULL", true},
        {"cost centers Ledger Accounts", [&] { return figureTab(1, 1, "01", "dbcCostCenter(1)", "DBGrid3"); },
         [&] { return budget("Cost01", "Opening"); }, typed, "5000.00", figures,
         "UPDATE [Cost01] SET [Opening] = 50000000", true},
        {"table browser, the chart's Budget", [&] { return tableBrowser("Chart", "1010", "Budget"); },
         [&] { return budget("Chart"); }, typed, "null", figures, "UPDATE [Chart] SET [Budget] = NULL",
         false},
        {"table browser, the local tax rate",
         [&] { return tableBrowser("System", "", "Local Tax"); },
         [&] { return localTax(); },
         {"8.37", "5"},
         "6.5",
         {"8.37", "8.375"},
         "UPDATE [System] SET [Local Tax] = 6.5",
         false},
    };
    for (const Case& c : cases) {
        for (const Through through : {Through::Question, Through::Error, Through::Help}) {
            if (through == Through::Error && !c.noteFile)
                continue;
            const char* named[] = {"File > Exit, No", "Ctrl+V, OK, Esc", "F1, Esc"};
            SCOPED_TRACE(QString("%1, %2").arg(c.where, named[int(through)]).toStdString());
            QAbstractItemView* grid = c.reach();
            ASSERT_NE(grid, nullptr);
            input.settle();
            // The grid, or the editor its current cell opens as it is made current.
            ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) || grid->hasFocus())
                << focusName().toStdString();
            const QModelIndex current = grid->currentIndex();
            const QString shown = current.data().toString();
            input.type(c.typed.value(0));
            QLineEdit* cell = focusedBox();
            ASSERT_NE(cell, nullptr) << focusName().toStdString();
            ASSERT_EQ(cell->text(), c.typed.value(0));

            if (through == Through::Question)
                EXPECT_EQ(exitAnsweredNo(), "Do you wish to exit Tolvane?");
            else if (through == Through::Error)
                EXPECT_FALSE(throughNoteFileError().isEmpty()) << "Ctrl+V said nothing.";
            else
                throughHelp();
            EXPECT_EQ(focusedBox(), cell) << focusName().toStdString();
            EXPECT_EQ(cell->text(), c.typed.value(0));
            EXPECT_EQ(c.stored(), through == Through::Help ? c.figures.value(0) : c.kept);
            if (through == Through::Error) {
                // Esc takes the figure back: the cell shows what it showed, as the books hold it.
                input.key(Qt::Key_Escape);
                EXPECT_NE(focusedBox(), cell) << focusName().toStdString();
                EXPECT_EQ(c.stored(), c.kept);
                EXPECT_EQ(grid->model()->index(current.row(), current.column()).data().toString(), shown);
            } else {
                input.type(c.typed.value(1));
                input.key(Qt::Key_Return);
                EXPECT_EQ(c.stored(), c.figures.value(1));
            }
            closeEveryWindow();
            run(generalDb(), c.reset);
        }
    }
}

// The lines grids of the Journal and Monthly tabs: a line's debit being typed over when File >
// Exit is answered No, or when Ctrl+V finds no text editor for the note file and its error is
// answered OK. The figure stays with its editor and the keys, unstored, and the next key goes on
// from it; Enter stores the figure as typed, and the window totals the lines.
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
        EXPECT_EQ(debits(), QStringList({"10.00"}));
        input.type("5");
        input.key(Qt::Key_Return);
        EXPECT_EQ(debits(), QStringList({"25.00"}));
        closeEveryWindow();
    }
}
