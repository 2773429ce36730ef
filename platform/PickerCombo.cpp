#include "platform/PickerCombo.h"

#include "platform/OpenList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>

PickerCombo::PickerCombo(QWidget* parent) : QComboBox(parent)
{
    OpenList::install();
}

void PickerCombo::showPopup()
{
    if (!OpenList::inActiveWindow(this))
        return;
    QComboBox::showPopup();
    if (view()->isVisible())
        watchWindow();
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
