/*
 * Builds the Reports tab, keeps its controls consistent as choices change, and turns their state
 * into a print request. createReportsTab lays out frames for the report, what to include, what to
 * show, budget period, past-year source, dates and ledger range. It hides the parts the default
 * choice doesn't use and wires option clicks to the *_Click handlers. optReport_Click applies a
 * report's layout and default dates, and the show options toggle cents and reveal the budget or
 * past-year controls. reportRequest gathers everything into a ReportRequest, which
 * PrintGeneralReport hands to the report printer.
 */
#include "ledger/GeneralReportPrint.h"
#include "ledger/ReportSelection.h"
#include "ledger/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "shell/DialogControls.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>

using namespace ControlBuilders;

namespace {

// A group box whose caption number is stored as text in its "Tag" property instead of being set as
// its title.
QGroupBox* frame(QWidget* parent, const char* name, int caption)
{
    auto* f = new QGroupBox(parent);
    f->setObjectName(name);
    f->setProperty("Tag", QString::number(caption));
    return f;
}

} // namespace

void frmGeneral::createReportsTab()
{
    QWidget* p = page(GeneralTab::Reports);

    QGroupBox* reports = frame(p, "SSFrame1", 177);
    placeOnTab(reports, 240, 600, 2655, 2835);
    // Seven report options 345 apart from top 300, so the last sits at 300 + 6 * 345 = 2370. The
    // first option is chosen by default.
    const int reportCaptions[7] = {253, 254, 325, 255, 256, 257, 326};
    for (int i = 0; i < 7; ++i) {
        m_optReport[i] = option(reports, indexed("optReport", i), reportCaptions[i]);
        placeTwips(m_optReport[i], 120, 300 + i * 345, 2415, 285);
    }
    m_optReport[0]->setChecked(true);

    QGroupBox* include = frame(p, "SSFrame2", 261);
    placeOnTab(include, 3000, 600, 2655, 2355);
    // Pointers to the members let one loop create, check and place all six boxes, and every
    // include option starts checked.
    QCheckBox** boxes[6] = {&m_chkLetHead, &m_chkPrintDate, &m_chkHCode,
                            &m_chkRSCode,  &m_chkLCode,     &m_chkCents};
    const char* names[6] = {"chkLetHead", "chkPrintDate", "chkHCode", "chkRSCode", "chkLCode", "chkCents"};
    const int captions[6] = {215, 216, 258, 324, 259, 260};
    for (int i = 0; i < 6; ++i) {
        *boxes[i] = checkBox(include, names[i], captions[i]);
        (*boxes[i])->setChecked(true);
        placeTwips(*boxes[i], 120, 300 + i * 330, 2415, 285);
    }

    m_frameShow = frame(p, "frameShow", 329);
    placeOnTab(m_frameShow, 5760, 600, 3375, 1335);
    m_optCurrentFig = option(m_frameShow, "optCurrentFig", 330);
    m_optCurrentBudget = option(m_frameShow, "optCurrentBudget", 214);
    m_optCurrentPast = option(m_frameShow, "optCurrentPast", 213);
    const QRadioButton* shows[3] = {m_optCurrentFig, m_optCurrentBudget, m_optCurrentPast};
    for (int i = 0; i < 3; ++i)
        placeTwips(const_cast<QRadioButton*>(shows[i]), 120, 300 + i * 330, 3135, 285);
    m_optCurrentFig->setChecked(true);

    m_frameBudget = frame(p, "frameBudget", 331);
    placeOnTab(m_frameBudget, 5760, 2040, 3375, 735);
    // The budget periods lie side by side, 1080 wide each. Index 0 is the default, and
    // reportRequest reads it as yearly. The frame stays hidden until optCurrentBudget_Click shows
    // it.
    const int periods[3] = {269, 270, 302};
    for (int i = 0; i < 3; ++i) {
        m_optBudget[i] = option(m_frameBudget, indexed("optBudget", i), periods[i]);
        placeTwips(m_optBudget[i], 120 + i * 1080, 330, 1080, 285);
    }
    m_optBudget[0]->setChecked(true);
    m_frameBudget->hide();

    // Past year and its folder, shown only for the past-year comparison.
    m_pnlPastYear = new QFrame(p);
    m_pnlPastYear->setObjectName("pnlPastYear");
    m_pnlPastYear->setFrameStyle(QFrame::Panel | QFrame::Raised);
    placeOnTab(m_pnlPastYear, 5760, 2880, 3375, 1005);
    placeTwips(label(m_pnlPastYear, "lblPastYear", 327), 120, 180, 1200, 285);
    m_txtReport[2] = box(m_pnlPastYear, "txtReport(2)", 4);
    placeTwips(m_txtReport[2], 1320, 150, 735, 315);
    placeTwips(label(m_pnlPastYear, "lblLocation", 328), 120, 600, 1200, 285);
    m_txtReport[3] = box(m_pnlPastYear, "txtReport(3)");
    placeTwips(m_txtReport[3], 1320, 570, 1335, 315);
    m_cmdBrowse = pictureButton(m_pnlPastYear, "cmdBrowse", QString::fromUtf8("\u2026"));
    placeTwips(m_cmdBrowse, 2700, 600, 255, 255);
    m_pnlPastYear->hide();

    m_frameDate = frame(p, "frameDate", 207);
    placeOnTab(m_frameDate, 240, 3540, 4095, 1335);
    m_lblStart = label(m_frameDate, "lblStart", 207);
    placeTwips(m_lblStart, 60, 450, 420, 285);
    m_txtReport[0] = box(m_frameDate, "txtReport(0)");
    placeTwips(m_txtReport[0], 480, 420, 1185, 315);
    m_btn[0] = pictureButton(m_frameDate, "Btn(0)", QString::fromUtf8("\u25BE"));
    placeTwips(m_btn[0], 1680, 445, 255, 245);
    m_lblFinish = label(m_frameDate, "lblFinish", 262);
    placeTwips(m_lblFinish, 60, 860, 420, 285);
    m_txtReport[1] = box(m_frameDate, "txtReport(1)");
    placeTwips(m_txtReport[1], 480, 830, 1185, 315);
    m_btn[1] = pictureButton(m_frameDate, "Btn(1)", QString::fromUtf8("\u25BE"));
    placeTwips(m_btn[1], 1680, 860, 255, 245);
    // The finish row starts hidden; optReport_Click shows it for reports that take a date range.
    for (QWidget* w : {static_cast<QWidget*>(m_lblFinish), static_cast<QWidget*>(m_txtReport[1]),
                       static_cast<QWidget*>(m_btn[1])})
        w->hide();
    m_lblFiscalStart = label(m_frameDate, "lblFiscalStart", 0);
    placeTwips(m_lblFiscalStart, 2160, 450, 1200, 285);
    auto* between = new QLabel("-", m_frameDate);
    between->setObjectName("lblFiscalTo");
    placeTwips(between, 2160, 700, 1200, 200);
    m_lblFiscalEnd = label(m_frameDate, "lblFiscalEnd", 0);
    placeTwips(m_lblFiscalEnd, 2160, 860, 1200, 285);

    m_frameLedger = frame(p, "frameLedger", 256);
    placeOnTab(m_frameLedger, 4440, 3540, 4695, 1335);
    const int rangeCaptions[2] = {263, 262};
    for (int i = 0; i < 2; ++i) {
        placeTwips(label(m_frameLedger, indexed("lblRange", i), rangeCaptions[i]), 120, 330 + i * 450, 600,
                   285);
        m_dbcReport[i] = new DataCombo(m_frameLedger);
        m_dbcReport[i]->setObjectName(indexed("dbcReport", i));
        placeTwips(m_dbcReport[i], 720, 300 + i * 450, 3855, 315);
    }
    // The account range appears only for reports whose layout asks for it.
    m_frameLedger->hide();

    connect(m_optCurrentFig, &QRadioButton::clicked, this, &frmGeneral::optCurrentFig_Click);
    connect(m_optCurrentBudget, &QRadioButton::clicked, this, &frmGeneral::optCurrentBudget_Click);
    connect(m_optCurrentPast, &QRadioButton::clicked, this, &frmGeneral::optCurrentPast_Click);
    for (int i = 0; i < 7; ++i)
        connect(m_optReport[i], &QRadioButton::clicked, this, [this, i] { optReport_Click(i); });
    // Clearing RS codes also clears L codes. Checking L codes switches the show option back to
    // current figures.
    connect(m_chkRSCode, &QCheckBox::clicked, this, [this] {
        if (!m_chkRSCode->isChecked())
            m_chkLCode->setChecked(false);
    });
    connect(m_chkLCode, &QCheckBox::clicked, this, [this] {
        if (m_chkLCode->isChecked()) {
            m_optCurrentFig->setChecked(true);
            optCurrentFig_Click();
        }
    });
}

