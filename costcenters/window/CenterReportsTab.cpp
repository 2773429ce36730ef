/*
 * Prints a cost center's reports. A radio button per report sets, through CenterReportLayoutFor
 * and CenterReportDates, which checkboxes, date boxes and account range show and what dates they
 * hold. When the ledger frame is needed, both account combos are filled from the center's table.
 * The date boxes share typing and leaving rules from CenterBoxes, and leaving one checks it
 * against the fiscal year. Print gathers the choices into a CenterReportRequest, and then either
 * shows the message PrepareCenterReport returns or runs the report. Choosing another center clears
 * the report choice, and a new program year reapplies the current one.
 */
#include "costcenters/CenterReports.h"
#include "costcenters/CenterTables.h"
#include "costcenters/window/CenterBoxes.h"
#include "costcenters/window/CenterTabs.h"
#include "costcenters/window/frmCostcenter.h"
#include "platform/ControlBuilders.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/PickerCombo.h"
#include "platform/ReportRender.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "startup/CUI.h"
#include "startup/FiscalYear.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Report ids run parallel to Captions. Each id is also the radio button's group id, so checkedId()
// gives the report directly.
const int Reports[] = {BalanceSheetReport, IncomeStatementReport, ChartOfAccountsReport, LedgerReport,
                       JournalReport};
const int Captions[] = {253, 254, 255, 256, 257};

// Reads a stored date field from the system settings.
QDate systemDate(const char* field)
{
    return DateText::fromStored(SystemRs().value(field));
}

} // namespace

