#include "platform/PickerCombo.h"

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
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        if (row >= 0)
            m_typedNoRow.clear();
    });
}

void PickerCombo::showPopup()
{
    if (!OpenList::inActiveWindow(this))
        return;
    m_typed.clear();
    OpenList::setTypedMatchesNothing(this, false);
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

void PickerCombo::keyPressEvent(QKeyEvent* event)
{
    const bool backspace = event->key() == Qt::Key_Backspace && !m_typed.isEmpty();
    if (!m_choosesTypedRow || !(typesCharacter(event) || backspace)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    if (backspace)
        m_typed.chop(1);
    else
        m_typed += event->text();
    // All that was typed taken back leaves the row it found.
    if (m_typed.isEmpty()) {
        m_typedNoRow.clear();
        return;
    }
    const int row = rowStartingWith(m_typed);
    m_typedNoRow = row < 0 ? m_typed : QString();
    if (row != currentIndex()) {
        setCurrentIndex(row);
        emit activated(row);
    }
}

bool PickerCombo::typedInList(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace)
        m_typed.chop(1);
    else if (typesCharacter(event))
        m_typed += event->text();
    else
        return false;
    if (m_typed.isEmpty()) {
        m_typedNoRow.clear();
        OpenList::setTypedMatchesNothing(this, false);
        return true;
    }
    const int row = rowStartingWith(m_typed);
    m_typedNoRow = row < 0 ? m_typed : QString();
    QItemSelectionModel* highlight = view()->selectionModel();
    if (row >= 0) {
        const QModelIndex found = model()->index(row, modelColumn(), rootModelIndex());
        highlight->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect);
        view()->scrollTo(found);
    } else {
        highlight->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    }
    OpenList::setTypedMatchesNothing(this, row < 0);
    return true;
}

void PickerCombo::focusInEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason)
        forgetTyped();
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
