/*
 * Reads a query's rows into flat arrays behind a table model. readPage builds one SELECT whose
 * leading hidden columns hold the order keys and row key, reads all its rows and finishes the
 * statement. refresh calls it for the first page inside a model reset; fetchMore, readThrough and
 * findRowReadingOn append later pages, each continuing after the last row's hidden keys. Edits go
 * to the writer by row key, and the current row is kept apart and announced by signal.
 */
#include "platform/RecordSource.h"

#include "platform/Database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

namespace {

// The condition "the key comes after `value`" in the key's direction. SQLite sorts Null before
// every value, so in ascending order every value comes after Null and in descending order Null
// comes after every value.
QString after(const SortKey& key, const QVariant& value, QVariantList& binds)
{
    // With a Null last value, ascending, every non-null value comes after it; descending, nothing
    // does, so "0" (false) makes this alternative match no row and only the alternatives holding
    // this key equal (IS NULL) can go on.
    if (value.isNull())
        return key.descending ? QString("0") : "(" + key.expr + " IS NOT NULL)";
    binds << value;
    if (!key.descending)
        return "(" + key.expr + " > ?)";
    // Descending, Nulls sort last, so they also come after any value unless the key is declared
    // never Null.
    return key.notNull ? "(" + key.expr + " < ?)" : "(" + key.expr + " < ? OR " + key.expr + " IS NULL)";
}

QString equal(const SortKey& key, const QVariant& value, QVariantList& binds)
{
    if (value.isNull())
        return "(" + key.expr + " IS NULL)";
    binds << value;
    return "(" + key.expr + " = ?)";
}

// Rows after the last one read: a row comes after it when its keys, compared in order, come
// after the last row's keys, with the row key deciding between equal keys.
QString afterLastRow(const ListQuery& q, const QVector<QVariant>& last, QVariantList& binds)
{
    // For keys [a ASC, b DESC] and a last row (5, 'x', rowid 9) this gives (a > 5) OR (a = 5 AND
    // (b < 'x' OR b IS NULL)) OR (a = 5 AND b = 'x' AND rowid > 9); binds are appended in the
    // order their placeholders appear in the text.
    const int n = int(q.order.size());
    QString prefix;
    // Every alternative implies this range on the first key, so it changes no result but lets an
    // index bound the scan; it comes first, as its bind does.
    if (q.order[0].notNull && !last[0].isNull()) {
        prefix = "(" + q.order[0].expr + (q.order[0].descending ? " <= ?" : " >= ?") + ") AND ";
        binds << last[0];
    }
    QStringList alternatives;
    // Alternative i holds the first i keys equal and key i after; the last, i == n, holds every
    // key equal and decides by the row key, last[n].
    for (int i = 0; i <= n; ++i) {
        QStringList terms;
        for (int j = 0; j < i && j < n; ++j)
            terms << equal(q.order[j], last[j], binds);
        if (i < n) {
            terms << after(q.order[i], last[i], binds);
        } else {
            const SortKey row{q.rowKey, false, true};
            terms << after(row, last[n], binds);
        }
        alternatives << "(" + terms.join(" AND ") + ")";
    }
    return prefix + "(" + alternatives.join(" OR ") + ")";
}

QString orderBy(const ListQuery& q, bool withRowKey)
{
    QStringList parts;
    for (const SortKey& key : q.order)
        parts << key.expr + (key.descending ? " DESC" : " ASC");
    // Only paged reads add the row key, ascending, making the order total to match the
    // continuation condition's last alternative.
    if (withRowKey && !q.rowKey.isEmpty())
        parts << q.rowKey + " ASC";
    return parts.isEmpty() ? QString() : " ORDER BY " + parts.join(", ");
}

} // namespace

RecordSource::RecordSource(QString connection, QObject* parent)
    : QAbstractTableModel(parent), m_connection(std::move(connection))
{
}

