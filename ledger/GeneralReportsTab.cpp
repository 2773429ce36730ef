/*
 * The Reports tab page; its Print command hands off to the window's general report printing.
 */
#include "ledger/GeneralReportsTab.h"

#include "ledger/GeneralModes.h"
#include "ledger/frmGeneral.h"
#include "platform/DataGrid.h"
#include "platform/RecordSource.h"

GeneralReportsTab::GeneralReportsTab(frmGeneral& window) : GeneralTabPage(window, GeneralTab::Reports) {}

void GeneralReportsTab::printRecords()
{
    m_window.PrintGeneralReport();
}
