#include "shell/ModuleFocus.h"

#include "platform/BoxBehaviour.h"
#include "platform/CellEditor.h"
#include "platform/ControlBuilders.h"
#include "shell/ModuleTab.h"
#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

bool ModuleFocus::focusEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    if (type == QEvent::FocusIn && watched == m_window.parentWidget()
        && qobject_cast<QMdiSubWindow*>(watched)) {
        frameTookFocus();
        return false;
    }
    if (type == QEvent::FocusIn && frameGivesFocusBack(watched, static_cast<QFocusEvent*>(event)))
        return true;
    if (cancelTakesFocus(watched, static_cast<QFocusEvent*>(event)))
        return true;
    noteAcceptTakesFocus(watched, event);
    if (type == QEvent::FocusOut && m_droppingWork && leaveWithoutRules(watched, event))
        return true;
    if (frameTakesFocus(watched, event) || menuBarFocus(watched, static_cast<QFocusEvent*>(event))
        || activationFocus(watched, static_cast<QFocusEvent*>(event)))
        return true;
    return passOverDuringTabSwitch(watched, event);
}

bool ModuleFocus::leaveWithoutRules(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType() || watched == m_window.hideCursor()
        || !m_window.isAncestorOf(static_cast<QWidget*>(watched)) || !ControlBuilders::focusMoved(event))
        return false;
    QFocusEvent withWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(watched, &withWindow);
    return true;
}

// A figure still being typed into a grid cell as the window closes is stored, while the window's
// files are open.
void ModuleFocus::closing()
{
    m_closed = true;
    CellEditor::storeAndClose(m_window.focusWidget());
}

// While the tab control changes its page it hands the focus from the old page to a control of
// the new one; that control is only passed over on the way to the hidden box, and none of its
// rules (a new entry, an opened list) run for it.
bool ModuleFocus::passOverDuringTabSwitch(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == m_passedOver) {
        m_passedOver = nullptr;
        return true;
    }
    // The control of the tab being left that had the focus: it takes it back when the user keeps
    // the tab.
    if (event->type() == QEvent::FocusOut && m_window.switchingTab()) {
        auto* control = qobject_cast<QWidget*>(watched);
        ModuleTab* left = m_window.settledTab();
        if (control && left && left->isAncestorOf(control))
            m_focusLeft = control;
        return false;
    }
    if (event->type() != QEvent::FocusIn || watched == m_window.hideCursor()
        || m_window.shownTab() == m_window.settledTab())
        return false;
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || !m_window.tabControl()->isAncestorOf(control))
        return false;
    m_passedOver = control;
    m_window.focusHideCursor();
    return true;
}

void ModuleFocus::takeBackFocusLeft()
{
    QWidget* back = m_focusLeft;
    m_focusLeft = nullptr;
    if (back && back->isVisible() && back->isEnabled())
        back->setFocus(Qt::OtherFocusReason);
    else
        m_window.focusHideCursor();
}

