#pragma once

#include "platform/ReportJob.h"
#include "receivables/ReceivablesReports.h"
#include "shell/ModuleTab.h"

#include <optional>

class DataCombo;
class DataGrid;
class GridColumns;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class ReceivablesHost;
class RecordSource;

namespace Receivables {

// The Reports tab of the receivables window: the nine reports, the lists each shows before it is
// printed, the choosers some need, and Print.
class ReportsTab : public ModuleTab {
    Q_OBJECT

public:
    explicit ReportsTab(ReceivablesHost& host, QWidget* parent = nullptr);

    QString toolbarButtons() const override { return QStringLiteral("P"); }
    // The tab is shown: the report list is filled and the aging list chosen.
    bool prepare() override;
    void printRecords() override { PrintReport(); }

    void PrintReport();

    // The report job Print runs; tests choose where it prints.
    ReportJob& Report1() { return m_report; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectSignals();
    void chooseReport(int index);
    void customerChosen();
    void headingClicked(int grid, int column);
    void printInvoiceCopy();

    ReceivablesHost& m_host;
    ReportJob m_report;
    QListWidget* m_list1 = nullptr;
    QGroupBox* m_fraInclude = nullptr;
    QCheckBox* m_chkLetHead = nullptr;
    QCheckBox* m_chkPrintDate = nullptr;
    QLabel* m_lblCustomer = nullptr;
    DataCombo* m_dbcCustomers = nullptr;
    RecordSource* m_customerList = nullptr;
    QListWidget* m_lstLabel = nullptr;
    QLineEdit* m_txtInvoiceNo = nullptr;
    QLabel* m_gridCaption = nullptr;
    DataGrid* m_grids[5] = {}; // in the order of ReceivablesReports::Grid
    GridColumns* m_columns[5] = {};
    RecordSource* m_sources[5] = {};
    std::optional<SortField> m_sortField;
};

} // namespace Receivables
