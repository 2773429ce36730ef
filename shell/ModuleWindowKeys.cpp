#include "shell/ModuleWindow.h"

#include "platform/ButtonKey.h"
#include "platform/DataCombo.h"
#include "platform/OpenList.h"
#include "shell/ModuleTab.h"
#include "startup/CUI.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolBar>

// The window's keys: the dispatcher of browse, add and edit mode, the keys of the controls of its
// tabs and of their open lists that the window takes first, and the underlined letters of its
// buttons.

ModuleKeyContext ModuleWindow::keyContext() const
{
    const ModuleTab* t = shownTab();
    ModuleKeyContext c;
    c.recordMode = RecordMode;
    c.acceptShown = !m_acceptCancel->isHidden() && !m_cmdAccept->isHidden();
    c.cancelShown = !m_acceptCancel->isHidden() && !m_cmdCancel->isHidden();
    // Esc closes from every tab in browse mode, a tab without the toolbar included; a tab whose
    // toolbar is hidden meanwhile (a lookup open on it) keeps Esc for itself.
    const bool toolbarUp = !m_toolbar->isHidden() || (t && !t->showsToolbar());
    c.toolbarShown = RecordMode == ModuleMode::Browse && toolbarUp;
    c.recordsListed = t && t->recordCount() > 0;
    c.keyedTab = RecordMode == ModuleMode::Browse && t && t->keyedWithoutMode();
    c.reportsTab = t && t->isReportsTab();
    // A button of a toolbar hidden meanwhile is not shown either: its key does nothing then.
    for (QAction* action : m_toolbar->actions()) {
        if (toolbarUp && action->isVisible() && action->isEnabled())
            c.offered += action->objectName();
    }
    return c;
}

// F9 on a Reports tab in browse mode is the window's Print whatever control has the keys: the tab
// does not see it (a rule of its own would keep it to some controls and lose it on the others).
bool ModuleWindow::tabKeyPress(ModuleTab* tab, int keyCode, int shift)
{
    if (!tab || (keyCode == VbKey::F9 && RecordMode == ModuleMode::Browse && tab->isReportsTab()))
        return false;
    return tab->keyPress(keyCode, shift);
}

void ModuleWindow::DataKeyPress(int KeyCode, int Shift)
{
    ModuleTab* t = shownTab();
    if (tabKeyPress(t, KeyCode, Shift))
        return;
    const ModuleKeyDecision d = dispatchModuleKey(KeyCode, keyContext());
    switch (d.command) {
    case ModuleKeyCommand::Accept:
        // The box being left gets its lost-focus look before the record is accepted.
        if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            FocusHighlighter.onLostFocus(box);
        // The tab's own Accept runs even while its button is disabled: it says why it refuses.
        if (t)
            t->accept();
        break;
    case ModuleKeyCommand::Cancel:
        cancelEntry();
        break;
    case ModuleKeyCommand::PreviousRecord:
        moveRecord(-1);
        break;
    case ModuleKeyCommand::NextRecord:
        moveRecord(1);
        break;
    case ModuleKeyCommand::NextTab:
        // With no other tab to go to the focus stays where it is (in a lookup list, say).
        if (!goToNextTab())
            return;
        break;
    case ModuleKeyCommand::New:
        runButton(ModuleButton::New);
        break;
    case ModuleKeyCommand::Delete:
        runButton(ModuleButton::Delete);
        break;
    case ModuleKeyCommand::Edit:
        runButton(ModuleButton::Edit);
        break;
    case ModuleKeyCommand::Find:
        runButton(ModuleButton::Find);
        break;
    case ModuleKeyCommand::Sort:
        runButton(ModuleButton::Sort);
        break;
    case ModuleKeyCommand::Print:
        runButton(ModuleButton::Print);
        break;
    case ModuleKeyCommand::Close:
        unload();
        return;
    case ModuleKeyCommand::None:
        break;
    }
    // A command keyed on a control of a tab leaves the focus there, unless the tab changed.
    if (d.focusHideCursor && (!m_keyFromControl || d.command == ModuleKeyCommand::NextTab))
        focusHideCursor();
}

void ModuleWindow::keyPressEvent(QKeyEvent* event)
{
    // The window's own key handler: only while none of its controls has the focus, and never for
    // a key that a control received and passed up.
    QWidget* focus = QApplication::focusWidget();
    if ((focus && focus != this && isAncestorOf(focus)) || m_passedUp || !isBareKey(event->modifiers())) {
        event->ignore();
        return;
    }
    DataKeyPress(vbKeyCode(event->key()), int(event->modifiers().toInt() >> 25));
}

// Alt and the underlined letter of a button the window shows press that button, also where the
// main window's menu bar underlines the same letter (Alt+T: Transfer, and the Tools menu): the
// window in front has the first claim on its own captions. The key is kept from the shortcuts
// and presses the button once it arrives, as a click presses it (ButtonKey); a matching button
// that is disabled takes the key and does nothing.
bool ModuleWindow::claimMnemonic(QObject* watched, QKeyEvent* key)
{
    m_mnemonicButton = nullptr;
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || control != QApplication::focusWidget() || (control != this && !isAncestorOf(control))
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return false;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
    QAbstractButton* match = nullptr;
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || QKeySequence::mnemonic(button->text()) != pressed)
            continue;
        if (match)
            return false; // two of the window's own: the toolkit's turn-taking applies
        match = button;
    }
    if (!match)
        return false;
    m_mnemonicButton = match;
    key->accept();
    return true;
}

