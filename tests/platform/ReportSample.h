#pragma once

#include "platform/ReportLayout.h"

#include <QDir>
#include <QSet>
#include <QStringList>

// Sample data for laying out every report definition of the program's Reports folder.
namespace ReportSample {

// The largest amount a report field is made to hold, negative: its widest text.
inline Currency largest()
{
    return -*Currency::parse("999999999999.99");
}

inline bool isAmountFormat(ReportItem::Format format)
{
    return format == ReportItem::Format::Money || format == ReportItem::Format::Dollars
           || format == ReportItem::Format::Whole;
}

inline bool isDateFormat(ReportItem::Format format)
{
    return format == ReportItem::Format::Date || format == ReportItem::Format::LongDate
           || format == ReportItem::Format::MediumDate;
}

// The definition files, read.
inline QStringList files()
{
    return QDir(QDir(TOLVANE_PROGRAM_DIR).filePath("Reports")).entryList({"*.rpt", "*.RPT"}, QDir::Files);
}

inline Result<ReportDefinition> read(const QString& file)
{
    return ReportDefinition::read(QDir(QDir(TOLVANE_PROGRAM_DIR).filePath("Reports")).filePath(file));
}

// A layout input of one row for `def`: the largest amount in every amount field and formula, a
// date in every date field, `text` in every other field and in the formulas the report prints.
// `amountSources` gets the sources of the amounts; the fields `empty` hold no value.
inline LayoutInput input(const ReportDefinition& def, const QString& text,
                         QSet<QString>* amountSources = nullptr, const QVector<FieldRef>& empty = {})
{
    QVector<std::pair<FieldRef, ReportValue>> values;
    const auto give = [&](const FieldRef& ref, const ReportValue& value) {
        for (auto& [known, v] : values) {
            if (known.text() == ref.text()) {
                if (value.kind() != ReportValue::Kind::Text)
                    v = value;
                return;
            }
        }
        values.append({ref, value});
    };
    LayoutInput in;
    in.definition = &def;
    in.formulas = def.formulas;
    in.printDate = QDate(2003, 6, 30);
    for (const ReportSection& s : def.sections) {
        for (const ReportItem& it : s.items) {
            const bool amount = isAmountFormat(it.format);
            if (it.kind == ReportItem::Kind::Field || it.kind == ReportItem::Kind::Sum) {
                give(it.field, amount                    ? ReportValue::number(largest())
                               : isDateFormat(it.format) ? ReportValue::date(QDate(2003, 12, 31))
                                                         : ReportValue::text(text));
                if (amount && amountSources)
                    *amountSources << (it.kind == ReportItem::Kind::Sum ? "sum " : "") + it.field.text();
            } else if (it.kind == ReportItem::Kind::Formula && amount) {
                in.formulas[def.formulaIndex(it.text)] = ReportFormula::number(it.text, largest());
                if (amountSources)
                    *amountSources << "@" + it.text;
            }
        }
    }
    for (const FieldRef& g : def.groups)
        give(g, ReportValue::text(text));
    for (const ReportFormula& f : in.formulas) {
        for (const FieldRef& ref : f.fields())
            give(ref, ReportValue::text(text));
    }
    for (const FieldRef& ref : empty) {
        for (auto& [known, v] : values) {
            if (known.text() == ref.text())
                v = ReportValue();
        }
    }
    ReportRow row;
    for (const auto& [ref, value] : values)
        row.append(ref.table, ref.field, value);
    in.rows = {row};
    return in;
}

} // namespace ReportSample
