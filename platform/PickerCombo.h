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
    // slowly it is typed (the search starts afresh when the picker gets the focus or its list
    // opens or closes, and Backspace takes the last character back); when no row begins with it,
    // no row is chosen. Closed, the picker takes
    // that row, or none, at once; open, its list highlights that row, or nothing, and Enter or
    // Tab then takes it, or leaves the picker holding none (OpenList). Any other picker searches
    // its list as the toolkit does.
    void setChoosesTypedRow(bool chooses);
    // What was typed last that begins no row's text, as long as no row has been found or chosen
    // since and the picker has not been entered afresh; empty otherwise. A window names it when the
    // picker is left holding none.
    QString typedNoRow() const { return m_typedNoRow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // A character (or Backspace) typed into the open list, searched as above; false for any other
    // key.
    bool typedInList(const QKeyEvent* event);
    void forgetTyped()
    {
        m_typed.clear();
        m_typedNoRow.clear();
    }

private:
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
    QString m_typed;
    QString m_typedNoRow;
};
