#pragma once

#include <QComboBox>
#include <QPointer>
#include <functional>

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
// - A picker standing in a window that scrolls is scrolled into view before its list drops, so
//   that the list drops under it, unless a mouse button is held: what is clicked is seen.
//
// A picker of records (every data picker, and the other lists of accounts, centers and employees)
// chooses by what is typed (setChoosesTypedRow): the keys take the first record they begin, and a
// key that begins none is refused in words.
class PickerCombo : public QComboBox {
    Q_OBJECT

public:
    explicit PickerCombo(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

    // What is typed into the picker picks the first row whose shown text begins with it, however
    // slowly it is typed: closed, the picker takes that row at once; open, its list highlights it,
    // and Enter or Tab then take it (OpenList). Backspace takes the last key back and the search
    // goes on from the keys left; all of them taken back, the picker holds the row it held as the
    // search started. The search starts afresh when the picker gets the focus from another
    // control, its list opens or closes, or another row is chosen or highlighted by other means (a
    // key, a click, the window); and once the keys have named a whole word of the row they found
    // (an account's number), a key that goes on from none of the rows starts a new search, typed
    // over the row shown. A key that begins no row's text, the rows read on to the end of the list
    // and then read again from the books (another copy may have added one), is refused: the list
    // closes, the picker holds the row the keys before it found (the row it held, when none had
    // found one), and a message names the keys ("Nothing in the list begins with "5401"."). The
    // keys before it stay the search: Backspace goes on from them, a key that goes on from them
    // is searched with them, and a key that does not starts a new search, as after a whole word.
    // Any other picker searches its list as the toolkit does.
    void setChoosesTypedRow(bool chooses);
    // An editable picker of records (a party's name) takes only text that begins a row of its
    // list: a key typed or pasted into its text that would leave the text up to the caret
    // beginning no row is refused in the same words, and the text stays as it was. Whether a row
    // begins with a text is found as above, or asked of `listed` where the picker has one (a list
    // read a page at a time, whose books answer without its being read through). Its open list is
    // searched as a choosing picker's is, and closed by a refused key on the name found, shown
    // selected so that the keys typed next replace it.
    void setTakesListedTextOnly(std::function<bool(const QString&)> listed = {});
    // How a picker filled by its window reads its rows again from the books: `read` fills the
    // list afresh. A picker bound to a data source reads the source (DataCombo).
    void setListReader(std::function<void()> read) { m_readList = std::move(read); }
    // The first row whose shown text begins with `typed`, the list read on through its pages and,
    // failing that, read again from the books; -1 for none.
    int findRow(const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // A character (or Backspace) typed into the open list, searched as above; false for any other
    // key.
    bool typedInList(const QKeyEvent* event);
    // Whether keys typed are being searched, so that Backspace takes the last of them back.
    bool searching() const;
    void forgetTyped() { m_typed.clear(); }

    // A search starts from the row the picker holds.
    virtual void searchStarted() {}
    // The keys of the search were all taken back, or the first of them was refused: the picker
    // holds `heldRow` again, the row it held as the search started, and says so as it was chosen
    // (activated).
    virtual void holdAgain(int heldRow);
    // The rows read again from the books, the row shown and the row held as the search started
    // kept; false when the picker has no reader. This one keeps them by their texts.
    virtual bool readListAgain();
    void setHeldRow(int row) { m_heldRow = row; }

private:
    // Whether `event` is a key of the search: Backspace, or a character (a blank only once the
    // search has begun).
    bool searchesBy(const QKeyEvent* event) const;
    // A character typed (`text`) or Backspace (an empty text), searched as above.
    enum class Outcome { Found, HeldAgain, Refused };
    struct Searched {
        Outcome outcome = Outcome::Refused;
        int row = -1;    // the row found, or the row held again
        QString refused; // the keys refused, as the message names them
    };
    Searched searchTyped(const QString& text);
    // The closed picker takes what a search gave.
    void take(const Searched& searched);
    // The message of keys refused.
    void sayRefused(const QString& typed);
    // A key of an editable picker of records that would leave its text beginning no row: said,
    // and true when the key is refused.
    bool refusesEdit(const QKeyEvent* event);
    // The row the picker shows, or its open list highlights.
    int foundRow() const;
    // Whether `typed` is a whole word at the start of `row`'s shown text.
    bool namesWholeWord(const QString& typed, int row) const;
    // The first row whose shown text begins with `typed`, the list read on through its pages;
    // -1 for none.
    int rowStartingWith(const QString& typed);
    // The rows read again from the books, the search's rows found again in them.
    bool readAgainForSearch();
    // Scrolls the picker into view in every scrolling area that holds it.
    void scrollIntoView();
    // Widens the open list until every entry shows whole, within the screen.
    void fitListToEntries();
    // Watches the window and the subwindow the list was dropped in while it is open.
    void watchWindow();
    void stopWatching();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_subWindow;
    bool m_choosesTypedRow = false;
    bool m_listedTextOnly = false;
    std::function<bool(const QString&)> m_listed;
    std::function<void()> m_readList;
    // The keys of the search, the row they found, and the row the picker held as it started;
    // whether the last key was refused.
    QString m_typed;
    int m_typedRow = -1;
    int m_heldRow = -1;
    bool m_refused = false;
};
