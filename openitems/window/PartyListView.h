#pragma once

#include <QElapsedTimer>
#include <QListView>
#include <functional>

class RecordSource;

// A list of parties in name order, read a page at a time as it is shown (a record source): the
// parties with open items, or the dropped list of a box of customers. What a user reaches by
// keys is never cut off at the end of the pages read so far:
// - Down at the last row read and scrolling to the end read the next page (the view's own
//   fetching);
// - End reads the rest of the list and goes to its last party, also from no row highlighted;
// - typing a name's first letters reads on until the rows that start with them are read, so
//   the search finds a party further down before it wraps to the top.
// A list given a gate (setMayMoveTo) asks it before its current row moves, whatever moves it (a
// key, a click, a search typed, a drag): a move the gate refuses leaves the highlight where it
// was, so it never shows another row while a question about the move waits.
class PartyListView : public QListView {
    Q_OBJECT

public:
    explicit PartyListView(QWidget* parent = nullptr);

    void keyboardSearch(const QString& search) override;
    void setModel(QAbstractItemModel* model) override;
    // `mayMoveTo(row)`: whether the current row may move to `row`; asked before every move.
    void setMayMoveTo(std::function<bool(int)> mayMoveTo) { m_mayMoveTo = std::move(mayMoveTo); }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    RecordSource* source() const;
    // Reads pages until the last row read sorts after every name that starts with `typed`.
    void readPast(const QString& typed);

    // What was typed so far, as the view's own search gathers it: keys typed within the
    // application's keyboard interval add to it.
    QString m_typed;
    QElapsedTimer m_lastKey;
    std::function<bool(int)> m_mayMoveTo;
};
