#include "ledger/ReportSelection.h"
#include "ledger/window/GeneralReportsTab.h"
#include "ledger/window/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "platform/OpenList.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QKeyEvent>
#include <QLineEdit>

using namespace ControlBuilders;

// The range pickers open their list when entered; F9 on them prints.
bool GeneralReportsTab::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 4; ++i) {
        if (watched == m_txtReport[i])
            return txtReportEvent(i, event);
    }
    for (DataCombo* range : m_dbcReport) {
        if (watched != range)
            continue;
        if (event->type() == QEvent::FocusIn && focusMoved(event)) {
            OpenList::dropDown(range);
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9) {
            PrintGeneralReport();
            return true;
        }
        return false;
    }
    return GeneralTabPage::eventFilter(watched, event);
}

// The date and past-year boxes: Esc closes the window, F9 prints, F2 or a double click opens the
// calendar of a date, Up, Down and Enter move between the boxes shown, and the first key typed
// at the start of a box replaces its content, in capitals.
bool GeneralReportsTab::txtReportEvent(int index, QEvent* event)
{
    QLineEdit* box = m_txtReport[index];
    switch (event->type()) {
    case QEvent::FocusIn:
        if (focusMoved(event))
            FocusHighlighter.onGotFocus();
        return false;
    case QEvent::FocusOut:
        if (focusMoved(event))
            txtReport_LostFocus(index);
        return false;
    case QEvent::MouseButtonDblClick:
        if (index < 2)
            openCalendar(index);
        return index < 2;
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    if (code == Qt::Key_F9) {
        PrintGeneralReport();
        return true;
    }
    if (code == Qt::Key_F2 && index < 2) {
        openCalendar(index);
        return true;
    }
    const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter;
    if (code == Qt::Key_Up || code == Qt::Key_Down || enter) {
        const bool down = code != Qt::Key_Up;
        if (down && index == 0 && m_txtReport[1]->isVisible())
            m_txtReport[1]->setFocus(Qt::TabFocusReason);
        else if (down && index == 2)
            m_txtReport[3]->setFocus(Qt::TabFocusReason);
        else if (!down && (index == 1 || index == 3))
            m_txtReport[index - 1]->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    const QString typed = key->text();
    if (typed.isEmpty() || !typed[0].isPrint())
        return false;
    // The past year takes digits, "." and "/" only; a key it refuses leaves it as it stands.
    if (index == 2 && !(typed[0].isDigit() || typed[0] == '.' || typed[0] == '/'))
        return true;
    const bool atStart = box->cursorPosition() == 0 || box->selectedText() == box->text();
    if (atStart) {
        box->clear();
        box->insert(typed.toUpper());
        return true;
    }
    return false;
}

// A date left: completed or corrected after the report's rules, with their message.
void GeneralReportsTab::txtReport_LostFocus(int index)
{
    FocusHighlighter.onLostFocus(m_txtReport[index]);
    if (index > 1)
        return;
    const DateBoxCheck check =
        CheckReportDateBox(index, m_txtReport[index]->text(), m_txtReport[0]->text(), QDate::currentDate(),
                           DateText::fromStored(SystemRs().value("Fiscal Start")),
                           DateText::fromStored(SystemRs().value("Fiscal End")));
    m_txtReport[index]->setText(check.text);
    if (!check.message)
        return;
    MsgBox(check.message->text, iconFor(check.message->severity), check.message->title);
    if (!check.message->focus.isEmpty())
        m_txtReport[index]->setFocus(Qt::OtherFocusReason);
}
