#include "BulkWindowsTest.h"
#include "app/BulkCommands.h"
#include "platform/DataGrid.h"
#include "platform/MessageBox.h"
#include "platform/UserRights.h"
#include "shell/MDIForm1.h"
#include "shell/MenuCommands.h"
#include "startup/CommonRoutines.h"
#include "utilities/window/TableBrowseForm.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>

class TableBrowserTest : public BulkWindowsTest {};

// Ctrl+End reaches the last record of a table longer than the rows read so far.
TEST_F(TableBrowserTest, BrowserCtrlEndReachesTheLastRecord)
{
    run(othersDb(), "WITH RECURSIVE n(i) AS (SELECT 13 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                    "INSERT INTO [Vendors] ([ID], [Company Name]) SELECT i, 'Vendor ' || i FROM n");
    DataGrid* grid = browseTable("Others.mdb", "Vendors");
    ASSERT_TRUE(grid);
    ASSERT_LT(grid->model()->rowCount(), 1000);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(grid->model()->rowCount(), 1000);
    EXPECT_EQ(grid->currentIndex().row(), 999);
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), 0).data().toString(), "1000");
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    press(Qt::Key_Escape, grid);
    settle();
}

TEST_F(TableBrowserTest, BrowserShowsSortsEditsAndDeletes)
{
    showMainWindow();
    UserLevel = 0; // an administrator logged in
    registerBulkCommands();
    SetStatusText("Before", "");
    ASSERT_TRUE(MenuCommands::run("TableBrowse", main));
    settle();
    auto* browser = main->findChild<TableBrowseForm*>("TableBrowseForm");
    ASSERT_TRUE(browser);
    auto* files = child<QListWidget>(browser, "List1");
    auto* tables = child<QListWidget>(browser, "List2");
    EXPECT_TRUE(files->hasFocus());
    press(Qt::Key_Down, files);
    press(Qt::Key_Down, files);
    EXPECT_EQ(tables->count(), 0);
    press(Qt::Key_Return, files);
    EXPECT_TRUE(tables->hasFocus());
    tables->setCurrentItem(tables->findItems("Vendors", Qt::MatchExactly).first());
    press(Qt::Key_Return, tables);
    EXPECT_EQ(StatusText(1), "Records: 12");
    EXPECT_EQ(StatusText(2), "Vendors");
    EXPECT_EQ(child<QLabel>(browser, "SSPanel1")->text(), "Vendors Table");
    auto* grid = child<DataGrid>(browser, "DBGrid1");
    EXPECT_TRUE(grid->hasFocus());
    QAbstractItemModel* model = grid->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "ID");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Company Name");

    const auto firstName = [&] { return grid->model()->index(0, 1).data().toString(); };
    const int nameSection = 1;
    grid->horizontalHeader()->sectionClicked(nameSection);
    EXPECT_EQ(firstName(), "Vendor A");
    grid->horizontalHeader()->sectionClicked(nameSection);
    EXPECT_EQ(firstName(), "Vendor L");

    // The sort box by F8, then F7 and a second table, and the keys still work.
    press(Qt::Key_F8, grid);
    auto* fields = child<QListWidget>(browser, "lstFields");
    EXPECT_TRUE(fields->hasFocus());
    fields->setCurrentItem(fields->findItems("Phone", Qt::MatchExactly).first());
    press(Qt::Key_Return, fields);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->model()->index(0, 6).data().toString(), "555-011");
    press(Qt::Key_F7, grid);
    EXPECT_TRUE(tables->hasFocus());
    tables->setCurrentItem(tables->findItems("Payables", Qt::MatchExactly).first());
    press(Qt::Key_Return, tables);
    EXPECT_EQ(StatusText(1), "Records: 4");
    EXPECT_EQ(grid->model()->columnCount(), 8);
    press(Qt::Key_F7, grid);
    tables->setCurrentItem(tables->findItems("Vendors", Qt::MatchExactly).first());
    press(Qt::Key_Return, tables);

    // A phone number edited in place; a date field refuses text that is no date.
    const QModelIndex phone = grid->model()->index(0, 6);
    EXPECT_TRUE(grid->model()->setData(phone, "555-9999"));
    EXPECT_EQ(rows(othersDb(), "SELECT [Phone] FROM [Vendors] WHERE [ID] = 1"), QStringList{"555-9999"});
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, 0), "70000"));
    EXPECT_EQ(messages().last(), "Enter a whole number from -32768 to 32767. | ");

    // Del without a row: 680; with vendor 1's row: asked, and its payables go with it.
    MessageBoxScript::clear();
    press(Qt::Key_Delete, grid);
    EXPECT_EQ(messages(), QStringList{"No record is selected for deletion. | Browse a Table"});
    grid->selectRow(0);
    MessageBoxScript::answer(vbYes);
    press(Qt::Key_Delete, grid);
    EXPECT_EQ(messages().last(), "Delete selected record? | Browse a Table");
    EXPECT_EQ(StatusText(1), "Records: 11");
    EXPECT_EQ(rows(othersDb(), "SELECT count(*) FROM [Payables] WHERE [Vendor ID] = 1"), QStringList{"0"});
    EXPECT_FALSE(grid->selectionModel()->hasSelection());

    press(Qt::Key_Escape, grid);
    settle();
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(StatusText(1), "Before");
}

