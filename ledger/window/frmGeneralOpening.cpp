#include "journal/StagedLines.h"
#include "ledger/GeneralDataSources.h"
#include "ledger/GeneralOpening.h"
#include "ledger/LedgerMessages.h"
#include "ledger/RecurringEntries.h"
#include "ledger/window/GeneralConfigureTab.h"
#include "ledger/window/GeneralJournalTab.h"
#include "ledger/window/GeneralMonthlyTab.h"
#include "ledger/window/frmGeneral.h"
#include "platform/DataCombo.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "resources/StringTable.h"
#include "shell/DialogControls.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"

#include <QAction>
#include <QLabel>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QToolBar>
#include <functional>

namespace {

void loadFailed(const Error& error)
{
    MsgBox(error.message(), vbCritical, "Loading Form");
}

Result<void> refreshed(RecordSource* source, const ListQuery& query)
{
    source->setQuery(query);
    return source->refresh();
}

} // namespace

// The load sequence. A failing step is reported once and the steps after it are skipped; the
// window still opens with what was set up before. Only a General.mdb that cannot be opened (or,
// missing, created) ends the load: every command of the window needs its book. Returns whether
// the window stays open.
bool frmGeneral::Load()
{
    LocalizeForm(this);
    widenToFit(this);
    {
        const QSignalBlocker quiet(tabControl());
        tabControl()->setCurrentIndex(GeneralTab::Journal);
    }
    showStatusTitle(LoadResString(LedgerText::GeneralModule));
    setCaptions();

    auto opened = openGeneralDatabase(m_generalDb);
    if (!opened) {
        loadFailed(opened.error());
        return false;
    }
    const QSqlDatabase db = opened.value();

    const std::function<Result<void>()> steps[] = {
        [&]() -> Result<void> {
            PostMonthly();
            return {};
        },
        [&]() -> Result<void> {
            m_journalTab->formatAmounts();
            return {};
        },
        [&]() -> Result<void> {
            auto settings = IntegrationSettingsRow::read(db);
            if (!settings)
                return settings.error();
            m_generalSystemRs = settings.value();
            return {};
        },
        // Every tab that lists the chart asks its own rows of it when it is shown; none is
        // shown first, so the chart is not read here.
        [&]() -> Result<void> {
            m_chart->setQuery(GeneralSources::postableChartRows());
            return {};
        },
        // Lines of this window's own letters left from before (a program ended meanwhile) are
        // emptied; the lines other windows are keying stay theirs.
        [&]() -> Result<void> {
            m_journalList->setQuery(GeneralSources::journalList("Entry Number", "DESC"));
            if (auto cleared = StagedLines::clear(SystemDb(), StagedLines::JournalModule); !cleared)
                return cleared;
            return StagedLines::clear(SystemDb(), StagedLines::RecurringModule);
        },
        [&] { return refreshed(m_stagedLines, GeneralSources::stagedLines(StagedLines::JournalModule)); },
        [&] {
            return refreshed(m_recurringLines, GeneralSources::stagedLines(StagedLines::RecurringModule));
        },
        [&] { return refreshed(m_accountList, GeneralSources::postableAccounts()); },
        [&] { return refreshed(m_costCenters, GeneralSources::costCenters()); },
        [&]() -> Result<void> {
            m_monthlyList->setQuery(GeneralSources::monthlyTable());
            const bool costCenters = SystemRs().isYes("CostCenter");
            m_journalTab->showCostCenters(costCenters);
            m_monthlyTab->showCostCenters(costCenters);
            m_settingsRow->setQuery(GeneralSources::settingsRow());
            m_liabilityAccounts->setQuery(GeneralSources::chartTable());
            m_equityAccounts->setQuery(GeneralSources::chartTable());
            return {};
        },
    };
    for (const auto& step : steps) {
        if (auto done = step(); !done) {
            loadFailed(done.error());
            break;
        }
    }
    startTabs();
    openAfterLoad();
    return true;
}

// Captions of the lines and list grids.
void frmGeneral::setCaptions()
{
    m_journalTab->setCaptions();
    m_monthlyTab->setCaptions();
}

// The data sources that open by themselves once the load has finished: those pointed at their
// record source before it ended. The liability and equity accounts are the Configure tab's
// pickers' alone, and that tab reads them again whenever it is shown: they are read then.
void frmGeneral::openAfterLoad()
{
    for (RecordSource* source : {m_journalList, m_monthlyList}) {
        if (source->query().from.isEmpty())
            continue;
        if (auto read = source->refresh(); !read) {
            loadFailed(read.error());
            return;
        }
    }
    if (m_settingsRow->query().from.isEmpty())
        return;
    auto settings = IntegrationSettingsRow::read(QSqlDatabase::database(m_generalDb, false));
    if (!settings) {
        loadFailed(settings.error());
        return;
    }
    m_configureTab->showStoredSettings(settings.value());
}

// Recurring entries that fell due are posted before anything is shown; a failure is rolled back
// and reported, and the window goes on opening.
void frmGeneral::PostMonthly()
{
    auto run = RecurringEntries::PostMonthly(QSqlDatabase::database(m_generalDb, false));
    if (!run) {
        MsgBox(run.error().message(), vbCritical, LoadResString(LedgerText::MonthlyTitle));
        return;
    }
    // Entries that cannot post as they stand are named, so they are not left behind unseen.
    if (const QString held = RecurringEntries::heldBackText(run.value()); !held.isEmpty())
        MsgBox(held, vbExclamation, LoadResString(LedgerText::MonthlyTitle));
}
