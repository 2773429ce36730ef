#include "ledger/window/frmGeneral.h"

#include "journal/PostingNotice.h"

#include "ledger/GeneralDataSources.h"
#include "ledger/GeneralLayout.h"
#include "ledger/GridEdits.h"
#include "ledger/LedgerMessages.h"
#include "ledger/window/GeneralBudgetTab.h"
#include "ledger/window/GeneralConfigureTab.h"
#include "ledger/window/GeneralJournalTab.h"
#include "ledger/window/GeneralLedgerTab.h"
#include "ledger/window/GeneralMonthlyTab.h"
#include "ledger/window/GeneralReportsTab.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/GridColumns.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "resources/StringTable.h"
#include "shell/DialogControls.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindows.h"
#include "shell/ToolbarIcons.h"
#include "startup/CUI.h"
#include "startup/CommonRoutines.h"
#include "startup/FiscalYear.h"
#include "startup/Globals.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <functional>

using namespace ControlBuilders;

namespace {

QVector<ModuleWindow::ToolbarButton> generalToolbar()
{
    QVector<ModuleWindow::ToolbarButton> buttons;
    for (int button = 1; button <= GeneralButton::Count; ++button)
        buttons.append({generalButtonKey(button).at(0), generalButtonTooltip(button)});
    return buttons;
}

} // namespace

frmGeneral::frmGeneral(QWidget* parent) : ModuleWindow(generalToolbar(), helpContextForTab(0), parent)
{
    setObjectName("frmGeneral");
    setProperty("Tag", QString::number(LedgerText::GeneralModule.value));
    m_generalDb = QString("frmGeneral-%1").arg(quintptr(this), 0, 16);
    createControls();
    createModels();
    connectSignals();
}

frmGeneral::~frmGeneral()
{
    Db::close(m_generalDb);
}

frmGeneral* frmGeneral::open()
{
    auto* window = new frmGeneral;
    if (!window->Load()) {
        window->close();
        delete window;
        return nullptr;
    }
    return window;
}

void frmGeneral::createControls()
{
    createFrame();
    m_journalTab->createControls();
    m_monthlyTab->createControls();
    resize(sizeHint());
}

void frmGeneral::createFrame()
{
    m_journalTab = new GeneralJournalTab(*this);
    addTab(m_journalTab, LedgerText::JournalTitle.value);
    addTab(new GeneralLedgerTab(*this), LedgerText::Ledger.value);
    addTab(m_monthlyTab = new GeneralMonthlyTab(*this), LedgerText::MonthlyTitle.value);
    addTab(m_reportsTab = new GeneralReportsTab(*this), LedgerText::Reports.value);
    addTab(new GeneralBudgetTab(*this), LedgerText::BudgetTab.value);
    addTab(m_configureTab = new GeneralConfigureTab(*this), LedgerText::ConfigureTab.value);
    acceptButton()->setProperty("Tag", QString::number(LedgerText::PostButton.value));
}

void frmGeneral::createModels()
{
    // The staged lines live in the system database, everything else in General.mdb.
    auto source = [this](int n) {
        auto* s = new RecordSource(n == 3 || n == 9 ? SystemDbConnection : m_generalDb, this);
        s->setObjectName(QString("Data%1").arg(n));
        return s;
    };
    m_chart = source(1);
    m_journalList = source(2);
    m_stagedLines = source(3);
    m_costCenters = source(4);
    m_monthlyList = source(5);
    m_settingsRow = source(6);
    m_liabilityAccounts = source(7);
    m_equityAccounts = source(8);
    m_recurringLines = source(9);
    m_accountList = source(10);

    m_journalTab->createModels();
    m_monthlyTab->createModels();

    // The grids write through the ledger's code, which refuses a read-only user; such a user's
    // grids offer no cell to change at all.
    // Each grid changes only the lines of its own tab's module.
    // The journal's lines weigh what the entry takes from the bank first.
    if (UserPermission != 1) {
        m_stagedLines->setWriter([this](const QVariant& row, const QString& field, const QVariant& typed) {
            return m_journalTab->storeLineAmount(row, field, typed.toString());
        });
        m_recurringLines->setWriter([](const QVariant& row, const QString& field, const QVariant& typed) {
            return setStagedAmount(SystemDb(), StagedLines::RecurringModule, row, field, typed.toString());
        });
    }

    for (int i = 0; i < tabCount(); ++i)
        static_cast<GeneralTabPage*>(tab(i))->bindSources();
}

void frmGeneral::connectSignals()
{
    for (RecordSource* source : {m_stagedLines, m_recurringLines})
        connect(source, &RecordSource::writeFailed, this,
                [](const Error& e) { MsgBox(e.message(), vbOKOnly); });

    // An entry posted anywhere in the program (payables, a funds transfer, this window): the journal
    // list shows it at once, once the list has been opened, and an entry being keyed shows the
    // number it will now be posted under.
    connect(&PostingNotice::instance(), &PostingNotice::posted, this, [this] { showJournal(); });
    // The program follows the books into another year: another copy closed the year, which
    // renumbers the entries left from 1, or restored the books.
    FiscalYears::onProgramYearSet(this, [this] { showJournal(); });

    // Centers added, changed or deleted in the cost-center window, or the option switched: the
    // entry tabs' center pickers offer the new list and keep their choice where it still exists.
    ModuleWindows::onCostCentersChanged(this, [this] {
        m_costCenters->setQuery(GeneralSources::costCenters());
        if (auto read = m_costCenters->refresh(); !read) {
            MsgBox(read.error().message());
            return;
        }
        const bool shown = SystemRs().isYes("CostCenter");
        m_journalTab->costCentersChanged(shown);
        m_monthlyTab->costCentersChanged(shown);
    });
}

void frmGeneral::showJournal()
{
    m_journalTab->showCurrentNumbers();
}

// The design size: a restored window opens at it, whatever its layout would settle for, and
// never smaller than its tabs.
QSize frmGeneral::sizeHint() const
{
    const QSize design(twipsToPixels(GeneralDesignWidth - GeneralFrameWidth),
                       twipsToPixels(GeneralDesignHeight - GeneralFrameHeight));
    return tabControl() ? design.expandedTo(tabControl()->minimumSizeHint()) : design;
}

void frmGeneral::closing()
{
    Db::close(m_generalDb);
}

// The tab switch. A step that fails ends the switch there, without a message.
bool frmGeneral::prepareTab(int tab)
{
    m_accountList->setQuery(tab == GeneralTab::Budget ? GeneralSources::wholeChart()
                                                      : GeneralSources::postableAccounts());
    if (!m_accountList->refresh())
        return false;
    auto pointData1 = [this](const ListQuery& query) {
        m_chart->setQuery(query);
        return m_chart->refresh().ok();
    };
    switch (tab) {
    case GeneralTab::Journal:
        return true;
    case GeneralTab::Monthly:
        return pointData1(GeneralSources::postableAccounts());
    default:
        return true;
    }
}

void frmGeneral::followNextCheckNumber(const QString& next)
{
    m_generalSystemRs.checkNumber = next;
    m_configureTab->showCheckNumber(next);
}

ReportJob& frmGeneral::Report1()
{
    return m_reportsTab->Report1();
}
