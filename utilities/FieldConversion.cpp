#include "utilities/FieldConversion.h"

#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "utilities/BulkMessages.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace FieldConversion {

namespace {

// Parses into 64 bits before the range check, so a value just outside the column's range is caught
// rather than wrapped: "40000" for a SMALLINT is refused with "Enter a whole number from -32768 to
// 32767."
Result<QVariant> wholeNumber(const QString& text, qint64 lowest, qint64 highest)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < lowest || value > highest)
        return Error::invalid(QString("Enter a whole number from %1 to %2.").arg(lowest).arg(highest));
    return QVariant(value);
}

// A number as typed, with the locale's decimal point or a period, every place kept.
Result<QVariant> realNumber(const QString& text)
{
    bool ok = false;
    // The user's locale is tried first; the C locale is tried only when that fails, so a period
    // still works as the decimal point where the locale uses another.
    double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toDouble(text.trimmed(), &ok);
    // Rejects infinity and NaN, which the C locale can read from words such as "inf".
    if (!ok || !std::isfinite(value))
        return Error::invalid(QStringLiteral("Enter a number."));
    return QVariant(value);
}

} // namespace

FieldType typeOf(const QString& declaredType)
{
    // The order of the tests matters: "DATETIME TEXT" must meet the DATETIME prefix before the
    // TEXT test, or it would be read as Text; "TEXT(40)", "MEMO TEXT" and "VARCHAR" fall to the
    // contains tests.
    const QString type = declaredType.trimmed().toUpper();
    if (type == "SMALLINT")
        return FieldType::Integer;
    if (type == "INTEGER" || type == "INT" || type == "LONG")
        return FieldType::Long;
    if (type == "CURRENCY")
        return FieldType::Currency;
    if (type == "FLOAT" || type == "REAL" || type == "DOUBLE" || type == "SINGLE")
        return FieldType::Real;
    if (type.startsWith("DATETIME") || type == "DATE")
        return FieldType::DateTime;
    if (type == "BOOLEAN" || type == "BIT")
        return FieldType::Boolean;
    if (type.contains("TEXT") || type.contains("CHAR"))
        return FieldType::Text;
    return FieldType::Other;
}

QList<Field> fields(const QSqlDatabase& db, const QString& table)
{
    QList<Field> result;
    if (!Db::hasTable(db, table))
        return result;
    // A failed query returns the empty list, exactly as a missing table does.
    auto rows = Db::exec(db, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {table});
    if (!rows)
        return result;
    while (rows.value().next())
        result.append({rows.value().value(0).toString(), typeOf(rows.value().value(1).toString())});
    return result;
}

std::optional<Field> field(const QSqlDatabase& db, const QString& table, const QString& name)
{
    // The first name matching in any letter case wins.
    for (const Field& f : fields(db, table)) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return std::nullopt;
}

Result<QVariant> toStored(FieldType type, const QString& text)
{
    // Empty text gives a null value for every type, Text included; text of only spaces is not
    // empty, so it is stored as typed for Text and refused for numbers.
    if (text.isEmpty())
        return QVariant();
    switch (type) {
    case FieldType::Integer:
        return wholeNumber(text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case FieldType::Long:
        return wholeNumber(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case FieldType::Currency: {
        const auto amount = Currency::parse(text);
        if (!amount)
            return stringError(ErrorKind::InvalidInput, BulkText::EnterCurrencyValue);
        return amount->toVariant();
    }
    case FieldType::Real:
        return realNumber(text);
    case FieldType::DateTime: {
        const auto date = DateText::parse(text);
        if (!date)
            return stringError(ErrorKind::InvalidInput, BulkText::EnterValidDate);
        return DateText::toStored(*date);
    }
    case FieldType::Boolean: {
        // Only TRUE or FALSE, trimmed and in any case, is accepted; they store 1 and 0.
        const QString word = text.trimmed().toUpper();
        if (word == "TRUE")
            return QVariant(1);
        if (word == "FALSE")
            return QVariant(0);
        return stringError(ErrorKind::InvalidInput, BulkText::OnlyTrueOrFalse);
    }
    case FieldType::Text:
    case FieldType::Other:
        break;
    }
    // Text and Other keep the text untrimmed.
    return QVariant(text);
}

QString toShown(FieldType type, const QVariant& stored)
{
    if (stored.isNull())
        return {};
    switch (type) {
    case FieldType::Currency:
        return Currency::fromVariant(stored).format();
    case FieldType::DateTime: {
        const QDate date = DateText::fromStored(stored);
        // A stored date that does not read as one is shown as its raw text rather than blank.
        return date.isValid() ? DateText::formatShort(date) : stored.toString();
    }
    case FieldType::Boolean:
        // Any nonzero value shows as True, not only 1.
        return stored.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    default:
        break;
    }
    return stored.toString();
}

int compare(FieldType type, const QVariant& a, const QVariant& b)
{
    // Needs only operator<, so the same lambda orders integers, doubles and QDates, giving -1, 0
    // or 1.
    const auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (type) {
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Boolean:
        // Currency and Boolean are stored as whole numbers, so they order as integers.
        return order(a.toLongLong(), b.toLongLong());
    case FieldType::Real:
        return order(a.toDouble(), b.toDouble());
    case FieldType::DateTime:
        return order(DateText::fromStored(a), DateText::fromStored(b));
    default:
        break;
    }
    // Text, Other and any type without a case above compare as text regardless of letter case.
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

} // namespace FieldConversion
