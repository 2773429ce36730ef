#include "openitems/window/PartyListView.h"

#include "platform/RecordSource.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <limits>

namespace {

// The list's selection: its current row moves only where the list's gate lets it, and no row but
// the current one is selected (the view selects the row it moves to, before or as it makes it
// current).
class GatedSelection : public QItemSelectionModel {
public:
    GatedSelection(QAbstractItemModel* model, const std::function<bool(int)>& mayMoveTo, QObject* parent)
        : QItemSelectionModel(model, parent), m_mayMoveTo(mayMoveTo)
    {
    }

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        if (index.isValid() && index.row() != currentIndex().row() && m_mayMoveTo && !m_mayMoveTo(index.row()))
            return;
        m_moving = true;
        QItemSelectionModel::setCurrentIndex(index, command);
        m_moving = false;
    }

    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override
    {
        if (!m_moving && m_mayMoveTo && (command & QItemSelectionModel::Select)) {
            for (const QModelIndex& index : selection.indexes()) {
                if (index.row() != currentIndex().row())
                    return;
            }
        }
        QItemSelectionModel::select(selection, command);
    }
    using QItemSelectionModel::select;

private:
    const std::function<bool(int)>& m_mayMoveTo;
    bool m_moving = false;
};

} // namespace

PartyListView::PartyListView(QWidget* parent) : QListView(parent) {}

void PartyListView::setModel(QAbstractItemModel* model)
{
    QListView::setModel(model);
    if (!model)
        return;
    QItemSelectionModel* made = selectionModel();
    setSelectionModel(new GatedSelection(model, m_mayMoveTo, this));
    delete made;
}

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
