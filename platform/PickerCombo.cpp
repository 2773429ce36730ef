#include "platform/PickerCombo.h"

#include "platform/MessageBox.h"
#include "platform/OpenList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>

PickerCombo::PickerCombo(QWidget* parent) : QComboBox(parent)
{
    OpenList::install();
}

void PickerCombo::showPopup()
{
    if (!OpenList::inActiveWindow(this))
        return;
    m_typed.clear();
    scrollIntoView();
    QComboBox::showPopup();
    if (view()->isVisible()) {
        fitListToEntries();
        watchWindow();
    }
}

void PickerCombo::scrollIntoView()
{
    if (QApplication::mouseButtons() != Qt::NoButton)
        return;
    for (QWidget* up = parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up))
            area->ensureWidgetVisible(this);
    }
}

void PickerCombo::fitListToEntries()
{
    QAbstractItemView* list = view();
    // Every row measured as the list draws it: a list of a thousand accounts costs a thousand
    // measures of one line each time it drops, which is no delay to see.
    const int needed = list->sizeHintForColumn(modelColumn());
    const int missing = needed - list->viewport()->width();
    if (missing <= 0)
        return;
    QWidget* popup = list->window();
    QRect shown = popup->geometry();
    shown.setWidth(shown.width() + missing);
    if (const QScreen* s = popup->screen()) {
        const QRect screen = s->availableGeometry();
        if (shown.right() > screen.right())
            shown.moveRight(screen.right());
        if (shown.left() < screen.left())
            shown.setLeft(screen.left());
    }
    popup->setGeometry(shown);
}

void PickerCombo::hidePopup()
{
    m_typed.clear();
    stopWatching();
    QComboBox::hidePopup();
}

void PickerCombo::watchWindow()
{
    stopWatching();
    m_window = window();
    m_window->installEventFilter(this);
    for (QWidget* up = parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(up)) {
            m_subWindow = up;
            m_subWindow->installEventFilter(this);
            break;
        }
    }
}

void PickerCombo::stopWatching()
{
    if (m_window)
        m_window->removeEventFilter(this);
    if (m_subWindow)
        m_subWindow->removeEventFilter(this);
    m_window = nullptr;
    m_subWindow = nullptr;
}

void PickerCombo::setChoosesTypedRow(bool chooses)
{
    m_choosesTypedRow = chooses;
    // The keys of the open list are seen before the list searches by them.
    if (chooses)
        view()->installEventFilter(this);
}

void PickerCombo::setTakesListedTextOnly(std::function<bool(const QString&)> listed)
{
    m_listedTextOnly = true;
    m_listed = std::move(listed);
    view()->installEventFilter(this);
}

int PickerCombo::rowStartingWith(const QString& typed)
{
    QAbstractItemModel* rows = model();
    const QModelIndex root = rootModelIndex();
    for (int row = 0;; ++row) {
        // A list read a page at a time is read on: the row may stand beyond the pages read.
        if (row >= count()) {
            if (!rows->canFetchMore(root))
                return -1;
            rows->fetchMore(root);
            if (row >= count())
                return -1;
        }
        if (itemText(row).startsWith(typed, Qt::CaseInsensitive))
            return row;
    }
}

int PickerCombo::findRow(const QString& typed)
{
    int row = rowStartingWith(typed);
    if (row < 0 && readAgainForSearch())
        row = rowStartingWith(typed);
    return row;
}

bool PickerCombo::readAgainForSearch()
{
    if (!readListAgain())
        return false;
    // The rows may stand elsewhere now, or be gone.
    m_typedRow = m_typed.isEmpty() ? -1 : rowStartingWith(m_typed);
    if (m_typedRow < 0)
        m_typed.clear();
    return true;
}

