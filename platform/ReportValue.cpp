/*
 * Builds values of a single kind each and compares them, parses field references and sort fields
 * from formula text, and keeps a row's values as a list searched by field name. compareValues
 * gives no order for null or across kinds, while sortOrder orders first by the kind's position in
 * the enum and then by compareValues.
 */
#include "platform/ReportValue.h"

ReportValue ReportValue::text(const QString& value)
{
    ReportValue v;
    v.m_kind = Kind::Text;
    v.m_text = value;
    return v;
}

ReportValue ReportValue::number(Currency value)
{
    ReportValue v;
    v.m_kind = Kind::Number;
    v.m_number = value;
    return v;
}

ReportValue ReportValue::date(const QDate& value)
{
    // An invalid date becomes the null value, so a Date value always holds a valid date.
    if (!value.isValid())
        return {};
    ReportValue v;
    v.m_kind = Kind::Date;
    v.m_date = value;
    return v;
}

bool ReportValue::operator==(const ReportValue& other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Null:
        return true;
    case Kind::Text:
        return m_text == other.m_text;
    case Kind::Number:
        return m_number == other.m_number;
    case Kind::Date:
        return m_date == other.m_date;
    }
    return false;
}

QString ReportValue::plainNumber(Currency value)
{
    return value.toPlainString();
}

std::optional<int> compareValues(const ReportValue& a, const ReportValue& b)
{
    if (a.isNull() || b.isNull() || a.kind() != b.kind())
        return std::nullopt;
    switch (a.kind()) {
    case ReportValue::Kind::Text:
        return a.textValue().compare(b.textValue(), Qt::CaseInsensitive);
    case ReportValue::Kind::Number:
        return a.numberValue() < b.numberValue() ? -1 : (b.numberValue() < a.numberValue() ? 1 : 0);
    case ReportValue::Kind::Date:
        return a.dateValue() < b.dateValue() ? -1 : (b.dateValue() < a.dateValue() ? 1 : 0);
    case ReportValue::Kind::Null:
        break;
    }
    return std::nullopt;
}

int sortOrder(const ReportValue& a, const ReportValue& b)
{
    // Differing kinds are ordered by enum position: Null, Text, Number, Date. For example, a text
    // against a number gives 1 - 2 = -1.
    if (a.kind() != b.kind())
        return int(a.kind()) - int(b.kind());
    // Two nulls reach here and give 0 through value_or.
    return compareValues(a, b).value_or(0);
}

QString FieldRef::text() const
{
    return table.isEmpty() ? "{" + field + "}" : "{" + table + "." + field + "}";
}

std::optional<FieldRef> FieldRef::parse(const QString& inside)
{
    // Only the first dot splits, so "A.B.C" gives table "A" and field "B.C", while ".x" is refused
    // for its empty table.
    const qsizetype dot = inside.indexOf('.');
    FieldRef ref;
    if (dot < 0) {
        ref.field = inside.trimmed();
    } else {
        ref.table = inside.left(dot).trimmed();
        ref.field = inside.mid(dot + 1).trimmed();
        if (ref.table.isEmpty())
            return std::nullopt;
    }
    if (ref.field.isEmpty() || ref.field.contains('{') || ref.table.contains('{'))
        return std::nullopt;
    return ref;
}

std::optional<SortField> SortField::parse(const QString& text)
{
    QString s = text.trimmed();
    SortField sort;
    // Only one leading sign is taken. The braces are checked after trimming, and a size under 3
    // refuses "{}".
    if (s.startsWith('+') || s.startsWith('-')) {
        sort.descending = s.startsWith('-');
        s = s.mid(1).trimmed();
    }
    if (!s.startsWith('{') || !s.endsWith('}') || s.size() < 3)
        return std::nullopt;
    const auto ref = FieldRef::parse(s.mid(1, s.size() - 2));
    if (!ref)
        return std::nullopt;
    sort.field = *ref;
    return sort;
}

void ReportRow::append(const QString& table, const QString& field, const ReportValue& value)
{
    m_entries.append({table, field, value});
}

const ReportValue* ReportRow::find(const FieldRef& ref) const
{
    // The first entry whose field matches wins. A reference without a table takes that field from
    // whichever table comes first.
    for (const Entry& e : m_entries) {
        if (e.field.compare(ref.field, Qt::CaseInsensitive) != 0)
            continue;
        if (ref.table.isEmpty() || e.table.compare(ref.table, Qt::CaseInsensitive) == 0)
            return &e.value;
    }
    return nullptr;
}
