#include "ledger/DataCombo.h"
#include "ledger/DataGrid.h"
#include "ledger/GeneralDataSources.h"
#include "ledger/GeneralDialogs.h"
#include "ledger/RecordSource.h"
#include "ledger/RecurringEntries.h"
#include "ledger/frmGeneral.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTabWidget>

// The record commands. A read-only user can neither add, edit nor delete, however the command
// was reached; Cancel works for everyone.

void frmGeneral::NewGeneralRecord()
{
    if (UserPermission == 1)
        return;
    RecordMode = GeneralMode::Add;
    AddEditMode();
    switch (currentTab()) {
    case GeneralTab::Journal:
        newJournalEntry();
        break;
    case GeneralTab::Ledger:
        newChartAccount();
        break;
    case GeneralTab::Monthly:
        newRecurringEntry();
        break;
    default:
        break;
    }
}

void frmGeneral::EditGeneralRecord()
{
    if (UserPermission == 1)
        return;
    RecordMode = GeneralMode::Edit;
    AddEditMode();
    switch (currentTab()) {
    case GeneralTab::Ledger:
        editChartAccount();
        break;
    case GeneralTab::Budget:
        lockBudgetAmounts(false);
        break;
    case GeneralTab::Configure:
        m_dbComboSys[0]->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
}

void frmGeneral::DeleteGeneralRecord()
{
    if (UserPermission == 1 || RecordMode != GeneralMode::Browse)
        return;
    switch (currentTab()) {
    case GeneralTab::Ledger:
        deleteChartAccount();
        break;
    case GeneralTab::Monthly:
        deleteRecurringEntry();
        break;
    default:
        break;
    }
}

void frmGeneral::cmdAccept_Click()
{
    switch (currentTab()) {
    case GeneralTab::Journal:
        postJournalEntry();
        break;
    case GeneralTab::Ledger:
        saveChartAccount();
        break;
    case GeneralTab::Monthly:
        postRecurringEntry();
        break;
    case GeneralTab::Budget:
        finishBudgets();
        break;
    case GeneralTab::Configure:
        saveSettings();
        break;
    default:
        break;
    }
}

void frmGeneral::cmdCancel_Click()
{
    const int tab = currentTab();
    switch (tab) {
    case GeneralTab::Journal:
        focusHideCursor();
        cancelJournalEntry();
        break;
    case GeneralTab::Ledger:
        cancelChartAccount();
        break;
    case GeneralTab::Monthly:
        focusHideCursor();
        cancelRecurringEntry();
        break;
    case GeneralTab::Configure:
        abandonSettings();
        break;
    default:
        break;
    }
    AcceptCancelMode();
    if (tab == GeneralTab::Ledger)
        showLedgerRow(m_data[1]->currentRow());
    focusHideCursor();
}

// The entry being keyed starts with today's date in its date box and no totals; its lines are
// staged by the journal-entry code.
void frmGeneral::newJournalEntry()
{
    m_cmdAccept->setEnabled(false);
    EntryDescription = " ";
    EntryCostCenter = " ";
    EntryTotals = {};
    m_lblTotal[0]->clear();
    m_lblTotal[1]->clear();
    m_txtJournal[5]->clear();
    m_txtJournal[1]->setText(DateText::formatShort(QDate::currentDate()));
    m_txtJournal[1]->setFocus(Qt::OtherFocusReason);
}

void frmGeneral::newRecurringEntry()
{
    m_cmdAccept->setEnabled(false);
    EntryDescription = " ";
    EntryCostCenter = " ";
    EntryTotals = {};
    m_lblTotalMonth[0]->clear();
    m_lblTotalMonth[1]->clear();
    m_txtMonth[1]->setText(DateText::formatShort(QDate::currentDate()));
    m_txtMonth[1]->setFocus(Qt::OtherFocusReason);
}

void frmGeneral::newChartAccount()
{
    for (QLineEdit* b : m_txtLedger)
        b->clear();
    m_txtLedger[0]->setFocus(Qt::OtherFocusReason);
}

void frmGeneral::editChartAccount()
{
    m_txtLedger[1]->setFocus(Qt::OtherFocusReason);
}

// Saving, posting and deleting journal entries, chart accounts and recurring entries are not yet
// connected to this window: these commands change nothing and leave the mode as it is.
void frmGeneral::deleteChartAccount() {}

void frmGeneral::deleteRecurringEntry() {}

void frmGeneral::postJournalEntry() {}

void frmGeneral::saveChartAccount() {}

void frmGeneral::postRecurringEntry() {}

// Done on the Budget tab: the figures typed into the grids are stored as they are typed.
void frmGeneral::finishBudgets()
{
    AcceptCancelMode();
    focusHideCursor();
}

void frmGeneral::cancelJournalEntry()
{
    for (int i = 0; i <= 4; ++i)
        m_txtJournal[i]->clear();
    m_lblTotal[0]->clear();
    m_lblTotal[1]->clear();
    m_dbCombo1[0]->clearChoice();
    m_dbCombo1[1]->clearChoice();
}

void frmGeneral::cancelRecurringEntry()
{
    for (QLineEdit* b : m_txtMonth)
        b->clear();
    m_lblTotalMonth[0]->clear();
    m_lblTotalMonth[1]->clear();
    m_dbCombo1[2]->clearChoice();
    m_dbCombo1[3]->clearChoice();
}

void frmGeneral::cancelChartAccount()
{
    for (QLineEdit* b : m_txtLedger)
        b->clear();
}

// The staged-lines grid re-reads its lines after one was changed or deleted.
void frmGeneral::CheckTotal(int /*nIndex*/, QWidget* Source)
{
    if (Source == m_dbGrid1)
        m_data[3]->refresh();
}

void frmGeneral::CheckTotalMonth(int /*nIndex*/, QWidget* Source)
{
    if (Source == m_dbGrid4)
        m_data[9]->refresh();
}

// Recurring entries that fell due are posted before anything is shown; a failure is rolled back
// and reported, and the window goes on opening.
void frmGeneral::PostMonthly()
{
    auto run = RecurringEntries::PostMonthly(QSqlDatabase::database(m_generalDb, false));
    if (!run)
        MsgBox(run.error().message(), vbCritical, LoadResString(302));
}

// Keeping the cost-center ledgers in step and printing the Reports tab's choice are not yet
// connected to this window either.
void frmGeneral::UpdateCostCent(int /*AddEdit*/) {}

void frmGeneral::DelCostCentGL() {}

// The Sort command: the journal sort dialog's choice orders the posted-journal list.
void frmGeneral::SortJournalList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const JournalSort::Choice choice = GeneralDialogs::askJournalSort(this);
    JournalSortOrder = JournalSort::directionText(choice.direction);
    if (currentTab() == GeneralTab::Journal) {
        m_data[2]->setQuery(GeneralSources::journalList(choice));
        if (auto read = m_data[2]->refresh(); !read)
            MsgBox(read.error().message(), vbCritical, LoadResString(380));
    }
    QApplication::restoreOverrideCursor();
}

