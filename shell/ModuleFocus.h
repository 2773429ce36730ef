#pragma once

#include "platform/BoxAsLeft.h"

#include <QPointer>

class ModuleWindow;
class QEvent;
class QFocusEvent;
class QObject;
class QWidget;

// Where the focus of a module window goes when the window itself moves it rather than the user:
// a tab switch passing the focus over a control of the new page, a tab kept giving the focus back
// to the control it left, a click on the subwindow's frame, the menu bar taking the keys and
// giving them back, the window losing the keys to another window (by its shortcut, its menu
// entry or a click on it) and getting them back, a Cancel button taking them while it asks, and
// a refused save giving them back from the Accept button. The window hands it the focus events
// of its controls first; no rule of a tab runs for a focus change made here, and a box that gets
// the keys back has its text, caret and selection as they were, so that what is typed next goes
// on from there (a focus moved by Tab or Enter into a box still selects it as its rules say).
class ModuleFocus {
public:
    explicit ModuleFocus(ModuleWindow& window) : m_window(window) {}

    // The control a Cancel button took the keys from, as it was left.
    struct Held;

    // A focus event on `watched`; true when it was taken here and the control must not see it.
    bool focusEvent(QObject* watched, QEvent* event);

    // A change of tab was made or decided against: the control the tab being left had is
    // forgotten, or taken back (the hidden box when there is none to take it).
    void tabChanged() { m_focusLeft = nullptr; }
    void takeBackFocusLeft();

    // The subwindow has become the active one of its area and the area is done with it; it has
    // stopped being the active one.
    void activated();
    void deactivated();
    // The window is closing: its controls' focus changes are plain ones from here on, and a figure
    // being typed into a grid cell is stored.
    void closing();
    // While the work the user chose to drop is dropped, the focus leaves its controls as it
    // leaves them with the window: no rule of a box on being left runs for work that is gone
    // (a refusal of what was typed there, a line staged).
    void droppingWork(bool dropping) { m_droppingWork = dropping; }

    // A Cancel button clicked, or pressed by its Alt key, takes the keys as the window's own move:
    // the control that had them is not left, so that none of its rules runs before the question
    // (a date begun refused, an amount formatted). Its Cancel takes what the button holds before
    // it asks, and gives the keys back where the work is kept; a button let go without a click
    // gives them back at once.
    Held takeHeldForCancel();
    void giveBack(const Held& held);
    void cancelButtonReleased();
    // A save refused with the keys left on the Accept button, where typing goes nowhere: they go
    // back to the control the button took them from (a click, its Alt key, Tab or Enter moving on
    // to it), its text selected to be mended; a picker with its list closed.
    void acceptRefused();
    // The keys a button of a tab took from `back` (its own action refused or given up) go back
    // there as acceptRefused gives them back; nothing where the button no longer has them.
    static void keysBackFrom(const QWidget* button, QWidget* back);

private:
    bool leaveWithoutRules(QObject* watched, QEvent* event);
    void holdKeys(QWidget* control);
    bool passOverDuringTabSwitch(QObject* watched, QEvent* event);
    bool menuBarFocus(QObject* watched, QFocusEvent* event);
    bool takenByAnotherWindow(const QFocusEvent* event) const;
    bool activationFocus(QObject* watched, QFocusEvent* event);
    // Whether the window's subwindow is shown and the active one of its area.
    bool hasKeys() const;
    void giveKeysBack();
    bool frameTakesFocus(QObject* watched, QEvent* event);
    void frameTookFocus();
    bool frameGivesFocusBack(QObject* watched, const QFocusEvent* event);

    bool cancelTakesFocus(QObject* watched, const QFocusEvent* event);
    void noteAcceptTakesFocus(QObject* watched, const QEvent* event);
    // Gives `back` the keys as the window gives them back when it is activated again, and its box
    // its caret and selection as they were left.
    void giveBackTo(QWidget* back, const BoxAsLeft& asLeft);

    ModuleWindow& m_window;
    bool m_closed = false;
    bool m_droppingWork = false;
    // A control the focus passed over during a tab switch.
    QPointer<QWidget> m_passedOver;
    // The control of the tab being left that had the focus.
    QPointer<QWidget> m_focusLeft;
    // Whether the subwindow has once been the active one: only from then on does the window
    // have keys to give back.
    bool m_hadKeys = false;
    // From the moment the window loses the keys to the moment it gives them back, and the control
    // that had them then.
    bool m_keysAway = false;
    QPointer<QWidget> m_keysHeldBy;
    BoxAsLeft m_boxAsLeft;
    // The box that had the focus when the menu bar took it, as it was then.
    BoxAsLeft m_menuBarAsLeft;
    bool m_inMenuBarReturn = false;
    // The control that had the focus when a click took it to the subwindow's frame.
    QPointer<QWidget> m_frameTookFrom;
    BoxAsLeft m_frameAsLeft;
    // The control a Cancel button holds the keys for, and the one the Accept button took them from.
    QPointer<QWidget> m_cancelHeld;
    BoxAsLeft m_cancelAsLeft;
    QPointer<QWidget> m_acceptTookFrom;
};

struct ModuleFocus::Held {
    QPointer<QWidget> control;
    BoxAsLeft asLeft;
};
