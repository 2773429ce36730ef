#pragma once

#include "openitems/window/OpenItemsReportsTab.h"
#include "payables/Aging.h"
#include "payables/PayablesReports.h"

#include <QDate>
#include <optional>

class PayablesHost;
class QLineEdit;
class QRadioButton;
class QToolButton;

// The Reports tab of the payables window (an open-items reports tab): the report chosen by its
// option buttons, the dates of Checks Issued, and what each report shows.
class ReportsTab : public OpenItemsReportsTab {
    Q_OBJECT

public:
    ReportsTab(PayablesHost& host, QWidget* parent = nullptr);

    // The tab is shown: the list of payables is read afresh and chosen.
    bool prepare() override;
    void chooseReport(int option);
    void PrintPayablesReport();
    // The lists of payables are out of date (a payment was posted, a vendor changed).
    void refreshLists();

    // Vendors in the order of the Vendors tab's list (Data1).
    void setVendorSource(RecordSource* vendors);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void printChosen() override { PrintPayablesReport(); }

private:
    void createControls();
    void connectSignals();
    void headerClicked(int grid, int column);
    void vendorChosen();
    void noteWalk(QObject* watched, QEvent* event);
    int option() const;
    void showGrid(int grid);
    QString sign() const;

    PayablesHost& m_host;
    QRadioButton* m_optReport[7] = {};
    QLabel* m_labelHeading = nullptr;
    QGroupBox* m_frameDate = nullptr;
    QLineEdit* m_txtReport[2] = {};
    QToolButton* m_btn[2] = {};
    QLabel* m_fiscal[2] = {};
    RecordSource* m_vendorList = nullptr;
    std::optional<Aging::ListOrder> m_payablesOrder;
    QDate m_agingDate; // the day the aging list was last counted from
    Vendors::SortOrder m_order = Vendors::SortOrder::Ascending;
    // The arrows are walking the reports: a report shown by them keeps the focus on the reports.
    bool m_walkingReports = false;
};
