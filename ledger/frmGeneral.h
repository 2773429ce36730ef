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
class GeneralConfigureTab;
class GeneralReportsTab;
class GridColumns;
class RecordSource;
class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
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
    friend class GeneralJournalTab;
    friend class GeneralMonthlyTab;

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
    // The next check number was stored: the window's settings and the Configure tab follow it,
    // so that the next check and a later OK on the Configure tab both start from it.
    void checkNumberStored(const QString& next);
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
    // Stages the line of the Journal (Monthly) tab whose amount box `nIndex` (3 debit, 4 credit,
    // 5 the journal's check number box) is given as `Source`, or only re-reads the staged lines
    // when `Source` is their grid; then shows the entry's totals and offers Post when they agree.
    void CheckTotal(int nIndex, QWidget* Source);
    void CheckTotalMonth(int nIndex, QWidget* Source);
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
    void hideAmountMarkers();
    QWidget* page(int tab) const;
    void placeOnTab(QWidget* w, double left, double top, double width, double height);

    // frmGeneralOpening.cpp: the load sequence.
    bool Load();
    void setCaptions();
    void openAfterLoad();

    // frmGeneralJournal.cpp: the Journal and Monthly tabs and their pickers and grids.
    void createJournalTab();
    void createMonthlyTab();
    bool journalEvent(QObject* watched, QEvent* event);
    void costCenterChosen(int index);
    void entryPickerLeft(int index);
    bool gridEvent(QObject* watched, QEvent* event);
    void deleteStagedRow();
    void sortListByColumn(int grid, int column);
    void warnUnbalancedMonthly();
    void startEntryFromControl();

    // frmGeneralEntry.cpp: the line boxes of the Journal and Monthly tabs and the staging of a line.
    QLineEdit* entryBox(bool journal, int index) const;
    bool entryBoxEvent(QObject* watched, QEvent* event);
    void entryBoxGotFocus(bool journal, int index);
    bool entryBoxKey(bool journal, int index, QKeyEvent* key);
    void entryBoxLostFocus(bool journal, int index);
    void entryBoxDblClick(bool journal, int index);
    void moveFromEntryBox(bool journal, int index, int key);
    void setAmountMarkers(bool journal, const QString& accountText);
    void journalAmountEntered(int index);
    bool printJournalCheck();
    std::optional<QString> readNextCheckNumber();
    void checkNumberEntered();
    void totalEntry(bool journal, int nIndex, QWidget* Source);

    // frmGeneralButtons.cpp: the entries' calculator and calendar buttons.
    void Amt_Click(int index);
    void Btn_Click(int index);
    bool buttonsEvent(QObject* watched, QEvent* event);

    // frmGeneralCommands.cpp: the record commands and the work they hand on.
    void NewGeneralRecord();
    void EditGeneralRecord();
    void DeleteGeneralRecord();
    void cmdAccept_Click();
    void cmdCancel_Click();
    void SortJournalList();
    void newJournalEntry();
    void newRecurringEntry();
    // The common end of a posted journal or saved recurring entry: totals and pickers cleared,
    // back to browse mode.
    void closeEntry(const std::array<QLabel*, 3>& totals, DataCombo* first, DataCombo* second);
    // The common start of a journal or recurring entry once its number is taken.
    void beginEntry(const Result<qint32>& number, RecordSource* lines, QLineEdit* numberBox,
                    const std::array<QLabel*, 3>& totals, QLineEdit* dateBox);
    void deleteRecurringEntry();
    void postJournalEntry();
    void postRecurringEntry();
    bool cancelJournalEntry();
    bool cancelRecurringEntry();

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
    std::array<QLineEdit*, 6> m_txtJournal{};
    std::array<QLineEdit*, 5> m_txtMonth{};
    std::array<DataCombo*, 4> m_dbCombo1{};
    std::array<QLabel*, 3> m_lblTotal{};
    std::array<QLabel*, 3> m_lblTotalMonth{};
    QLabel* m_costCenterLabelJournal = nullptr;
    QLabel* m_costCenterLabelMonthly = nullptr;
    QFrame* m_ssPanel1 = nullptr;
    QFrame* m_ssPanel2 = nullptr;
    QLabel* m_lblCheck = nullptr;
    // Increase and decrease markers: 0 and 1 the Journal's debit and credit rows, 2 and 3 the
    // Monthly tab's.
    std::array<QLabel*, 4> m_lblINC{};
    std::array<QLabel*, 4> m_lblDEC{};
    DataGrid* m_dbGrid1 = nullptr;
    DataGrid* m_dbGrid2 = nullptr;
    DataGrid* m_dbGrid4 = nullptr;
    DataGrid* m_dbGrid5 = nullptr;
    QLabel* m_dbGrid2Caption = nullptr;
    QLabel* m_dbGrid5Caption = nullptr;

    // Buttons beside boxes; Amt(0) is the Ledger tab's, Btn(0) and Btn(1) the Reports tab's.
    std::array<QToolButton*, 5> m_amt{};
    std::array<QToolButton*, 4> m_btn{};

    // The tabs that hold the report job and show the settings row.
    GeneralReportsTab* m_reportsTab = nullptr;
    GeneralConfigureTab* m_configureTab = nullptr;

    // Grid models.
    GridColumns* m_grid1Columns = nullptr;
    GridColumns* m_grid2Columns = nullptr;
    GridColumns* m_grid4Columns = nullptr;
    GridColumns* m_grid5Columns = nullptr;
};
