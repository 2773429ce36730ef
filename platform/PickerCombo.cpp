#include "platform/PickerCombo.h"

#include "platform/MessageBox.h"
#include "platform/OpenList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QScreen>

PickerCombo::PickerCombo(QWidget* parent) : QComboBox(parent)
{
    OpenList::install();
}

void PickerCombo::showPopup()
{
    if (!OpenList::inActiveWindow(this))
        return;
    m_typed.clear();
    QComboBox::showPopup();
    if (view()->isVisible()) {
        fitListToEntries();
        watchWindow();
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

int PickerCombo::rowStartingWith(const QString& typed) const
{
    for (int row = 0; row < count(); ++row) {
        if (itemText(row).startsWith(typed, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

namespace {

bool typesCharacter(const QKeyEvent* key)
{
    const QString text = key->text();
    return !text.isEmpty() && text[0].isPrint()
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

bool PickerCombo::searchesBy(const QKeyEvent* event) const
{
    if (event->key() == Qt::Key_Backspace)
        return true;
    if (!typesCharacter(event))
        return false;
    // No row begins with a blank: Space as the first key is the toolkit's, which drops the list.
    const bool searching = !m_typed.isEmpty() && foundRow() == m_typedRow;
    return searching || event->key() != Qt::Key_Space;
}

void PickerCombo::keyPressEvent(QKeyEvent* event)
{
    // Backspace with nothing typed is the picker's own.
    const bool backspace = event->key() == Qt::Key_Backspace;
    if (!m_choosesTypedRow || !searchesBy(event) || (backspace && m_typed.isEmpty())) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    if (const int row = searchTyped(backspace ? QString() : event->text());
        row >= 0 && row != currentIndex()) {
        setCurrentIndex(row);
        emit activated(row);
    }
}

bool PickerCombo::typedInList(const QKeyEvent* event)
{
    const bool backspace = event->key() == Qt::Key_Backspace;
    if (!searchesBy(event))
        return false;
    if (const int row = searchTyped(backspace ? QString() : event->text()); row >= 0) {
        const QModelIndex found = model()->index(row, modelColumn(), rootModelIndex());
        view()->selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect);
        view()->scrollTo(found);
    }
    return true;
}

int PickerCombo::searchTyped(const QString& text)
{
    // A row chosen or highlighted otherwise since the last key starts a new search.
    if (m_typed.isEmpty() || foundRow() != m_typedRow) {
        m_typed.clear();
        m_heldRow = currentIndex();
        searchStarted();
    }
    QString typed;
    int row = -1;
    if (text.isEmpty()) {
        // All that was typed taken back leaves the row it found.
        m_typed.chop(1);
        if (m_typed.isEmpty())
            return -1;
        typed = m_typed;
        row = rowStartingWith(typed);
    } else {
        typed = m_typed + text;
        row = rowStartingWith(typed);
        // A whole word typed (an account's number), then a key that goes on from no row: the
        // keys from there are typed over the row they found.
        if (row < 0 && namesWholeWord(m_typed, m_typedRow)) {
            m_heldRow = currentIndex();
            searchStarted();
            typed = text;
            row = rowStartingWith(typed);
        }
    }
    if (row < 0) {
        const int held = m_heldRow;
        m_typed.clear();
        m_typedRow = -1;
        if (view()->isVisible())
            hidePopup();
        searchRefused(held);
        MsgBox(QStringLiteral("Nothing in the list begins with \"%1\".").arg(typed), vbInformation);
        return -1;
    }
    m_typed = typed;
    m_typedRow = row;
    return row;
}

void PickerCombo::searchRefused(int heldRow)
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
    if (event->reason() != Qt::PopupFocusReason)
        m_typed.clear();
    QComboBox::focusInEvent(event);
}

bool PickerCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (m_choosesTypedRow && watched == view() && event->type() == QEvent::KeyPress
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
