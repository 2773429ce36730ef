#include "ledger/GeneralJournalTab.h"

#include "ledger/GeneralModes.h"
#include "ledger/frmGeneral.h"
#include "platform/DataGrid.h"
#include "platform/RecordSource.h"

GeneralJournalTab::GeneralJournalTab(frmGeneral& window) : GeneralTabPage(window, GeneralTab::Journal) {}

void GeneralJournalTab::sortRecords()
{
    m_window.SortJournalList();
}

// An entry posted or cancelled leaves no increase or decrease marker behind.
void GeneralJournalTab::acceptCancelMode()
{
    m_window.hideAmountMarkers();
}
