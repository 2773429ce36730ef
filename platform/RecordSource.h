#pragma once

#include "platform/Result.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

// One key of a list's order: a column expression the program wrote (never text from data).
struct SortKey {
    QString expr;
    bool descending = false;
    // The column never holds Null: a page can then start with a range on the key's index.
    bool notNull = false;
};

// What a data source reads: "SELECT <columns> FROM <from> [WHERE <where>] ORDER BY <order>".
// `values` are bound to the placeholders of `where`. `rowKey` names the column that identifies
// a row (a table's rowid); a source without one (a view) can be read but not written or paged.
struct ListQuery {
    QString columns = "*";
    QString from;
    QString where;
    QVariantList values;
    QVector<SortKey> order;
    QString rowKey;
    // A paged list is read a page at a time as it is shown; it needs `order` and `rowKey`.
    bool paged = false;
    // Rows per page when the list asks for its own (an order no index serves costs a whole scan
    // per page, so such a list reads bigger pages); 0 for the source's.
    int pageSize = 0;
};

// The rows of a data source, as a read-only table model whose columns are the fields of the
// query. A long list is read in pages, each page by a statement of its own that continues after
// the last row read (by the order's keys, then the row key ascending, so that rows with equal keys
// keep the order they were written in) and is finished before the page is
// shown: no statement stays open between pages, so the list holds no read lock on the file and
// other connections may write meanwhile; a page never repeats or skips a row because earlier
// rows changed. A short list is read whole.
//
// The source also keeps a current record, which bound boxes follow.
class RecordSource : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RecordSource(QString connection, QObject* parent = nullptr);

    QString connection() const { return m_connection; }
    void setConnection(const QString& connection) { m_connection = connection; }
    const ListQuery& query() const { return m_query; }
    // Points the source at another list; nothing is read until `refresh`.
    void setQuery(const ListQuery& query) { m_query = query; }
    // Re-reads the list from its start (the first page of a paged list). The current record
    // becomes the first row, or none for an empty list.
    Result<void> refresh();
    bool isOpen() const { return m_open; }
    // The number of rows per page.
    void setPageSize(int rows) { m_pageSize = rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;
    // Reads on in a paged list, by one statement, until row `row` is read or the list ends.
    void readThrough(int row);

    // Fields of the query, in its order; a name is matched in any letter case (-1 when missing).
    QStringList fields() const { return m_fields; }
    int fieldIndex(const QString& field) const;
    QVariant value(int row, const QString& field) const;
    QVariant rowKey(int row) const;
    // The first row read so far whose field equals `value` (text compared in any letter case).
    int findRow(const QString& field, const QVariant& value) const;
    // The same, reading on through the pages of a paged list until the row is read or the list
    // ends; -1 for none.
    int findRowReadingOn(const QString& field, const QVariant& value);

    // Writes a changed cell: gets the row key, the field and the value typed, and gives back the
    // value stored. Without a writer the source is read-only.
    using Writer =
        std::function<Result<QVariant>(const QVariant& rowKey, const QString& field, const QVariant& value)>;
    void setWriter(Writer writer) { m_writer = std::move(writer); }
    // The error of the last read or write that failed.
    const Error& lastError() const { return m_error; }

    int currentRow() const { return m_current; }
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);
    void writeFailed(const Error& error);

private:
    Result<int> readPage(bool first, int limit);
    const QVariant& cell(int row, int column) const
    {
        return m_cells[qsizetype(row) * m_fields.size() + column];
    }

    QString m_connection;
    ListQuery m_query;
    QStringList m_fields;
    // The rows read, one after another in one array each (a list of many rows is not a row of
    // allocations per record): the fields' values, and per row the order keys' values (of a
    // paged list) then the row key.
    QVector<QVariant> m_cells;
    QVector<QVariant> m_keyCells;
    int m_keyWidth = 0;
    int m_rowCount = 0;
    bool m_open = false;
    bool m_more = false;
    int m_pageSize = 128;
    int m_current = -1;
    Writer m_writer;
    Error m_error;
};
