#pragma once

#include "openitems/window/PartyTab.h"
#include "payables/Vendors.h"

class PayablesHost;
class QLabel;
class QToolButton;
class RecordSource;

// The Vendors tab of the payables window: one vendor's record, its purchases or outstanding
// invoices beside it, and Find's lookup list in their place while a vendor is looked up.
class VendorsTab : public PartyTab {
    Q_OBJECT

public:
    VendorsTab(PayablesHost& host, QWidget* parent = nullptr);

    // The vendors by name, from the first (the window's load).
    void load();

    QString toolbarButtons() const override { return QStringLiteral("ADEFS"); }
    bool prepare() override;
    void newRecord() override { addRecord(); }
    void editRecord() override;
    void deleteRecord() override { deleteVendor(); }
    void findRecord() override { findVendor(); }
    void sortRecords() override { sortVendors(); }
    void accept() override { acceptVendor(); }
    void cancel() override;
    int recordCount() const override;

    // The commands of the tab. Accept returns whether the window may go back to browse mode.
    void addRecord();
    bool acceptVendor();
    void deleteVendor();
    void findVendor();
    void sortVendors();
    // PageUp (-1) and PageDown (+1): the neighbouring vendor, wrapping at either end.
    void step(int direction);

    RecordSource* vendors() const { return m_vendors; }
    qint64 vendorCount() const;

    QString SortField = QStringLiteral("Company Name");
    Vendors::SortOrder SortOrder = Vendors::SortOrder::Ascending;

signals:
    // The vendors changed: the status count and the other tabs' lists are out of date.
    void vendorsChanged();
    // Find's lookup panel opened or closed.
    void lookupShown(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectSignals();
    void showCurrent() override;
    void rowsReadAgain() override { emit vendorsChanged(); }
    EditedRow::Fields heldFields() const override;
    EditedRow::Fields shownFields() const override;
    EditedRow::Labels fieldLabels() const override;
    void showPurchases(bool outstanding) override;
    std::optional<Question> sharedNameQuestion(const QString& name) const override;
    void lookupDone(bool move) override;
    bool boxKeyPress(int index, QKeyEvent* key);

    PayablesHost& m_host;
    RecordSource* m_vendors = nullptr;   // Data1
    RecordSource* m_purchases = nullptr; // Data6
    QLabel* m_caption = nullptr;         // Data1's caption
    QLabel* m_lblID = nullptr;
    QToolButton* m_navigator[4] = {};
    qint32 m_nextNumber = 0;
    // The vendor shown, as read.
    std::optional<Vendors::Vendor> m_shown;
};
