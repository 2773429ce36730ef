#pragma once

#include "ledger/BudgetsAndSettings.h"
#include "ledger/GeneralModes.h"
#include "ledger/ReportPreparation.h"
#include "platform/Currency.h"
#include "platform/Result.h"
#include "shell/ModuleWindow.h"

#include <QDate>
#include <array>

class GeneralConfigureTab;
class GeneralJournalTab;
class GeneralMonthlyTab;
class GeneralReportsTab;
class RecordSource;

// The general ledger's module window: journal entries, the chart of accounts, recurring
// entries, reports, budgets and the integration settings on six tabs, a toolbar of commands in
// browse mode and an Accept/Cancel panel in add and edit mode. The window reads its controls,
// calls the ledger's plain code and shows its messages.
class frmGeneral : public ModuleWindow {
    Q_OBJECT

    friend class GeneralTabPage;

public:
    explicit frmGeneral(QWidget* parent = nullptr);
    ~frmGeneral() override;

    // Makes the window and runs its load. Null when the load cannot go on (the error was shown
    // and the window is gone again).
    static frmGeneral* open();

    // The window's working state, as at creation until the load and the commands set it.
    qint32 EntryNumber = 0;
    QDate EntryDate;
    QString EntryDescription;
    QString EntryCostCenter;
    QString EntryAccount;
    QString EntryAccountText;
    // 0 debit total, 1 credit total, 2 debit total minus credit total of the lines keyed so far.
    std::array<Currency, 3> EntryTotals{};
    // The number of lines the entry shows, counted with EntryTotals.
    int EntryLineCount = 0;
    QString JournalSortOrder = QStringLiteral("DESC");

    // The window's connection to the data folder's General.mdb.
    QString GeneralDb() const { return m_generalDb; }
    // The report job of the Reports tab; tests choose where it prints.
    ReportJob& Report1();
    // The window's copy of the settings row of General.mdb, re-read after the Configure tab's OK.
    const IntegrationSettings& GeneralSystemRs() const { return m_generalSystemRs; }
    void setGeneralSystemRs(const IntegrationSettings& settings) { m_generalSystemRs = settings; }
    // The chart's accounts: every account on the Ledger tab, the postable ones elsewhere, the
    // asset accounts while the Configure tab is shown (Data1).
    RecordSource* chart() const { return m_chart; }
    // The posted journal (Data2) and the recurring entries (Data5), as their lists show them.
    RecordSource* journalList() const { return m_journalList; }
    RecordSource* monthlyList() const { return m_monthlyList; }
    // The staged lines of the journal entry (Data3) and of the recurring entry (Data9) being keyed.
    RecordSource* stagedLines() const { return m_stagedLines; }
    RecordSource* recurringLines() const { return m_recurringLines; }
    // The liability and equity accounts the Configure tab's pickers list (Data7, Data8).
    RecordSource* liabilityAccounts() const { return m_liabilityAccounts; }
    RecordSource* equityAccounts() const { return m_equityAccounts; }
    // The cost centers (Data4).
    RecordSource* costCenters() const { return m_costCenters; }
    // The accounts the pickers and the budget grids list (Data10).
    RecordSource* accountList() const { return m_accountList; }
    // The window's copies of the settings follow the stored next check number, so that the next
    // check and a later OK on the Configure tab both start from it.
    void followNextCheckNumber(const QString& next);
    // Posts the recurring entries that are due; run when the window opens.
    void PostMonthly();

protected:
    void closing() override;
    QSize sizeHint() const override;

private:
    // frmGeneral.cpp: the frame, its tabs and the data sources they share.
    void createControls();
    void createFrame();
    void createModels();
    void connectSignals();
    // The journal as it stands: the list, once it has been opened, and the number of an entry
    // being keyed.
    void showJournal();
    bool prepareTab(int tab);

    // frmGeneralOpening.cpp: the load sequence.
    bool Load();
    void setCaptions();
    void openAfterLoad();

    QString m_generalDb;
    IntegrationSettings m_generalSystemRs;
    RecordSource* m_chart = nullptr;
    RecordSource* m_journalList = nullptr;
    RecordSource* m_stagedLines = nullptr;
    RecordSource* m_costCenters = nullptr;
    RecordSource* m_monthlyList = nullptr;
    RecordSource* m_settingsRow = nullptr;
    RecordSource* m_liabilityAccounts = nullptr;
    RecordSource* m_equityAccounts = nullptr;
    RecordSource* m_recurringLines = nullptr;
    RecordSource* m_accountList = nullptr;

    // The tabs the window reaches: the entry tabs make their controls and sources once the
    // window's sources exist, the Reports tab holds the report job, the Configure tab shows the
    // settings row.
    GeneralJournalTab* m_journalTab = nullptr;
    GeneralMonthlyTab* m_monthlyTab = nullptr;
    GeneralReportsTab* m_reportsTab = nullptr;
    GeneralConfigureTab* m_configureTab = nullptr;
};
