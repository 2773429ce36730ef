#include "ledger/BudgetsAndSettings.h"
#include "ledger/ChartRules.h"
#include "ledger/GeneralDataSources.h"
#include "ledger/RecurringEntries.h"
#include "ledger/frmGeneral.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DateText.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTabWidget>

// The record commands. Each reads the controls of its tab, calls the ledger's code once and shows
// the message that goes with its refusal. A read-only user can neither add, edit nor delete,
// however the command was reached: the ledger's code refuses, and the window answers that refusal
// with nothing. Cancel works for everyone.

namespace {

// An error the window shows as its text alone (OK, no title); a read-only refusal shows nothing.
void showError(const Error& error)
{
    if (error.kind != ErrorKind::ReadOnly)
        MsgBox(error.message(), vbOKOnly);
}

// Re-reads a data source after a write; a failed read is reported and the command goes on.
void reread(RecordSource* source)
{
    if (auto read = source->refresh(); !read)
        MsgBox(read.error().message(), vbOKOnly);
}

} // namespace

void frmGeneral::NewGeneralRecord()
{
    if (auto allowed = WriteAccess::require(); !allowed) {
        showError(allowed.error());
        return;
    }
    RecordMode = GeneralMode::Add;
    AddEditMode();
    if (currentTab() == GeneralTab::Ledger)
        newChartAccount();
}

void frmGeneral::EditGeneralRecord()
{
    if (auto allowed = WriteAccess::require(); !allowed) {
        showError(allowed.error());
        return;
    }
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
    if (RecordMode != GeneralMode::Browse)
        return;
    if (auto allowed = WriteAccess::require(); !allowed) {
        showError(allowed.error());
        return;
    }
    if (currentTab() == GeneralTab::Ledger)
        deleteChartAccount();
}

void frmGeneral::cmdAccept_Click()
{
    switch (currentTab()) {
    case GeneralTab::Ledger:
        saveChartAccount();
        break;
    case GeneralTab::Reports:
        AcceptCancelMode();
        focusHideCursor();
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
    case GeneralTab::Ledger:
        cancelChartAccount();
        break;
    case GeneralTab::Configure:
        abandonSettings();
        break;
    default:
        break;
    }
    AcceptCancelMode();
    if (tab == GeneralTab::Ledger)
        showLedgerRow(m_chart->currentRow());
    focusHideCursor();
}

void frmGeneral::newChartAccount()
{
    for (QLineEdit* b : m_txtLedger)
        b->clear();
    m_txtLedger[0]->setFocus(Qt::OtherFocusReason);
}

// Edit on the Ledger tab opens the account shown; with none shown there is nothing to edit.
void frmGeneral::editChartAccount()
{
    if (m_chart->currentRow() < 0) {
        MsgBox(ChartRules::noCurrentRecord().message(), vbCritical);
        AcceptCancelMode();
        focusHideCursor();
        return;
    }
    m_txtLedger[1]->setFocus(Qt::OtherFocusReason);
}

// The chart from its first account, in the boxes and the grid.
void frmGeneral::showLedgerStart()
{
    showLedgerRow(m_chart->currentRow());
    if (m_chart->currentRow() >= 0)
        m_dbGrid3->setCurrentIndex(m_grid3Columns->index(m_chart->currentRow(), 0));
}

// Delete on the Ledger tab: an account with a balance or with lines is refused before the
// question; the cost-center ledgers lose the account in the same transaction as the chart.
void frmGeneral::deleteChartAccount()
{
    RecordSource* chart = m_chart;
    const int row = chart->currentRow();
    if (row < 0)
        return;
    const QSqlDatabase db = QSqlDatabase::database(m_generalDb, false);
    const QString number = chart->value(row, "Account Number").toString();
    auto refused = [](const Error& error) {
        if (error.number == LedgerText::HasCurrentBalance)
            MsgBox(error.text, vbCritical, LoadResString(256));
        else
            showError(error);
    };
    if (auto removable = ChartRules::checkRemovable(db, number, OthersDbPath()); !removable) {
        refused(removable.error());
        return;
    }
    const Question question =
        ChartRules::deleteQuestion(number, chart->value(row, "Account Name").toString());
    if (MsgBox(question.text, vbYesNo + vbQuestion, question.title) != vbYes)
        return;
    if (auto deleted = ChartRules::deleteAccount(db, number, SystemRs().isYes("CostCenter"), OthersDbPath());
        !deleted) {
        refused(deleted.error());
        return;
    }
    reread(chart);
    showLedgerStart();
}