Result<int> RecordSource::readPage(bool first, int limit)
{
    const ListQuery& q = m_query;
    // Paging needs both an order and a row key; without them the whole list is read by one
    // statement with no LIMIT.
    const bool paged = q.paged && !q.order.isEmpty() && !q.rowKey.isEmpty();
    QStringList hidden;
    // Hidden columns come first: _k0, _k1 … per order key of a paged list, then _row, so a paged
    // row's key cells are n + 1 wide with the row key last.
    if (paged) {
        for (int i = 0; i < q.order.size(); ++i)
            hidden << q.order[i].expr + QString(" AS [_k%1]").arg(i);
    }
    if (!q.rowKey.isEmpty())
        hidden << q.rowKey + " AS [_row]";

    QVariantList binds = q.values;
    QStringList conditions;
    if (!q.where.isEmpty())
        conditions << "(" + q.where + ")";
    if (paged && !first && m_rowCount > 0 && m_keyWidth > 0)
        conditions << afterLastRow(q, m_keyCells.mid(qsizetype(m_rowCount - 1) * m_keyWidth, m_keyWidth),
                                   binds);

    QString sql =
        "SELECT " + (hidden.isEmpty() ? QString() : hidden.join(", ") + ", ") + q.columns + " FROM " + q.from;
    if (!conditions.isEmpty())
        sql += " WHERE " + conditions.join(" AND ");
    sql += orderBy(q, paged);
    if (paged)
        sql += QString(" LIMIT %1").arg(limit);

    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen())
        return Error::fromText(QString("The database of '%1' is not open.").arg(q.from));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return Db::queryError(query, db);
    for (const QVariant& v : binds)
        query.addBindValue(v);
    if (!query.exec())
        return Db::queryError(query, db);

    const QSqlRecord record = query.record();
    const int hiddenCount = int(hidden.size());
    if (first) {
        m_fields.clear();
        for (int i = hiddenCount; i < record.count(); ++i)
            m_fields << record.fieldName(i);
        m_keyWidth = hiddenCount;
    }
    const int width = int(record.count()) - hiddenCount;
    QVector<QVariant> cells;
    QVector<QVariant> keyCells;
    int read = 0;
    while (query.next()) {
        for (int i = 0; i < hiddenCount; ++i)
            keyCells.append(query.value(i));
        for (int i = hiddenCount; i < record.count(); ++i)
            cells.append(query.value(i));
        ++read;
    }
    // An error met while stepping through rows is taken before finish() ends the statement, so the
    // statement is finished on failure too.
    const std::optional<Error> failed =
        query.lastError().isValid() ? std::optional<Error>(Db::queryError(query, db)) : std::nullopt;
    query.finish();
    if (failed)
        return *failed;

    // The first page replaces the arrays without row signals, since refresh wraps it in a model
    // reset; later pages are appended with insert signals only when their column layout matches
    // the first page's.
    if (first) {
        m_cells = std::move(cells);
        m_keyCells = std::move(keyCells);
        m_rowCount = read;
    } else if (read > 0 && width == m_fields.size() && hiddenCount == m_keyWidth) {
        beginInsertRows({}, m_rowCount, m_rowCount + read - 1);
        m_cells += cells;
        m_keyCells += keyCells;
        m_rowCount += read;
        endInsertRows();
    }
    // A full page means more may follow: with limit 128, reading 128 rows leaves m_more set and
    // reading 40 clears it; an unpaged read never has more.
    m_more = paged && read == limit;
    return read;
}

Result<void> RecordSource::refresh()
{
    beginResetModel();
    m_cells.clear();
    m_keyCells.clear();
    m_rowCount = 0;
    m_keyWidth = 0;
    m_fields.clear();
    m_more = false;
    auto read = readPage(true, m_query.pageSize > 0 ? m_query.pageSize : m_pageSize);
    m_open = read.ok();
    if (!read)
        m_error = read.error();
    endResetModel();
    m_current = m_rowCount == 0 ? -1 : 0;
    emit currentRowChanged(m_current);
    if (!read)
        return read.error();
    return {};
}

int RecordSource::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int RecordSource::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant RecordSource::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCount || index.column() >= m_fields.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return cell(index.row(), index.column());
}

QVariant RecordSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_fields.size())
        return m_fields[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RecordSource::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_writer && !m_query.rowKey.isEmpty())
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordSource::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    // On failure the error is kept, writeFailed is emitted and the cell keeps its old value.
    auto stored = m_writer(rowKey(row), m_fields[index.column()], value);
    if (!stored) {
        m_error = stored.error();
        emit writeFailed(stored.error());
        return false;
    }
    // The cell takes the value the writer says was stored, which may differ from the value typed.
    m_cells[qsizetype(row) * m_fields.size() + index.column()] = stored.value();
    emit dataChanged(index, index);
    return true;
}

bool RecordSource::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_more;
}

void RecordSource::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !m_more)
        return;
    auto read = readPage(false, m_query.pageSize > 0 ? m_query.pageSize : m_pageSize);
    if (!read) {
        m_error = read.error();
        m_more = false;
    }
}

void RecordSource::readThrough(int row)
{
    if (row < m_rowCount || !m_more)
        return;
    const int page = m_query.pageSize > 0 ? m_query.pageSize : m_pageSize;
    // One statement reads at least a page, or as many rows as reach `row`: with 128 rows read and
    // a page of 128, row 300 reads max(128, 173) = 173 rows.
    auto read = readPage(false, std::max(page, row - m_rowCount + 1));
    if (!read) {
        m_error = read.error();
        m_more = false;
    }
}

int RecordSource::fieldIndex(const QString& field) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant RecordSource::value(int row, const QString& field) const
{
    const int column = fieldIndex(field);
    if (row < 0 || row >= m_rowCount || column < 0)
        return {};
    return cell(row, column);
}

QVariant RecordSource::rowKey(int row) const
{
    if (row < 0 || row >= m_rowCount || m_query.rowKey.isEmpty() || m_keyWidth == 0)
        return {};
    return m_keyCells[qsizetype(row) * m_keyWidth + m_keyWidth - 1];
}

int RecordSource::findRow(const QString& field, const QVariant& value) const
{
    const int column = fieldIndex(field);
    // Null never matches; other values are compared as text in any letter case, among the rows
    // read so far only.
    if (column < 0 || value.isNull())
        return -1;
    const QString wanted = value.toString();
    for (int i = 0; i < m_rowCount; ++i) {
        const QVariant& v = cell(i, column);
        if (!v.isNull() && v.toString().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int RecordSource::findRowReadingOn(const QString& field, const QVariant& value)
{
    // Loops until a match appears or canFetchMore is false; a page shorter than its limit, or a
    // failed read, clears it.
    for (;;) {
        if (const int row = findRow(field, value); row >= 0)
            return row;
        if (!canFetchMore())
            return -1;
        fetchMore();
    }
}

void RecordSource::setCurrentRow(int row)
{
    // -1 means no current record; rows outside those read are ignored, and setting the same row
    // emits nothing.
    if (row < -1 || row >= m_rowCount)
        return;
    if (row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(row);
}
