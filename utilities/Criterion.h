#pragma once

#include "platform/Result.h"
#include "utilities/FieldConversion.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// A record criterion of one or two conditions on the fields of one table, as the query builder
// makes it and the bulk tools use it. It is a structure, never SQL text: each condition holds a
// field, one of seven operators and values already converted by the field's type. Only
// `where` turns it into SQL, with the field checked against the table's own columns and every
// value bound.
enum class CriterionOperator { Equal, NotEqual, GreaterOrEqual, LessOrEqual, Greater, Less, Between };
enum class CriterionRelation { None, And, Or };

struct Condition {
    QString field; // empty: no field chosen
    FieldConversion::FieldType type = FieldConversion::FieldType::Other;
    CriterionOperator op = CriterionOperator::Equal;
    QString startText; // as typed
    QString endText;
    QVariant start; // converted by the type
    QVariant end;
    bool complete = false;

    // A field chosen: the condition starts afresh under Equal to.
    void choose(const QString& name, FieldConversion::FieldType fieldType);
    void chooseOperator(CriterionOperator newOp);
    bool isNullTest() const { return complete && startText.isEmpty(); }

    // The start box left with `text`. An empty text under Equal to or Not Equal to tests for no
    // value; under another operator 717 is refused. A value the type cannot take is refused with
    // the conversion's message. Without a field chosen, 714. Complete unless a range still needs
    // its end.
    Result<void> setStart(const QString& text);
    // The end box of a range left with `text`: empty gives 705, a value the type cannot take its
    // message, and a start above the end (compared by the type) 706. A refused end leaves the
    // condition incomplete.
    Result<void> setEnd(const QString& text);
};

struct Criterion {
    Condition first;
    Condition second;
    CriterionRelation relation = CriterionRelation::None;

    // No complete first condition: the criterion selects nothing and a caller refuses to run
    // its query scope.
    bool isEmpty() const { return !first.complete; }
    bool usesSecond() const { return relation != CriterionRelation::None && second.complete; }
    // "It consists of those whose Balance is greater than 100."; empty while the first condition
    // is incomplete.
    QString description() const;
};

// The body of a WHERE clause and its bound values.
struct WhereClause {
    QString sql;
    QVariantList values;
};

// The criterion as "[col] op ?", "[col] BETWEEN ? AND ?", "[col] IS NULL" joined by AND or OR,
// each column checked against `table` of `db`. An empty criterion gives an error: it never stands
// for every row.
Result<WhereClause> where(const QSqlDatabase& db, const QString& table, const Criterion& criterion);

// The list text of an operator (694 to 700).
QString operatorText(CriterionOperator op);
