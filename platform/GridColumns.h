#pragma once

#include <QAbstractProxyModel>
#include <QVector>

class Currency;
class RecordSource;

// "##,###,##0.00": grouped, two decimals, a zero before the point (0.5 shows "0.50"); the grids'
// amount format, the same as the boxes'.
QString formatGridAmount(Currency amount);

// A grid column: the field it shows, its heading, whether its cells may be changed and how its
// values are shown. A cell is edited as text: an amount in the amount format without grouping, a
// date in the short form, any other value as it is stored.
struct GridColumn {
    enum Format { Plain, Amount, Date };
    QString field;
    QString caption;
    bool locked = false;
    Format format = Plain;
    double width = 0; // twips; 0 leaves the grid's default
};

// The columns one grid shows of a data source, in the grid's order, with the grid's headings,
// locks and number formats. Several grids can show one source with columns of their own.
class GridColumns : public QAbstractProxyModel {
    Q_OBJECT

public:
    explicit GridColumns(RecordSource* source, QVector<GridColumn> columns, QObject* parent = nullptr);

    RecordSource* source() const { return m_source; }
    int columnCountOfGrid() const { return int(m_columns.size()); }
    const GridColumn& column(int column) const { return m_columns[column]; }
    void setCaption(int column, const QString& caption);
    void setLocked(int column, bool locked);
    void setFormat(int column, GridColumn::Format format);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

private:
    void mapColumns();

    RecordSource* m_source;
    QVector<GridColumn> m_columns;
    QVector<int> m_sourceColumn;
};