CenterReportsTab::CenterReportsTab(frmCostcenter* window) : m_window(window)
{
    setObjectName("Reports");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Cost Center:", this));
    m_center = makeCenterBox("dbcCostCenter(2)", this);
    top->addWidget(m_center);
    top->addStretch();
    layout->addLayout(top);
    auto* middle = new QHBoxLayout;
    auto* options = new QVBoxLayout;
    m_options = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(LoadResString(Captions[i]), this);
        option->setObjectName(QString("optReport(%1)").arg(Reports[i]));
        m_options->addButton(option, Reports[i]);
        options->addWidget(option);
    }
    options->addStretch();
    middle->addLayout(options);
    auto* include = new QVBoxLayout;
    include->addWidget(new QLabel(LoadResString(261), this));
    const struct {
        QCheckBox** box;
        const char* name;
        int caption;
    } boxes[] = {{&m_letterhead, "chkLetHead", 215},
                 {&m_printDate, "chkPrintDate", 216},
                 {&m_hCodes, "chkHCode", 258},
                 {&m_lCodes, "chkLCode", 259},
                 {&m_cents, "chkCents", 260}};
    // All five include boxes start checked.
    for (const auto& b : boxes) {
        *b.box = new QCheckBox(LoadResString(b.caption), this);
        (*b.box)->setObjectName(b.name);
        (*b.box)->setChecked(true);
        include->addWidget(*b.box);
    }
    include->addStretch();
    middle->addLayout(include);
    auto* dates = new QGridLayout;
    m_frameDate = new QLabel(this);
    m_frameDate->setObjectName("frameDate");
    m_lblStart = new QLabel(this);
    m_lblStart->setObjectName("lblStart");
    m_lblFinish = new QLabel(LoadResString(262), this);
    m_lblFinish->setObjectName("lblFinish");
    m_fiscal = new QLabel(this);
    m_fiscal->setObjectName("lblFiscalStart");
    dates->addWidget(m_frameDate, 0, 0, 1, 4);
    dates->addWidget(m_lblStart, 1, 0);
    dates->addWidget(m_lblFinish, 2, 0);
    for (int i = 0; i < 2; ++i) {
        m_date[i] = new QLineEdit(this);
        m_date[i]->setObjectName(QString("txtReport(%1)").arg(i));
        m_date[i]->installEventFilter(this);
        // As wide as a date, never stretched across the window.
        m_date[i]->setMaxLength(10);
        ControlBuilders::limitToLength(m_date[i]);
        dates->addWidget(m_date[i], i + 1, 1);
        auto* button = new QToolButton(this);
        button->setObjectName(QString("Btn(%1)").arg(i));
        button->setText(ControlBuilders::CalendarGlyph);
        // The calendar button takes no focus, so Tab passes it by; F2 or a double-click on the
        // date opens the calendar too.
        button->setFocusPolicy(Qt::NoFocus);
        dates->addWidget(button, i + 1, 2);
        connect(button, &QToolButton::clicked, this, [this, i] { btn_Click(i); });
    }
    dates->addWidget(m_fiscal, 3, 0, 1, 4);
    m_ledgerFrame = new QWidget(this);
    m_ledgerFrame->setObjectName("frameLedger");
    auto* ledger = new QGridLayout(m_ledgerFrame);
    ledger->addWidget(new QLabel(LoadResString(256), m_ledgerFrame), 0, 0, 1, 2);
    for (int i = 0; i < 2; ++i) {
        auto* accounts = new PickerCombo(m_ledgerFrame);
        accounts->setChoosesTypedRow(true);
        // fillAccounts is handed to the combo as the way to read its list.
        accounts->setListReader([this, accounts] { fillAccounts(accounts); });
        m_accounts[i] = accounts;
        m_accounts[i]->setObjectName(QString("dbcReport(%1)").arg(i));
        // As wide as an account's caption (its Number/Name, up to 38 characters), whichever
        // accounts the list holds when the tab is first shown.
        m_accounts[i]->setMinimumContentsLength(38);
        m_accounts[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        ledger->addWidget(new QLabel(LoadResString(i == 0 ? 263 : 262), m_ledgerFrame), i + 1, 0);
        ledger->addWidget(m_accounts[i], i + 1, 1);
    }
    dates->addWidget(m_ledgerFrame, 4, 0, 1, 4);
    // The boxes stay together at the top; the space below them is left empty. The wide account
    // boxes below widen the last column alone, so each date box stays beside its label.
    dates->setRowStretch(5, 1);
    dates->setColumnStretch(3, 1);
    middle->addLayout(dates);
    middle->addStretch(1);
    layout->addLayout(middle);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const struct {
        const char* name;
        int caption;
    } commands[] = {{"cmdPrint", 264}, {"cmdReportHelp", 123}, {"cmdReportExit", 265}};
    // made holds the buttons in the order of commands: Print, Help, Exit.
    QPushButton* made[3];
    for (int i = 0; i < 3; ++i) {
        made[i] = new QPushButton(LoadResString(commands[i].caption), this);
        made[i]->setObjectName(commands[i].name);
        buttons->addWidget(made[i]);
    }
    layout->addLayout(buttons);
    // The commands sit right below the choices, as on the Funds Transfer tab; the tab's extra
    // height stays empty below them.
    layout->addStretch(1);

    connect(m_options, &QButtonGroup::idClicked, this, [this](int id) { optReport_Click(id); });
    m_print = made[0];
    connect(made[0], &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(made[1], &QPushButton::clicked, this, [] { ShowHelp(1033); });
    connect(made[2], &QPushButton::clicked, this, [this] { m_window->unload(); });
    // Another center clears the report chosen: a report is chosen again for the center, which
    // reads its titles and account lists afresh, and Print asks for one until then.
    connect(m_center, &QComboBox::activated, this, [this] {
        m_window->chooseCenter(m_center->currentData().toString());
        clearChoice();
    });
    // followBooksYear runs whenever the program's fiscal year is set.
    FiscalYears::onProgramYearSet(this, [this] { followBooksYear(); });
}

bool CenterReportsTab::focusNextPrevChild(bool next)
{
    // Tab wrapping inside the tab is tried first, and the default move is used only when it does
    // not apply.
    return CenterBoxes::goRound(this, next) || ModuleTab::focusNextPrevChild(next);
}

void CenterReportsTab::clearChoice()
{
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted while all
    // are unchecked. checkedId() is -1 afterwards.
    m_options->setExclusive(false);
    for (QAbstractButton* option : m_options->buttons())
        option->setChecked(false);
    m_options->setExclusive(true);
}

bool CenterReportsTab::prepare()
{
    m_date[0]->setText(DateText::formatShort(QDate::currentDate()));
    showFiscalYear();
    // Balance Sheet is chosen on each prepare, and optReport_Click then replaces the dates with
    // that report's own.
    m_options->button(BalanceSheetReport)->setChecked(true);
    optReport_Click(BalanceSheetReport);
    return true;
}

void CenterReportsTab::showFiscalYear()
{
    m_fiscal->setText(DateText::formatShort(systemDate("Fiscal Start")) + " - "
                      + DateText::formatShort(systemDate("Fiscal End")));
}

// The program now is in another fiscal year (another copy closed the year or restored the
// books): the dates shown are those of the new year, as if the report were chosen again.
void CenterReportsTab::followBooksYear()
{
    showFiscalYear();
    // With no report chosen, for example after clearChoice, only the fiscal-year label changes.
    if (m_options->checkedId() >= 0)
        optReport_Click(m_options->checkedId());
}

void CenterReportsTab::optReport_Click(int index)
{
    // The report is set up for Report1 with the center's caption and key.
    ChooseCenterReport(Report1, index, m_center->currentText(), m_window->CurrentCostCenter);
    const CenterReportLayout layout = CenterReportLayoutFor(index);
    for (QCheckBox* box : {m_hCodes, m_lCodes, m_cents})
        box->setVisible(layout.codeBoxes);
    m_frameDate->setText(LoadResString(layout.dateFrameCaption));
    m_lblStart->setText(LoadResString(layout.startCaption));
    m_lblFinish->setVisible(layout.dateRange);
    m_date[1]->setVisible(layout.dateRange);
    // The second date's calendar button is found by the object name given in the constructor.
    findChild<QToolButton*>("Btn(1)")->setVisible(layout.dateRange);
    // The dates come from the report, today and the fiscal start.
    const ReportDates dates = CenterReportDates(index, QDate::currentDate(), systemDate("Fiscal Start"));
    m_date[0]->setText(dates.from);
    m_date[1]->setText(dates.to);
    m_ledgerFrame->setVisible(layout.ledgerFrame);
    if (layout.ledgerFrame) {
        for (QComboBox* box : m_accounts) {
            // Filling stops at the first failure, so a center that is gone is reported once and
            // not for both combos.
            if (!fillAccounts(box))
                return;
        }
    }
}

bool CenterReportsTab::fillAccounts(QComboBox* box)
{
    auto table = CenterTables::accountsTable(m_window->database(), m_window->CurrentCostCenter);
    if (!table) {
        // The error is shown here only when tellCenterDeleted did not handle it. The combo keeps
        // its old list, because clearing comes after this check.
        if (!m_window->tellCenterDeleted(table.error()))
            MsgBox(table.error().message());
        return false;
    }
    box->clear();
    // The blank first entry leaves no account chosen.
    box->addItem(QString(), QString());
    auto q =
        Db::exec(m_window->database(), "SELECT [Number/Name], [Account Number] FROM " + table.value()
                                           + " WHERE [Code] = 'R' OR [Code] = 'L' ORDER BY [Account Number]");
    while (q && q.value().next())
        box->addItem(q.value().value(0).toString(), q.value().value(1).toString());
    return true;
}

bool CenterReportsTab::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 2; ++i) {
        if (watched != m_date[i])
            continue;
        // Only the two date boxes get these rules; every other object falls through to ModuleTab.
        switch (event->type()) {
        case QEvent::FocusIn:
            FocusHighlighter.onGotFocus();
            break;
        case QEvent::FocusOut:
            FocusHighlighter.onLostFocus(m_date[i]);
            // The date is checked only when the user moves away, not when a dialog or list takes
            // the focus.
            if (CenterBoxes::leftByUser(static_cast<QFocusEvent*>(event)->reason()))
                dateLeft(i);
            break;
        case QEvent::MouseButtonDblClick:
            // A double-click opens the calendar and is consumed.
            btn_Click(i);
            return true;
        case QEvent::KeyPress:
            return dateKey(i, static_cast<QKeyEvent*>(event));
        default:
            break;
        }
    }
    return ModuleTab::eventFilter(watched, event);
}

