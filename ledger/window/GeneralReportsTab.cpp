/*
 * Builds the general ledger's Reports tab and keeps its fixed parts current. The constructor lays
 * out the report options, the Include boxes, the Show and budget frames, the past-year panel, the
 * date frame and the ledger's account range. It then wires their clicks to the handlers in the
 * options file and routes the four text boxes and both range combos through the tab's event
 * filter. bindSources attaches the range combos to the window's chart source, and prepare points
 * that source at the postable accounts and refreshes it. A change of the program's fiscal year
 * redraws the fiscal labels and re-applies the checked report's defaults.
 */
#include "ledger/window/GeneralReportsTab.h"

#include "ledger/GeneralDataSources.h"
#include "ledger/GeneralModes.h"
#include "ledger/LedgerMessages.h"
#include "ledger/window/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/DateText.h"
#include "platform/RecordSource.h"
#include "startup/FiscalYear.h"
#include "startup/Globals.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace ControlBuilders;

namespace {

QGroupBox* frame(QWidget* parent, const char* name, MessageNumber caption)
{
    // The caption is not set as text here; its message number is kept in the Tag property as a
    // decimal string.
    auto* f = new QGroupBox(parent);
    f->setObjectName(name);
    f->setProperty("Tag", QString::number(caption.value));
    return f;
}

// The frames stand close together, as at their design places.
template <typename Layout> Layout* framed(QWidget* frame)
{
    auto* layout = new Layout(frame);
    // Left, right and bottom margins are 90 twips, while the top keeps the layout's own margin.
    const int side = twipsToPixels(90);
    layout->setContentsMargins(side, layout->contentsMargins().top(), side, side);
    layout->setSpacing(twipsToPixels(60));
    return layout;
}

} // namespace

GeneralReportsTab::GeneralReportsTab(frmGeneral& window) : GeneralTabPage(window, GeneralTab::Reports)
{
    createControls();
    connectSignals();
}

// Three columns of choices above the dates and the ledger's range; the frames keep their
// relative widths and their places while some of them are hidden, at the top left of the tab.
void GeneralReportsTab::createControls()
{
    QGroupBox* reports = createReportFrames();
    auto* right = new QVBoxLayout;
    right->addWidget(m_frameShow);
    right->addWidget(m_frameBudget);
    right->addWidget(createPastYearPanel());
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->setSpacing(twipsToPixels(60));
    // The stretch factors are the frames' widths in twips, so spare width is shared among the
    // three columns in the ratio 2655 : 2655 : 3375.
    top->addWidget(reports, 2655, Qt::AlignTop);
    top->addWidget(m_include, 2655, Qt::AlignTop);
    top->addLayout(right, 3375);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(twipsToPixels(105));
    bottom->addWidget(createDateFrame(), 4095);
    bottom->addWidget(createLedgerFrame(), 4695);

    auto* form = new QVBoxLayout;
    form->setSpacing(twipsToPixels(105));
    form->addLayout(top);
    form->addLayout(bottom);
    form->addStretch(1);
    auto* page = new QHBoxLayout(this);
    // No right margin and a trailing stretch keep the form at the tab's left edge, and the stretch
    // inside form keeps it at the top.
    page->setContentsMargins(twipsToPixels(120), twipsToPixels(120), 0, twipsToPixels(120));
    page->addLayout(form);
    page->addStretch(1);
}

