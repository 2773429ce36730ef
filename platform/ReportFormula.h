#pragma once

#include "platform/ReportExpression.h"

#include <QDate>
#include <QString>

// One numbered formula of a report job: a name, "= " and a value, as the windows set them
// ("CheckName= \"Smith & Sons\"", "StartDate= Date(2001, 1, 1)", "PrintingDate= PrintDate").
// A value that comes from data goes in through the typed constructors and stays data: the
// text() shows it between its quotes as written, but it is never parsed, so a quote or a brace
// inside it cannot change the formula.
class ReportFormula
{
public:
    // The empty text: the formula sets nothing and the report keeps its own value.
    ReportFormula() = default;

    // Name= "value" (the value between double quotes).
    static ReportFormula quoted(const QString& name, const QString& value);
    // Name= 'value' (between apostrophes; an empty value gives "Name= ''").
    static ReportFormula apostrophed(const QString& name, const QString& value);
    // Name= 1234.5 (a plain number: no grouping, no currency sign, no trailing zeros).
    static ReportFormula number(const QString& name, Currency value);
    static ReportFormula number(const QString& name, qint64 value);
    // Name= Date(2001, 3, 31)
    static ReportFormula date(const QString& name, const QDate& value);
    // Name= PrintDate (the day the report is printed)
    static ReportFormula printDate(const QString& name);

    // Reads a whole formula text that the program writes itself, such as
    // "Employee= {Payroll.Last Name} + ', ' + {Payroll.First Name}". The empty text gives the
    // empty formula. A text outside the formula subset is refused.
    static Result<ReportFormula> parse(const QString& text);

    // Whether a text can name a formula: a letter or '_', then letters, digits and '_'.
    static bool isName(const QString& name);

    bool isEmpty() const { return m_name.isEmpty(); }
    const QString& name() const { return m_name; }
    // The formula as the window set it.
    const QString& text() const { return m_text; }

    // The value on a row of the report (a constant value needs no row).
    Result<ReportValue> evaluate(const ReportRow& row, const QDate& printDate) const;
    // The fields the value reads.
    QVector<FieldRef> fields() const;

private:
    static ReportFormula constant(const QString& name, const QString& written, const ReportValue& value);

    QString m_name;
    QString m_text;
    ReportExpr::NodePtr m_value;
};
