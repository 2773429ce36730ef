#pragma once

#include "ledger/BudgetsAndSettings.h"
#include "ledger/GeneralModes.h"
#include "platform/Currency.h"
#include "platform/Result.h"
#include "shell/ModuleWindow.h"

#include "ledger/ReportPreparation.h"

#include <QDate>
#include <QPointer>
#include <array>
#include <optional>

class DataCombo;
class DataGrid;
class GeneralJournalTab;
class GeneralMonthlyTab;
class GridColumns;
class RecordSource;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBar;
class QToolButton;

// The general ledger's module window: journal entries, the chart of accounts, recurring
// entries, reports, budgets and the integration settings on six tabs, a toolbar of commands in
// browse mode and an Accept/Cancel panel in add and edit mode. The window reads its controls,
// calls the ledger's plain code and shows its messages.
class frmGeneral : public ModuleWindow {
    Q_OBJECT

    friend class GeneralTabPage;
    friend class GeneralLedgerTab;
    friend class GeneralReportsTab;
    friend class GeneralBudgetTab;
    friend class GeneralConfigureTab;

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
    ReportJob& Report1() { return m_report; }
    // The window's copy of the settings row of General.mdb, re-read after the Configure tab's OK.
    const IntegrationSettings& GeneralSystemRs() const { return m_generalSystemRs; }
    // The chart's accounts: every account on the Ledger tab, the postable ones elsewhere, the
    // asset accounts while the Configure tab is shown (Data1).
    RecordSource* chart() const { return m_chart; }
    // The posted journal (Data2) and the recurring entries (Data5), as their lists show them.
    RecordSource* journalList() const { return m_journalList; }
    RecordSource* monthlyList() const { return m_monthlyList; }
    // The staged lines of the journal entry (Data3) and of the recurring entry (Data9) being keyed.
    RecordSource* stagedLines() const { return m_stagedLines; }
    RecordSource* recurringLines() const { return m_recurringLines; }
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
    void closeEvent(QCloseEvent* event) override;
    QSize sizeHint() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // frmGeneral.cpp: the tabs, the data sources and the keys of the tabs' controls.
    void createControls();
    void createFrame();
    void createModels();
    void connectSignals();
    void layoutControls();
    bool controlEvent(QObject* watched, QEvent* event);
    bool prepareTab(int tab);
    void showChartAccount(int row);
    QWidget* page(int tab) const;
    void placeOnTab(QWidget* w, double left, double top, double width, double height);

    // frmGeneralOpening.cpp: the load sequence.
    bool Load();
    void setCaptions();
    void openAfterLoad();

    bool gridEvent(QObject* watched, QEvent* event);

    // frmGeneralLedger.cpp: the Ledger and Budget tabs.
    void createLedgerTab();
    void createBudgetTab();
    void showLedgerRow(int row);
    bool ledgerEvent(QObject* watched, QEvent* event);
    bool ledgerKeyPress(int index, QKeyEvent* key);
    void ledgerBoxDblClick(int index);
    void lockBudgetAmounts(bool locked);
    Result<QVariant> storeBudgetFigure(const QVariant& rowKey, const QString& field, const QString& typed);

    // frmGeneralReports.cpp: the Reports tab.
    void createReportsTab();
    bool reportsEvent(QObject* watched, QEvent* event);
    void optCurrentFig_Click();
    void optReport_Click(int index);
    void optCurrentBudget_Click();
    void optCurrentPast_Click();
    bool txtReportEvent(int index, QEvent* event);
    void txtReport_LostFocus(int index);
    ReportRequest reportRequest() const;

    // frmGeneralConfigure.cpp: the Configure tab.
    void createConfigureTab();
    void prepareConfigureTab();
    void lockSettings(bool locked);
    void showSettings(const IntegrationSettings& settings);
    Result<IntegrationSettings> settingsFromControls() const;
    bool configureEvent(QObject* watched, QEvent* event);
    void saveSettings();
    void abandonSettings();

    // frmGeneralButtons.cpp: the opening balance's calculator, the report dates' calendars and
    // the folder button.
    void Amt_Click(int index);
    void Btn_Click(int index);
    void cmdBrowse_Click();
    bool buttonsEvent(QObject* watched, QEvent* event);

    // frmGeneralCommands.cpp: the record commands and the work they hand on.
    void NewGeneralRecord();
    void EditGeneralRecord();
    void DeleteGeneralRecord();
    void cmdAccept_Click();
    void cmdCancel_Click();
    void PrintGeneralReport();
    void newChartAccount();
    void editChartAccount();
    void deleteChartAccount();
    void saveChartAccount();
    void finishBudgets();
    void chartSaveRefused(const Error& error);
    void showLedgerStart();
    void cancelChartAccount();