// OK on the Ledger tab. The account is written only once its code may follow the account before
// it, together with its copy into the cost-center ledgers.
void frmGeneral::saveChartAccount()
{
    const auto mode = RecordMode == GeneralMode::Add ? ChartRules::Mode::Add : ChartRules::Mode::Edit;
    if (!m_txtLedger[2]->text().isEmpty() && m_txtLedger[3]->text().isEmpty())
        m_txtLedger[3]->setText("0.00");
    const ChartRules::AccountInput input{m_txtLedger[0]->text(), m_txtLedger[1]->text(),
                                         m_txtLedger[2]->text(), m_txtLedger[3]->text()};
    if (auto saved = ChartRules::saveAccount(QSqlDatabase::database(m_generalDb, false), input, mode,
                                             SystemRs().isYes("CostCenter"));
        !saved) {
        chartSaveRefused(saved.error());
        return;
    }
    reread(m_chart);
    AcceptCancelMode();
    showLedgerStart();
    focusHideCursor();
}

// A refused save keeps the window in its mode. A code the rules refuse, or an opening balance
// that is no amount, is corrected in its box; a number in use or any other failure cancels what
// was typed: the boxes are emptied, and the user keys again or cancels.
void frmGeneral::chartSaveRefused(const Error& error)
{
    if (error.kind == ErrorKind::ReadOnly)
        return;
    const bool postable = m_txtLedger[2]->text() == "L" || m_txtLedger[2]->text() == "R";
    switch (error.number.value) {
    case LedgerText::CodeMustHaveValue.value:
        MsgBox(error.text, vbInformation, LoadResString(301));
        m_txtLedger[2]->setFocus(Qt::OtherFocusReason);
        return;
    case LedgerText::ErrorIn.value:
        MsgBox(error.text, vbExclamation, LoadResString(255));
        m_txtLedger[2]->setFocus(Qt::OtherFocusReason);
        return;
    case LedgerText::EnterOnlyCodes.value:
    case LedgerText::EnterCurrencyValue.value:
        MsgBox(error.text, vbInformation, LoadResString(256));
        // An opening balance is corrected in its box only where the account takes one: entering
        // the box of any other account accepts it at once.
        m_txtLedger[error.number == LedgerText::EnterCurrencyValue && postable ? 3 : 2]->setFocus(
            Qt::OtherFocusReason);
        return;
    case LedgerText::AccountNumber.value:
        MsgBox(error.text, vbCritical, LoadResString(256));
        break;
    default:
        MsgBox(error.message(), vbOKOnly);
        break;
    }
    for (QLineEdit* b : m_txtLedger)
        b->clear();
    focusHideCursor();
}

// Done on the Budget tab: the figures typed into the grids are stored as they are typed; the
// yearly budgets are recomputed from the quarter or month page shown.
void frmGeneral::finishBudgets()
{
    const auto page = static_cast<Budgets::Page>(m_ssTab2->currentIndex());
    if (auto done = Budgets::recomputeYearly(QSqlDatabase::database(m_generalDb, false), page); !done) {
        showError(done.error());
        return;
    }
    reread(m_accountList);
    AcceptCancelMode();
    focusHideCursor();
}

void frmGeneral::cancelChartAccount()
{
    for (QLineEdit* b : m_txtLedger)
        b->clear();
}

// Recurring entries that fell due are posted before anything is shown; a failure is rolled back
// and reported, and the window goes on opening.
void frmGeneral::PostMonthly()
{
    auto run = RecurringEntries::PostMonthly(QSqlDatabase::database(m_generalDb, false));
    if (!run)
        MsgBox(run.error().message(), vbCritical, LoadResString(302));
}
