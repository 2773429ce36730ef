#include "ledger/ChartRules.h"
#include "ledger/GeneralModes.h"
#include "ledger/LedgerMessages.h"
#include "ledger/window/GeneralCommandMessages.h"
#include "ledger/window/GeneralLedgerTab.h"
#include "ledger/window/frmGeneral.h"
#include "platform/BoxCaption.h"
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

// Edit opens the account shown as the books hold it now: another window or copy may have
// changed it since the list was read (a correction, a year-end's carried openings). With none
// shown, or one the chart no longer holds, there is nothing to edit.
void GeneralLedgerTab::editRecord()
{
    if (!openRecord(GeneralMode::Edit))
        return;
    RecordSource* chart = m_window.chart();
    const int row = chart->currentRow();
    const QString number = row < 0 ? QString() : chart->value(row, "Account Number").toString();
    auto opened = row < 0
                      ? Result<EditedRow::Opened>(ChartRules::noCurrentRecord())
                      : ChartRules::openAccount(QSqlDatabase::database(m_window.GeneralDb(), false), number);
    if (!opened) {
        MsgBox(opened.error().message(), vbCritical);
        m_window.AcceptCancelMode();
        if (row >= 0)
            showAccount(number);
        m_window.focusHideCursor();
        return;
    }
    m_opened = opened.value();
    // The list shows the chart as read now; the boxes, in edit mode already, the account opened.
    showAccount(number);
    showBoxes(ChartRules::shownInput(number, m_opened.held));
    m_opened.shown = ChartRules::editedFields(boxes());
    m_opened.labels = BoxCaption::labels(
        {{"Account Name", m_txtLedger[1]}, {"Code", m_txtLedger[2]}, {"Opening", m_txtLedger[3]}});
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

// The account shown again as the books hold it now: another window or copy may have changed it
// while it was open here (a year-end's carried opening).
void GeneralLedgerTab::cancel()
{
    const QString number = shownAccount();
    clearBoxes();
    m_window.AcceptCancelMode();
    showAccount(number);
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
    if (auto saved = ChartRules::saveAccount(QSqlDatabase::database(m_window.GeneralDb(), false), boxes(),
                                             mode, SystemRs().isYes("CostCenter"), OthersDbPath(), m_opened);
        !saved) {
        if (EditedRow::isChangedMeanwhile(saved.error()))
            changedMeanwhile(saved.error());
        else
            chartSaveRefused(saved.error());
        return;
    }
    reread(m_window.chart());
    m_window.AcceptCancelMode();
    showLedgerStart();
    m_window.focusHideCursor();
    ModuleWindows::costCentersChanged();
}

void GeneralLedgerTab::changedMeanwhile(const Error& error)
{
    const QString number = m_txtLedger[0]->text();
    MsgBox(error.message(), vbExclamation, LoadResString(LedgerText::Ledger));
    m_window.AcceptCancelMode();
    showAccount(number);
    m_window.focusHideCursor();
}

// A refused save keeps the tab in its mode and every box as keyed: the box the message is about
// has the keys, its text selected, so that the user mends it and saves again or cancels. A failure
// no box causes gives the keys to the first box of the record.
void GeneralLedgerTab::chartSaveRefused(const Error& error)
{
    if (error.kind == ErrorKind::ReadOnly)
        return;
    if (error.number == LedgerText::CodeMustHaveValue)
        MsgBox(error.text, vbInformation, LoadResString(LedgerText::GeneralTitle));
    else if (error.number == LedgerText::ErrorIn)
        MsgBox(error.text, vbExclamation, LoadResString(LedgerText::ChartOfAccountsTitle));
    else if (error.number == LedgerText::AccountNumber)
        MsgBox(error.text, vbCritical, LoadResString(LedgerText::Ledger));
    else if (error.number == LedgerText::EnterOnlyCodes || error.number == LedgerText::EnterCurrencyValue
             || ChartRules::isCodeKept(error))
        MsgBox(error.text, vbInformation, LoadResString(LedgerText::Ledger));
    else
        MsgBox(error.message(), vbOKOnly);
    ChartRules::Box box = ChartRules::boxToMend(error);
    // An opening balance is mended in its box only where the account takes one: entering the box
    // of any other account accepts it at once, so its code is mended instead.
    if (box == ChartRules::Box::Opening && !holdsOpening())
        box = ChartRules::Box::Code;
    // The number of an account being changed is not keyed again.
    if (box == ChartRules::Box::None
        || (box == ChartRules::Box::Number && m_window.RecordMode != GeneralMode::Add))
        box = m_window.RecordMode == GeneralMode::Add ? ChartRules::Box::Number : ChartRules::Box::Name;
    QLineEdit* mend = m_txtLedger[static_cast<int>(box)];
    mend->setFocus(Qt::OtherFocusReason);
    mend->selectAll();
}
