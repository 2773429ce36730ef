#pragma once

#include "openitems/window/PartyTab.h"
#include "platform/Result.h"
#include "receivables/Customers.h"

class QLabel;
class QKeyEvent;
class ReceivablesHost;
class RecordSource;

namespace Receivables {

// The Customers tab of the receivables window: one customer's record, the customer's invoices
// (all of them or the open ones) beside it, and Find's lookup list in their place while a
// customer is looked up.
class CustomersTab : public PartyTab {
    Q_OBJECT

public:
    CustomersTab(ReceivablesHost& host, QWidget* parent = nullptr);

    // The customers by name, from the first (the window's load).
    void load();

    QString toolbarButtons() const override { return QStringLiteral("ADEFS"); }
    bool prepare() override;
    void newRecord() override;
    void editRecord() override;
    void deleteRecord() override;
    void findRecord() override;
    void sortRecords() override;
    void accept() override;
    void cancel() override;

    int recordCount() const override;
    qint64 customerCount() const;
    RecordSource* customers() const { return m_customers; }

    // Orders the customers by `field` ("[Company Name]" or a column of `Customers`) in
    // `order` ("ASC" or "DESC") and opens the lookup. A field the table does not have is refused
    // with 475: the customers go back to name order, `SortField` and `SortOrder` keep their values.
    void sortBy(const QString& field, const QString& order);

    // The order of Find and of the invoice grid's heading clicks, for the window's life.
    QString SortField = QStringLiteral("[Company Name]");
    QString SortOrder; // "ASC" or "DESC"; empty (ascending) until a sort

signals:
    void customersChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void showCurrent() override;
    EditedRow::Fields heldFields() const override;
    EditedRow::Fields shownFields() const override;
    EditedRow::Labels fieldLabels() const override;
    std::optional<Question> sharedNameQuestion(const QString& name) const override;
    Result<void> showLookup();
    void lookupDone(bool move) override;
    void showPurchases(bool outstanding) override { showPurchases(outstanding, QString()); }
    void showPurchases(bool outstanding, const QString& orderField);
    bool boxKeyPress(int index, QKeyEvent* key);

    ReceivablesHost& m_host;
    RecordSource* m_customers = nullptr; // Data1
    RecordSource* m_invoices = nullptr;  // Data5
    QLabel* m_caption = nullptr;
    QLabel* m_lblID = nullptr;
    qint32 m_nextId = 0;
    // The customer shown, as read.
    std::optional<Customers::Customer> m_shown;
};

} // namespace Receivables
