#pragma once

#include "platform/ReportExpression.h"

#include <QString>
#include <QVariantList>
#include <functional>

// A record or group selection formula of a report job, such as
// "{TempChart.Code} in 'RL' and {TempChart.Account Number} = '1000'". It is parsed into a tree
// once and evaluated on each row. Values from data are handed in for '?' marks of a text the
// program writes, so they stay values:
//   SelectionFormula::parse("{Bank.Account Number} = ?", {account})
// gives the text "{Bank.Account Number} = '1010'" whatever the account holds. See
// ReportExpression.h for what the text may hold; anything else is refused with an error.
class SelectionFormula {
public:
    // The empty formula: every row is selected.
    SelectionFormula() = default;

    // A text value for '?' is written between apostrophes, a number as a plain number.
    static Result<SelectionFormula> parse(const QString& text, const QVariantList& values = {});

    bool isEmpty() const { return !m_root; }
    // The formula with its values in place, as a report job holds it.
    const QString& text() const { return m_text; }

    Result<bool> matches(const ReportRow& row) const;
    QVector<FieldRef> fields() const;

    // The conditions of the formula that the database can test as well: a comparison or 'in'
    // of a field of plain values with a text, as SQL with the text bound (`where`, `values`),
    // and the rest of the formula, tested on each row that the database hands back.
    // `column` gives a field's SQL column and whether it holds plain values, or the empty text.
    struct Sql;
    using SqlColumn = std::function<QString(const FieldRef& field, bool* plain)>;
    Sql toSql(const SqlColumn& column) const;

private:
    QString m_text;
    ReportExpr::NodePtr m_root;
};

struct SelectionFormula::Sql {
    QString where;
    QVariantList values;
    SelectionFormula rest;
};
