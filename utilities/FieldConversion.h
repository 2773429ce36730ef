#pragma once

#include "platform/Result.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Typed text and stored values of a column, by the column's declared type. One conversion serves
// the query builder's values, bulk edit's new value and the table browser's cells, so a value is
// read the same way wherever it is typed.
namespace FieldConversion {

enum class FieldType {
    Integer,  // SMALLINT: a whole number within 16 bits
    Long,     // INTEGER: a whole number within 32 bits
    Currency, // CURRENCY: stored as ten-thousandths
    Real,     // FLOAT, REAL, DOUBLE or SINGLE: a number with the places typed (a rate, hours)
    DateTime, // DATETIME TEXT (or an older file's DATETIME): stored as ISO text
    Boolean,  // BOOLEAN: stored as 0 or 1
    Text,     // TEXT(n) and MEMO TEXT: stored as typed
    Other,    // any other declared type: stored as typed
};

// The type of a declared column type ("TEXT(40)", "MEMO TEXT", "SMALLINT", ...).
FieldType typeOf(const QString& declaredType);

struct Field {
    QString name; // as the database spells it
    FieldType type = FieldType::Other;
};

// The fields of a table in their order; none for a name that is no table.
QList<Field> fields(const QSqlDatabase& db, const QString& table);
// The field of that name in any letter case; no value when the table has none.
std::optional<Field> field(const QSqlDatabase& db, const QString& table, const QString& name);

// The stored value of typed text. Empty text stores no value. Refused, with the message a window
// shows: a date that does not read as one (387), an amount that does not read as one (237), a
// Yes/No other than "True" or "False" in any letter case (618), a number that is no whole number
// or beyond its 16 or 32 bits, or no number at all.
Result<QVariant> toStored(FieldType type, const QString& text);

// A stored value as a window shows it: dates in the short form, amounts as "##,##0.00",
// Yes/No as "True" or "False".
QString toShown(FieldType type, const QVariant& stored);

// Orders two stored values of one type: amounts and numbers by value, dates by date, texts
// without regard to letter case, as the columns compare them.
int compare(FieldType type, const QVariant& a, const QVariant& b);

} // namespace FieldConversion
