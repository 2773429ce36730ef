/*
 * The Ledger tab page counts, tracks and shows records through the window's chart source, and
 * disables the account-list grid while an account is added or edited.
 */
#include "ledger/GeneralLedgerTab.h"

#include "ledger/GeneralModes.h"
#include "ledger/frmGeneral.h"
#include "platform/DataGrid.h"
#include "platform/RecordSource.h"

GeneralLedgerTab::GeneralLedgerTab(frmGeneral& window) : GeneralTabPage(window, GeneralTab::Ledger) {}

int GeneralLedgerTab::recordCount() const
{
    return m_window.chart()->rowCount();
}

int GeneralLedgerTab::currentRecord() const
{
    return m_window.chart()->currentRow();
}

void GeneralLedgerTab::showRecord(int row)
{
    m_window.showChartAccount(row);
}

// The list stays where it is while an account is added or edited.
void GeneralLedgerTab::addEditMode()
{
    m_window.m_dbGrid3->setEnabled(false);
}

void GeneralLedgerTab::acceptCancelMode()
{
    // Accept or cancel makes the list usable again.
    m_window.m_dbGrid3->setEnabled(true);
}