bool ModuleWindow::pressMnemonic(QKeyEvent* key)
{
    const QPointer<QAbstractButton> button = m_mnemonicButton;
    m_mnemonicButton = nullptr;
    if (!button || (key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier
        || QKeySequence::mnemonic(button->text())
               != QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key->key()))))
        return false;
    if (!button->isEnabled() || !button->isVisible())
        return true;
    // The box being left runs its leaving rules first, as when the button is clicked; one that
    // refuses what it holds keeps the keys, and the button is not pressed.
    ButtonKey::press(button);
    return true;
}

// The window's keys on a control of its tabs, seen before the control: in add and edit mode
// PageDown accepts and Esc cancels; in browse mode Esc closes and F3 to F9 run their commands.
// Other keys are the control's. A dropped list is a window of its own: its keys never come here,
// so Esc in an open list closes the list only.
bool ModuleWindow::controlKeyPress(QWidget* control, QKeyEvent* key)
{
    if (!isBareKey(key->modifiers()))
        return false;
    const int code = vbKeyCode(key->key());
    const int shift = int(key->modifiers().toInt() >> 25);
    const bool browsing = RecordMode == ModuleMode::Browse;
    auto* view = qobject_cast<QAbstractItemView*>(
        control->parentWidget() ? control->parentWidget()->parentWidget() : nullptr);
    // A cell's editor is a control of the grid's viewport.
    const bool cellEditor = view && control->parentWidget() == view->viewport();
    if (browsing) {
        ModuleTab* t = shownTab();
        // On a tab keyed without a mode PageDown accepts from every control (a picker would
        // otherwise take it to show its next entry).
        const bool accepting = code == VbKey::PageDown && t && t->keyedWithoutMode();
        // Esc in a grid cell being typed into gives the cell its old text back.
        if (!accepting
            && ((code != VbKey::Escape && (code < VbKey::F3 || code > VbKey::F9))
                || (cellEditor && code == VbKey::Escape)))
            return false;
        // A key that runs nothing here is left to the control (F4 opens a picker's list).
        if (tabKeyPress(t, code, shift))
            return true;
        if (dispatchModuleKey(code, keyContext()).command == ModuleKeyCommand::None)
            return false;
    } else {
        const bool accepting =
            code == VbKey::PageDown && !m_acceptCancel->isHidden() && !m_cmdAccept->isHidden();
        const bool cancelling =
            code == VbKey::Escape && !m_acceptCancel->isHidden() && !m_cmdCancel->isHidden();
        if (!accepting && !cancelling)
            return false;
        // A cell being typed into keeps what was typed before the record is accepted.
        if (cellEditor && accepting)
            view->setFocus(Qt::OtherFocusReason);
    }
    const QScopedValueRollback<bool> fromControl(m_keyFromControl, true);
    DataKeyPress(code, shift);
    return true;
}

// Keys in the open list of a picker of the window. Enter takes the highlighted entry (none when
// nothing is highlighted), closes the list and is then the picker's own Enter, so that one Enter
// chooses and moves on (the shared data picker does so itself). PageDown, where it accepts (add
// and edit mode, a tab keyed without a mode), takes the highlighted entry as well, closes the list
// and accepts, as from the picker itself. Esc there is the list's: it closes the list; Tab and
// Shift+Tab are every list's (OpenList).
bool ModuleWindow::openListKeyPress(QWidget* control, QKeyEvent* key)
{
    QWidget* list = control->window();
    auto* picker = list && list != control && (list->windowFlags() & Qt::Popup)
                       ? qobject_cast<QComboBox*>(list->parentWidget())
                       : nullptr;
    if (!picker || !isAncestorOf(picker))
        return false;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier
        && !qobject_cast<DataCombo*>(picker)) {
        // The list may have taken its entry and closed already, as the key was announced.
        const bool open = list->isVisible();
        picker->hidePopup();
        if (open)
            OpenList::takeHighlighted(picker);
        QKeyEvent enter(QEvent::KeyPress, key->key(), key->modifiers());
        QCoreApplication::sendEvent(picker, &enter);
        return true;
    }
    if (key->key() != Qt::Key_PageDown || modifiers != Qt::NoModifier
        || dispatchModuleKey(VbKey::PageDown, keyContext()).command != ModuleKeyCommand::Accept)
        return false;
    picker->hidePopup();
    OpenList::takeHighlighted(picker);
    const QScopedValueRollback<bool> fromControl(m_keyFromControl, true);
    DataKeyPress(VbKey::PageDown, 0);
    return true;
}

ModuleWindow::KeySeen ModuleWindow::seen(const QKeyEvent* key)
{
    return {key->key(), key->modifiers(), key->text(), key->timestamp(), key->isAutoRepeat()};
}
