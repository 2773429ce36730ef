#pragma once

#include "platform/EditedRow.h"
#include "platform/Result.h"
#include "shell/ModuleTab.h"

#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;
class RecordSource;

// A tab whose record boxes are bound to the current row of one record source (a bank, a loan,
// a vendor, a customer, a sales item). What such tabs share is written here once:
// - PageUp and PageDown move through the source's rows, and a new current row is shown in the
//   boxes (`showCurrent`);
// - New and Edit remember the row shown, Cancel goes back to it while it is still listed, Accept
//   shows the saved row, found by its key or its ID after the rows were read again;
// - Edit starts from the row as the books hold it: the rows are read again and the row shown
//   again from them, and the row is kept as opened (EditedRow: as read, `heldFields`, and as the
//   boxes show it, `shownFields`), so that OK writes only what the user changed; a save refused
//   because another window or copy changed the row meanwhile is said and the row shown again;
// - Delete asks "Delete <name>?" first;
// - a box entered while browsing gives the focus back to the window's hidden box, a box entered
//   or left in add and edit mode is highlighted, and a click into a box while browsing offers
//   New, Edit and Delete;
// - the window's keys a box does not keep for itself (PageDown, PageUp, Escape, the function
//   keys) go to the window's dispatcher.
// What differs between the tabs (which keys, which chooser answers) is passed as data.
class RecordTab : public ModuleTab {
    Q_OBJECT

public:
    // A record being added or edited is what closing the window would drop.
    QString unsavedWorkQuestion() const override;
    int recordCount() const override;
    int currentRecord() const override;
    void showRecord(int row) override;
    // While browsing, the rows as the books hold them now, the row shown kept where it is still
    // listed: another window or copy may have added, changed or deleted rows since they were read.
    // A record being added or edited keeps what its boxes show.
    void showStoredRow() override;

    // The keys a box passes to the window's dispatcher (Qt key codes): those of `browsing` only
    // while browsing, those of `always` in every mode.
    struct WindowKeys {
        QVector<int> browsing;
        QVector<int> always;
    };

    // The answers of the chooser a click into a box opens while browsing.
    struct Chooser {
        // A read-only user is not asked at all.
        bool asksReadOnlyUser = true;
        // Delete is run when chosen (a tab that deletes only from the toolbar ignores it).
        bool runsDelete = true;
    };

protected:
    explicit RecordTab(QWidget* parent = nullptr);

    // The rows the boxes show; a change of its current row calls `showCurrent`.
    void bindRows(RecordSource* rows);
    RecordSource* rows() const { return m_rows; }
    virtual void showCurrent() = 0;
    // The rows were read again as the window came back (showStoredRow): a tab that shows their
    // count elsewhere shows it again.
    virtual void rowsReadAgain() {}

    // Reads `source` again from its start; a failure is shown as it stands.
    static void readAgain(RecordSource* source);

    // Whether the window is in browse mode (also before the tab is added to a window).
    bool browsing() const;

    // The row key of the current row, and a field of it; none (null) when there is no row.
    std::optional<qint64> currentRowKey() const;
    QVariant currentValue(const QString& field) const;
    // The `columns` of the current row as the rows hold them.
    EditedRow::Fields currentFields(const QStringList& columns) const;

    // The checks of New and Edit: a user without write access is refused (the check shows its
    // message), and Edit without a current row, or of a row the books no longer hold, says "No
    // current record." under `title`. True when the record may be opened; the row shown is
    // remembered for Cancel. Edit shows the row again as the books hold it now and keeps it as
    // `opened`.
    bool mayAdd();
    bool mayEditCurrent(const QString& title = QString());

