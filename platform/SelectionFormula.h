#pragma once

#include "platform/ReportExpression.h"

#include <QString>
#include <QVariantList>

// A record or group selection formula of a report job, such as
// "{TempChart.Code} in 'RL' and {TempChart.Account Number} = '1000'". It is parsed into a tree
// once and evaluated on each row. Values from data are handed in for '?' marks of a text the
// program writes, so they stay values:
//   SelectionFormula::parse("{Bank.Account Number} = ?", {account})
// gives the text "{Bank.Account Number} = '1010'" whatever the account holds. See
// ReportExpression.h for what the text may hold; anything else is refused with an error.
class SelectionFormula
{
public:
    // The empty formula: every row is selected.
    SelectionFormula() = default;

    // A text value for '?' is written between apostrophes, a number as a plain number.
    static Result<SelectionFormula> parse(const QString& text, const QVariantList& values = {});

    bool isEmpty() const { return !m_root; }
    // The formula with its values in place, as the report control would hold it.
    const QString& text() const { return m_text; }

    Result<bool> matches(const ReportRow& row) const;
    QVector<FieldRef> fields() const;

private:
    QString m_text;
    ReportExpr::NodePtr m_root;
};
