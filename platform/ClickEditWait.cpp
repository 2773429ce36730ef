/*
 * ItemGrid routes each start of editing through its ClickEditWait. A click on the current editable
 * cell is held: it starts a timer of the double-click interval, and the grid's timer event later
 * opens that cell, if it is still current, focused and not yet being edited. Any other start of
 * editing stops the timer. PageUp and PageDown reach the table while a GridPages::UnopenedMoves is
 * alive around the call.
 */
#include "platform/ClickEditWait.h"

#include "platform/GridPages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimerEvent>
#include <optional>

bool ClickEditWait::hold(QAbstractItemView* grid, const QModelIndex& index,
                         QAbstractItemView::EditTrigger trigger, bool editing)
{
    if (trigger == QAbstractItemView::SelectedClicked && (grid->editTriggers() & trigger) && !editing
        && (index.flags() & Qt::ItemIsEditable)) {
        m_clicked = index;
        // The timer is started for the grid, so its expiry arrives in the grid's timerEvent, which
        // hands it to timedOut.
        m_timer.start(QApplication::doubleClickInterval(), grid);
        return true;
    }
    // Any other start, a key, a double click, another cell or a press, ends the wait.
    m_timer.stop();
    return false;
}

bool ClickEditWait::timedOut(QAbstractItemView* grid, QTimerEvent* event, bool editing)
{
    if (event->timerId() != m_timer.timerId())
        return false;
    m_timer.stop();
    if (m_clicked.isValid() && m_clicked == grid->currentIndex() && grid->hasFocus() && !editing)
        grid->edit(m_clicked);
    return true;
}

bool ItemGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    return m_clickEdit.hold(this, index, trigger, state() == EditingState)
           || QTableWidget::edit(index, trigger, event);
}

void ItemGrid::timerEvent(QTimerEvent* event)
{
    // Timer events other than this wait's go on to QTableWidget untouched.
    if (!m_clickEdit.timedOut(this, event, state() == EditingState))
        QTableWidget::timerEvent(event);
}

void ItemGrid::keyPressEvent(QKeyEvent* event)
{
    std::optional<GridPages::UnopenedMoves> quiet;
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)
        quiet.emplace(this);
    QTableWidget::keyPressEvent(event);
}
