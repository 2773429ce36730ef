#pragma once

#include <QAbstractItemView>

class QKeyEvent;
class QTabWidget;

// Grids on the pages of a tab control whose figures are typed into (the budgets by year, by
// quarter and by month), paged the same way in every window: while the figures are open
// Ctrl+PageDown shows the next page and Ctrl+PageUp the one before, wrapping, and the keys go into
// the grid of the page shown, on a figure. (Ctrl+Tab is the main window's: it goes to the next
// module window.) No page key opens a cell: a figure is opened by typing into it.
namespace GridPages {

// Whether `key` is Ctrl+PageDown or Ctrl+PageUp; the page is then turned.
bool turn(QTabWidget* pages, const QKeyEvent* key);

// The grid takes the keys on a figure (a cell of column `firstFigure` or after): the cell current
// in it when it is one, else the first figure of its current row, or of its first row. The cell
// is made current without being opened.
void focusFigure(QAbstractItemView* grid, int firstFigure);

// While it lives, a cell made current in `grid` is not opened for being made current, in a grid
// that otherwise opens each cell the keys move to.
class UnopenedMoves {
public:
    explicit UnopenedMoves(QAbstractItemView* grid);
    ~UnopenedMoves();
    UnopenedMoves(const UnopenedMoves&) = delete;
    UnopenedMoves& operator=(const UnopenedMoves&) = delete;

private:
    QAbstractItemView* m_grid;
    QAbstractItemView::EditTriggers m_triggers;
};

} // namespace GridPages
