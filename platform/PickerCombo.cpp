#include "platform/PickerCombo.h"

#include "platform/OpenList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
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

bool PickerCombo::eventFilter(QObject* watched, QEvent* event)
{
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