// A click on the subwindow's frame or title bar, or a drag of it, takes the focus to the frame,
// where no key reaches the dispatcher. The control that had the focus is not left by that: it
// hears of it as of a window deactivated, and once the subwindow has handled the click it gets the
// keys back the same way (in browse mode the hidden box, when no control had them).
bool ModuleFocus::frameTakesFocus(QObject* watched, QEvent* event)
{
    QWidget* frame = m_window.parentWidget();
    if (event->type() != QEvent::FocusOut || m_closed || !frame || QApplication::focusWidget() != frame
        || !qobject_cast<QMdiSubWindow*>(frame) || !watched->isWidgetType()
        || !m_window.isAncestorOf(static_cast<QWidget*>(watched)))
        return false;
    if (!ControlBuilders::focusMoved(event))
        return false;
    auto* control = static_cast<QWidget*>(watched);
    m_frameTookFrom = control;
    m_frameAsLeft = BoxAsLeft::of(control);
    QFocusEvent deactivation(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(control, &deactivation);
    return true;
}

// The subwindow passes the focus it took on at once, to the control it remembers: the control
// the click took it from gets it back as it was, and no rule of a control on being entered runs
// for that (a list dropped, a whole text selected for the next key to replace, a box's refusal).
bool ModuleFocus::frameGivesFocusBack(QObject* watched, const QFocusEvent* event)
{
    if (!m_frameTookFrom || event->reason() != Qt::OtherFocusReason || !watched->isWidgetType()
        || !m_window.isAncestorOf(static_cast<QWidget*>(watched)))
        return false;
    auto* control = static_cast<QWidget*>(watched);
    QWidget* back = m_frameTookFrom;
    const BoxAsLeft asLeft = m_frameAsLeft;
    m_frameTookFrom = nullptr;
    m_frameAsLeft = {};
    QFocusEvent activation(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(control, &activation);
    if (control != back && back->isVisible() && back->isEnabled())
        back->setFocus(Qt::ActiveWindowFocusReason);
    if (asLeft.isOf(back))
        asLeft.putBack();
    return true;
}

void ModuleFocus::frameTookFocus()
{
    QTimer::singleShot(0, &m_window, [this] {
        QWidget* frame = m_window.parentWidget();
        QWidget* back = m_frameTookFrom;
        m_frameTookFrom = nullptr;
        const BoxAsLeft asLeft = m_frameAsLeft;
        m_frameAsLeft = {};
        if (!frame || QApplication::focusWidget() != frame)
            return;
        if (back && m_window.isAncestorOf(back) && back->isVisible() && back->isEnabled()) {
            back->setFocus(Qt::ActiveWindowFocusReason);
            if (asLeft.isOf(back))
                asLeft.putBack();
        } else if (m_window.RecordMode == ModuleMode::Browse)
            m_window.focusHideCursor();
    });
}

// The menu bar takes the keys (Alt, a menu opened) and gives them back as its menu closes, to
// the control that had them. The control is neither left nor entered by that, but a box loses its
// selection as it goes and its own rules on getting the focus may select its whole text: once the
// control has had the focus back, its box is put back as it was left. Where the menu calls another
// window forward, the box is held as it was before the menu bar took the keys.
bool ModuleFocus::menuBarFocus(QObject* watched, QFocusEvent* event)
{
    if (m_closed || m_inMenuBarReturn || !watched->isWidgetType()
        || !m_window.isAncestorOf(static_cast<QWidget*>(watched)))
        return false;
    if (event->reason() != Qt::MenuBarFocusReason) {
        // The user moved the focus meanwhile: the box is no longer as the menu bar found it.
        if (event->type() == QEvent::FocusIn && ControlBuilders::focusMoved(event))
            m_menuBarAsLeft = {};
        return false;
    }
    auto* control = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusOut) {
        m_menuBarAsLeft = BoxAsLeft::of(control);
        return false;
    }
    if (!m_menuBarAsLeft.isOf(control))
        return false;
    const BoxAsLeft asLeft = m_menuBarAsLeft;
    m_menuBarAsLeft = {};
    QFocusEvent back(QEvent::FocusIn, Qt::MenuBarFocusReason);
    m_inMenuBarReturn = true;
    QCoreApplication::sendEvent(control, &back);
    m_inMenuBarReturn = false;
    asLeft.putBack();
    return true;
}

// A click on another module window, its frame or one of its controls, takes the keys from this
// one as a click on another window of the desktop does: the control that had them is not left
// by it, and gets them back as the window comes back.
bool ModuleFocus::takenByAnotherWindow(const QFocusEvent* event) const
{
    if (event->type() != QEvent::FocusOut || event->reason() != Qt::MouseFocusReason)
        return false;
    QWidget* frame = m_window.parentWidget();
    QWidget* now = QApplication::focusWidget();
    if (!qobject_cast<QMdiSubWindow*>(frame) || !now || now == frame || frame->isAncestorOf(now))
        return false;
    for (QWidget* w = now; w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(w))
            return true;
    }
    return false;
}

bool ModuleFocus::hasKeys() const
{
    const auto* sub = qobject_cast<const QMdiSubWindow*>(m_window.parentWidget());
    return sub && !sub->isHidden() && (sub->windowState() & Qt::WindowActive);
}

// A subwindow does not have the keys the way a window of its own has them. As another subwindow
// becomes the active one, or this one again, the window area moves the focus among the window's
// controls itself: it hides and shows a subwindow to maximise or restore it (the hidden one passes
// its focus on as Tab would), clears the focus of the subwindow it leaves, and gives it back to a
// control it remembers, which need not be the one that had it. None of that is the user's move,
// but it comes as one (Tab, or no reason at all), and every rule on entering or leaving a control
// would run for it: a list entered would drop again and hold the keys meant for the window switch.
//
// So from the moment the window loses the keys to the moment its subwindow is the active one
// again, shown, with the area done, its controls get those focus changes as a window of its own
// gets them when it is deactivated and activated (Qt::ActiveWindowFocusReason): no rule of a tab
// runs for them (ControlBuilders::focusMoved). Then the keys go back to the control that had
// them, again as to a window activated. A click or a shortcut that gives a control the focus
// meanwhile is the user's choice and ends the wait.
bool ModuleFocus::activationFocus(QObject* watched, QFocusEvent* event)
{
    if (!m_hadKeys || m_closed || !watched->isWidgetType())
        return false;
    auto* control = static_cast<QWidget*>(watched);
    if (!m_window.isAncestorOf(control))
        return false;
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
        || reason == Qt::MenuBarFocusReason)
        return false;
    if (!m_keysAway && takenByAnotherWindow(event)) {
        m_keysAway = true;
        holdKeys(control);
    } else if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason
               && reason != Qt::OtherFocusReason) {
        m_keysAway = false;
        m_keysHeldBy = nullptr;
        return false;
    }
    if (!m_keysAway) {
        if (hasKeys())
            return false;
        m_keysAway = true;
        holdKeys(event->type() == QEvent::FocusOut ? control : nullptr);
    }
    // The area is giving the keys back: they go where they were once it has done, should its
    // report of the activation not come.
    if (hasKeys()) {
        QTimer::singleShot(0, &m_window, [this] {
            if (m_keysAway && hasKeys())
                giveKeysBack();
        });
    }
    QFocusEvent activation(event->type(), Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(control, &activation);
    return true;
}

