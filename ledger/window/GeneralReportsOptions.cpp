/*
 * Reacts to the Reports tab's choices and turns them into a print. A report chosen through
 * optReport_Click takes its layout and default dates from ReportLayout and DefaultReportDates. A
 * Show option chosen decides which of the budget frame, the past-year panel and the cents box
 * apply. Both kinds of choice also update m_report through ChooseReport or ChooseComparison. At
 * print time reportRequest reads every control back into a ReportRequest, and PrintGeneralReport
 * hands it with m_report to the free print function, then moves the focus to the control the
 * returned message names.
 */
#include "ledger/LedgerMessages.h"
#include "ledger/ReportSelection.h"
#include "ledger/window/GeneralReportPrint.h"
#include "ledger/window/GeneralReportsTab.h"
#include "ledger/window/frmGeneral.h"
#include "platform/DataCombo.h"
#include "platform/DateText.h"
#include "platform/ReportRender.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

void GeneralReportsTab::optCurrentFig_Click()
{
    // Only current figures can be printed with cents; the two comparisons below clear and lock the
    // box, and this is where it is freed again.
    m_chkCents->setEnabled(true);
    m_pnlPastYear->hide();
    m_frameBudget->hide();
}

void GeneralReportsTab::optCurrentBudget_Click()
{
    m_pnlPastYear->hide();
    m_chkCents->setChecked(false);
    m_chkCents->setEnabled(false);
    ChooseComparison(m_report);
    // The budget period applies only to the income statement; for any other report the frame stays
    // hidden.
    m_frameBudget->setVisible(m_optReport[IncomeStatementReport]->isChecked());
}

void GeneralReportsTab::optCurrentPast_Click()
{
    m_pnlPastYear->show();
    m_frameBudget->hide();
    m_chkCents->setChecked(false);
    m_chkCents->setEnabled(false);
    ChooseComparison(m_report);
}

// A report chosen: the options it offers and its default dates.
void GeneralReportsTab::optReport_Click(int index)
{
    m_frameBudget->hide();
    ChooseReport(m_report, index);
    m_lblStart->setText(LoadResString(LedgerText::From));
    const ReportTabLayout layout = ReportLayout(index);
    for (QWidget* w : {static_cast<QWidget*>(m_frameShow), static_cast<QWidget*>(m_chkHCode),
                       static_cast<QWidget*>(m_chkLCode), static_cast<QWidget*>(m_chkRSCode),
                       static_cast<QWidget*>(m_chkCents)})
        w->setVisible(layout.showFrame);
    m_pnlPastYear->hide();
    m_frameLedger->setVisible(layout.ledgerFrame);
    // A report that offers the Show frame starts again on current figures, which also re-enables
    // the cents box that a comparison had locked.
    if (layout.showFrame) {
        m_optCurrentFig->setChecked(true);
        optCurrentFig_Click();
    }
    const ReportDates dates = DefaultReportDates(index, QDate::currentDate(),
                                                 DateText::fromStored(SystemRs().value("Fiscal Start")),
                                                 DateText::fromStored(SystemRs().value("Fiscal End")));
    m_frameDate->setTitle(LoadResString(layout.dateFrameCaption));
    for (QWidget* w : {static_cast<QWidget*>(m_lblFinish), static_cast<QWidget*>(m_txtReport[1]),
                       static_cast<QWidget*>(m_btn[1])})
        w->setVisible(layout.dateRange);
    m_lblStart->setText(LoadResString(layout.startCaption));
    m_txtReport[0]->setText(dates.from);
    // A single-date report leaves the To box's old text in place; reportRequest ignores it because
    // the box is hidden.
    if (layout.dateRange)
        m_txtReport[1]->setText(dates.to);
}

void GeneralReportsTab::cmdBrowse_Click()
{
    m_txtReport[3]->setText(BrowseForFolder(LoadResString(LedgerText::PastYearLocation)));
    m_window.focusHideCursor();
}

// The calendar buttons of the dates, in every mode.
void GeneralReportsTab::openCalendar(int index)
{
    BoxDialogs::openCalendar(m_txtReport[index], -1700, 50, m_window.tabControl(), m_frameDate);
}

ReportRequest GeneralReportsTab::reportRequest() const
{
    ReportRequest request;
    // -1 stays when no report option is checked; the options share one parent and so exclude each
    // other, and the loop takes the one that is checked.
    request.report = -1;
    for (int i = 0; i < 7; ++i) {
        if (m_optReport[i]->isChecked())
            request.report = i;
    }
    request.show = m_optCurrentBudget->isChecked() ? ShowOption::Budget
                   : m_optCurrentPast->isChecked() ? ShowOption::PastYear
                                                   : ShowOption::CurrentFigures;
    // The index order matches createReportFrames: 0 yearly, 1 quarterly, 2 monthly; with none
    // checked the period falls back to yearly.
    request.budgetPeriod = m_optBudget[1]->isChecked()   ? QuarterlyBudget
                           : m_optBudget[2]->isChecked() ? MonthlyBudget
                                                         : YearlyBudget;
    request.letterhead = m_chkLetHead->isChecked();
    request.printDate = m_chkPrintDate->isChecked();
    request.hCodes = m_chkHCode->isChecked();
    request.rsCodes = m_chkRSCode->isChecked();
    request.lCodes = m_chkLCode->isChecked();
    request.cents = m_chkCents->isChecked();
    request.from = m_txtReport[0]->text();
    // Visibility is judged within the date frame, so To is sent only for a report whose layout
    // shows the range, even while the tab itself is hidden.
    request.to = m_txtReport[1]->isVisibleTo(m_frameDate) ? m_txtReport[1]->text() : QString();
    request.pastYear = m_txtReport[2]->text();
    request.pastFolder = m_txtReport[3]->text();
    request.ledgerFromText = m_dbcReport[0]->shownText();
    request.ledgerFromAccount = m_dbcReport[0]->boundText().toString();
    request.ledgerToText = m_dbcReport[1]->shownText();
    request.ledgerToAccount = m_dbcReport[1]->boundText().toString();
    return request;
}

void GeneralReportsTab::PrintGeneralReport()
{
    // The boxes may hold the dates of a year the books left, and the print rewrites the chart's
    // figures for them: the copy follows the books before anything is read.
    if (!passReportGate(LoadResString(LedgerText::Reports)))
        return;
    // The last account of the ledger's range is the first one when none is chosen.
    if (m_dbcReport[1]->shownText().isEmpty() && !m_dbcReport[0]->shownText().isEmpty())
        m_dbcReport[1]->setBoundText(m_dbcReport[0]->boundText());
    // The window's connection is looked up by its name; the result is the object name of a control
    // to focus after a message, or empty when there is none.
    const QString focus =
        ::PrintGeneralReport(QSqlDatabase::database(m_window.GeneralDb()), reportRequest(), m_report);
    if (!focus.isEmpty()) {
        // findChild searches the tab's children by object name, so a name that is not among them
        // leaves the focus where it is.
        if (auto* control = findChild<QWidget*>(focus))
            control->setFocus(Qt::OtherFocusReason);
    }
}
