#include "ledger/frmGeneral.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "startup/CommonRoutines.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

// The opening balance's calculator button: in browse mode it only returns the focus to the
// hidden box; otherwise the calculator opens below the box.
void frmGeneral::Amt_Click(int index)
{
    if (RecordMode == GeneralMode::Browse) {
        focusHideCursor();
        return;
    }
    if (index == 0)
        BoxDialogs::openCalculator(m_txtLedger[3], 980, 50, m_tabs, nullptr);
}

// The calendar buttons of the report dates, in every mode.
void frmGeneral::Btn_Click(int index)
{
    if (index == 0 || index == 1)
        BoxDialogs::openCalendar(m_txtReport[index], -1700, 50, m_tabs, m_frameDate);
}

void frmGeneral::cmdBrowse_Click()
{
    m_txtReport[3]->setText(BrowseForFolder(LoadResString(777)));
    focusHideCursor();
}

bool frmGeneral::buttonsEvent(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && RecordMode == GeneralMode::Browse && watched == m_amt[0])
        focusHideCursor();
    return false;
}
