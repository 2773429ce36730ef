#pragma once

#include <QAbstractItemView>
#include <QBasicTimer>
#include <QPersistentModelIndex>
#include <QTableWidget>

class QTimerEvent;

// A click on a grid's current cell opens its editor once the double-click interval has passed,
// so that a double click still opens it with the whole text chosen; a key typed meanwhile opens
// it at once and is its first character. (The toolkit's own wait takes such a key for a search,
// and the key is lost.) A grid holds one and calls it from its `edit` and `timerEvent`.
class ClickEditWait {
public:
    // Whether this start of editing is such a click, now held: the grid's `edit` then returns
    // true without opening the editor. Any other start ends the wait. `editing`: the grid's
    // editor is open already.
    bool hold(QAbstractItemView* grid, const QModelIndex& index, QAbstractItemView::EditTrigger trigger,
              bool editing);
    // Whether `event` is the end of the wait; the clicked cell, still current and the grid still
    // focused, is then opened (`editing` as above).
    bool timedOut(QAbstractItemView* grid, QTimerEvent* event, bool editing);

private:
    QBasicTimer m_timer;
    QPersistentModelIndex m_clicked;
};

// A grid of items that its window fills and stores, opened by a click on its current cell as the
// data grid opens one. PageUp and PageDown move its current cell a page without opening it, also
// where the arrows open each cell they move to.
class ItemGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ClickEditWait m_clickEdit;
};