bool CenterReportsTab::dateKey(int index, QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Down or Enter in the first date moves to the second when it shows, and otherwise stays.
        // From the second date they move to Print.
        if (index == 1)
            m_print->setFocus(Qt::OtherFocusReason);
        else if (m_date[1]->isVisible())
            m_date[1]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Up:
        // Up goes from the second date back to the first; in the first it is swallowed.
        if (index == 1)
            m_date[0]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_F2:
        btn_Click(index);
        return true;
    default:
        break;
    }
    // Keys that type nothing get default handling. Typing keys go through typeAtStart, so a fresh
    // entry replaces the old date.
    if (!CenterBoxes::typesCharacter(event))
        return false;
    CenterBoxes::typeAtStart(m_date[index], event);
    return true;
}

void CenterReportsTab::dateLeft(int index)
{
    // A check already running returns at once, so the message box or the refocus cannot start
    // another one. The rollback clears the flag on every return.
    if (m_checking)
        return;
    const QScopedValueRollback<bool> checking(m_checking, true);
    QLineEdit* box = m_date[index];
    // An empty end date takes the start date's text before it is checked.
    if (index == 1 && box->text().isEmpty())
        box->setText(m_date[0]->text());
    const auto date = DateText::parse(box->text());
    if (!date) {
        // An unreadable date is reported, and the focus stays where the user moved it.
        MsgBox(LoadResString(387));
        return;
    }
    if (!CenterBoxes::inFiscalYear(*date)) {
        MsgBox(LoadResString(296), vbInformation, LoadResString(242));
        // The refocus is deferred to the event loop so it takes effect after the current focus
        // change completes.
        QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
    }
}

