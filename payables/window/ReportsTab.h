#pragma once

#include "payables/Aging.h"
#include "payables/PayablesReports.h"
#include "platform/ReportJob.h"

#include "shell/ModuleTab.h"

#include <QDate>
#include <optional>

class DataCombo;
class DataGrid;
class GridColumns;
class PayablesHost;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;
class RecordSource;

// The Reports tab of the payables window: the choice of a report, the lists it is printed from,
// and Print.
class ReportsTab : public ModuleTab {
    Q_OBJECT

public:
    ReportsTab(PayablesHost& host, QWidget* parent = nullptr);

    QString toolbarButtons() const override { return QStringLiteral("P"); }
    // The tab is shown: the list of payables is read afresh and chosen.
    bool prepare() override;
    void printRecords() override { PrintPayablesReport(); }
    // F9 prints only from the date boxes.
    bool keyPress(int keyCode, int shift) override;
    void chooseReport(int option);
    void PrintPayablesReport();
    // The lists of payables are out of date (a payment was posted, a vendor changed).
    void refreshLists();

    // The report job the Print command runs; tests choose where it prints.
    ReportJob& Report1() { return m_report; }
    // Vendors in the order of the Vendors tab's list (Data1).
    void setVendorSource(RecordSource* vendors);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectSignals();
    void headerClicked(DataGrid* grid, GridColumns* columns, int column);
    void vendorChosen();
    int option() const;
    void showGrid(DataGrid* grid);
    QString sign() const;

    PayablesHost& m_host;
    ReportJob m_report;
    QRadioButton* m_optReport[7] = {};
    QGroupBox* m_fraInclude = nullptr;
    QCheckBox* m_chkLetHead = nullptr;
    QCheckBox* m_chkPrintDate = nullptr;
    QLabel* m_vendorLabel = nullptr;
    DataCombo* m_dbcVendors = nullptr;
    QLabel* m_labelHeading = nullptr;
    QListWidget* m_lstLabel = nullptr;
    QGroupBox* m_frameDate = nullptr;
    QLineEdit* m_txtReport[2] = {};
    QToolButton* m_btn[2] = {};
    QLabel* m_fiscal[2] = {};
    QLabel* m_gridCaption = nullptr;
    DataGrid* m_grids[4] = {}; // vendors, payables, a vendor's purchases, aging
    GridColumns* m_columns[4] = {};
    RecordSource* m_sources[4] = {};
    RecordSource* m_vendorList = nullptr;
    std::optional<SortField> m_sortField;
    std::optional<Aging::ListOrder> m_payablesOrder;
    QDate m_agingDate; // the day the aging list was last counted from
    Vendors::SortOrder m_order = Vendors::SortOrder::Ascending;
};