bool PickerCombo::readListAgain()
{
    if (!m_readList)
        return false;
    const auto textOf = [this](int row) { return row >= 0 && row < count() ? itemText(row) : QString(); };
    const QString shown = textOf(currentIndex());
    const QString held = textOf(m_heldRow);
    QLineEdit* edit = lineEdit();
    const QString edited = edit ? edit->text() : QString();
    const int cursor = edit ? edit->cursorPosition() : 0;
    const int selected = edit && edit->hasSelectedText() ? edit->selectionStart() : -1;
    const int selectedLength = edit ? int(edit->selectedText().size()) : 0;
    {
        const QSignalBlocker quiet(this);
        m_readList();
        setCurrentIndex(shown.isEmpty() ? -1
                                        : findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive));
        if (edit) {
            const QSignalBlocker still(edit);
            edit->setText(edited);
            if (selected >= 0)
                edit->setSelection(selected, selectedLength);
            else
                edit->setCursorPosition(cursor);
        }
    }
    m_heldRow = held.isEmpty() ? -1 : findText(held, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    return true;
}

namespace {

bool typesCharacter(const QKeyEvent* key)
{
    const QString text = key->text();
    return !text.isEmpty() && text[0].isPrint()
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

bool PickerCombo::searching() const
{
    return !m_typed.isEmpty() && foundRow() == m_typedRow;
}

bool PickerCombo::searchesBy(const QKeyEvent* event) const
{
    if (event->key() == Qt::Key_Backspace)
        return true;
    if (!typesCharacter(event))
        return false;
    // No row begins with a blank: Space as the first key is the toolkit's, which drops the list.
    return searching() || event->key() != Qt::Key_Space;
}

void PickerCombo::keyPressEvent(QKeyEvent* event)
{
    if (refusesEdit(event)) {
        event->accept();
        return;
    }
    // Backspace with nothing typed is the picker's own.
    const bool backspace = event->key() == Qt::Key_Backspace;
    if (!m_choosesTypedRow || !searchesBy(event) || (backspace && !searching())) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    const Searched searched = searchTyped(backspace ? QString() : event->text());
    if (searched.outcome == Outcome::Refused)
        sayRefused(searched.refused);
    else
        take(searched);
}

void PickerCombo::take(const Searched& searched)
{
    if (searched.outcome == Outcome::HeldAgain) {
        holdAgain(searched.row);
    } else if (searched.row >= 0 && searched.row != currentIndex()) {
        setCurrentIndex(searched.row);
        emit activated(searched.row);
    }
}

bool PickerCombo::typedInList(const QKeyEvent* event)
{
    if (!searchesBy(event))
        return false;
    // Backspace with nothing typed has nothing to take back.
    if (event->key() == Qt::Key_Backspace && !searching())
        return true;
    const Searched searched = searchTyped(event->key() == Qt::Key_Backspace ? QString() : event->text());
    if (searched.outcome == Outcome::Refused) {
        // The list closes on what the keys before the refused one found, which the picker then
        // holds; the keys stay the search.
        const QString typed = m_typed;
        const int typedRow = m_typedRow;
        const int heldRow = m_heldRow;
        hidePopup();
        m_typed = typed;
        m_typedRow = typedRow;
        m_heldRow = heldRow;
        m_refused = true;
        take(typedRow >= 0 ? Searched{Outcome::Found, typedRow, {}}
                           : Searched{Outcome::HeldAgain, heldRow, {}});
        if (QLineEdit* edit = lineEdit())
            edit->selectAll();
        sayRefused(searched.refused);
        return true;
    }
    QItemSelectionModel* highlight = view()->selectionModel();
    if (searched.row < 0) {
        highlight->clear();
        return true;
    }
    const QModelIndex found = model()->index(searched.row, modelColumn(), rootModelIndex());
    highlight->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect);
    view()->scrollTo(found);
    return true;
}

PickerCombo::Searched PickerCombo::searchTyped(const QString& text)
{
    // A row chosen or highlighted otherwise since the last key starts a new search.
    if (!searching()) {
        m_typed.clear();
        m_typedRow = -1;
        m_refused = false;
        m_heldRow = currentIndex();
        searchStarted();
    }
    if (text.isEmpty()) {
        m_refused = false;
        m_typed.chop(1);
        m_typedRow = m_typed.isEmpty() ? -1 : rowStartingWith(m_typed);
        if (m_typedRow < 0) {
            m_typed.clear();
            return {Outcome::HeldAgain, m_heldRow, {}};
        }
        return {Outcome::Found, m_typedRow, {}};
    }
    // The keys go on from those typed. After a whole word typed (an account's number), or after a
    // key refused, a key that goes on from no row starts a new search, typed over the row found:
    // the number is typed again from its start.
    bool typedOver = false;
    const auto find = [&] {
        typedOver = false;
        int row = rowStartingWith(m_typed + text);
        if (row < 0 && (m_refused || namesWholeWord(m_typed, m_typedRow))) {
            row = rowStartingWith(text);
            typedOver = row >= 0;
        }
        return row;
    };
    int row = find();
    if (row < 0 && readAgainForSearch())
        row = find();
    if (row < 0) {
        // The keys before the refused one stay the search; the message names the keys of the
        // search that was tried last.
        const bool startedOver = m_refused || namesWholeWord(m_typed, m_typedRow);
        m_refused = true;
        return {Outcome::Refused, -1, startedOver ? text : m_typed + text};
    }
    m_refused = false;
    if (typedOver) {
        m_heldRow = currentIndex();
        searchStarted();
        m_typed = text;
    } else {
        m_typed += text;
    }
    m_typedRow = row;
    return {Outcome::Found, row, {}};
}

void PickerCombo::sayRefused(const QString& typed)
{
    // The message takes the focus for a moment: the search goes on once it is answered.
    const QPointer<PickerCombo> alive(this);
    const QString keys = m_typed;
    const int typedRow = m_typedRow;
    const int heldRow = m_heldRow;
    const bool refused = m_refused;
    MsgBox(QStringLiteral("Nothing in the list begins with \"%1\".").arg(typed), vbInformation);
    if (!alive || foundRow() != typedRow)
        return;
    m_typed = keys;
    m_typedRow = typedRow;
    m_heldRow = heldRow;
    m_refused = refused;
}

bool PickerCombo::refusesEdit(const QKeyEvent* event)
{
    QLineEdit* edit = lineEdit();
    if (!m_listedTextOnly || !edit || edit->isReadOnly())
        return false;
    QString inserted;
    if (event->matches(QKeySequence::Paste))
        inserted = QGuiApplication::clipboard()->text();
    else if (typesCharacter(event))
        inserted = event->text();
    else
        return false;
    if (inserted.isEmpty())
        return false;
    // The text up to the caret once the key is in: what the user has typed of the name.
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString typed = edit->text().left(start) + inserted;
    if (m_listed ? m_listed(typed) : findRow(typed) >= 0)
        return false;
    sayRefused(typed);
    return true;
}

void PickerCombo::holdAgain(int heldRow)
{
    if (heldRow == currentIndex())
        return;
    setCurrentIndex(heldRow);
    emit activated(heldRow);
}

int PickerCombo::foundRow() const
{
    return view()->isVisible() ? view()->currentIndex().row() : currentIndex();
}

bool PickerCombo::namesWholeWord(const QString& typed, int row) const
{
    if (typed.isEmpty() || row < 0 || row >= count())
        return false;
    const QString shown = itemText(row);
    return shown.startsWith(typed, Qt::CaseInsensitive)
           && (shown.size() == typed.size() || !shown.at(typed.size()).isLetterOrNumber());
}

void PickerCombo::focusInEvent(QFocusEvent* event)
{
    // The keys come back from the picker's own list, a message or another window: the search
    // goes on.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        m_typed.clear();
    QComboBox::focusInEvent(event);
}

bool PickerCombo::eventFilter(QObject* watched, QEvent* event)
{
    if ((m_choosesTypedRow || m_listedTextOnly) && watched == view() && event->type() == QEvent::KeyPress
        && typedInList(static_cast<QKeyEvent*>(event)))
        return true;
    // The window loses the activation to another one (its own dropped list excepted: the list
    // holds the activation for it on some desktops), or the subwindow stops being the active
    // one of its area.
    const bool windowLeft = watched == m_window && event->type() == QEvent::WindowDeactivate
                            && OpenList::owner(QApplication::activeWindow()) != this;
    const bool subWindowLeft = watched == m_subWindow && event->type() == QEvent::WindowStateChange
                               && !(m_subWindow->windowState() & Qt::WindowActive);
    if ((windowLeft || subWindowLeft) && view()->isVisible())
        hidePopup();
    return QComboBox::eventFilter(watched, event);
}
