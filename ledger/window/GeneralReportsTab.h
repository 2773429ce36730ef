#pragma once

#include "ledger/ReportPreparation.h"
#include "ledger/window/GeneralTabPage.h"

#include <array>

class DataCombo;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

// The general ledger's Reports tab: the choice of report (`optReport(0..6)`), what it includes,
// what it shows beside the current figures, its dates (`txtReport(0..1)`), the past year's files
// (`txtReport(2..3)`), the ledger's range of accounts (`dbcReport(0..1)`), and printing it.
class GeneralReportsTab : public GeneralTabPage {
    Q_OBJECT

public:
    explicit GeneralReportsTab(frmGeneral& window);

    void bindSources() override;
    bool prepare() override;
    void printRecords() override;
    bool isReportsTab() const override { return true; }
    void accept() override;
    void cancel() override;

    // The report job the tab fills and Print runs; tests choose where it prints.
    ReportJob& Report1() { return m_report; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // GeneralReportsTab.cpp: the controls.
    void createControls();
    QGroupBox* createReportFrames();
    QGroupBox* createDateFrame();
    QGroupBox* createLedgerFrame();
    QFrame* createPastYearPanel();
    void connectSignals();
    void showFiscalYear();
    void followBooksYear();

    // GeneralReportsOptions.cpp: the choices, the request they make, and printing it.
    void optCurrentFig_Click();
    void optReport_Click(int index);
    void optCurrentBudget_Click();
    void optCurrentPast_Click();
    void cmdBrowse_Click();
    void openCalendar(int index);
    ReportRequest reportRequest() const;
    void PrintGeneralReport();

    // GeneralReportsKeys.cpp: the keys and focus rules of the boxes and the range pickers.
    bool txtReportEvent(int index, QEvent* event);
    void txtReport_LostFocus(int index);

    ReportJob m_report;
    std::array<QRadioButton*, 7> m_optReport{};
    QGroupBox* m_include = nullptr;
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
    std::array<QToolButton*, 2> m_btn{};
    QLabel* m_lblStart = nullptr;
    QLabel* m_lblFinish = nullptr;
    QLabel* m_lblFiscalStart = nullptr;
    QLabel* m_lblFiscalEnd = nullptr;
    QGroupBox* m_frameLedger = nullptr;
    std::array<DataCombo*, 2> m_dbcReport{};
    QToolButton* m_cmdBrowse = nullptr;
};