    QString m_generalDb;
    IntegrationSettings m_generalSystemRs;
    // The settings row as the Configure tab shows it (Data6).
    IntegrationSettings m_shownSettings;
    RecordSource* m_chart = nullptr;
    RecordSource* m_journalList = nullptr;
    RecordSource* m_stagedLines = nullptr;
    RecordSource* m_costCenters = nullptr;
    RecordSource* m_monthlyList = nullptr;
    RecordSource* m_settingsRow = nullptr;
    // The liability and equity accounts the Configure tab's pickers list (Data7, Data8).
    RecordSource* m_liabilityAccounts = nullptr;
    RecordSource* m_equityAccounts = nullptr;
    RecordSource* m_recurringLines = nullptr;
    RecordSource* m_accountList = nullptr;
    // Filters the keys and focus changes of the tabs' controls.
    QObject* m_controlFilter = nullptr;

    // The frame's parts, as the base made them.
    QTabWidget* m_tabs = nullptr;
    QToolBar* m_toolbar = nullptr;
    std::array<QAction*, GeneralButton::Count + 1> m_buttons{};
    QWidget* m_acceptCancel = nullptr;
    QPushButton* m_cmdAccept = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QLineEdit* m_hideCursor = nullptr;
    int m_tabStrip = 0; // pixels of the tab strip above the pages

    // Journal and Monthly.
    GeneralJournalTab* m_journalTab = nullptr;
    GeneralMonthlyTab* m_monthlyTab = nullptr;

    // Ledger and Budget.
    std::array<QLineEdit*, 4> m_txtLedger{};
    DataGrid* m_dbGrid3 = nullptr;
    QGroupBox* m_pnlType = nullptr;
    QGroupBox* m_pnlCode = nullptr;
    QTabWidget* m_ssTab2 = nullptr;
    std::array<DataGrid*, 5> m_dbgBudget{};

    // Buttons beside boxes: the opening balance's calculator Amt(0) and the report dates'
    // calendars Btn(0) and Btn(1).
    std::array<QToolButton*, 1> m_amt{};
    std::array<QToolButton*, 2> m_btn{};

    // Reports.
    std::array<QRadioButton*, 7> m_optReport{};
    QCheckBox* m_chkLetHead = nullptr;
    QCheckBox* m_chkPrintDate = nullptr;
    QCheckBox* m_chkHCode = nullptr;
    QCheckBox* m_chkRSCode = nullptr;
    QCheckBox* m_chkLCode = nullptr;
    QCheckBox* m_chkCents = nullptr;
    QGroupBox* m_frameShow = nullptr;
    QRadioButton* m_optCurrentFig = nullptr;
    QRadioButton* m_optCurrentBudget = nullptr;
    QRadioButton* m_optCurrentPast = nullptr;
    QGroupBox* m_frameBudget = nullptr;
    std::array<QRadioButton*, 3> m_optBudget{};
    QFrame* m_pnlPastYear = nullptr;
    QGroupBox* m_frameDate = nullptr;
    std::array<QLineEdit*, 4> m_txtReport{};
    QLabel* m_lblStart = nullptr;
    QLabel* m_lblFinish = nullptr;
    QLabel* m_lblFiscalStart = nullptr;
    QLabel* m_lblFiscalEnd = nullptr;
    QGroupBox* m_frameLedger = nullptr;
    std::array<DataCombo*, 2> m_dbcReport{};
    // The report job the Reports tab fills and the Print command runs.
    ReportJob m_report;
    QToolButton* m_cmdBrowse = nullptr;

    // Configure.
    QGroupBox* m_fraSystem = nullptr;
    QGroupBox* m_fraReceive = nullptr;
    std::array<DataCombo*, 7> m_dbComboSys{};
    QLabel* m_lblReceivable = nullptr;
    QLabel* m_lblLocalTax = nullptr;
    QLabel* m_lblFederalTax = nullptr;
    std::array<QLineEdit*, 3> m_txtSystem{};
    QCheckBox* m_chkPrePrintInv = nullptr;
    QFrame* m_pnlBank = nullptr;
    QLabel* m_lblBank = nullptr;
    QCheckBox* m_chkPrintCheck = nullptr;
    QCheckBox* m_chkCheckNumber = nullptr;
    QLineEdit* m_txtCheckNo = nullptr;

    // Grid models.
    GridColumns* m_grid3Columns = nullptr;
    std::array<GridColumns*, 5> m_budgetColumns{};
};
