#include "ledger/GeneralDialogs.h"
#include "ledger/frmGeneral.h"
#include "resources/StringTable.h"
#include "startup/CommonRoutines.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

// The calculator buttons of the entries (1 to 4): in browse mode they only return the focus to
// the hidden box; otherwise the calculator opens below a debit box, above a credit box.
void frmGeneral::Amt_Click(int index)
{
    if (RecordMode == GeneralMode::Browse) {
        focusHideCursor();
        return;
    }
    struct Target {
        QLineEdit* box;
        int y;
        QWidget* frame;
    };
    const Target targets[4] = {{m_txtMonth[3], 980, m_ssPanel2},
                               {m_txtMonth[4], -2450, m_ssPanel2},
                               {m_txtJournal[3], 980, m_ssPanel1},
                               {m_txtJournal[4], -2450, m_ssPanel1}};
    const Target& t = targets[index - 1];
    GeneralDialogs::openCalculator(t.box, t.y, 50, m_tabs, t.frame);
}

// The calendar buttons of the entries' date boxes (2 and 3), only while an entry is keyed.
void frmGeneral::Btn_Click(int index)
{
    if ((index == 2 || index == 3) && RecordMode == GeneralMode::Browse) {
        focusHideCursor();
        return;
    }
    switch (index) {
    case 2:
        GeneralDialogs::openCalendar(m_txtJournal[1], 980, 50, m_tabs, nullptr);
        break;
    case 3:
        GeneralDialogs::openCalendar(m_txtMonth[1], 980, 50, m_tabs, nullptr);
        break;
    default:
        break;
    }
}

bool frmGeneral::buttonsEvent(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn || RecordMode != GeneralMode::Browse)
        return false;
    for (QToolButton* b : m_amt) {
        if (watched == b)
            focusHideCursor();
    }
    for (int i : {2, 3}) {
        if (watched == m_btn[i])
            focusHideCursor();
    }
    return false;
}
