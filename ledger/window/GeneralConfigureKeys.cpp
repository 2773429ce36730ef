#include "ledger/GeneralModes.h"
#include "ledger/SettingsEntry.h"
#include "ledger/window/GeneralConfigureTab.h"
#include "ledger/window/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "startup/CUI.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace ControlBuilders;

namespace {

bool caretAtStart(const QLineEdit* box)
{
    return (box->hasSelectedText() ? box->selectionStart() : box->cursorPosition()) == 0;
}

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool isCharacter(const QKeyEvent* key)
{
    const QString text = key->text();
    return !text.isEmpty() && (text[0].isPrint() || text[0].unicode() == 8);
}

} // namespace

bool GeneralConfigureTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_fraSystem) {
        if (event->type() == QEvent::MouseButtonPress)
            editRecord();
        return false;
    }
    for (int i = 0; i < 7; ++i) {
        if (watched == m_dbComboSys[i])
            return comboEvent(i, event);
    }
    if (watched == m_txtCheckNo)
        return checkNumberEvent(event);
    if (watched == m_chkPrePrintInv || watched == m_chkPrintCheck || watched == m_chkCheckNumber) {
        if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(event)))
            return false;
        enterMovesOn(static_cast<QWidget*>(watched));
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        if (watched == m_txtSystem[i])
            return rateBoxEvent(i, event);
    }
    return GeneralTabPage::eventFilter(watched, event);
}

// Enter goes through the tab in the order its controls stand: the integration accounts (each
// picker moves on by itself), the receivables' tax accounts each followed by its rate, the
// invoice number and form, then the check printing; from the last of them it goes to OK.
// Controls hidden or disabled (no receivables, no check printing) are passed over.
void GeneralConfigureTab::enterMovesOn(QWidget* from)
{
    QWidget* const order[] = {m_dbComboSys[5], m_txtSystem[1],   m_dbComboSys[6],
                              m_txtSystem[0],  m_txtSystem[2],   m_chkPrePrintInv,
                              m_chkPrintCheck, m_chkCheckNumber, m_txtCheckNo};
    bool after = false;
    for (QWidget* next : order) {
        if (after && next->isVisible() && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
        after = after || next == from;
    }
    m_window.acceptButton()->setFocus(Qt::TabFocusReason);
}

// An unlocked picker opens its list when entered; leaving the receivable account empty hides
// the receivables' taxes.
bool GeneralConfigureTab::comboEvent(int index, QEvent* event)
{
    const auto type = event->type();
    if ((type != QEvent::FocusIn && type != QEvent::FocusOut) || !focusMoved(event))
        return false;
    if (type == QEvent::FocusIn && !m_dbComboSys[index]->isLocked())
        m_dbComboSys[index]->showPopup();
    if (type == QEvent::FocusOut && index == 2)
        m_fraReceive->setVisible(!m_dbComboSys[2]->shownText().isEmpty());
    return false;
}

// The next check number: Enter moves to OK; only its characters are taken, and none in browse mode.
bool GeneralConfigureTab::checkNumberEvent(QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::FocusIn) {
        FocusHighlighter.onGotFocus();
    } else if (type == QEvent::FocusOut) {
        FocusHighlighter.onLostFocus(m_txtCheckNo);
    } else if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key)) {
            enterMovesOn(m_txtCheckNo);
            return true;
        }
        if (isCharacter(key))
            return m_window.RecordMode == GeneralMode::Browse || !checkNumberAccepts(key->text()[0]);
    }
    return false;
}

// The rates and the invoice number: entering one in browse mode opens the settings for editing;
// Up and Down move between them by their index order, Enter on to the next control of the tab,
// the first character typed replaces the content, and only a rate's characters are taken.
bool GeneralConfigureTab::rateBoxEvent(int index, QEvent* event)
{
    QLineEdit* b = m_txtSystem[index];
    const auto type = event->type();
    if (type == QEvent::FocusIn) {
        if (b->isReadOnly() && focusMoved(event))
            editRecord();
        return false;
    }
    if (type == QEvent::FocusOut) {
        FocusHighlighter.onLostFocus(b);
        return false;
    }
    if (type != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    if (isEnter(key) && m_window.RecordMode != GeneralMode::Browse) {
        enterMovesOn(b);
        return true;
    }
    if (k == Qt::Key_Down || k == Qt::Key_Up) {
        QWidget* down[3] = {m_txtSystem[1], m_txtSystem[2], m_chkPrintCheck};
        QWidget* up[3] = {m_dbComboSys[4], m_txtSystem[0], m_txtSystem[1]};
        (k == Qt::Key_Down ? down[index] : up[index])->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (!isCharacter(key))
        return false;
    if (m_window.RecordMode == GeneralMode::Browse)
        return true;
    const QChar c = key->text()[0].toUpper();
    if (caretAtStart(b))
        b->clear();
    if (rateBoxAccepts(c)) {
        if (c.unicode() == 8)
            b->backspace();
        else
            b->insert(QString(c));
    }
    return true;
}
