/*
 * A module tab backed by a RecordSource, whose current row decides what the tab shows. It re-reads
 * the rows while keeping the same record current, found again by its key, and it gates adding and
 * editing on write access. It remembers a row so it can return to it later, deletes a record by
 * its key, and filters focus, clicks and typed keys on its boxes differently in browse mode and in
 * add or edit mode. bindRows must run before any method that reads m_rows; only showStoredRow
 * checks for a missing source.
 */
#include "shell/RecordTab.h"

#include "platform/BoxBehaviour.h"
#include "platform/ControlBuilders.h"
#include "platform/EntryBox.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/UserRights.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"
#include "startup/CUI.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

RecordTab::RecordTab(QWidget* parent) : ModuleTab(parent) {}

void RecordTab::bindRows(RecordSource* rows)
{
    m_rows = rows;
    // Every change of the current row redraws the tab through showCurrent, including changes made
    // by showRecord, restoreRow and showRowWith.
    connect(m_rows, &RecordSource::currentRowChanged, this, [this] { showCurrent(); });
}

QString RecordTab::unsavedWorkQuestion() const
{
    return recordNotSavedQuestion();
}

int RecordTab::recordCount() const
{
    return m_rows->rowCount();
}

int RecordTab::currentRecord() const
{
    return m_rows->currentRow();
}

void RecordTab::showRecord(int row)
{
    // A paged list has read only its first rows: the rest are read as PageUp wraps to them.
    m_rows->readThrough(row);
    m_rows->setCurrentRow(row);
}

// A failed refresh is reported in a message box; callers then go on with whatever rows the source
// holds.
void RecordTab::readAgain(RecordSource* source)
{
    if (auto read = source->refresh(); !read)
        MsgBox(read.error().message());
}

// Runs only in browse mode. It puts back the record that was current, found by its key; if that
// key is gone, the row the refresh left current stays. rowsReadAgain runs either way.
void RecordTab::showStoredRow()
{
    if (!browsing() || !m_rows)
        return;
    const auto key = currentRowKey();
    readAgain(m_rows);
    if (key)
        showRowWith(*key);
    rowsReadAgain();
}

// A tab with no module window counts as browsing.
bool RecordTab::browsing() const
{
    const ModuleWindow* window = moduleWindow();
    return !window || window->RecordMode == ModuleMode::Browse;
}

// No current row (-1) gives no key; otherwise the key is read as a 64-bit integer.
std::optional<qint64> RecordTab::currentRowKey() const
{
    const int row = m_rows->currentRow();
    if (row < 0)
        return std::nullopt;
    return m_rows->rowKey(row).toLongLong();
}

QVariant RecordTab::currentValue(const QString& field) const
{
    const int row = m_rows->currentRow();
    return row < 0 ? QVariant() : m_rows->value(row, field);
}

EditedRow::Fields RecordTab::currentFields(const QStringList& columns) const
{
    EditedRow::Fields fields;
    for (const QString& column : columns)
        fields.insert(column, currentValue(column));
    return fields;
}

// Remembers the current row so that restoreRow can later return to it.
bool RecordTab::mayAdd()
{
    if (!WriteAccess::require())
        return false;
    rememberRow();
    return true;
}

// Refused without write access, without a current row, or when that record is no longer found
// after the rows are read again. m_opened then captures the held fields, shown fields and labels
// as the record stood when it was opened.
bool RecordTab::mayEditCurrent(const QString& title)
{
    if (!WriteAccess::require())
        return false;
    if (m_rows->currentRow() < 0 || !showCurrentAsHeld()) {
        MsgBox(QStringLiteral("No current record."), vbCritical, title);
        return false;
    }
    rememberRow();
    m_opened = {heldFields(), shownFields(), fieldLabels()};
    return true;
}

bool RecordTab::showCurrentAsHeld()
{
    const auto key = currentRowKey();
    // Reading the rows again shows the first of them; the row is shown as it is made current.
    readAgain(m_rows);
    return key && showRowWith(*key);
}

// Reports the error, leaves add or edit through cancel, reads the rows again and returns to the
// record by the key taken before cancel, since the re-read makes the first row current.
void RecordTab::changedMeanwhile(const Error& error, const QString& title)
{
    MsgBox(error.message(), vbExclamation, title);
    const auto key = currentRowKey();
    cancel();
    readAgain(m_rows);
    if (key)
        showRowWith(*key);
}

void RecordTab::rememberRow()
{
    m_previousRow = m_rows->currentRow();
}

// False when no row was remembered or the rows have since shrunk below it, e.g. remembered row 7
// with only 5 rows left.
bool RecordTab::restoreRow()
{
    if (m_previousRow < 0 || m_previousRow >= m_rows->rowCount())
        return false;
    m_rows->setCurrentRow(m_previousRow);
    return true;
}

// An empty field compares row keys, otherwise that field's values. Each pass searches only rows
// not yet searched and then fetches more while the source can: with 50 rows loaded and the match
// at row 70, rows 0 to 49 are searched, more are fetched, and the search resumes at 50.
bool RecordTab::showRowWith(const QVariant& value, const QString& field)
{
    for (int from = 0;;) {
        for (int row = from; row < m_rows->rowCount(); ++row) {
            const QVariant held = field.isEmpty() ? m_rows->rowKey(row) : m_rows->value(row, field);
            if (held == value) {
                m_rows->setCurrentRow(row);
                return true;
            }
        }
        if (!m_rows->canFetchMore())
            return false;
        from = m_rows->rowCount();
        m_rows->fetchMore();
    }
}

