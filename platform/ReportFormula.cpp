/*
 * Builds report formulas in two ways: from a typed value, which becomes one literal node and is
 * never parsed, or from a formula text, whose part after the name and '=' goes to
 * ReportExpr::parse. Each formula keeps its name, the text it shows and the root of its value
 * tree. evaluate and fields work on that tree, and both treat a formula without one as empty. The
 * same name pattern backs the constructors' assertions and isName.
 */
#include "platform/ReportFormula.h"

#include <QRegularExpression>

namespace
{

const QRegularExpression& formulaName()
{
    // A function-local static, built once on first use and shared by every caller.
    static const QRegularExpression name("^[A-Za-z_][A-Za-z0-9_]*$");
    return name;
}

} // namespace

ReportFormula ReportFormula::constant(const QString& name, const QString& written, const ReportValue& value)
{
    // Q_ASSERT is compiled out in release builds, where a name outside the pattern is kept as
    // given.
    Q_ASSERT(formulaName().match(name).hasMatch());
    auto node = std::make_shared<ReportExpr::Node>();
    node->op = ReportExpr::Node::Op::Literal;
    node->literal = value;
    ReportFormula f;
    f.m_name = name;
    // The text is "Name= " plus the written value, e.g. "StartDate= Date(2001, 1, 1)". It is only
    // shown; the value comes from the literal node.
    f.m_text = name + "= " + written;
    f.m_value = node;
    return f;
}

ReportFormula ReportFormula::quoted(const QString& name, const QString& value)
{
    // The value enters text() between the quotes as it stands, while the literal holds it
    // unchanged, so a quote inside it cannot alter what is evaluated.
    return constant(name, QChar('"') + value + QChar('"'), ReportValue::text(value));
}

ReportFormula ReportFormula::apostrophed(const QString& name, const QString& value)
{
    return constant(name, "'" + value + "'", ReportValue::text(value));
}

ReportFormula ReportFormula::number(const QString& name, Currency value)
{
    return constant(name, ReportValue::plainNumber(value), ReportValue::number(value));
}

ReportFormula ReportFormula::number(const QString& name, qint64 value)
{
    // The integer goes through Currency::fromUnits, so it is read as that type's units.
    return number(name, Currency::fromUnits(value));
}

ReportFormula ReportFormula::date(const QString& name, const QDate& value)
{
    return constant(name, QString("Date(%1, %2, %3)").arg(value.year()).arg(value.month()).arg(value.day()),
                    ReportValue::date(value));
}

ReportFormula ReportFormula::printDate(const QString& name)
{
    Q_ASSERT(formulaName().match(name).hasMatch());
    auto node = std::make_shared<ReportExpr::Node>();
    node->op = ReportExpr::Node::Op::PrintDate;
    ReportFormula f;
    f.m_name = name;
    f.m_text = name + "= PrintDate";
    f.m_value = node;
    return f;
}

bool ReportFormula::isName(const QString& name)
{
    return formulaName().match(name).hasMatch();
}

Result<ReportFormula> ReportFormula::parse(const QString& text)
{
    if (text.trimmed().isEmpty())
        return ReportFormula();
    // The first '=' splits the name from the value. A text without one gives an empty name, which
    // the pattern refuses. For "Employee= {Payroll.Last Name}", equals is 8 and parsing starts at
    // 9, with the whole text still passed so errors can quote it.
    const qsizetype equals = text.indexOf('=');
    const QString name = equals < 0 ? QString() : text.left(equals).trimmed();
    if (!formulaName().match(name).hasMatch())
        return Error::fromText(
            QString("The formula \"%1\" cannot be read: it does not begin with a name and '='.").arg(text));
    auto parsed = ReportExpr::parse(text, ReportExpr::Grammar::Value, {}, "formula", equals + 1);
    if (!parsed)
        return parsed.error();
    // A name and '=' with nothing after them gives a null root and is refused, unlike an all-blank
    // text, which gives the empty formula above.
    if (!parsed->root)
        return Error::fromText(QString("The formula %1 has no value.").arg(name));
    ReportFormula f;
    f.m_name = name;
    f.m_text = text;
    f.m_value = parsed->root;
    return f;
}

Result<ReportValue> ReportFormula::evaluate(const ReportRow& row, const QDate& printDate) const
{
    // The empty formula yields a null value, not an error.
    if (!m_value)
        return ReportValue();
    return ReportExpr::evaluate(*m_value, {&row, printDate});
}

QVector<FieldRef> ReportFormula::fields() const
{
    QVector<FieldRef> out;
    if (m_value)
        ReportExpr::collectFields(*m_value, out);
    return out;
}
