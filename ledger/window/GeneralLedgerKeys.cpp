#include "ledger/ChartRules.h"
#include "ledger/GeneralModes.h"
#include "ledger/LedgerMessages.h"
#include "ledger/window/GeneralLedgerTab.h"
#include "ledger/window/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/Currency.h"
#include "platform/DataGrid.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/ModuleKeys.h"
#include "shell/SpecialChar.h"
#include "startup/CUI.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace ControlBuilders;

bool GeneralLedgerTab::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 4; ++i) {
        if (watched == m_txtLedger[i])
            return boxEvent(i, event);
    }
    if (watched == m_amt) {
        if (event->type() == QEvent::FocusIn && m_window.RecordMode == GeneralMode::Browse)
            m_window.focusHideCursor();
        return false;
    }
    if (watched == m_dbGrid3)
        return gridEvent(event);
    return GeneralTabPage::eventFilter(watched, event);
}

// Del on the list deletes the account shown, and the list takes it no further; its other keys
// go to the window's dispatcher.
bool GeneralLedgerTab::gridEvent(QEvent* event)
{
    if (event->type() != QEvent::KeyPress || m_dbGrid3 != QApplication::focusWidget())
        return false;
    if (!isBareKey(static_cast<QKeyEvent*>(event)->modifiers()))
        return false;
    const int code = vbKeyCode(static_cast<QKeyEvent*>(event)->key());
    if (code == VbKey::Delete) {
        deleteRecord();
        return true;
    }
    m_window.DataKeyPress(code, 4);
    return false;
}

bool GeneralLedgerTab::boxEvent(int index, QEvent* event)
{
    QLineEdit* watched = m_txtLedger[index];
    if (event->type() == QEvent::KeyPress)
        return boxKeyPress(index, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::MouseButtonDblClick) {
        boxDblClick(index);
        return true;
    }
    // A box whose focus was sent elsewhere while it was being entered does not take it.
    auto sentAway = [&] { return QApplication::focusWidget() != watched; };
    // Focus lost to a message box or another window and given back: only the highlight follows.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && !focusMoved(event)) {
        if (event->type() == QEvent::FocusOut)
            FocusHighlighter.onLostFocus(watched);
        else if (m_window.RecordMode != GeneralMode::Browse)
            FocusHighlighter.onGotFocus();
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        if (!m_window.isVisible())
            return false;
        if (m_window.RecordMode == GeneralMode::Browse) {
            m_window.focusHideCursor();
            switch (BoxDialogs::askNewEditDelete(&m_window)) {
            case 1:
                newRecord();
                break;
            case 2:
                editRecord();
                break;
            case 3:
                deleteRecord();
                break;
            default:
                break;
            }
            return sentAway();
        }
        if (m_window.RecordMode == GeneralMode::Edit && index == 0) {
            MsgBox(LoadResString(LedgerText::CannotChangeAccountNumber) + QChar(10)
                       + LoadResString(LedgerText::DeleteAccountFirst),
                   vbInformation, LoadResString(LedgerText::Ledger));
            m_txtLedger[1]->setFocus(Qt::OtherFocusReason);
            return sentAway();
        }
        if (index == 3 && !holdsOpening()) {
            accept();
            return sentAway();
        }
        if (index == 0) {
            m_pnlType->raise();
            m_pnlCode->lower();
        } else if (index == 2) {
            m_pnlCode->raise();
            m_pnlType->lower();
        } else {
            m_pnlType->lower();
            m_pnlCode->lower();
        }
        FocusHighlighter.onGotFocus();
    } else if (event->type() == QEvent::FocusOut && focusMoved(event)) {
        FocusHighlighter.onLostFocus(watched);
        if (index == 0)
            m_pnlType->lower();
        else if (index == 2)
            m_pnlCode->lower();
    }
    return false;
}

// Up and Down move between the boxes (Down from the opening balance accepts the account), Enter
// moves on, the first character typed replaces the content as a capital, and each box takes
// only its characters.
bool GeneralLedgerTab::boxKeyPress(int index, QKeyEvent* key)
{
    QLineEdit* box = m_txtLedger[index];
    auto down = [&] {
        if (index < 3)
            m_txtLedger[index + 1]->setFocus(Qt::OtherFocusReason);
        else
            accept();
    };
    switch (key->key()) {
    case Qt::Key_Down:
        down();
        return true;
    case Qt::Key_Up:
        if (index > 0)
            m_txtLedger[index - 1]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_F2:
        boxDblClick(index);
        return true;
    default:
        break;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    QChar c = key->key() == Qt::Key_Backspace ? QChar(8) : QChar();
    if (c.isNull() && !key->text().isEmpty() && key->text()[0].isPrint()
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        c = key->text()[0];
    if (m_window.RecordMode == GeneralMode::Browse)
        return enter || !c.isNull() || key->key() == Qt::Key_Delete || key->matches(QKeySequence::Paste)
               || key->matches(QKeySequence::Cut);
    // The opening box of an account that holds no opening takes nothing, however the focus came
    // there (given back after a message, say): a key in it saves the account as entering it does.
    if (index == 3 && !holdsOpening() && (enter || !c.isNull())) {
        accept();
        return true;
    }
    if (enter) {
        if (index == 3 && !Currency::parse(box->text())) {
            MsgBox(LoadResString(LedgerText::EnterCurrencyValue), vbInformation,
                   LoadResString(LedgerText::Ledger));
            return true;
        }
        down();
        return true;
    }
    if (c.isNull())
        return false;
    // A key the box refuses leaves it as it stands: emptied first, the box would lose the code or
    // the figure it showed (an opening of 5,000.00 saved as 0.00) for a key that was refused.
    const bool atStart = (box->hasSelectedText() ? box->selectionStart() : box->cursorPosition()) == 0;
    if (atStart)
        c = c.toUpper();
    if (index == 2 && !ChartRules::codeBoxAccepts(c)) {
        MsgBox(LoadResString(LedgerText::EnterOnlyCodes), vbInformation, LoadResString(LedgerText::Ledger));
        return true;
    }
    if ((index == 0 || index == 3) && !ChartRules::numberBoxAccepts(c))
        return true;
    if (!atStart)
        return false;
    box->clear();
    if (c.unicode() != 8)
        box->insert(QString(c));
    return true;
}

bool GeneralLedgerTab::holdsOpening() const
{
    const QString code = m_txtLedger[2]->text();
    return code == "L" || code == "R";
}

void GeneralLedgerTab::boxDblClick(int index)
{
    if (m_window.RecordMode == GeneralMode::Browse) {
        m_window.focusHideCursor();
        return;
    }
    if (index == 3)
        openCalculator();
    else if (index == 1)
        SpecialChar::OpenSpecialChar(m_txtLedger[1])->exec();
}

// The calculator button: in browse mode it only returns the focus to the hidden box; otherwise
// the calculator opens below the opening balance.
void GeneralLedgerTab::openCalculator()
{
    if (m_window.RecordMode == GeneralMode::Browse) {
        m_window.focusHideCursor();
        return;
    }
    BoxDialogs::openCalculator(m_txtLedger[3], 980, 50, m_window.tabControl(), nullptr);
}