// Enables the window's Delete button unless UserPermission is 1; with no window or no such button
// nothing happens.
void RecordTab::offerDelete()
{
    ModuleWindow* window = moduleWindow();
    if (QAction* button = window ? window->button(ModuleButton::Delete) : nullptr)
        button->setEnabled(UserPermission != 1);
}

// No is the default button, so Enter alone does not delete.
bool RecordTab::confirmDelete(const QString& name)
{
    return MsgBox(LoadResString(293) + " " + name + "?", vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
}

// Answers 1, 2 and 3 run new, edit and delete, and delete only when runsDelete is set. When
// UserPermission is 1 and asksReadOnlyUser is not set, the user is not asked (answer 0) and
// nothing runs.
void RecordTab::chooseCommand(const Chooser& chooser)
{
    const int answer =
        !chooser.asksReadOnlyUser && UserPermission == 1 ? 0 : BoxDialogs::askNewEditDelete(this);
    if (answer == 1)
        newRecord();
    else if (answer == 2)
        editRecord();
    else if (answer == 3 && chooser.runsDelete)
        deleteRecord();
}

// With no current row, the failure is reported just as a failure of remove is. On success the rows
// are refreshed and the tab shown again.
void RecordTab::removeCurrentRow(const std::function<Result<void>(qint64 rowKey)>& remove)
{
    const auto rowKey = currentRowKey();
    auto removed =
        rowKey ? remove(*rowKey) : Result<void>(Error::fromText(QStringLiteral("No current record.")));
    if (!removed) {
        MsgBox(removed.error().message());
        return;
    }
    m_rows->refresh();
    showCurrent();
}

void RecordTab::chooseCommand()
{
    chooseCommand(Chooser());
}

bool RecordTab::boxFocusOrClick(QWidget* box, QEvent* event)
{
    return boxFocusOrClick(box, event, Chooser());
}

// Focus events are only watched, and false lets the box handle them too. A mouse press on a
// visible tab in browse mode is taken and opens the command chooser instead of reaching the box.
bool RecordTab::boxFocusOrClick(QWidget* box, QEvent* event, const Chooser& chooser)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // When giveBackFocus hands the focus back to the window, the highlight is skipped.
        if (ControlBuilders::focusMoved(event) && !giveBackFocus(event))
            FocusHighlighter.onGotFocus();
        return false;
    case QEvent::FocusOut:
        if (leftInEntry(event))
            FocusHighlighter.onLostFocus(box);
        return false;
    case QEvent::MouseButtonPress:
        if (browsing() && isVisible()) {
            chooseCommand(chooser);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// In browse mode a box that gains focus through a focus move hands it straight back through the
// window's focusHideCursor; returns whether it did.
bool RecordTab::giveBackFocus(const QEvent* event)
{
    if (event->type() != QEvent::FocusIn || !ControlBuilders::focusMoved(event) || !browsing())
        return false;
    if (ModuleWindow* window = moduleWindow())
        window->focusHideCursor();
    return true;
}

// Only a printable first character counts; empty text or a control character gives a null QChar.
QChar RecordTab::typedChar(const QKeyEvent* key)
{
    const QString text = key->text();
    return text.isEmpty() || !text.at(0).isPrint() ? QChar() : text.at(0);
}

// True means the key was taken, whether or not the box changed. Typing at position 0, or over a
// selection starting there, clears the box first, so the first key replaces the shown value.
// Elsewhere the character is inserted, replacing any selection. Numeric boxes with no test of
// their own use EntryBox::inNumericSet.
bool RecordTab::typeIntoBox(QLineEdit* box, const QKeyEvent* key, Letters letters, bool (*accepts)(QChar))
{
    QChar c = typedChar(key);
    if (c.isNull() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const bool atStart = (box->hasSelectedText() ? box->selectionStart() : box->cursorPosition()) == 0;
    c = BoxBehaviour::typedCase(box, c,
                                letters == Letters::AllUpper || (atStart && letters == Letters::FirstUpper));
    if (!accepts && EntryBox::numeric(box))
        accepts = EntryBox::inNumericSet;
    // A refused key leaves the box as it stands, the figure it showed included.
    if (accepts && !accepts(c))
        return true;
    if (atStart)
        box->clear();
    box->insert(QString(c));
    return true;
}

// True for a focus move away from a box while the window is not browsing.
bool RecordTab::leftInEntry(const QEvent* event) const
{
    return event->type() == QEvent::FocusOut && ControlBuilders::focusMoved(event) && !browsing();
}

// Keys in always are passed in every mode, keys in browsing only in browse mode. A listed key that
// is not bare is left to the box, and a passed key reaches DataKeyPress with shift 0.
bool RecordTab::passWindowKey(const QKeyEvent* key, const WindowKeys& keys)
{
    const bool passed =
        keys.always.contains(key->key()) || (browsing() && keys.browsing.contains(key->key()));
    if (!passed || !isBareKey(key->modifiers()))
        return false;
    if (ModuleWindow* window = moduleWindow())
        window->DataKeyPress(vbKeyCode(key->key()), 0);
    return true;
}
