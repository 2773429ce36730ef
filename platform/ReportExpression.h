#pragma once

#include "platform/ReportValue.h"
#include "platform/Result.h"

#include <QVariantList>
#include <memory>

// The part of the report formula language that the program writes, parsed into a tree and
// evaluated on rows. Nothing is ever evaluated from pasted text: values handed in for '?' become
// literals of the tree, so a value holding a quote or a brace stays a value.
//
// A formula's value (Grammar::Value):
//   texts in single or double quotes, numbers ("12", "-0.5014", at most four decimals),
//   Date(year, month, day), PrintDate, field references {Table.Field}, "+" joining texts,
//   and parentheses.
// A selection (Grammar::Condition):
//   comparisons  operand (= < > <= >=) operand  and  operand in 'text'  (the left text is
//   contained in the right one), joined by "and" and "or" ("and" binds first), grouped by
//   parentheses; an operand is a
//   field reference, a text in single quotes, a number, ToNumber(operand) or '?'.
// Keywords are read in any letter case. Anything else is refused with an error naming it.
namespace ReportExpr
{

struct Node {
    enum class Op {
        Literal,
        Field,
        PrintDate,
        ToNumber,
        Join,
        Equal,
        Less,
        Greater,
        LessEqual,
        GreaterEqual,
        In,
        And,
        Or
    };
    Op op = Op::Literal;
    ReportValue literal;
    FieldRef field;
    QVector<std::shared_ptr<const Node>> args;
};
using NodePtr = std::shared_ptr<const Node>;

enum class Grammar { Value, Condition };

struct Parsed {
    NodePtr root; // null for an empty text
    QString text; // the text with each '?' replaced by its value as a formula writes it
};

// Parses `text` from character `start` on. Each '?' outside quotes takes the next of `values` (a
// text or a number; only in a condition). `what` names the formula in error texts ("selection
// formula"), which quote the whole text.
Result<Parsed> parse(const QString& text, Grammar grammar, const QVariantList& values, const QString& what,
                     qsizetype start = 0);

struct Context {
    const ReportRow* row = nullptr;
    QDate printDate;
};

// The value of a Value tree on a row. A field the row lacks is an error.
Result<ReportValue> evaluate(const Node& node, const Context& context);
// Whether a Condition tree holds on a row. A comparison with a null side does not hold; comparing
// a text with a number is an error.
Result<bool> holds(const Node& node, const Context& context);
// Every field reference of the tree.
void collectFields(const Node& node, QVector<FieldRef>& out);

} // namespace ReportExpr
