#include "platform/GridTab.h"

#include "platform/ApplicationFilter.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>

namespace {

// Whether a grid walks its cells by Tab as it was made, before the rule chose for each key.
const char* const WalksCellsProperty = "gridTabWalksCells";

// Tab (next) or Shift+Tab, as the focus moves by them; none with Ctrl, Alt or Meta.
bool isTab(const QKeyEvent* key, bool& next)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key->key() == Qt::Key_Backtab
        || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
        next = false;
        return true;
    }
    if (key->key() == Qt::Key_Tab) {
        next = true;
        return true;
    }
    return false;
}

// The grid whose cell editor holds `focus` (the editor or a control inside it), or null.
QTableView* editedGrid(QWidget* focus)
{
    for (QWidget* w = focus; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* viewport = w->parentWidget();
        auto* grid = viewport ? qobject_cast<QTableView*>(viewport->parentWidget()) : nullptr;
        if (grid && grid->viewport() == viewport)
            return grid;
    }
    return nullptr;
}

// The first (or last) row, or column, a grid shows, in the order it shows them; -1 when none.
int endSection(const QTableView* grid, Qt::Orientation orientation, bool last)
{
    const bool rows = orientation == Qt::Vertical;
    const QHeaderView* header = rows ? grid->verticalHeader() : grid->horizontalHeader();
    const int count =
        rows ? grid->model()->rowCount(grid->rootIndex()) : grid->model()->columnCount(grid->rootIndex());
    for (int i = 0; i < count; ++i) {
        const int section = header->logicalIndex(last ? count - 1 - i : i);
        if (section >= 0 && !(rows ? grid->isRowHidden(section) : grid->isColumnHidden(section)))
            return section;
    }
    return -1;
}

// Watches the keys of the application: a grid with the focus walks its cells by Tab only while
// there is a cell to walk to; a cell editor at the grid's end gives its text to the grid, which
// is then left.
class GridTabRule : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
            || watched != QApplication::focusWidget())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        bool next = true;
        if (!isTab(key, next))
            return false;
        if (auto* grid = qobject_cast<QAbstractItemView*>(watched)) {
            chooseForKey(grid, next);
            return false;
        }
        QTableView* grid = editedGrid(static_cast<QWidget*>(watched));
        if (!grid || !walksCells(grid) || !GridTab::leaves(grid, next))
            return false;
        // The grid takes the focus first: the editor, left, hands its text to the cell and
        // closes. The key is then the grid's, which it leaves by.
        const QPointer<QTableView> guard(grid);
        grid->setFocus(Qt::OtherFocusReason);
        if (guard && QApplication::focusWidget() == guard) {
            QKeyEvent tab(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(guard, &tab);
        }
        return true;
    }

private:
    static bool walksCells(QAbstractItemView* grid)
    {
        if (!grid->property(WalksCellsProperty).isValid())
            grid->setProperty(WalksCellsProperty, grid->tabKeyNavigation());
        return grid->property(WalksCellsProperty).toBool();
    }

    // The grid walks its cells by this key, or lets it go on to the next control.
    static void chooseForKey(QAbstractItemView* grid, bool next)
    {
        if (walksCells(grid))
            grid->setTabKeyNavigation(!GridTab::leaves(grid, next));
    }
};

} // namespace

namespace GridTab {

void install()
{
    ApplicationFilter::installOnce<GridTabRule>();
}

bool leaves(const QAbstractItemView* grid, bool next)
{
    if (grid->editTriggers() == QAbstractItemView::NoEditTriggers || !grid->model())
        return true;
    const auto* table = qobject_cast<const QTableView*>(grid);
    if (!table)
        return false;
    const QModelIndex current = grid->currentIndex();
    const int row = endSection(table, Qt::Vertical, next);
    const int column = endSection(table, Qt::Horizontal, next);
    if (row < 0 || column < 0)
        return true;
    // With no cell current Tab goes to the first cell, Shift+Tab back out of the grid.
    if (!current.isValid())
        return !next;
    // A list read a page at a time has rows below the last one read.
    if (next && grid->model()->canFetchMore(grid->rootIndex()))
        return false;
    return current.row() == row && current.column() == column;
}

} // namespace GridTab
