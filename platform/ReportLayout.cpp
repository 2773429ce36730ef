#include "platform/ReportLayout.h"

#include "platform/DateText.h"

#include <QLocale>

QStringList ReportPage::textList() const
{
    QStringList out;
    for (const PlacedText& t : texts)
        out << t.text;
    return out;
}

std::optional<QString> ReportPage::textOf(const QString& source) const
{
    for (const PlacedText& t : texts) {
        if (t.source == source)
            return t.text;
    }
    return std::nullopt;
}

QStringList ReportPage::textsOf(const QString& source) const
{
    QVector<const PlacedText*> found;
    for (const PlacedText& t : texts) {
        if (t.source == source)
            found << &t;
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const PlacedText* a, const PlacedText* b) { return a->rect.top() < b->rect.top(); });
    QStringList out;
    for (const PlacedText* t : found)
        out << t->text;
    return out;
}

QString formatReportValue(const ReportValue& value, ReportItem::Format format)
{
    switch (value.kind()) {
    case ReportValue::Kind::Null:
        return QString();
    case ReportValue::Kind::Text:
        return value.textValue();
    case ReportValue::Kind::Number: {
        const Currency n = value.numberValue();
        switch (format) {
        case ReportItem::Format::Money:
            return n.format();
        case ReportItem::Format::Dollars:
            return n.formatDollars();
        case ReportItem::Format::Whole: {
            const Currency halfAway = Currency::fromRaw(n.raw() + (n.isNegative() ? -5000 : 5000));
            return QLocale().toString(qlonglong(halfAway.wholeUnits()));
        }
        default:
            return n.formatGeneral();
        }
    }
    case ReportValue::Kind::Date:
        switch (format) {
        case ReportItem::Format::LongDate:
            return DateText::formatLong(value.dateValue());
        case ReportItem::Format::MediumDate:
            return DateText::formatMedium(value.dateValue());
        default:
            return DateText::formatShort(value.dateValue());
        }
    }
    return QString();
}

namespace
{

class Layout
{
public:
    explicit Layout(const LayoutInput& input) : m_in(input), m_def(*input.definition) {}

    Result<ReportDocument> run()
    {
        m_doc.title = m_def.title;
        m_doc.pageSize = m_def.pageSize;
        const ReportSection* footer = m_def.section(ReportSection::Kind::PageFooter);
        m_bodyBottom =
            m_def.pageSize.height() - m_def.margins.bottom() - (footer ? m_def.sectionHeight(*footer) : 0);

        const int rowCount = m_in.rows.size();
        const int levels = m_def.groups.size();
        m_pageRow = 0;
        if (!startPage())
            return m_error;
        if (!place(ReportSection::Kind::ReportHeader, 0, 0, rowCount))
            return m_error;
        for (int i = 0; i < rowCount; ++i) {
            const int changed = i == 0 ? 1 : firstChangedLevel(i);
            if (changed <= levels) {
                if (i > 0) {
                    for (int level = levels; level >= changed; --level) {
                        if (!place(ReportSection::Kind::GroupFooter, level, m_groupStart[level - 1], i))
                            return m_error;
                    }
                }
                m_groupStart.resize(levels);
                for (int level = changed; level <= levels; ++level) {
                    m_groupStart[level - 1] = i;
                    if (!place(ReportSection::Kind::GroupHeader, level, i, groupEnd(i, level)))
                        return m_error;
                }
            }
            if (!place(ReportSection::Kind::Detail, 0, i, i + 1))
                return m_error;
        }
        if (rowCount > 0) {
            for (int level = levels; level >= 1; --level) {
                if (!place(ReportSection::Kind::GroupFooter, level, m_groupStart[level - 1], rowCount))
                    return m_error;
            }
        }
        if (!place(ReportSection::Kind::ReportFooter, 0, 0, rowCount))
            return m_error;
        if (!finishPage())
            return m_error;
        return m_doc;
    }

private:
    const ReportRow& rowAt(int i) const
    {
        static const ReportRow none;
        return i >= 0 && i < m_in.rows.size() ? m_in.rows[i] : none;
    }

    ReportValue groupValue(int row, int level) const
    {
        const ReportValue* v = rowAt(row).find(m_def.groups[level - 1]);
        return v ? *v : ReportValue();
    }

    // The outermost group level whose value differs from the row before; above the last level when none.
    int firstChangedLevel(int row) const
    {
        for (int level = 1; level <= m_def.groups.size(); ++level) {
            if (!(groupValue(row, level) == groupValue(row - 1, level)))
                return level;
        }
        return m_def.groups.size() + 1;
    }

    int groupEnd(int start, int level) const
    {
        int end = start + 1;
        while (end < m_in.rows.size() && firstChangedLevel(end) > level)
            ++end;
        return end;
    }

    bool fail(const Error& e)
    {
        m_error = e;
        return false;
    }

    bool startPage()
    {
        m_doc.pages.append(ReportPage());
        m_cursor = m_def.margins.top();
        m_pageHasBody = false;
        const ReportSection* header = m_def.section(ReportSection::Kind::PageHeader);
        if (!header)
            return true;
        const int row = m_pageRow;
        if (!placeItems(*header, m_cursor, row, row + 1))
            return false;
        m_cursor += m_def.sectionHeight(*header);
        return true;
    }

