#pragma once

#include "receivables/Customers.h"
#include "shell/ModuleTab.h"

#include <optional>

class DataGrid;
class GridColumns;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class ReceivablesHost;
class RecordSource;

namespace Receivables {

// The Customers tab of the receivables window: one customer's record, the customer's invoices
// beside it, and Find's lookup list in their place while a customer is looked up.
class CustomersTab : public ModuleTab {
    Q_OBJECT

public:
    CustomersTab(ReceivablesHost& host, QWidget* parent = nullptr);

    // The customers by name, from the first (the window's load).
    void load();

    QString toolbarButtons() const override { return QStringLiteral("ADEF"); }
    bool prepare() override;
    void newRecord() override;
    void editRecord() override;
    void deleteRecord() override;
    void findRecord() override;
    void accept() override;
    void cancel() override;
    int recordCount() const override;
    int currentRecord() const override;
    void showRecord(int row) override;

    qint64 customerCount() const;
    std::optional<qint32> currentId() const;
    RecordSource* customers() const { return m_customers; }

signals:
    void customersChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void showCurrent();
    Customers::Customer readBoxes() const;
    void checkDuplicateName();
    void lookupDone(bool move);
    bool goToId(qint32 id);

    ReceivablesHost& m_host;
    RecordSource* m_customers = nullptr; // Data1
    RecordSource* m_invoices = nullptr;  // Data5
    QLineEdit* m_txtCustomer[11] = {};
    QPlainTextEdit* m_remarks = nullptr; // txtCustomer(11)
    QLabel* m_caption = nullptr;
    QLabel* m_lblID = nullptr;
    QWidget* m_pnlPurchases = nullptr;
    DataGrid* m_dbgActivities = nullptr;
    GridColumns* m_activityColumns = nullptr;
    QWidget* m_pnlLookup = nullptr;
    QListWidget* m_dbcLookup = nullptr;
    qint32 m_nextId = 0;
    int m_previousRow = -1;
};

} // namespace Receivables
