#pragma once

#include <QComboBox>
#include <QPointer>

// A drop-down list of the program; every picker is one (the data picker too). Its list stays in
// its window, whoever asks it to drop (a key, a click, a rule of a window or tab on entering the
// picker):
//
// - It drops only while its window has the keyboard (OpenList::inActiveWindow): a picker of a
//   window standing behind another, or of a subwindow that is not the active one, never opens
//   its list over the window in front, so the keys meant for that window never reach it.
// - An open list closes as soon as its window stops being the active one: the window loses the
//   activation, or its subwindow stops being the active subwindow of its area.
// - The dropped list is never narrower than its longest entry, however narrow the picker stands:
//   it widens to the right (to the left where the screen ends), and no layout moves for it.
//
// A picker of accounts (every data picker, and the other account lists) chooses by what is typed
// (setChoosesTypedRow): an account typed is that account or none, never another one.
class PickerCombo : public QComboBox {
    Q_OBJECT

public:
    explicit PickerCombo(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

    // What is typed into the picker picks the first row whose shown text begins with it, however
    // slowly it is typed: closed, the picker takes that row at once; open, its list highlights it,
    // and Enter or Tab then take it (OpenList). Backspace takes the last key back and searches
    // again. The search starts afresh when the picker gets the focus, its list opens or closes,
    // or another row is chosen or highlighted by other means (a key, a click, the window); and
    // once the keys have named a whole word of the row they found (an account's number), a key
    // that goes on from none of the rows starts a new search, typed over the row shown. Keys that
    // begin no row's text are refused: the list closes, the picker holds the row it held before
    // they were typed, and a message names them ("Nothing in the list begins with "5401"."), the
    // keys staying in the picker. Any other picker searches its list as the toolkit does.
    void setChoosesTypedRow(bool chooses);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // A character (or Backspace) typed into the open list, searched as above; false for any other
    // key.
    bool typedInList(const QKeyEvent* event);
    void forgetTyped() { m_typed.clear(); }

    // A search starts from the row the picker holds.
    virtual void searchStarted() {}
    // Keys that begin no row's text were refused: the picker holds `heldRow` again, the row it held
    // as the search started, and says so as it was chosen (activated).
    virtual void searchRefused(int heldRow);

private:
    // Whether `event` is a key of the search: Backspace, or a character (a blank only once the
    // search has begun).
    bool searchesBy(const QKeyEvent* event) const;
    // A character typed (`text`) or Backspace (an empty text), searched as above: the row it
    // finds, or -1 when the picker keeps the row it holds or refused the keys.
    int searchTyped(const QString& text);
    // The row the picker shows, or its open list highlights.
    int foundRow() const;
    // Whether `typed` is a whole word at the start of `row`'s shown text.
    bool namesWholeWord(const QString& typed, int row) const;
    // The first row whose shown text begins with `typed`, or -1.
    int rowStartingWith(const QString& typed) const;
    // Widens the open list until every entry shows whole, within the screen.
    void fitListToEntries();
    // Watches the window and the subwindow the list was dropped in while it is open.
    void watchWindow();
    void stopWatching();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_subWindow;
    bool m_choosesTypedRow = false;
    // The keys of the search, the row they found, and the row the picker held as it started.
    QString m_typed;
    int m_typedRow = -1;
    int m_heldRow = -1;
};
