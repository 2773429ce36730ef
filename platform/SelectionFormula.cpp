#include "platform/SelectionFormula.h"

namespace {

using ReportExpr::Node;
using ReportExpr::NodePtr;

void conjuncts(const NodePtr& node, QVector<NodePtr>& out)
{
    if (node->op == Node::Op::And) {
        for (const NodePtr& arg : node->args)
            conjuncts(arg, out);
    } else {
        out.append(node);
    }
}

// A text compared without regard to letter case, as the formulas compare: only texts with a
// letter (or a character between the upper and lower case letters) need the case folded, and
// the others keep the column's index usable.
bool needsNoCase(const QString& text)
{
    for (const QChar c : text) {
        if (c.isLetter() || (c.unicode() >= '[' && c.unicode() <= '`'))
            return true;
    }
    return false;
}

bool isText(const NodePtr& node)
{
    return node->op == Node::Op::Literal && node->literal.kind() == ReportValue::Kind::Text;
}

// A whole number, which the database compares with an integer column as the formula does.
bool isWholeNumber(const NodePtr& node)
{
    return node->op == Node::Op::Literal && node->literal.kind() == ReportValue::Kind::Number
           && node->literal.numberValue().raw() % 10000 == 0;
}

// The SQL of one condition, or the empty text when the database cannot test it as the formula does.
QString conditionSql(const Node& node, const SelectionFormula::SqlColumn& column, QVariantList& values)
{
    if (node.op == Node::Op::And || node.op == Node::Op::Or) {
        // Tested by the database only when every part can be.
        QStringList parts;
        QVariantList partValues;
        for (const NodePtr& arg : node.args) {
            const QString part = conditionSql(*arg, column, partValues);
            if (part.isEmpty())
                return QString();
            parts << part;
        }
        values += partValues;
        return "(" + parts.join(node.op == Node::Op::And ? " AND " : " OR ") + ")";
    }
    if (node.args.size() != 2)
        return QString();
    const NodePtr& left = node.args[0];
    const NodePtr& right = node.args[1];
    // A field equal to a whole number ({Customers.ID} = 5) is looked up through the column's index.
    if (node.op == Node::Op::Equal) {
        const bool numberRight = left->op == Node::Op::Field && isWholeNumber(right);
        const bool numberLeft = right->op == Node::Op::Field && isWholeNumber(left);
        if (numberRight || numberLeft) {
            bool plain = false;
            const QString col = column(numberRight ? left->field : right->field, &plain);
            if (col.isEmpty() || !plain)
                return QString();
            values << QVariant::fromValue<qlonglong>(
                (numberRight ? right : left)->literal.numberValue().wholeUnits());
            return QString("%1 = ?").arg(col);
        }
    }
    const bool fieldLeft = left->op == Node::Op::Field && isText(right);
    const bool fieldRight = right->op == Node::Op::Field && isText(left);
    if (!fieldLeft && !fieldRight)
        return QString();
    bool plain = false;
    const QString col = column(fieldLeft ? left->field : right->field, &plain);
    if (col.isEmpty() || !plain)
        return QString();
    const QString text = (fieldLeft ? right : left)->literal.textValue();
    if (node.op == Node::Op::In) {
        values << text;
        // An empty text stands in no list.
        return fieldLeft ? QString("(%1 <> '' AND instr(upper(?), upper(%1)) > 0)").arg(col)
                         : QString("instr(upper(%1), upper(?)) > 0").arg(col);
    }
    QString op;
    switch (node.op) {
    case Node::Op::Equal:
        op = "=";
        break;
    case Node::Op::Less:
        op = fieldLeft ? "<" : ">";
        break;
    case Node::Op::Greater:
        op = fieldLeft ? ">" : "<";
        break;
    case Node::Op::LessEqual:
        op = fieldLeft ? "<=" : ">=";
        break;
    case Node::Op::GreaterEqual:
        op = fieldLeft ? ">=" : "<=";
        break;
    default:
        return QString();
    }
    values << text;
    return QString("%1 %2 ?%3").arg(col, op, needsNoCase(text) ? " COLLATE NOCASE" : "");
}

} // namespace

Result<SelectionFormula> SelectionFormula::parse(const QString& text, const QVariantList& values)
{
    auto parsed = ReportExpr::parse(text, ReportExpr::Grammar::Condition, values, "selection formula");
    if (!parsed)
        return parsed.error();
    SelectionFormula f;
    f.m_root = parsed->root;
    f.m_text = f.m_root ? parsed->text : QString();
    return f;
}

Result<bool> SelectionFormula::matches(const ReportRow& row) const
{
    if (!m_root)
        return true;
    return ReportExpr::holds(*m_root, {&row, QDate()});
}

QVector<FieldRef> SelectionFormula::fields() const
{
    QVector<FieldRef> out;
    if (m_root)
        ReportExpr::collectFields(*m_root, out);
    return out;
}

SelectionFormula::Sql SelectionFormula::toSql(const SqlColumn& column) const
{
    Sql sql;
    if (!m_root)
        return sql;
    QVector<NodePtr> all;
    conjuncts(m_root, all);
    QStringList where;
    QVector<NodePtr> rest;
    for (const NodePtr& node : all) {
        QVariantList values;
        const QString condition = conditionSql(*node, column, values);
        if (condition.isEmpty()) {
            rest.append(node);
        } else {
            where << condition;
            sql.values += values;
        }
    }
    sql.where = where.join(" AND ");
    if (rest.size() == 1) {
        sql.rest.m_root = rest.first();
    } else if (!rest.isEmpty()) {
        auto joined = std::make_shared<Node>();
        joined->op = Node::Op::And;
        joined->args = rest;
        sql.rest.m_root = joined;
    }
    if (sql.rest.m_root)
        sql.rest.m_text = m_text;
    return sql;
}