QGroupBox* GeneralReportsTab::createReportFrames()
{
    QGroupBox* reports = frame(this, "SSFrame1", LedgerText::Reports);
    auto* reportList = framed<QVBoxLayout>(reports);
    const MessageNumber reportCaptions[7] = {LedgerText::BalanceSheetTitle,
                                             LedgerText::IncomeStatementTitle,
                                             LedgerText::ReceiptsAndExpenditures,
                                             LedgerText::ChartOfAccountsTitle,
                                             LedgerText::Ledger,
                                             LedgerText::JournalTitle,
                                             LedgerText::ChanceryReportTitle};
    for (int i = 0; i < 7; ++i) {
        m_optReport[i] = option(reports, indexed("optReport", i), reportCaptions[i].value);
        reportList->addWidget(m_optReport[i]);
    }
    // The balance sheet, the first report, is the one checked when the tab opens.
    m_optReport[0]->setChecked(true);

    m_include = frame(this, "SSFrame2", LedgerText::Include);
    auto* includeList = framed<QVBoxLayout>(m_include);
    QCheckBox** boxes[6] = {&m_chkLetHead, &m_chkPrintDate, &m_chkHCode,
                            &m_chkRSCode,  &m_chkLCode,     &m_chkCents};
    const char* names[6] = {"chkLetHead", "chkPrintDate", "chkHCode", "chkRSCode", "chkLCode", "chkCents"};
    const MessageNumber captions[6] = {LedgerText::Letterhead,     LedgerText::DateOfPrinting,
                                       LedgerText::HCodedAccounts, LedgerText::RSCodedAccounts,
                                       LedgerText::LCodedAccounts, LedgerText::CentsInDollar};
    // The three arrays are read in step, so a box added must take the same index in each; every
    // box starts checked and keeps its place when a report hides it.
    for (int i = 0; i < 6; ++i) {
        *boxes[i] = checkBox(m_include, names[i], captions[i].value);
        (*boxes[i])->setChecked(true);
        keepPlaceWhenHidden(*boxes[i]);
        includeList->addWidget(*boxes[i]);
    }

    m_frameShow = frame(this, "frameShow", LedgerText::Show);
    keepPlaceWhenHidden(m_frameShow);
    auto* shows = framed<QVBoxLayout>(m_frameShow);
    m_optCurrentFig = option(m_frameShow, "optCurrentFig", LedgerText::CurrentYearFiguresOnly.value);
    m_optCurrentBudget = option(m_frameShow, "optCurrentBudget", LedgerText::BudgetVsCurrentYear.value);
    m_optCurrentPast = option(m_frameShow, "optCurrentPast", LedgerText::PastYearVsCurrentYear.value);
    for (QRadioButton* o : {m_optCurrentFig, m_optCurrentBudget, m_optCurrentPast})
        shows->addWidget(o);
    m_optCurrentFig->setChecked(true);

    m_frameBudget = frame(this, "frameBudget", LedgerText::BudgetFigures);
    keepPlaceWhenHidden(m_frameBudget);
    auto* periods = framed<QHBoxLayout>(m_frameBudget);
    const MessageNumber periodCaptions[3] = {LedgerText::Yearly, LedgerText::Quarterly,
                                             LedgerText::MonthlyTitle};
    for (int i = 0; i < 3; ++i) {
        m_optBudget[i] = option(m_frameBudget, indexed("optBudget", i), periodCaptions[i].value);
        periods->addWidget(m_optBudget[i]);
    }
    m_optBudget[0]->setChecked(true);
    // The frame starts hidden; only the budget comparison on the income statement shows it.
    m_frameBudget->hide();
    return reports;
}

QFrame* GeneralReportsTab::createPastYearPanel()
{
    m_pnlPastYear = new QFrame(this);
    m_pnlPastYear->setObjectName("pnlPastYear");
    m_pnlPastYear->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The panel keeps its place when hidden, so showing it for the past-year comparison does not
    // move the frames beside it.
    keepPlaceWhenHidden(m_pnlPastYear);
    auto* past = new QGridLayout(m_pnlPastYear);
    past->setContentsMargins(twipsToPixels(120), twipsToPixels(120), twipsToPixels(120), twipsToPixels(120));
    past->addWidget(label(m_pnlPastYear, "lblPastYear", LedgerText::PastYear.value), 0, 0);
    m_txtReport[2] = box(m_pnlPastYear, "txtReport(2)", 4);
    m_txtReport[2]->setFixedWidth(twipsToPixels(735));
    past->addWidget(m_txtReport[2], 0, 1, Qt::AlignLeft);
    past->addWidget(label(m_pnlPastYear, "lblLocation", LedgerText::Location.value), 1, 0);
    m_txtReport[3] = box(m_pnlPastYear, "txtReport(3)");
    m_txtReport[3]->setMinimumWidth(twipsToPixels(1335));
    past->addWidget(m_txtReport[3], 1, 1);
    // The button fills the location box with a chosen folder through cmdBrowse_Click.
    m_cmdBrowse = pictureButton(m_pnlPastYear, "cmdBrowse", QString::fromUtf8("\u2026"));
    past->addWidget(m_cmdBrowse, 1, 2);
    m_pnlPastYear->hide();
    return m_pnlPastYear;
}