// Current figures allow cents and hide both comparison panels.
void frmGeneral::optCurrentFig_Click()
{
    m_chkCents->setEnabled(true);
    m_pnlPastYear->hide();
    m_frameBudget->hide();
}

// Budget comparison clears and disables cents. The period frame appears only when the Income
// Statement report is chosen.
void frmGeneral::optCurrentBudget_Click()
{
    m_pnlPastYear->hide();
    m_chkCents->setChecked(false);
    m_chkCents->setEnabled(false);
    ChooseComparison(m_report);
    m_frameBudget->setVisible(m_optReport[IncomeStatementReport]->isChecked());
}

// Past-year comparison shows its panel, hides budget periods, and clears and disables cents.
void frmGeneral::optCurrentPast_Click()
{
    m_pnlPastYear->show();
    m_frameBudget->hide();
    m_chkCents->setChecked(false);
    m_chkCents->setEnabled(false);
    ChooseComparison(m_report);
}

// Applies the chosen report's ReportLayout. The show options and the code and cents boxes follow
// showFrame, the ledger range follows ledgerFrame, and the finish row follows dateRange. When the
// show options are visible they reset to current figures. Default dates come from
// DefaultReportDates, using today and the fiscal start and end in the system record.
void frmGeneral::optReport_Click(int index)
{
    m_frameBudget->hide();
    ChooseReport(m_report, index);
    m_lblStart->setText(LoadResString(263));
    const ReportTabLayout layout = ReportLayout(index);
    for (QWidget* w : {static_cast<QWidget*>(m_frameShow), static_cast<QWidget*>(m_chkHCode),
                       static_cast<QWidget*>(m_chkLCode), static_cast<QWidget*>(m_chkRSCode),
                       static_cast<QWidget*>(m_chkCents)})
        w->setVisible(layout.showFrame);
    m_pnlPastYear->hide();
    m_frameLedger->setVisible(layout.ledgerFrame);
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
    // For single-date reports the finish box keeps its old text, which reportRequest ignores while
    // the box is hidden.
    if (layout.dateRange)
        m_txtReport[1]->setText(dates.to);
}

