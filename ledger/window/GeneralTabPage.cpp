/*
 * Each ledger tab page answers the shell's questions about its toolbar buttons, Accept caption and
 * Cancel from its tab index, and hands tab preparation to the owning window. Opening a record
 * first checks write access, shows any refusal, and only then sets the window's mode.
 */
#include "ledger/window/GeneralTabPage.h"

#include "ledger/GeneralModes.h"
#include "ledger/window/GeneralCommandMessages.h"
#include "ledger/window/frmGeneral.h"
#include "platform/WriteAccess.h"

GeneralTabPage::GeneralTabPage(frmGeneral& window, int tab) : m_window(window), m_tab(tab)
{
    setObjectName(QString("SSTab1.Tab(%1)").arg(tab));
}

QString GeneralTabPage::toolbarButtons() const
{
    const TabButtons shown = buttonsForTab(m_tab);
    QString keys;
    // Keys are appended in button order from New through Sort, skipping those this tab hides.
    for (int button = GeneralButton::New; button <= GeneralButton::Sort; ++button) {
        if (shown.shows(button))
            keys += generalButtonKey(button);
    }
    return keys;
}

bool GeneralTabPage::prepare()
{
    return m_window.prepareTab(m_tab);
}

int GeneralTabPage::acceptCaption() const
{
    return acceptCaptionForTab(m_tab);
}

bool GeneralTabPage::offersCancel() const
{
    return cancelOfferedOnTab(m_tab);
}

bool GeneralTabPage::mayWrite() const
{
    if (auto allowed = WriteAccess::require(); !allowed) {
        GeneralCommandMessages::showError(allowed.error());
        return false;
    }
    return true;
}

bool GeneralTabPage::openRecord(qint16 mode)
{
    if (!mayWrite())
        return false;
    m_window.RecordMode = mode;
    m_window.AddEditMode();
    return true;
}
