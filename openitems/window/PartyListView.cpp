#include "openitems/window/PartyListView.h"

#include "platform/RecordSource.h"

#include <QApplication>
#include <limits>

PartyListView::PartyListView(QWidget* parent) : QListView(parent) {}

RecordSource* PartyListView::source() const
{
    return qobject_cast<RecordSource*>(model());
}

void PartyListView::keyboardSearch(const QString& search)
{
    if (search.isEmpty() || !m_lastKey.isValid()
        || m_lastKey.elapsed() > QApplication::keyboardInputInterval())
        m_typed = search;
    else
        m_typed += search;
    m_lastKey.start();
    readPast(m_typed);
    QListView::keyboardSearch(search);
}

void PartyListView::readPast(const QString& typed)
{
    RecordSource* rows = source();
    if (!rows || typed.isEmpty())
        return;
    // The list is in name order (letter case aside): once the last name read, cut to the length
    // of what was typed, sorts after it, every name that starts with it has been read.
    while (rows->canFetchMore() && rows->rowCount() > 0) {
        const QString last = rows->index(rows->rowCount() - 1, modelColumn()).data().toString();
        if (last.left(typed.size()).compare(typed, Qt::CaseInsensitive) > 0)
            return;
        rows->fetchMore();
    }
}

QModelIndex PartyListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action == MoveEnd) {
        if (RecordSource* rows = source())
            rows->readThrough(std::numeric_limits<int>::max() - 1);
        // With no row highlighted the view would go to the first row.
        if (!currentIndex().isValid() && model() && model()->rowCount(rootIndex()) > 0)
            return model()->index(model()->rowCount(rootIndex()) - 1, modelColumn(), rootIndex());
    }
    return QListView::moveCursor(action, modifiers);
}
