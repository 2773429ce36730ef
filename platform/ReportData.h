#pragma once

#include "platform/ReportDefinition.h"
#include "platform/ReportValue.h"
#include "platform/Result.h"

#include <QSqlQuery>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

// The rows of a definition's source, read one at a time. Data file 0 is opened read-only on a
// connection of its own, closed with the cursor; data file 1, when given, is attached to it
// read-only as "file1". A table's currency and date columns are known from its declared types;
// a query's from the definition's `money` and `date` lists. A table name is checked against the
// file's own list of tables.
class ReportCursor {
public:
    // Opens the files and learns the source's columns; no row is read yet.
    static Result<std::unique_ptr<ReportCursor>> open(const ReportSource& source, const QString& dataFile0,
                                                      const QString& dataFile1);
    ~ReportCursor();
    ReportCursor(const ReportCursor&) = delete;
    ReportCursor& operator=(const ReportCursor&) = delete;

    // The fields of the rows.
    const QVector<FieldRef>& columns() const { return m_columns; }
    bool hasField(const FieldRef& ref) const;
    // The column of the source's rows that holds a field, quoted for SQL, with whether it holds
    // plain values (neither money nor dates); the empty text when the rows lack it.
    QString sqlColumn(const FieldRef& ref, bool* plain = nullptr) const;

    // Starts reading the rows that meet `where` (SQL over the columns, with its bound `values`;
    // empty: every row), in the order of `orderBy` (empty: the source's own order).
    Result<void> start(const QString& where, const QVariantList& values, const QString& orderBy);
    // The next row, or no value after the last.
    Result<std::optional<ReportRow>> next();

private:
    enum class Kind { Plain, Money, Date };
    struct Column {
        FieldRef ref;
        QString name;
        Kind kind = Kind::Plain;
    };
    ReportCursor() = default;

    QString m_connection;
    QString m_sql; // the source's rows, to be read as a subquery
    QVector<Column> m_sqlColumns;
    QVector<FieldRef> m_columns;
    std::unique_ptr<QSqlQuery> m_query;
    bool m_none = false; // a report without a source has one empty row
    bool m_noneGiven = false;
};

// The organisation's letterhead as the reports and the check print it.
struct Letterhead {
    QString name;
    QString address; // street, city, state and zip code on one line
    QString phone;   // "Phone: " and the number; empty without a number

    // Street, city and state joined by ", " and the zip code two blanks after them, each only
    // when it holds text (AddressLine).
    static Letterhead fromFields(const QString& name, const QString& street, const QString& city,
                                 const QString& state, const QString& zipcode, const QString& phone);
};

// The letterhead from the settings row of the program folder's Accsys.mdb; empty texts when the
// file or its row cannot be read, so a report still prints.
Letterhead readLetterhead();