// The subwindow stops being the active one. Where the window area moves no focus of its
// controls (the keys were with the menu bar, which chose another window), the control that had
// them last is the one they go back to.
void ModuleFocus::deactivated()
{
    if (!m_hadKeys || m_closed || m_keysAway)
        return;
    m_keysAway = true;
    QWidget* last = m_window.focusWidget();
    holdKeys(last && m_window.isAncestorOf(last) ? last : nullptr);
}

// The box that had the keys keeps its text as the user left it: what was selected, or where the
// caret stood, so that what is typed next goes on from there. The rules a box runs as it gets the
// focus (its highlight selects the whole text) would otherwise have typing replace it.
void ModuleFocus::holdKeys(QWidget* control)
{
    m_keysHeldBy = control;
    m_boxAsLeft = m_menuBarAsLeft.isOf(control) ? m_menuBarAsLeft : BoxAsLeft::of(control);
    m_menuBarAsLeft = {};
}

void ModuleFocus::activated()
{
    m_hadKeys = true;
    if (m_keysAway && hasKeys())
        giveKeysBack();
}

void ModuleFocus::giveKeysBack()
{
    m_keysAway = false;
    QWidget* back = m_keysHeldBy;
    m_keysHeldBy = nullptr;
    const BoxAsLeft asLeft = m_boxAsLeft;
    m_boxAsLeft = {};
    giveBackTo(back, asLeft);
}

void ModuleFocus::giveBackTo(QWidget* back, const BoxAsLeft& asLeft)
{
    if (back && m_window.isAncestorOf(back) && back->isVisible() && back->isEnabled()
        && back->focusPolicy() != Qt::NoFocus && !back->hasFocus())
        back->setFocus(Qt::ActiveWindowFocusReason);
    if (back && asLeft.isOf(back))
        asLeft.putBack();
}

// The keys go to a Cancel button by a click on it or by its Alt key: the control that had them
// hears of it as of its window deactivated.
bool ModuleFocus::cancelTakesFocus(QObject* watched, const QFocusEvent* event)
{
    QWidget* button = QApplication::focusWidget();
    if (event->type() != QEvent::FocusOut
        || (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::ShortcutFocusReason)
        || !m_window.isCancelButton(button) || watched == button || !watched->isWidgetType()
        || !m_window.isAncestorOf(static_cast<QWidget*>(watched)))
        return false;
    auto* control = static_cast<QWidget*>(watched);
    m_cancelHeld = control;
    m_cancelAsLeft = BoxAsLeft::of(control);
    QFocusEvent deactivation(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(control, &deactivation);
    return true;
}

ModuleFocus::Held ModuleFocus::takeHeldForCancel()
{
    Held held{m_cancelHeld, m_cancelAsLeft};
    m_cancelHeld = nullptr;
    m_cancelAsLeft = {};
    return held;
}

void ModuleFocus::giveBack(const Held& held)
{
    if (!m_closed)
        giveBackTo(held.control, held.asLeft);
}

// A click runs as the button is let go, after this: what the click left held is given back.
void ModuleFocus::cancelButtonReleased()
{
    QTimer::singleShot(0, &m_window, [this] { giveBack(takeHeldForCancel()); });
}

void ModuleFocus::noteAcceptTakesFocus(QObject* watched, const QEvent* event)
{
    QWidget* accept = m_window.acceptButton();
    if (event->type() == QEvent::FocusOut && ControlBuilders::focusMoved(event) && watched != accept
        && QApplication::focusWidget() == accept && watched->isWidgetType()
        && m_window.isAncestorOf(static_cast<QWidget*>(watched)))
        m_acceptTookFrom = static_cast<QWidget*>(watched);
}

void ModuleFocus::acceptRefused()
{
    QWidget* back = m_acceptTookFrom;
    m_acceptTookFrom = nullptr;
    if (back && m_window.isAncestorOf(back))
        keysBackFrom(m_window.acceptButton(), back);
}

void ModuleFocus::keysBackFrom(const QWidget* button, QWidget* back)
{
    if (!back || QApplication::focusWidget() != button || !back->isVisible() || !back->isEnabled()
        || back->focusPolicy() == Qt::NoFocus)
        return;
    // A picker gets the keys back as it was left, its list closed: entered anew, it would drop its
    // list, and the list would take the next keys (the button's own Alt key among them) for itself.
    if (qobject_cast<QComboBox*>(back)) {
        back->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    back->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(back))
        box->selectAll();
}
