#pragma once

#include "openitems/window/OpenItemsReportsTab.h"
#include "receivables/ReceivablesReports.h"

#include <QDate>
#include <optional>

class QLineEdit;
class QListWidget;
class ReceivablesHost;
class RecordSource;

namespace Receivables {

// The Reports tab of the receivables window (an open-items reports tab): the nine reports chosen
// from a list, the invoice copy, and what each report shows.
class ReportsTab : public OpenItemsReportsTab {
    Q_OBJECT

public:
    explicit ReportsTab(ReceivablesHost& host, QWidget* parent = nullptr);

    // The tab is shown: the report list is filled and the aging list chosen.
    bool prepare() override;
    void PrintReport();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void printChosen() override { PrintReport(); }

private:
    void createControls();
    void connectSignals();
    // Shows what the report at `index` prints; the focus stays where it is.
    void chooseReport(int index);
    // The focus goes on to what the chosen report asks for: a customer, a label size or an
    // invoice number.
    void focusChoice();
    void customerChosen();
    void headingClicked(int grid, int column);
    void printInvoiceCopy();

    ReceivablesHost& m_host;
    QListWidget* m_list1 = nullptr;
    RecordSource* m_customerList = nullptr;
    QLineEdit* m_txtInvoiceNo = nullptr;
    // The day the Aging List was chosen on: its grid and its printout age the invoices by it.
    QDate m_agingDate;
    // The grids are in the order of ReceivablesReports::Grid.
};

} // namespace Receivables