    // The row shown, in the values its columns store (EditedRow): as the tab read it from the
    // books to show it, and as its boxes show it now.
    virtual EditedRow::Fields heldFields() const = 0;
    virtual EditedRow::Fields shownFields() const = 0;
    // The labels of the boxes that show the row's columns, which a refusal names them by
    // (BoxCaption::labels).
    virtual EditedRow::Labels fieldLabels() const = 0;
    // The row Edit opened.
    const EditedRow::Opened& opened() const { return m_opened; }
    // For a tab whose boxes show the row otherwise once it is opened (a list chosen from): the
    // boxes as they show the opened row now are what OK compares them with.
    void keepShownFields() { m_opened.shown = shownFields(); }
    // The rows read again and the current row shown again from them as the books hold it now;
    // false when the books no longer hold it (the rows are then shown from the first).
    bool showCurrentAsHeld();
    // After a save refused because another window or copy changed or deleted the row meanwhile
    // (EditedRow::isChangedMeanwhile): the refusal is shown under `title`, the record closed by
    // the tab's Cancel, and the row shown again as the books hold it now.
    void changedMeanwhile(const Error& error, const QString& title = QString());

    // New and Edit remember the row shown; Cancel shows it again while it is still listed and
    // says whether it did.
    void rememberRow();
    bool restoreRow();
    // Makes current the first row whose `field` holds `value`, or whose row key is `value` when
    // `field` is empty, reading further pages of the list as needed; false when none has it.
    bool showRowWith(const QVariant& value, const QString& field = {});

    // Empties every control of each of `lists` (arrays of boxes or labels).
    template <class... Lists> static void clearAll(Lists&... lists) { (clearEach(lists), ...); }

    // The window's Delete button enabled again as the tab is shown, for a user who may write:
    // another tab of the window disables it while it has nothing to delete.
    void offerDelete();

    // "Delete <name>?" with Yes and No: true for Yes.
    static bool confirmDelete(const QString& name);
    // Deletes the current row through `remove`, given its row key; a refusal is shown as it
    // stands, else the rows are read again and the new current row shown.
    void removeCurrentRow(const std::function<Result<void>(qint64 rowKey)>& remove);

    // Standard handling of a bound box's focus and clicks (see above). Returns true when the
    // event is taken (a click that opened the chooser).
    bool boxFocusOrClick(QWidget* box, QEvent* event, const Chooser& chooser);
    bool boxFocusOrClick(QWidget* box, QEvent* event);
    // A bound control entered while browsing gives the focus back to the window's hidden box;
    // true when it did.
    bool giveBackFocus(const QEvent* event);
    // The printable character `key` types; a null character for a key that types none.
    static QChar typedChar(const QKeyEvent* key);
    // How a record box takes the letters typed into it; a box that keeps its letters as typed
    // (an e-mail address, BoxBehaviour::keepLettersAsTyped) keeps them whatever it is given.
    enum class Letters {
        FirstUpper, // the character typed at the start of the box is upper-cased
        AllUpper,   // every character typed is upper-cased
    };
    // A character typed into `box` while a record is open. Typed with the caret, or the start of
    // the selection, at the start of the box (the first key after entering it, its text then
    // selected whole), it first empties the box; its letter case follows `letters`. The box then
    // takes it when `accepts` does (a numeric box only its numeric set): a refused character is
    // dropped, the box emptied all the same. False for a key that types no character, which is
    // left to the box.
    static bool typeIntoBox(QLineEdit* box, const QKeyEvent* key, Letters letters = Letters::FirstUpper,
                            bool (*accepts)(QChar) = nullptr);
    // Whether `event` is the focus leaving a box for another control in add or edit mode: the
    // moment a tab checks what was typed.
    bool leftInEntry(const QEvent* event) const;
    // Passes `key` to the window's dispatcher when `keys` name it for the mode; true when passed.
    bool passWindowKey(const QKeyEvent* key, const WindowKeys& keys);
    // Opens the New/Edit/Delete chooser and runs the answer.
    void chooseCommand(const Chooser& chooser);
    void chooseCommand();

private:
    template <class List> static void clearEach(List& list)
    {
        for (auto* control : list)
            control->clear();
    }

    RecordSource* m_rows = nullptr;
    int m_previousRow = -1;
    EditedRow::Opened m_opened;
};