// From (or the one date) and To with their calendar buttons, the fiscal year beside them.
QGroupBox* GeneralReportsTab::createDateFrame()
{
    m_frameDate = frame(this, "frameDate", LedgerText::DateCaption);
    m_frameDate->setMinimumWidth(twipsToPixels(4095));
    auto* dates = framed<QGridLayout>(m_frameDate);
    // Column 3 is a fixed gap between the calendar buttons and the fiscal year, and column 5 takes
    // the spare width.
    dates->setColumnMinimumWidth(3, twipsToPixels(225));
    dates->setColumnStretch(5, 1);
    m_lblStart = label(m_frameDate, "lblStart", LedgerText::DateCaption.value);
    m_lblFinish = label(m_frameDate, "lblFinish", LedgerText::To.value);
    const QLabel* captions[2] = {m_lblStart, m_lblFinish};
    for (int i = 0; i < 2; ++i) {
        dates->addWidget(const_cast<QLabel*>(captions[i]), i, 0);
        m_txtReport[i] = box(m_frameDate, indexed("txtReport", i));
        m_txtReport[i]->setFixedWidth(twipsToPixels(1185));
        dates->addWidget(m_txtReport[i], i, 1);
        m_btn[i] = pictureButton(m_frameDate, indexed("Btn", i), CalendarGlyph);
        dates->addWidget(m_btn[i], i, 2);
    }
    // The To row starts hidden, as for a single-date report, yet keeps its place so that showing
    // it does not shift the From row.
    for (QWidget* w : {static_cast<QWidget*>(m_lblFinish), static_cast<QWidget*>(m_txtReport[1]),
                       static_cast<QWidget*>(m_btn[1])}) {
        keepPlaceWhenHidden(w);
        w->hide();
    }
    auto* fiscal = new QVBoxLayout;
    fiscal->setSpacing(0);
    // The fiscal labels start without text; showFiscalYear fills them in prepare and again
    // whenever the year changes.
    m_lblFiscalStart = label(m_frameDate, "lblFiscalStart", 0);
    auto* between = new QLabel("-", m_frameDate);
    between->setObjectName("lblFiscalTo");
    m_lblFiscalEnd = label(m_frameDate, "lblFiscalEnd", 0);
    for (QLabel* l : {m_lblFiscalStart, between, m_lblFiscalEnd})
        fiscal->addWidget(l);
    m_lblFiscalStart->setMinimumWidth(twipsToPixels(1200));
    dates->addLayout(fiscal, 0, 4, 2, 1);
    return m_frameDate;
}

QGroupBox* GeneralReportsTab::createLedgerFrame()
{
    m_frameLedger = frame(this, "frameLedger", LedgerText::Ledger);
    keepPlaceWhenHidden(m_frameLedger);
    auto* range = framed<QGridLayout>(m_frameLedger);
    range->setColumnStretch(1, 1);
    const MessageNumber rangeCaptions[2] = {LedgerText::From, LedgerText::To};
    for (int i = 0; i < 2; ++i) {
        range->addWidget(label(m_frameLedger, indexed("lblRange", i), rangeCaptions[i].value), i, 0);
        // Once bindSources attaches them, the combos show each account's Number/Name and yield its
        // Account Number.
        m_dbcReport[i] = new DataCombo(m_frameLedger);
        m_dbcReport[i]->setObjectName(indexed("dbcReport", i));
        m_dbcReport[i]->setMinimumWidth(twipsToPixels(3000));
        range->addWidget(m_dbcReport[i], i, 1);
    }
    // Shown only by a report whose layout has a ledger frame (see optReport_Click).
    m_frameLedger->hide();
    return m_frameLedger;
}

