#pragma once

#include "receivables/SalesItems.h"
#include "shell/RecordTab.h"

class DataGrid;
class GridColumns;
class QComboBox;
class QLineEdit;
class ReceivablesHost;
class RecordSource;

namespace Receivables {

// The Items tab of the receivables window: the sales items in a grid, the current one in four
// boxes above it, and the revenue-account list in place of the account box while an item is
// added or edited.
class ItemsTab : public RecordTab {
    Q_OBJECT

public:
    ItemsTab(ReceivablesHost& host, QWidget* parent = nullptr);

    QString toolbarButtons() const override { return QStringLiteral("ADE"); }
    bool prepare() override;
    void newRecord() override;
    void editRecord() override;
    void deleteRecord() override;
    void accept() override;
    void cancel() override;

    // The field a heading click ordered the items by; empty for stored order.
    QString itemOrder() const { return m_orderField; }

signals:
    void itemsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void showCurrent() override;
    EditedRow::Fields heldFields() const override;
    EditedRow::Fields shownFields() const override;
    EditedRow::Labels fieldLabels() const override;
    // The item the boxes hold: the revenue account chosen in the list while it is shown.
    SalesItems::Item boxedItem() const;
    void startEntry(qint16 mode);
    void endEntry();
    void fillAccounts(const QString& current);
    // Heading click: the items ascending by the column's field.
    void orderBy(const QString& field);
    // Whether the user may change the items; a refusal other than a read-only user's is shown.
    bool mayWrite();

    ReceivablesHost& m_host;
    RecordSource* m_items = nullptr; // Data6
    GridColumns* m_itemColumns = nullptr;
    DataGrid* m_dbgItems = nullptr;
    QLineEdit* m_txtItem[5] = {}; // 1 to 4
    QComboBox* m_dbcRevenueGL = nullptr;
    QString m_orderField;
    // The item shown, as read.
    std::optional<SalesItems::Item> m_shown;
};

} // namespace Receivables