void CenterReportsTab::btn_Click(int index)
{
    // Opens the calendar for this box, placed against the window's tab control and the date frame.
    BoxDialogs::openCalendar(m_date[index], -1700, 50, m_window->tabControl(), m_frameDate);
    m_date[index]->setFocus(Qt::OtherFocusReason);
}

void CenterReportsTab::cmdPrint_Click()
{
    // The dates may be of a year the books left, and the print recomputes the center's figures for
    // them: the copy follows the books before anything is read.
    if (!passReportGate(LoadResString(177)))
        return;
    CenterReportRequest request;
    request.report = m_options->checkedId();
    request.letterhead = m_letterhead->isChecked();
    request.printDate = m_printDate->isChecked();
    request.lCodes = m_lCodes->isChecked();
    // Cents count only while their box shows.
    request.cents = m_cents->isVisible() && m_cents->isChecked();
    request.from = m_date[0]->text();
    // Without a date range the end date is sent empty.
    request.to = m_date[1]->isVisible() ? m_date[1]->text() : QString();
    request.ledgerFromText = m_accounts[0]->currentText();
    request.ledgerFromAccount = m_accounts[0]->currentData().toString();
    request.ledgerToText = m_accounts[1]->currentText();
    request.ledgerToAccount = m_accounts[1]->currentData().toString();
    request.centerName = m_center->currentText();
    request.currentCenter = m_window->CurrentCostCenter;
    // The wait cursor covers preparing and running the report and is restored before any message
    // box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto message =
        PrepareCenterReport(m_window->database(), request, ReportContextFromSystem(), Report1);
    std::optional<Result<void>> run;
    // The report runs only when PrepareCenterReport returns no message, so run is set whenever the
    // else branch reads it.
    if (!message)
        run = runReport(Report1);
    QApplication::restoreOverrideCursor();
    if (message) {
        MsgBox(message->text, iconFor(message->severity), message->title);
        // A center another window or copy deleted meanwhile is forgotten, and the report with it.
        if (auto kept = CenterTables::isOnRecord(m_window->database(), request.currentCenter);
            kept && !kept.value()) {
            m_window->showCentersAsStored();
            return;
        }
        // The message names by object name the control that should take the focus.
        if (QWidget* focus = findChild<QWidget*>(message->focus))
            focus->setFocus();
    } else if (!run->ok()) {
        // A failed run is shown as critical under the print title.
        MsgBox(run->error().message(), vbCritical, LoadResString(177));
    }
}
