/*
 * Shows chosen fields of a RecordSource as columns in the grid's own order, mapping each field to
 * its source column once and again after every source reset. Rows pass through one to one: row
 * counts, fetching, inserts and changed rows are forwarded from the source, and a change is
 * widened to every grid column. data formats amounts and dates per column, and flags and setData
 * allow editing only where the column is unlocked and the source cell is editable.
 */
#include "platform/GridColumns.h"

#include "platform/Currency.h"
#include "platform/DateText.h"
#include "platform/RecordSource.h"

QString formatGridAmount(Currency amount)
{
    return amount.format();
}

GridColumns::GridColumns(RecordSource* source, QVector<GridColumn> columns, QObject* parent)
    : QAbstractProxyModel(parent), m_source(source), m_columns(std::move(columns))
{
    QAbstractProxyModel::setSourceModel(source);
    mapColumns();
    // The reset ends only after the columns are remapped, so views never read through a stale
    // mapping.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        mapColumns();
        endResetModel();
    });
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { beginInsertRows({}, first, last); });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    // A change to any source column of rows from..to is reported across every grid column; with no
    // columns there is no valid last index, so nothing is sent.
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (!m_columns.isEmpty())
                    emit dataChanged(index(from.row(), 0), index(to.row(), int(m_columns.size()) - 1));
            });
}

// A field whose fieldIndex is negative gives a column that mapToSource leaves invalid, so its
// cells show nothing and cannot be edited.
void GridColumns::mapColumns()
{
    m_sourceColumn.clear();
    for (const GridColumn& c : m_columns)
        m_sourceColumn << m_source->fieldIndex(c.field);
}

void GridColumns::setCaption(int column, const QString& caption)
{
    m_columns[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// No signal is sent; the lock shows the next time a view asks flags.
void GridColumns::setLocked(int column, bool locked)
{
    m_columns[column].locked = locked;
}

void GridColumns::setFormat(int column, GridColumn::Format format)
{
    m_columns[column].format = format;
    // Redraws the whole column in the new format; skipped when there are no rows, where rowCount()
    // - 1 would be no row.
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

QModelIndex GridColumns::index(int row, int column, const QModelIndex& parent) const
{
    // Rows past the source's rowCount, including rows not yet fetched, get no index.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= m_columns.size())
        return {};
    return createIndex(row, column);
}

QModelIndex GridColumns::parent(const QModelIndex&) const
{
    return {};
}

int GridColumns::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_source->rowCount();
}

int GridColumns::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QModelIndex GridColumns::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.column() >= m_sourceColumn.size())
        return {};
    const int column = m_sourceColumn[proxyIndex.column()];
    return column < 0 ? QModelIndex() : m_source->index(proxyIndex.row(), column);
}

QModelIndex GridColumns::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    // indexOf finds the first grid column showing that field: if columns 1 and 3 both show it, a
    // source index maps to column 1 only.
    const int column = int(m_sourceColumn.indexOf(sourceIndex.column()));
    return column < 0 ? QModelIndex() : index(sourceIndex.row(), column);
}

QVariant GridColumns::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn& c = m_columns[index.column()];
    // Alignment is answered before the source is read, so amount columns align right even where
    // the field is unmapped.
    if (role == Qt::TextAlignmentRole && c.format == GridColumn::Amount)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QModelIndex source = mapToSource(index);
    if (!source.isValid())
        return {};
    // The source's raw edit value is read for both roles, and the formatting is done here.
    const QVariant value = m_source->data(source, Qt::EditRole);
    if (value.isNull())
        return role == Qt::EditRole ? QVariant(QString()) : QVariant();
    switch (c.format) {
    case GridColumn::Amount: {
        const Currency amount = Currency::fromVariant(value);
        // Shown grouped, edited plain without grouping.
        return role == Qt::DisplayRole ? formatGridAmount(amount) : amount.formatPlain();
    }
    case GridColumn::Date:
        // Dates come out in the short form for both display and editing.
        return DateText::formatShort(DateText::fromStored(value));
    case GridColumn::Plain:
        break;
    }
    // A number is edited as the text it is stored as, every place of it (8.375, 0.0765), in the
    // grids' one text editor, not in a box that rounds it to its own places as it opens.
    if (role == Qt::EditRole && value.typeId() != QMetaType::QString)
        return value.toString();
    return value;
}

QVariant GridColumns::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_columns.size())
        return m_columns[section].caption;
    // Rows show no numbers in the vertical header.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return QVariant();
    return QAbstractProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridColumns::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const QModelIndex source = mapToSource(index);
    // A valid cell is always enabled and selectable, even in an unmapped column.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (source.isValid() && !m_columns[index.column()].locked
        && (m_source->flags(source) & Qt::ItemIsEditable))
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridColumns::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Going through flags makes a locked or read-only column refuse the value before the source
    // sees it.
    if (!(flags(index) & Qt::ItemIsEditable))
        return false;
    return m_source->setData(mapToSource(index), value, role);
}

bool GridColumns::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_source->canFetchMore();
}

void GridColumns::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        m_source->fetchMore();
}
