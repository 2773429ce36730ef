#include "ledger/ChartRules.h"
#include "ledger/GeneralModes.h"
#include "ledger/LedgerMessages.h"
#include "ledger/window/GeneralCommandMessages.h"
#include "ledger/window/GeneralLedgerTab.h"
#include "ledger/window/frmGeneral.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "resources/StringTable.h"
#include "shell/ModuleWindows.h"
#include "startup/Globals.h"

#include <QLineEdit>
#include <QSqlDatabase>

// The Ledger tab's record commands. Each reads the boxes, calls the chart's rules once and shows
// the message that goes with a refusal.

using GeneralCommandMessages::reread;
using GeneralCommandMessages::showError;

void GeneralLedgerTab::newRecord()
{
    if (!openRecord(GeneralMode::Add))
        return;
    clearBoxes();
    m_txtLedger[0]->setFocus(Qt::OtherFocusReason);
}

// Edit opens the account shown; with none shown there is nothing to edit.
void GeneralLedgerTab::editRecord()
{
    if (!openRecord(GeneralMode::Edit))
        return;
    if (m_window.chart()->currentRow() < 0) {
        MsgBox(ChartRules::noCurrentRecord().message(), vbCritical);
        m_window.AcceptCancelMode();
        m_window.focusHideCursor();
        return;
    }
    m_txtLedger[1]->setFocus(Qt::OtherFocusReason);
}

void GeneralLedgerTab::deleteRecord()
{
    if (m_window.RecordMode != GeneralMode::Browse || !mayWrite())
        return;
    deleteChartAccount();
}

void GeneralLedgerTab::accept()
{
    saveChartAccount();
}

void GeneralLedgerTab::cancel()
{
    clearBoxes();
    m_window.AcceptCancelMode();
    showLedgerRow(m_window.chart()->currentRow());
    m_window.focusHideCursor();
}

// An account with a balance or with lines is refused before the question; the cost-center
// ledgers lose the account in the same transaction as the chart.
void GeneralLedgerTab::deleteChartAccount()
{
    RecordSource* chart = m_window.chart();
    const int row = chart->currentRow();
    if (row < 0)
        return;
    const QSqlDatabase db = QSqlDatabase::database(m_window.GeneralDb(), false);
    const QString number = chart->value(row, "Account Number").toString();
    auto refused = [](const Error& error) {
        if (error.number == LedgerText::HasCurrentBalance)
            MsgBox(error.text, vbCritical, LoadResString(LedgerText::Ledger));
        else
            showError(error);
    };
    if (auto removable = ChartRules::checkRemovable(db, number, OthersDbPath()); !removable) {
        refused(removable.error());
        return;
    }
    const Question question =
        ChartRules::deleteQuestion(number, chart->value(row, "Account Name").toString());
    if (MsgBox(question.text, vbYesNo + vbQuestion + vbDefaultButton2, question.title) != vbYes)
        return;
    if (auto deleted = ChartRules::deleteAccount(db, number, SystemRs().isYes("CostCenter"), OthersDbPath());
        !deleted) {
        refused(deleted.error());
        return;
    }
    reread(chart);
    showLedgerStart();
    ModuleWindows::costCentersChanged();
}

// OK: the account is written only once its code may follow the account before it, together
// with its copy into the cost-center ledgers.
void GeneralLedgerTab::saveChartAccount()
{
    const auto mode =
        m_window.RecordMode == GeneralMode::Add ? ChartRules::Mode::Add : ChartRules::Mode::Edit;
    if (!m_txtLedger[2]->text().isEmpty() && m_txtLedger[3]->text().isEmpty())
        m_txtLedger[3]->setText("0.00");
    const ChartRules::AccountInput input{m_txtLedger[0]->text(), m_txtLedger[1]->text(),
                                         m_txtLedger[2]->text(), m_txtLedger[3]->text()};
    if (auto saved = ChartRules::saveAccount(QSqlDatabase::database(m_window.GeneralDb(), false), input, mode,
                                             SystemRs().isYes("CostCenter"), OthersDbPath());
        !saved) {
        chartSaveRefused(saved.error());
        return;
    }
    reread(m_window.chart());
    m_window.AcceptCancelMode();
    showLedgerStart();
    m_window.focusHideCursor();
    ModuleWindows::costCentersChanged();
}

// A refused save keeps the tab in its mode. A code the rules refuse, or an opening balance that
// is no amount, is corrected in its box; a number in use or any other failure cancels what was
// typed: the boxes are emptied, and the user keys again or cancels.
void GeneralLedgerTab::chartSaveRefused(const Error& error)
{
    if (error.kind == ErrorKind::ReadOnly)
        return;
    const bool postable = m_txtLedger[2]->text() == "L" || m_txtLedger[2]->text() == "R";
    switch (error.number.value) {
    case LedgerText::CodeMustHaveValue.value:
        MsgBox(error.text, vbInformation, LoadResString(LedgerText::GeneralTitle));
        m_txtLedger[2]->setFocus(Qt::OtherFocusReason);
        return;
    case LedgerText::ErrorIn.value:
        MsgBox(error.text, vbExclamation, LoadResString(LedgerText::ChartOfAccountsTitle));
        m_txtLedger[2]->setFocus(Qt::OtherFocusReason);
        m_txtLedger[2]->selectAll();
        return;
    case LedgerText::EnterOnlyCodes.value:
    case LedgerText::EnterCurrencyValue.value:
        MsgBox(error.text, vbInformation, LoadResString(LedgerText::Ledger));
        // An opening balance is corrected in its box only where the account takes one: entering
        // the box of any other account accepts it at once.
        m_txtLedger[error.number == LedgerText::EnterCurrencyValue && postable ? 3 : 2]->setFocus(
            Qt::OtherFocusReason);
        return;
    case LedgerText::AccountNumber.value:
        MsgBox(error.text, vbCritical, LoadResString(LedgerText::Ledger));
        break;
    default:
        // A code that would hide the account's figures is corrected in its box; nothing was saved.
        if (ChartRules::isCodeKept(error)) {
            MsgBox(error.text, vbInformation, LoadResString(LedgerText::Ledger));
            m_txtLedger[2]->setFocus(Qt::OtherFocusReason);
            m_txtLedger[2]->selectAll();
            return;
        }
        MsgBox(error.message(), vbOKOnly);
        break;
    }
    clearBoxes();
    m_window.focusHideCursor();
}
