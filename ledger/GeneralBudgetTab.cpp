/*
 * Builds the Budget tab page; leaving add or edit mode locks the window's budget amounts again.
 */
#include "ledger/GeneralBudgetTab.h"

#include "ledger/GeneralModes.h"
#include "ledger/frmGeneral.h"
#include "platform/DataGrid.h"
#include "platform/RecordSource.h"

GeneralBudgetTab::GeneralBudgetTab(frmGeneral& window) : GeneralTabPage(window, GeneralTab::Budget) {}

void GeneralBudgetTab::acceptCancelMode()
{
    m_window.lockBudgetAmounts(true);
}