void GeneralReportsTab::connectSignals()
{
    connect(m_optCurrentFig, &QRadioButton::clicked, this, &GeneralReportsTab::optCurrentFig_Click);
    connect(m_optCurrentBudget, &QRadioButton::clicked, this, &GeneralReportsTab::optCurrentBudget_Click);
    connect(m_optCurrentPast, &QRadioButton::clicked, this, &GeneralReportsTab::optCurrentPast_Click);
    for (int i = 0; i < 7; ++i)
        connect(m_optReport[i], &QRadioButton::clicked, this, [this, i] { optReport_Click(i); });
    connect(m_chkRSCode, &QCheckBox::clicked, this, [this] {
        if (!m_chkRSCode->isChecked())
            m_chkLCode->setChecked(false);
    });
    // Checking L-coded accounts switches Show back to current figures, as if that option were
    // clicked, which frees the cents box again.
    connect(m_chkLCode, &QCheckBox::clicked, this, [this] {
        if (m_chkLCode->isChecked()) {
            m_optCurrentFig->setChecked(true);
            optCurrentFig_Click();
        }
    });
    for (int i = 0; i < 2; ++i)
        connect(m_btn[i], &QToolButton::clicked, this, [this, i] { openCalendar(i); });
    connect(m_cmdBrowse, &QToolButton::clicked, this, &GeneralReportsTab::cmdBrowse_Click);
    // Every text box and range combo goes through eventFilter, which sends the boxes to
    // txtReportEvent and handles focus and F9 for the combos.
    for (QWidget* w : m_txtReport)
        w->installEventFilter(this);
    for (QWidget* w : m_dbcReport)
        w->installEventFilter(this);
    // Called when the program's fiscal year is set, so the dates follow a year that was closed or
    // restored elsewhere.
    FiscalYears::onProgramYearSet(this, [this] { followBooksYear(); });
}

void GeneralReportsTab::bindSources()
{
    for (DataCombo* c : m_dbcReport)
        c->setListSource(m_window.chart(), "Number/Name", "Account Number");
}

// Today's date and the fiscal year; the ledger's range lists the postable accounts.
bool GeneralReportsTab::prepare()
{
    if (!GeneralTabPage::prepare())
        return false;
    // The From date starts at today; optReport_Click later replaces it with the chosen report's
    // default dates.
    m_txtReport[0]->setText(DateText::formatShort(QDate::currentDate()));
    showFiscalYear();
    // The chart source belongs to the window, so this query replaces whatever it held before; a
    // failed refresh makes prepare fail.
    m_window.chart()->setQuery(GeneralSources::postableAccounts());
    return m_window.chart()->refresh().ok();
}

void GeneralReportsTab::showFiscalYear()
{
    m_lblFiscalStart->setText(DateText::formatShort(DateText::fromStored(SystemRs().value("Fiscal Start"))));
    m_lblFiscalEnd->setText(DateText::formatShort(DateText::fromStored(SystemRs().value("Fiscal End"))));
}

// The program now is in another fiscal year (another copy closed the year or restored the
// books): the dates shown are those of the new year, as if the report were chosen again.
void GeneralReportsTab::followBooksYear()
{
    showFiscalYear();
    // Re-running the checked report's click resets the date boxes to that report's defaults for
    // the new year, and also resets Show to current figures when the report has that frame.
    for (int i = 0; i < int(m_optReport.size()); ++i)
        if (m_optReport[i]->isChecked())
            optReport_Click(i);
}

void GeneralReportsTab::printRecords()
{
    // The toolbar's print takes the same path as F9, gate and range defaulting included.
    PrintGeneralReport();
}

// The tab opens no record; Accept and Cancel only return to browse mode.
void GeneralReportsTab::accept()
{
    m_window.AcceptCancelMode();
    m_window.focusHideCursor();
}

void GeneralReportsTab::cancel()
{
    // Identical to accept, because there is no edited record to discard.
    m_window.AcceptCancelMode();
    m_window.focusHideCursor();
}