// Sends the four report boxes to txtReportEvent. A range picker opens its list when focus arrives
// and prints on F9, which it consumes. Everything else passes through.
bool frmGeneral::reportsEvent(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 4; ++i) {
        if (watched == m_txtReport[i])
            return txtReportEvent(i, event);
    }
    for (DataCombo* range : m_dbcReport) {
        if (watched != range)
            continue;
        if (event->type() == QEvent::FocusIn && focusMoved(event)) {
            range->showPopup();
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9) {
            PrintGeneralReport();
            return true;
        }
    }
    return false;
}

bool frmGeneral::txtReportEvent(int index, QEvent* event)
{
    QLineEdit* box = m_txtReport[index];
    switch (event->type()) {
    case QEvent::FocusIn:
        if (focusMoved(event))
            FocusHighlighter.onGotFocus();
        return false;
    case QEvent::FocusOut:
        if (focusMoved(event))
            txtReport_LostFocus(index);
        return false;
    // A double-click on a date box (0 or 1) opens its date button and is consumed; on the other
    // boxes it passes through.
    case QEvent::MouseButtonDblClick:
        if (index < 2)
            Btn_Click(index);
        return index < 2;
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    if (code == Qt::Key_Escape) {
        unload();
        return true;
    }
    if (code == Qt::Key_F9) {
        PrintGeneralReport();
        return true;
    }
    if (code == Qt::Key_F2 && index < 2) {
        Btn_Click(index);
        return true;
    }
    const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter;
    // Up, Down and Enter are always consumed but move focus only within the pairs 0–1 and 2–3.
    // Down from 0 goes to 1 only while 1 is visible, down from 2 goes to 3, and up from 1 or 3
    // goes to the box before. For example, Enter in box 1 or Up in box 0 leaves focus where it is.
    if (code == Qt::Key_Up || code == Qt::Key_Down || enter) {
        const bool down = code != Qt::Key_Up;
        if (down && index == 0 && m_txtReport[1]->isVisible())
            m_txtReport[1]->setFocus(Qt::TabFocusReason);
        else if (down && index == 2)
            m_txtReport[3]->setFocus(Qt::TabFocusReason);
        else if (!down && (index == 1 || index == 3))
            m_txtReport[index - 1]->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    const QString typed = key->text();
    // Keys without printable text fall through to the box.
    if (typed.isEmpty() || !typed[0].isPrint())
        return false;
    // The first key typed at the start of a box replaces its content, in capitals.
    const bool atStart = box->cursorPosition() == 0 || box->selectedText() == box->text();
    // The box is cleared before the past-year filter runs, so a rejected key typed at the start
    // still empties it.
    if (atStart)
        box->clear();
    // The past year takes digits, "." and "/" only.
    if (index == 2 && !(typed[0].isDigit() || typed[0] == '.' || typed[0] == '/'))
        return true;
    if (atStart) {
        box->insert(typed.toUpper());
        return true;
    }
    // Keys typed after the start are inserted by the box itself, unchanged.
    return false;
}

// Only the date boxes 0 and 1 are checked when left. CheckReportDateBox gets the box's text, the
// start box's text, today and the fiscal dates. Its returned text always replaces the box's text,
// and any message is shown, with focus sent back when the check names a focus.
void frmGeneral::txtReport_LostFocus(int index)
{
    FocusHighlighter.onLostFocus(m_txtReport[index]);
    if (index > 1)
        return;
    const DateBoxCheck check =
        CheckReportDateBox(index, m_txtReport[index]->text(), m_txtReport[0]->text(), QDate::currentDate(),
                           DateText::fromStored(SystemRs().value("Fiscal Start")),
                           DateText::fromStored(SystemRs().value("Fiscal End")));
    m_txtReport[index]->setText(check.text);
    if (!check.message)
        return;
    MsgBox(check.message->text, iconFor(check.message->severity), check.message->title);
    if (!check.message->focus.isEmpty())
        m_txtReport[index]->setFocus(Qt::OtherFocusReason);
}

// Reads the tab's controls into a ReportRequest. report stays -1 when no report option is checked.
// show falls back to current figures and budgetPeriod to yearly when neither of their other
// options is checked. The end date is sent only while the finish box is visible within the date
// frame, which works even when the tab is not on screen.
ReportRequest frmGeneral::reportRequest() const
{
    ReportRequest request;
    request.report = -1;
    for (int i = 0; i < 7; ++i) {
        if (m_optReport[i]->isChecked())
            request.report = i;
    }
    request.show = m_optCurrentBudget->isChecked() ? ShowOption::Budget
                   : m_optCurrentPast->isChecked() ? ShowOption::PastYear
                                                   : ShowOption::CurrentFigures;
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
    request.to = m_txtReport[1]->isVisibleTo(m_frameDate) ? m_txtReport[1]->text() : QString();
    request.pastYear = m_txtReport[2]->text();
    request.pastFolder = m_txtReport[3]->text();
    request.ledgerFromText = m_dbcReport[0]->shownText();
    request.ledgerFromAccount = m_dbcReport[0]->boundText().toString();
    request.ledgerToText = m_dbcReport[1]->shownText();
    request.ledgerToAccount = m_dbcReport[1]->boundText().toString();
    return request;
}

void frmGeneral::PrintGeneralReport()
{
    // The last account of the ledger's range is the first one when none is chosen.
    if (m_dbcReport[1]->shownText().isEmpty() && !m_dbcReport[0]->shownText().isEmpty())
        m_dbcReport[1]->setBoundText(m_dbcReport[0]->boundText());
    // The printer returns the object name of a control to focus, or an empty string when there is
    // none. A name that matches no child is ignored.
    const QString focus =
        ::PrintGeneralReport(QSqlDatabase::database(m_generalDb), reportRequest(), m_report);
    if (!focus.isEmpty()) {
        if (auto* control = findChild<QWidget*>(focus))
            control->setFocus(Qt::OtherFocusReason);
    }
}
