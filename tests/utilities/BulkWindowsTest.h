#pragma once

#include "app/BulkCommands.h"
#include "platform/DataGrid.h"
#include "shell/MDIForm1.h"
#include "shell/MenuCommands.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"
#include "utilities/window/TableBrowseForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <functional>

// The bulk tools' dialogs on a book of twelve vendors and four invoices, with the keys and clicks
// that work their lists and the query builder.
class BulkWindowsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        openSystem();
        for (int id = 1; id <= 12; ++id)
            addVendor(id, QString("Vendor %1").arg(QChar('A' + (id * 5) % 12)));
        run(othersDb(), "UPDATE [Vendors] SET [Credit Line] = [ID] * 2500000, [Phone] = '555-01' || [ID]");
        addPayable(1, "P-1", "2023-03-01", "100");
        addPayable(1, "P-2", "2023-09-01", "200");
        addPayable(2, "P-3", "2024-02-01", "300");
        addPayable(3, "P-4", "2023-11-01", "400");
        run(othersDb(),
            "UPDATE [Payables] SET [Balance] = 0 WHERE [Invoice Number] IN ('P-1', 'P-2', 'P-3')");
    }

    template <typename T> static T* child(QWidget* w, const QString& name)
    {
        T* found = w->findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    // Moves a list to `text` with the arrow keys (which do not act) and presses Enter. The keys go
    // where a keyboard sends them: into the list's drop-down while it is open.
    static void pick(QComboBox* list, const QString& text)
    {
        list->setFocus();
        settle();
        settle();
        const int target = list->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        QAbstractItemView* open = list->view()->isVisible() ? list->view() : nullptr;
        const auto at = [&] { return open ? open->currentIndex().row() : list->currentIndex(); };
        for (int steps = 0; at() != target && steps <= list->count(); ++steps)
            press(at() < target ? Qt::Key_Down : Qt::Key_Up, open ? static_cast<QWidget*>(open) : list);
        ASSERT_EQ(at(), target) << list->objectName().toStdString();
        press(Qt::Key_Return, open ? static_cast<QWidget*>(open) : list);
    }
    // Chooses `text` in a list with the mouse, in the order a display gives the events: the press
    // takes the focus, the drop-down takes it and hands it back, the choice acts, and only then
    // does the event loop run.
    static void click(QComboBox* list, const QString& text)
    {
        list->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(list, &out);
        QFocusEvent in(QEvent::FocusIn, Qt::PopupFocusReason);
        QApplication::sendEvent(list, &in);
        const int target = list->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        list->setCurrentIndex(target);
        emit list->activated(target);
        QApplication::processEvents();
    }
    static void type(QWidget* box, const QString& text)
    {
        QTest::keyClicks(box, text);
        QApplication::processEvents();
    }
    // Builds one condition in the builder: a field, an operator (by its list text) and a value.
    static void condition(QWidget* builder, int i, const QString& field, const QString& op,
                          const QString& value)
    {
        pick(child<QComboBox>(builder, QString("FieldCombo(%1)").arg(i)), field);
        pick(child<QComboBox>(builder, QString("OperatorCombo(%1)").arg(i)), op);
        auto* start = child<QLineEdit>(builder, QString("Start(%1)").arg(i));
        EXPECT_TRUE(start->hasFocus());
        type(start, value);
        press(Qt::Key_Return, start);
    }
    // Chooses User-Defined Query in `scope` and answers the query builder it opens.
    Modal queryBuilder(QComboBox* scope, const std::function<void(QWidget*)>& answer)
    {
        return answerDialog(
            "UserDefinedCriterionForm", [&] { pick(scope, "User-Defined Query"); }, answer);
    }
    // The append dialog `dialog` told by keys to copy every record of `table` of the file
    // `source` into `targetTable` of `targetFile`.
    static void chooseAppend(QWidget* dialog, const QString& source, const QString& table,
                             const QString& targetFile, const QString& targetTable)
    {
        auto* file = child<QLineEdit>(dialog, "Text1");
        file->setFocus();
        type(file, source);
        press(Qt::Key_Return, file);
        pick(child<QComboBox>(dialog, "Combo(2)"), table);
        pick(child<QComboBox>(dialog, "Combo(3)"), "All Records");
        pick(child<QComboBox>(dialog, "Combo(4)"), targetFile);
        pick(child<QComboBox>(dialog, "Combo(5)"), targetTable);
    }
    // The table browser opened by the main window's menu command for an administrator, showing
    // `table` of `file` chosen by keys: its grid, which has the keys.
    DataGrid* browseTable(const QString& file, const QString& table)
    {
        showMainWindow();
        UserLevel = 0;
        registerBulkCommands();
        EXPECT_TRUE(MenuCommands::run("TableBrowse", main));
        settle();
        auto* browser = main->findChild<TableBrowseForm*>("TableBrowseForm");
        if (!browser)
            return nullptr;
        auto* files = child<QListWidget>(browser, "List1");
        files->setCurrentItem(files->findItems(file, Qt::MatchFixedString).value(0));
        press(Qt::Key_Return, files);
        auto* tables = child<QListWidget>(browser, "List2");
        tables->setCurrentItem(tables->findItems(table, Qt::MatchExactly).value(0));
        press(Qt::Key_Return, tables);
        auto* grid = child<DataGrid>(browser, "DBGrid1");
        EXPECT_TRUE(grid->hasFocus());
        return grid;
    }
    // The column of `grid` headed `field`; -1 when none is.
    static int columnOf(const QAbstractItemView* grid, const QString& field)
    {
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == field)
                return c;
        }
        return -1;
    }
    static void activate(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }
};
