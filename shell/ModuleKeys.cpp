/*
 * Turns Qt keys into the virtual key codes the dispatchers use, and decides from a
 * ModuleKeyContext which command a key runs and whether the focus then goes to the hidden box;
 * none of these functions touches a widget or keeps state.
 */
#include "shell/ModuleKeys.h"

int vbKeyCode(int qtKey)
{
    // F1 to F24 run in one unbroken sequence in both code sets, so the offset carries over: F3
    // gives 112 + 2 = 114, which is VbKey::F3.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // Qt's codes for letters and digits are their uppercase ASCII codes, passed through unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VbKey::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VbKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VbKey::Return;
    case Qt::Key_Escape:
        return VbKey::Escape;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return VbKey::PageUp;
    case Qt::Key_PageDown:
        return VbKey::PageDown;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return VbKey::Up;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return VbKey::Down;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return VbKey::Delete;
    default:
        // Any other key gives 0, which no case of dispatchModuleKey matches.
        return 0;
    }
}

bool isBareKey(Qt::KeyboardModifiers modifiers)
{
    // Qt::KeypadModifier is left out of the mask, so a keypad key with no other modifier is still
    // bare.
    return !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

int wrappedRow(int row, int count, int step)
{
    if (count <= 0)
        return -1;
    if (row < 0)
        return step < 0 ? count - 1 : 0;
    // Adding count before the second % lifts a negative remainder back into range: row 0 of 5 with
    // step -1 gives ((-1 % 5) + 5) % 5 = 4, the last row.
    return ((row + step) % count + count) % count;
}

int nextTab(int tab, int count)
{
    return count > 0 ? (tab + 1) % count : 0;
}

bool ModuleButton::isPerTab(QChar key)
{
    return QStringLiteral("ADEFSPM").contains(key);
}

ModuleKeyDecision dispatchModuleKey(int keyCode, const ModuleKeyContext& c)
{
    ModuleKeyDecision d;
    // Outside browse mode focusHideCursor stays false, and only PageDown and Esc can give a
    // command.
    if (c.recordMode != ModuleMode::Browse) {
        if (keyCode == VbKey::PageDown && c.acceptShown)
            d.command = ModuleKeyCommand::Accept;
        else if (keyCode == VbKey::Escape && c.cancelShown)
            d.command = ModuleKeyCommand::Cancel;
        return d;
    }
    const auto offered = [&c](char key) { return c.offered.contains(QChar(key)); };
    // Set before the switch, so every browse key sends the focus to the hidden box unless its case
    // clears the flag, even a key that finds no command.
    d.focusHideCursor = true;
    switch (keyCode) {
    case VbKey::PageUp:
    case VbKey::PageDown:
        // On a tab keyed without a mode, PageDown accepts even when records are listed, while
        // PageUp still moves through the records.
        if (keyCode == VbKey::PageDown && c.keyedTab) {
            // What was keyed is accepted where it was keyed: a refusal gives the focus back to a box.
            d.command = ModuleKeyCommand::Accept;
            d.focusHideCursor = false;
        } else if (c.recordsListed)
            d.command =
                keyCode == VbKey::PageUp ? ModuleKeyCommand::PreviousRecord : ModuleKeyCommand::NextRecord;
        break;
    case VbKey::F3:
        d.command = ModuleKeyCommand::NextTab;
        break;
    case VbKey::F4:
        if (offered(ModuleButton::New)) {
            d.command = ModuleKeyCommand::New;
            d.focusHideCursor = false;
        }
        break;
    case VbKey::Delete:
    case VbKey::F5:
        if (offered(ModuleButton::Delete))
            d.command = ModuleKeyCommand::Delete;
        break;
    case VbKey::F6:
        if (offered(ModuleButton::Edit)) {
            d.command = ModuleKeyCommand::Edit;
            d.focusHideCursor = false;
        }
        break;
    case VbKey::F7:
        // Find and Sort open a lookup that takes the focus.
        if (offered(ModuleButton::Find)) {
            d.command = ModuleKeyCommand::Find;
            d.focusHideCursor = false;
        }
        break;
    case VbKey::F8:
        if (offered(ModuleButton::Sort)) {
            d.command = ModuleKeyCommand::Sort;
            d.focusHideCursor = false;
        }
        break;
    case VbKey::F9:
        if (offered(ModuleButton::Print) || c.reportsTab)
            d.command = ModuleKeyCommand::Print;
        break;
    case VbKey::Escape:
        // With the toolbar hidden, Esc gives no command but still returns the focus to the hidden
        // box.
        if (c.toolbarShown) {
            d.command = ModuleKeyCommand::Close;
            d.focusHideCursor = false;
        }
        break;
    default:
        break;
    }
    return d;
}
