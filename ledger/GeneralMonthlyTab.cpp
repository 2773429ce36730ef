#include "ledger/GeneralMonthlyTab.h"

#include "ledger/GeneralModes.h"
#include "ledger/frmGeneral.h"
#include "platform/DataGrid.h"
#include "platform/RecordSource.h"

GeneralMonthlyTab::GeneralMonthlyTab(frmGeneral& window) : GeneralTabPage(window, GeneralTab::Monthly) {}

// An entry saved or cancelled leaves no increase or decrease marker behind.
void GeneralMonthlyTab::acceptCancelMode()
{
    m_window.hideAmountMarkers();
}