    bool finishPage()
    {
        const ReportSection* footer = m_def.section(ReportSection::Kind::PageFooter);
        return !footer || placeItems(*footer, m_bodyBottom, m_pageRow, m_pageRow + 1);
    }

    // Places a section for the rows [first, end): totals run over them, fields and formulas read
    // the first row (the last one in a footer).
    bool place(ReportSection::Kind kind, int level, int first, int end)
    {
        const ReportSection* section = m_def.section(kind, level);
        if (!section)
            return true;
        const int height = m_def.sectionHeight(*section);
        if (m_pageHasBody && m_cursor + height > m_bodyBottom) {
            if (!finishPage())
                return false;
            m_pageRow = first;
            if (!startPage())
                return false;
        }
        const bool footer =
            kind == ReportSection::Kind::GroupFooter || kind == ReportSection::Kind::ReportFooter;
        const int current = footer && end > first ? end - 1 : first;
        if (!placeItems(*section, m_cursor, current, end, first))
            return false;
        m_cursor += height;
        m_pageHasBody = true;
        return true;
    }

    bool placeItems(const ReportSection& section, double top, int row, int end, int first = -1)
    {
        if (first < 0)
            first = row;
        ReportPage& page = m_doc.pages.last();
        const double left = m_def.margins.left();
        const double right = m_def.pageSize.width() - m_def.margins.right();
        for (const ReportItem& it : section.items) {
            const double width = it.width > 0 ? it.width : std::max(0.0, right - left - it.x);
            const QRectF rect(left + it.x, top + it.y, width, m_def.itemHeight(it));
            if (it.kind == ReportItem::Kind::Rule || it.kind == ReportItem::Kind::Box) {
                page.lines.append(
                    {it.kind == ReportItem::Kind::Rule ? QRectF(rect.topLeft(), QSizeF(width, 0)) : rect,
                     it.kind == ReportItem::Kind::Box});
                continue;
            }
            if (it.kind == ReportItem::Kind::Letterhead) {
                const double line = rect.height() / 3;
                const QString parts[3] = {m_in.letterhead.name, m_in.letterhead.address,
                                          m_in.letterhead.phone};
                const char* sources[3] = {"letterhead.name", "letterhead.address", "letterhead.phone"};
                for (int i = 0; i < 3; ++i) {
                    PlacedText t = styled(it, QRectF(rect.left(), rect.top() + i * line, width, line));
                    t.text = parts[i];
                    t.bold = it.bold || i == 0;
                    t.source = sources[i];
                    page.texts.append(t);
                }
                continue;
            }
            PlacedText t = styled(it, rect);
            auto text = itemText(it, row, first, end, t.source);
            if (!text)
                return fail(text.error());
            t.text = text.value();
            page.texts.append(t);
        }
        return true;
    }

    PlacedText styled(const ReportItem& it, const QRectF& rect) const
    {
        PlacedText t;
        t.rect = rect;
        t.align = it.align;
        t.family = m_def.fontFamily;
        t.size = it.size > 0 ? it.size : m_def.fontSize;
        t.bold = it.bold;
        t.italic = it.italic;
        return t;
    }

    Result<QString> itemText(const ReportItem& it, int row, int first, int end, QString& source) const
    {
        switch (it.kind) {
        case ReportItem::Kind::Text:
            source = "text";
            return it.text;
        case ReportItem::Kind::PageNumber:
            source = "page-number";
            return it.text + QString::number(m_doc.pages.size());
        case ReportItem::Kind::Count:
            source = "count";
            return QLocale().toString(end - first);
        case ReportItem::Kind::Formula: {
            source = "@" + it.text;
            for (const ReportFormula& f : m_in.formulas) {
                if (f.name().compare(it.text, Qt::CaseInsensitive) == 0) {
                    auto v = f.evaluate(rowAt(row), m_in.printDate);
                    if (!v)
                        return v.error();
                    return formatReportValue(v.value(), it.format);
                }
            }
            return QString();
        }
        case ReportItem::Kind::Field: {
            source = it.field.text();
            const ReportValue* v = rowAt(row).find(it.field);
            if (!v)
                return Error::fromText(
                    QString("The field %1 is not in the report's data.").arg(it.field.text()));
            return formatReportValue(*v, it.format);
        }
        case ReportItem::Kind::Sum: {
            source = "sum " + it.field.text();
            Currency total;
            for (int i = first; i < end; ++i) {
                const ReportValue* v = rowAt(i).find(it.field);
                if (!v)
                    return Error::fromText(
                        QString("The field %1 is not in the report's data.").arg(it.field.text()));
                if (v->kind() == ReportValue::Kind::Number)
                    total += v->numberValue();
                else if (!v->isNull())
                    return Error::fromText(
                        QString("The field %1 holds no number to total.").arg(it.field.text()));
            }
            return formatReportValue(ReportValue::number(total), it.format);
        }
        default:
            break;
        }
        return QString();
    }

    const LayoutInput& m_in;
    const ReportDefinition& m_def;
    ReportDocument m_doc;
    QVector<int> m_groupStart;
    double m_cursor = 0;
    double m_bodyBottom = 0;
    bool m_pageHasBody = false;
    int m_pageRow = 0;
    Error m_error;
};

} // namespace

Result<ReportDocument> layOutReport(const LayoutInput& input)
{
    return Layout(input).run();
}
