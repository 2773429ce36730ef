/*
 * Turns the pages of a tab control on Ctrl+PageDown and Ctrl+PageUp, puts a grid's current cell on
 * a figure column, and, through UnopenedMoves, removes the CurrentChanged edit trigger for a scope
 * so that the move opens no editor.
 */
#include "platform/GridPages.h"

#include <QKeyEvent>
#include <QTabWidget>

namespace GridPages {

bool turn(QTabWidget* pages, const QKeyEvent* key)
{
    // The keypad flag is ignored, so the keypad's PageUp and PageDown count too.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier
        || (key->key() != Qt::Key_PageDown && key->key() != Qt::Key_PageUp))
        return false;
    const int count = pages->count();
    if (count > 0) {
        const int step = key->key() == Qt::Key_PageDown ? 1 : -1;
        // Wraps: with 3 pages on page 0, PageUp gives (0 - 1 + 3) % 3 = 2; with no pages the key
        // is still taken.
        pages->setCurrentIndex((pages->currentIndex() + step + count) % count);
    }
    return true;
}

void focusFigure(QAbstractItemView* grid, int firstFigure)
{
    const QAbstractItemModel* model = grid->model();
    const QModelIndex current = grid->currentIndex();
    if (model && model->rowCount() > 0 && model->columnCount() > firstFigure
        && current.column() < firstFigure) {
        const UnopenedMoves quiet(grid);
        // With no current cell the row is -1, so the first row is used.
        grid->setCurrentIndex(model->index(qMax(current.row(), 0), firstFigure));
    }
    grid->setFocus(Qt::OtherFocusReason);
}

UnopenedMoves::UnopenedMoves(QAbstractItemView* grid) : m_grid(grid), m_triggers(grid->editTriggers())
{
    m_grid->setEditTriggers(m_triggers & ~QAbstractItemView::CurrentChanged);
}

UnopenedMoves::~UnopenedMoves()
{
    m_grid->setEditTriggers(m_triggers);
}

} // namespace GridPages
