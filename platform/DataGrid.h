#pragma once

#include "platform/ClickEditWait.h"

#include <QTableView>
#include <functional>

class GridColumns;

// The look every grid of the program shares, a data-bound one or a filled table: rows of one
// height, a narrow blank row selector and headings that stay plain while a cell is current.
void applyGridLook(QTableView* grid);

// A data-bound grid: the columns of a data source that `GridColumns` gives it, cells that take
// only the characters its filter allows, and an optional caption above the rows.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setColumns(GridColumns* columns);
    GridColumns* columns() const { return m_columns; }

    // Decides, for a grid column, whether a typed character is taken; others are dropped.
    using CharFilter = std::function<bool(int column, QChar c)>;
    void setCharFilter(CharFilter filter);
    bool accepts(int column, QChar c) const;

    // A text typed into `index` that its data source refused: the cell's editor opens again with
    // the text selected, so that it is mended rather than typed anew.
    void editRefused(const QModelIndex& index, const QString& text);

    // Whether a whole row is selected (through its row selector).
    bool rowSelected() const;

    // Lets the grid grow wider than its minimum width as its columns widen to their texts, so
    // that no column is cut behind a scroll bar.
    void setWidensToColumns(bool widens);

protected:
    // A click on the current cell waits for a double click (`ClickEditWait`).
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A grid with the focus and no current cell, an empty one among them, shows the focus
    // around its rows, as its current cell would.
    void paintEvent(QPaintEvent* event) override;
    // Tab and Shift+Tab as on every grid (GridTab): a grid whose cells are never typed into is
    // left at once, so that the controls after it, a toolbar's Print among them, are reached by
    // keys, and the arrows walk its cells; a grid that is typed into walks its cells by Tab and
    // is left from its last (Shift+Tab: its first) cell.
    bool focusNextPrevChild(bool next) override;

private:
    void fitColumns();
    void widenToCells(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void fitGridWidth();

    GridColumns* m_columns = nullptr;
    ClickEditWait m_clickEdit;
    CharFilter m_filter;
    bool m_widensToColumns = false;
    // The columns are measured once the grid shows: a grid on a page not shown yet is not.
    bool m_fitPending = false;
    int m_designMinimumWidth = 0;
};
