#pragma once

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

// One value a report prints or tests: a text, a number (exact, four decimals), a date, or nothing.
class ReportValue
{
public:
    enum class Kind { Null, Text, Number, Date };

    ReportValue() = default;
    static ReportValue text(const QString& value);
    static ReportValue number(Currency value);
    static ReportValue date(const QDate& value);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    const QString& textValue() const { return m_text; }
    Currency numberValue() const { return m_number; }
    const QDate& dateValue() const { return m_date; }

    bool operator==(const ReportValue& other) const;

    // A number as formulas write it: "." as the point, no grouping, no trailing zeros ("1234.5", "-3").
    static QString plainNumber(Currency value);

private:
    Kind m_kind = Kind::Null;
    QString m_text;
    Currency m_number;
    QDate m_date;
};

// Compares two values of one kind (texts without regard to letter case): below zero, zero or above.
// No value when either is null or the kinds differ.
std::optional<int> compareValues(const ReportValue& a, const ReportValue& b);
// The order of sorting: nothing first, then numbers, dates and texts, each in its own order.
int sortOrder(const ReportValue& a, const ReportValue& b);

// A field reference as formulas write it, "{Table.Field}"; a reference without a table matches the
// field of that name in any table.
struct FieldRef {
    QString table;
    QString field;

    QString text() const;
    // Reads what stands between the braces: "Table.Field" or "Field" (blanks inside names kept).
    static std::optional<FieldRef> parse(const QString& inside);
};

// A sort field: "+{Table.Field}" ascending, "-{Table.Field}" descending (no sign: ascending).
struct SortField {
    FieldRef field;
    bool descending = false;

    QString text() const { return (descending ? "-" : "+") + field.text(); }
    static std::optional<SortField> parse(const QString& text);
};

// One row of a report's data: values named by table and field.
class ReportRow
{
public:
    void append(const QString& table, const QString& field, const ReportValue& value);
    // The value of a referenced field, found in any letter case; nullptr when the row has none.
    const ReportValue* find(const FieldRef& ref) const;
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    struct Entry {
        QString table;
        QString field;
        ReportValue value;
    };
    QVector<Entry> m_entries;
};
