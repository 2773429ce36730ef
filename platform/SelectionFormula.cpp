#include "platform/SelectionFormula.h"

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
