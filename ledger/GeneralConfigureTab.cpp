/*
 * The Configure tab page unlocks the window's settings on entering add or edit mode and locks them
 * again on accept or cancel.
 */
#include "ledger/GeneralConfigureTab.h"

#include "ledger/GeneralModes.h"
#include "ledger/frmGeneral.h"
#include "platform/DataGrid.h"
#include "platform/RecordSource.h"

GeneralConfigureTab::GeneralConfigureTab(frmGeneral& window) : GeneralTabPage(window, GeneralTab::Configure)
{
}

void GeneralConfigureTab::addEditMode()
{
    m_window.lockSettings(false);
}

void GeneralConfigureTab::acceptCancelMode()
{
    m_window.lockSettings(true);
}
