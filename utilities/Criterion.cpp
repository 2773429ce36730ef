/*
 * Builds record conditions step by step and turns a criterion into a description and into SQL with
 * bound values. Each setter recomputes `complete`, and only complete conditions are described or
 * used. `where` joins one or two clauses, each column quoted against the table. The operator
 * arrays and message numbers follow the enum's declaration order.
 */
#include "utilities/Criterion.h"

#include "platform/Database.h"
#include "utilities/BulkMessages.h"

namespace {

// Both arrays are indexed by the enum value, so both need seven entries in the enum's order.
constexpr MessageNumber OperatorDescriptions[] = {
    MessageNumber{702}, MessageNumber{707}, MessageNumber{708}, MessageNumber{709},
    MessageNumber{710}, MessageNumber{711}, MessageNumber{712},
};
const char* const OperatorSql[] = {" = ", " <> ", " >= ", " <= ", " > ", " < ", " BETWEEN "};

int index(CriterionOperator op)
{
    return static_cast<int>(op);
}

QString tail(const Condition& c)
{
    // chooseOperator clears `complete` when the start is empty, so a null test always stays under
    // Equal or NotEqual.
    if (c.isNullTest())
        return LoadResString(c.op == CriterionOperator::Equal ? BulkText::IsNull : BulkText::IsNotNull);
    QString text = LoadResString(OperatorDescriptions[index(c.op)]) + c.startText;
    if (c.op == CriterionOperator::Between)
        text += " and " + c.endText;
    return text;
}

Result<QString> clause(const QSqlDatabase& db, const QString& table, const Condition& c, QVariantList& values)
{
    auto column = Db::quoteColumn(db, table, c.field);
    if (!column)
        return column.error();
    if (c.isNullTest())
        return *column + (c.op == CriterionOperator::Equal ? " IS NULL" : " IS NOT NULL");
    // Values are appended in placeholder order, and the first condition's values come before the
    // second's, matching the SQL.
    values << c.start;
    if (c.op == CriterionOperator::Between) {
        values << c.end;
        return *column + " BETWEEN ? AND ?";
    }
    return *column + OperatorSql[index(c.op)] + "?";
}

} // namespace

void Condition::choose(const QString& name, FieldConversion::FieldType fieldType)
{
    *this = Condition{};
    field = name;
    type = fieldType;
}

void Condition::chooseOperator(CriterionOperator newOp)
{
    op = newOp;
    // Switching to Between, or any change while the start is empty, makes the condition incomplete
    // until its values are set again.
    complete = complete && op != CriterionOperator::Between && !startText.isEmpty();
}

Result<void> Condition::setStart(const QString& text)
{
    if (field.isEmpty())
        return stringError(ErrorKind::InvalidInput, BulkText::SelectFieldFirst);
    // Cleared first, so a refused text leaves the condition incomplete and without a start.
    complete = false;
    startText.clear();
    start.clear();
    if (text.isEmpty()) {
        if (op != CriterionOperator::Equal && op != CriterionOperator::NotEqual)
            return stringError(ErrorKind::InvalidInput, BulkText::EmptyValueOperator);
        complete = true;
        return {};
    }
    auto value = FieldConversion::toStored(type, text);
    if (!value)
        return value.error();
    startText = text;
    start = *value;
    complete = op != CriterionOperator::Between || !end.isNull();
    // Example: Between with end 10 and new start 20 is refused, yet startText and start keep 20
    // while `complete` stays false.
    if (complete && op == CriterionOperator::Between && FieldConversion::compare(type, start, end) > 0) {
        complete = false;
        return stringError(ErrorKind::InvalidInput, BulkText::FromNotAboveTo);
    }
    return {};
}

Result<void> Condition::setEnd(const QString& text)
{
    complete = false;
    endText.clear();
    end.clear();
    if (text.isEmpty())
        return stringError(ErrorKind::InvalidInput, BulkText::NoEmptyEndValue);
    auto value = FieldConversion::toStored(type, text);
    if (!value)
        return value.error();
    endText = text;
    end = *value;
    // An end typed before the start is stored, and the later setStart makes the range comparison.
    if (startText.isEmpty())
        return {};
    if (FieldConversion::compare(type, start, end) > 0)
        return stringError(ErrorKind::InvalidInput, BulkText::FromNotAboveTo);
    complete = true;
    return {};
}

QString Criterion::description() const
{
    if (!first.complete)
        return {};
    QString text = LoadResString(BulkText::ConsistsOfThose) + first.field + tail(first);
    bool endsInStop = first.isNullTest();
    if (usesSecond()) {
        text += LoadResString(relation == CriterionRelation::And ? BulkText::AndWhose : BulkText::OrThose)
                + second.field + tail(second);
        endsInStop = second.isNullTest();
    }
    // No period is added when the last condition described is a null test.
    return endsInStop ? text : text + ".";
}

Result<WhereClause> where(const QSqlDatabase& db, const QString& table, const Criterion& criterion)
{
    if (criterion.isEmpty())
        return stringError(ErrorKind::InvalidInput, BulkText::SpecifyScopeFirst);
    WhereClause result;
    auto first = clause(db, table, criterion.first, result.values);
    if (!first)
        return first.error();
    result.sql = *first;
    if (criterion.usesSecond()) {
        auto second = clause(db, table, criterion.second, result.values);
        if (!second)
            return second.error();
        // Each side is parenthesised, e.g. "([A] = ?) OR ([B] IS NULL)".
        result.sql = "(" + result.sql + ")"
                     + (criterion.relation == CriterionRelation::And ? " AND (" : " OR (") + *second + ")";
    }
    return result;
}

QString operatorText(CriterionOperator op)
{
    // The list texts are consecutive message numbers from EqualTo, in the enum's order.
    return LoadResString(BulkText::EqualTo.value + index(op));
}