// A rate held as a floating number keeps its places: an editor opened by F2 and left by Tab or
// Enter stores nothing, and a rate typed is stored with the places typed.
TEST_F(TableBrowserTest, ARateKeepsItsPlacesWhenItsCellIsOpenedOrTyped)
{
    run(generalDb(), "UPDATE [System] SET [Local Tax] = 8.375, [Federal Tax] = 0.0765");
    DataGrid* grid = browseTable("General.mdb", "System");
    ASSERT_TRUE(grid);
    const struct {
        const char* field;
        const char* typed; // none: the editor is only opened and left
        int leave;
        const char* stored;
    } cases[] = {
        {"Local Tax", nullptr, Qt::Key_Tab, "8.375|0.0765"},
        {"Federal Tax", nullptr, Qt::Key_Return, "8.375|0.0765"},
        {"Local Tax", "8.625", Qt::Key_Tab, "8.625|0.0765"},
        {"Federal Tax", "0.0725", Qt::Key_Return, "8.625|0.0725"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + (c.typed ? c.typed : "opened"));
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, columnOf(grid, c.field)));
        press(Qt::Key_F2, grid);
        QWidget* cell = focused();
        ASSERT_TRUE(grid->isAncestorOf(cell));
        if (c.typed) {
            QTest::keyClick(cell, Qt::Key_Home);
            QTest::keyClick(cell, Qt::Key_End, Qt::ShiftModifier);
            type(cell, c.typed);
        }
        press(c.leave, cell);
        settle();
        EXPECT_EQ(messages(), QStringList{});
        EXPECT_EQ(rows(generalDb(), "SELECT [Local Tax], [Federal Tax] FROM [System]"),
                  QStringList{c.stored});
    }
    press(Qt::Key_Escape, grid);
    settle();
}

// A figure the column refuses comes back in the cell's editor, selected, after the message, so
// that it is mended rather than typed anew; the browser left open as the program ends goes
// without reaching the main window's status bar, gone by then.
TEST_F(TableBrowserTest, ARefusedFigureComesBackInItsCellToMend)
{
    run(generalDb(), "UPDATE [System] SET [Local Tax] = 8.375");
    DataGrid* grid = browseTable("General.mdb", "System");
    ASSERT_TRUE(grid);
    grid->setCurrentIndex(grid->model()->index(0, columnOf(grid, "Local Tax")));
    press(Qt::Key_F2, grid);
    QWidget* cell = focused();
    ASSERT_TRUE(grid->isAncestorOf(cell));
    QTest::keyClick(cell, Qt::Key_Home);
    QTest::keyClick(cell, Qt::Key_End, Qt::ShiftModifier);
    type(cell, "8x5");
    MessageBoxScript::clear();
    press(Qt::Key_Return, cell);
    settle();
    EXPECT_EQ(messages(), QStringList{"Enter a number. | "});
    auto* box = qobject_cast<QLineEdit*>(focused());
    ASSERT_TRUE(box && grid->isAncestorOf(box));
    EXPECT_EQ(box->text(), "8x5");
    EXPECT_EQ(box->selectedText(), "8x5");
    type(box, "8.5");
    press(Qt::Key_Return, box);
    settle();
    EXPECT_EQ(rows(generalDb(), "SELECT [Local Tax] FROM [System]"), QStringList{"8.5"});
}
