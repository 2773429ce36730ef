#include "platform/ReportLayout.h"

#include "platform/DateText.h"
#include "platform/ReportRowWindow.h"

#include <QHash>
#include <QLocale>
#include <QMap>
#include <QVarLengthArray>
#include <map>
#include <numeric>
#include <tuple>
#include <utility>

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
        case ReportItem::Format::Whole:
            return n.formatWhole();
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

namespace {

// The totals a section prints: sums of fields and the count of rows.
struct Totals {
    QHash<QString, Currency> sums;
    int count = 0;
};

// A flag or a length for each item of a section.
using Flags = QVarLengthArray<bool, 32>;
using Lengths = QVarLengthArray<int, 32>;

// A section composed for one row as if its top stood at 0: its texts, the item each comes from,
// its rules and boxes, and how much taller its growing texts make it.
struct Composed {
    QVector<PlacedText> texts;
    Lengths items;
    QVector<PlacedLine> lines;
    int grown = 0;
};

// Whether an item's text is counted where it is placed: a total, a count or a page number.
bool counted(const ReportItem& it)
{
    return it.kind == ReportItem::Kind::Sum || it.kind == ReportItem::Kind::Running
           || it.kind == ReportItem::Kind::Count || it.kind == ReportItem::Kind::PageNumber;
}

class Layout {
public:
    explicit Layout(const LayoutInput& input) : m_in(input), m_def(*input.definition), m_rows(input)
    {
        for (const ReportSection& s : m_def.sections) {
            m_sectionHeights.append(m_def.sectionHeight(s));
            QVector<int> items;
            QStringList sources;
            QStringList keys;
            for (const ReportItem& it : s.items) {
                items.append(m_def.itemHeight(it));
                sources.append(sourceOf(it));
                keys.append(it.field.text());
            }
            m_itemHeights.append(items);
            m_itemSources.append(sources);
            m_fieldKeys.append(keys);
            for (const ReportItem& it : s.items) {
                if ((it.kind == ReportItem::Kind::Sum || it.kind == ReportItem::Kind::Running)
                    && !m_summed.contains(it.field.text()))
                    m_summed.insert(it.field.text(), it.field);
            }
        }
    }

    Result<ReportDocument> run()
    {
        m_doc.title = m_def.title;
        m_doc.pageSize = m_def.pageSize;
        const ReportSection* footer = m_def.section(ReportSection::Kind::PageFooter);
        m_bodyBottom =
            m_def.pageSize.height() - m_def.margins.bottom() - (footer ? sectionHeight(*footer) : 0);

        const int levels = m_def.groups.size();
        m_levelTotals.resize(levels + 1);
        m_headerTotals.resize(levels);
        m_pageRow = 0;
        if (!startPage())
            return m_error;
        Totals ahead;
        if (!aheadTotals(ReportSection::Kind::ReportHeader, 0, 0, ahead)
            || !place(ReportSection::Kind::ReportHeader, 0, 0, ahead))
            return m_error;
        int i = 0;
        for (; m_rows.has(i); ++i) {
            const int changed = i == 0 ? 1 : firstChangedLevel(i);
            if (changed <= levels) {
                if (i > 0 && !placeFooters(changed, i - 1))
                    return m_error;
                if (!keepHeadersWithFirstRows(changed, i))
                    return m_error;
                for (int level = changed; level <= levels; ++level) {
                    m_levelTotals[level] = Totals();
                    if (!aheadTotals(ReportSection::Kind::GroupHeader, level, i, m_headerTotals[level - 1])
                        || !place(ReportSection::Kind::GroupHeader, level, i, m_headerTotals[level - 1]))
                        return m_error;
                    m_open = level;
                }
            } else if (!keepRowWithWhatFollows(i)) {
                return m_error;
            }
            Totals own;
            if (!totalsOf(i, i + 1, own))
                return m_error;
            addToTotals(own);
            if (!place(ReportSection::Kind::Detail, 0, i, own))
                return m_error;
            m_rows.release(std::min(i, m_pageRow));
            forgetComposedBefore(i);
        }
        if (m_rows.error())
            return *m_rows.error();
        if (i > 0 && !placeFooters(1, i - 1))
            return m_error;
        m_open = 0;
        if (!place(ReportSection::Kind::ReportFooter, 0, std::max(0, i - 1), m_levelTotals[0]))
            return m_error;
        if (!finishPage())
            return m_error;
        m_doc.pageCount = m_pageNumber;
        return m_doc;
    }

private:
    ReportValue groupValue(int row, int level)
    {
        const ReportValue* v = m_rows.at(row).find(m_def.groups[level - 1]);
        return v ? *v : ReportValue();
    }

    // The outermost group level whose value differs from the row before; above the last level when none.
    int firstChangedLevel(int row)
    {
        for (int level = 1; level <= m_def.groups.size(); ++level) {
            if (!(groupValue(row, level) == groupValue(row - 1, level)))
                return level;
        }
        return m_def.groups.size() + 1;
    }

    int groupEnd(int start, int level)
    {
        int end = start + 1;
        while (m_rows.has(end) && firstChangedLevel(end) > level)
            ++end;
        return end;
    }

    // Closes the groups from the innermost level up to `downTo`; a footer still belongs to its
    // group, so a page it starts repeats the group's header.
    bool placeFooters(int downTo, int last)
    {
        for (int level = m_def.groups.size(); level >= downTo; --level) {
            m_open = level;
            if (!place(ReportSection::Kind::GroupFooter, level, last, m_levelTotals[level]))
                return false;
        }
        m_open = downTo - 1;
        return true;
    }

    static bool hasTotals(const ReportSection* section)
    {
        if (!section)
            return false;
        for (const ReportItem& it : section->items) {
            if (it.kind == ReportItem::Kind::Sum || it.kind == ReportItem::Kind::Count)
                return true;
        }
        return false;
    }

    // The totals of a header: of its group's rows (or all rows for the report header), read ahead
    // only when the header prints totals.
    bool aheadTotals(ReportSection::Kind kind, int level, int first, Totals& t)
    {
        t = Totals();
        if (!hasTotals(m_def.section(kind, level)))
            return true;
        int end = first;
        if (kind == ReportSection::Kind::ReportHeader) {
            while (m_rows.has(end))
                ++end;
        } else {
            end = groupEnd(first, level);
        }
        return totalsOf(first, end, t);
    }

    bool addValue(Totals& t, const QString& key, const FieldRef& field, const ReportRow& row)
    {
        const ReportValue* v = row.find(field);
        if (!v)
            return fail(
                Error::fromText(QString("The field %1 is not in the report's data.").arg(field.text())));
        if (v->kind() == ReportValue::Kind::Number)
            t.sums[key] += v->numberValue();
        else if (!v->isNull())
            return fail(Error::fromText(QString("The field %1 holds no number to total.").arg(field.text())));
        return true;
    }

    bool totalsOf(int first, int end, Totals& t)
    {
        for (int i = first; i < end; ++i) {
            const ReportRow& row = m_rows.at(i);
            for (auto it = m_summed.cbegin(); it != m_summed.cend(); ++it) {
                if (!addValue(t, it.key(), it.value(), row))
                    return false;
            }
            ++t.count;
        }
        return true;
    }

    // Adds a row's own totals to those of the report and of every group it belongs to.
    void addToTotals(const Totals& own)
    {
        for (Totals& level : m_levelTotals) {
            for (auto it = own.sums.cbegin(); it != own.sums.cend(); ++it)
                level.sums[it.key()] += it.value();
            ++level.count;
        }
    }

    int heightOf(ReportSection::Kind kind, int level = 0) const
    {
        const ReportSection* section = m_def.section(kind, level);
        return section ? sectionHeight(*section) : 0;
    }

    // Group headers never stand alone at the foot of a page: when the headers from level `from`
    // down and their group's first lines (one, or as many as a header keeps with it, within the
    // innermost group, and the total lines after them) do not fit the rest of the page, they
    // start the next one, together with the footers kept with the last of those lines when the
    // group ends there.
    bool keepHeadersWithFirstRows(int from, int row)
    {
        const int levels = m_def.groups.size();
        int height = 0;
        int lines = 1;
        for (int level = from; level <= levels; ++level) {
            const ReportSection* header = m_def.section(ReportSection::Kind::GroupHeader, level);
            if (!header)
                continue;
            height += grownHeight(*header, row);
            lines = std::max(lines, header->keepLines);
        }
        int last = row;
        while (last + 1 < row + lines && m_rows.has(last + 1) && firstChangedLevel(last + 1) > levels)
            ++last;
        const ReportSection* detail = m_def.section(ReportSection::Kind::Detail);
        const bool inColumns = detail && detail->columns > 1;
        if (!inColumns)
            last = lastOfRun(last);
        height += inColumns ? (last - row + 1) * heightOf(ReportSection::Kind::Detail)
                            : linesHeight(row, last) + keptFooterHeight(last);
        if (!m_pageHasBody || m_cursor + height <= m_bodyBottom)
            return true;
        return newPage(row);
    }

    // Nothing that closes a run of lines starts a page alone: when row `row`, the total lines
    // right after it and the footers kept with the last of them (a group footer kept with its
    // detail, and the report footer with every footer before it) do not fit the rest of the
    // page, the row starts the next one. A total line goes where the line before it went; in a
    // detail laid out in columns, a row opening a line goes with the footers that follow the
    // line.
    bool keepRowWithWhatFollows(int row)
    {
        const int levels = m_def.groups.size();
        const ReportSection* detail = m_def.section(ReportSection::Kind::Detail);
        int last = row;
        if (detail && detail->columns > 1) {
            if (m_column > 0 && m_column < detail->columns)
                return true; // the row joins a line already placed
            while (last + 1 < row + detail->columns && m_rows.has(last + 1)
                   && firstChangedLevel(last + 1) > levels)
                ++last;
        } else {
            if (row > 0 && isTotalLine(row))
                return true;
            last = lastOfRun(row);
        }
        const int lines =
            detail && detail->columns > 1 ? heightOf(ReportSection::Kind::Detail) : linesHeight(row, last);
        const int follows = keptFooterHeight(last);
        if (!m_pageHasBody || (last == row && follows == 0) || m_cursor + lines + follows <= m_bodyBottom)
            return true;
        return newPage(row);
    }

    // Whether row `row` is a total line of a detail that has them (`total-when`).
    bool isTotalLine(int row)
    {
        const ReportSection* detail = m_def.section(ReportSection::Kind::Detail);
        if (!detail || !detail->totalWhen)
            return false;
        const ReportValue* v = m_rows.at(row).find(*detail->totalWhen);
        return v && !formatReportValue(*v, ReportItem::Format::Default).trimmed().isEmpty();
    }

    // Whether row `row` is a heading line of a detail that has them (`heading-when`).
    bool isHeadingLine(int row)
    {
        const ReportSection* detail = m_def.section(ReportSection::Kind::Detail);
        if (!detail || !detail->headingWhen)
            return false;
        const ReportValue* v = m_rows.at(row).find(*detail->headingWhen);
        return v && !formatReportValue(*v, ReportItem::Format::Default).trimmed().isEmpty();
    }

    // The last line of the run that row `row` opens within its innermost group: the headings
    // from `row` on and the line after them, then the total lines right after that.
    int lastOfRun(int row)
    {
        const int levels = m_def.groups.size();
        const auto sameGroup = [&](int next) { return m_rows.has(next) && firstChangedLevel(next) > levels; };
        int last = row;
        while (isHeadingLine(last) && sameGroup(last + 1))
            ++last;
        while (sameGroup(last + 1) && isTotalLine(last + 1))
            ++last;
        return last;
    }

    // The height of the detail lines from `first` to `last`.
    int linesHeight(int first, int last)
    {
        int height = 0;
        for (int row = first; row <= last; ++row)
            height += detailHeight(row);
        return height;
    }

    // The height of the footers placed right after row `row` down to the outermost one kept with
    // its group's last line, and after the last row down to the report footer, which is always
    // kept; 0 when nothing kept closes after the row.
    int keptFooterHeight(int row)
    {
        const int levels = m_def.groups.size();
        const bool lastRow = !m_rows.has(row + 1);
        const int closes = lastRow ? 1 : firstChangedLevel(row + 1);
        int height = 0;
        int kept = 0;
        for (int level = levels; level >= closes; --level) {
            const ReportSection* footer = m_def.section(ReportSection::Kind::GroupFooter, level);
            if (!footer)
                continue;
            height += grownHeight(*footer, row);
            if (footer->keepWithDetail)
                kept = height;
        }
        if (lastRow) {
            if (const ReportSection* footer = m_def.section(ReportSection::Kind::ReportFooter))
                kept = height + grownHeight(*footer, row);
        }
        return kept;
    }

    // Ends the page and starts the next one, which row `row` opens: the headers of the groups
    // still open that repeat stand at its top, under the page header.
    bool newPage(int row)
    {
        if (!finishPage())
            return false;
        m_pageRow = row;
        return startPage() && repeatHeaders(row);
    }

    // The repeated headers are no body of the page: what follows them stands on the page even
    // when it does not fit, so a page too short for them and a line still makes progress.
    bool repeatHeaders(int row)
    {
        for (int level = 1; level <= m_open; ++level) {
            const ReportSection* header = m_def.section(ReportSection::Kind::GroupHeader, level);
            if (!header || !header->repeat)
                continue;
            m_repeating = true;
            const int height = grownHeight(*header, row);
            const bool placed = placeItems(*header, m_cursor, row, m_headerTotals[level - 1]);
            m_repeating = false;
            if (!placed)
                return false;
            m_cursor += height;
        }
        return true;
    }

    bool fail(const Error& e)
    {
        m_error = e;
        return false;
    }

    bool startPage()
    {
        m_doc.pages.append(ReportPage());
        ++m_pageNumber;
        m_cursor = m_def.margins.top();
        m_pageHasBody = false;
        m_column = 0;
        const ReportSection* header = m_def.section(ReportSection::Kind::PageHeader);
        if (!header)
            return true;
        if (!placeItems(*header, m_cursor, m_pageRow, Totals()))
            return false;
        m_cursor += sectionHeight(*header);
        return true;
    }

    bool finishPage()
    {
        const ReportSection* footer = m_def.section(ReportSection::Kind::PageFooter);
        if (footer && !placeItems(*footer, m_bodyBottom, m_pageRow, Totals()))
            return false;
        if (!m_in.pageSink)
            return true;
        auto sent = m_in.pageSink(m_doc, m_doc.pages.last());
        if (!sent)
            return fail(sent.error());
        m_doc.pages.removeLast();
        return true;
    }

    // Places a section whose fields and formulas read row `row` and whose totals are `totals`.
    bool place(ReportSection::Kind kind, int level, int row, const Totals& totals)
    {
        const ReportSection* section = m_def.section(kind, level);
        if (!section)
            return true;
        const int height = sectionHeight(*section);
        if (section->columns > 1) {
            // A detail in columns: a row opens a line at the first column, and the line takes its
            // height then; the rows after it stand beside it until the line is full.
            if (m_column == 0 || m_column >= section->columns) {
                if (m_pageHasBody && m_cursor + height > m_bodyBottom && !newPage(row))
                    return false;
                m_column = 0;
                m_lineTop = m_cursor;
                m_cursor += height;
                m_pageHasBody = true;
            }
            return placeItems(*section, m_lineTop, row, totals, double(m_column++) * section->columnWidth);
        }
        m_column = 0;
        const int own = grownHeight(*section, row);
        if (m_pageHasBody && m_cursor + own > m_bodyBottom && !newPage(row))
            return false;
        if (!placeItems(*section, m_cursor, row, totals))
            return false;
        m_cursor += own;
        m_pageHasBody = true;
        return true;
    }

    // Whether an item prints on a row: a conditional item only when its formula or field has a
    // value that is not empty, or when the formula's value is (or is not) the item's text.
    Result<bool> shown(const ReportItem& it, int row)
    {
        ReportValue value;
        if (it.when == ReportItem::When::Always)
            return true;
        if (it.when == ReportItem::When::Field) {
            const ReportValue* v = m_rows.at(row).find(it.whenField);
            if (!v)
                return Error::fromText(
                    QString("The field %1 is not in the report's data.").arg(it.whenField.text()));
            value = *v;
        } else {
            for (const ReportFormula& f : m_in.formulas) {
                if (f.name().compare(it.whenFormula, Qt::CaseInsensitive) != 0)
                    continue;
                auto v = f.evaluate(m_rows.at(row), m_in.printDate);
                if (!v)
                    return v.error();
                value = v.value();
            }
        }
        const QString text =
            value.isNull() ? QString() : formatReportValue(value, ReportItem::Format::Default);
        if (it.whenText)
            return (text.compare(*it.whenText, Qt::CaseInsensitive) == 0) != it.whenNot;
        return !text.trimmed().isEmpty();
    }

    // Places a section with its top at `top`. A growing section is placed as it was composed when
    // its height was asked for, so that each of its texts is measured once; its totals and page
    // numbers are read where it stands.
    bool placeItems(const ReportSection& section, double top, int row, const Totals& totals, double shift = 0)
    {
        Composed composed;
        const auto kept = m_composed.find(composedKey(section, row));
        if (kept != m_composed.end()) {
            composed = std::move(kept->second);
            m_composed.erase(kept);
        } else if (!composeItems(section, row, shift, composed)) {
            return false;
        }
        ReportPage& page = m_doc.pages.last();
        for (int k = 0; k < composed.texts.size(); ++k) {
            PlacedText& t = composed.texts[k];
            const int i = composed.items[k];
            if (i >= 0 && counted(section.items[i])) {
                t.text = countedText(section, i, totals, t) + (m_repeating ? section.items[i].continued : QString());
            }
            t.rect.translate(0, top);
            page.texts.append(std::move(t));
        }
        for (PlacedLine& l : composed.lines) {
            l.rect.translate(0, top);
            page.lines.append(l);
        }
        return true;
    }

    // The heights of a section and of its items, as the definition gives them.
    int sectionHeight(const ReportSection& section) const
    {
        return m_sectionHeights[sectionIndex(section)];
    }
    int itemHeight(const ReportSection& section, int item) const
    {
        return m_itemHeights[sectionIndex(section)][item];
    }

    // Which section, on which row, and whether as a header printed again.
    using ComposedKey = std::tuple<int, int, bool>;
    ComposedKey composedKey(const ReportSection& section, int row) const
    {
        return {row, sectionIndex(section), m_repeating};
    }

    // Every row before `row` is placed: what was composed for them is let go.
    void forgetComposedBefore(int row)
    {
        while (!m_composed.empty() && std::get<0>(m_composed.begin()->first) < row)
            m_composed.erase(m_composed.begin());
    }

    // The height of the detail on row `row` (0 without a detail).
    int detailHeight(int row)
    {
        const ReportSection* detail = m_def.section(ReportSection::Kind::Detail);
        return detail ? grownHeight(*detail, row) : 0;
    }

    // The height of `section` printed for row `row`: its own, and more where a growing text takes
    // more lines than its item has. The section is composed once, and kept until it is placed.
    // A section whose texts fail keeps its own height; placing it reports the failure.
    int grownHeight(const ReportSection& section, int row)
    {
        const int height = sectionHeight(section);
        if (!grows(section))
            return height;
        const ComposedKey key = composedKey(section, row);
        auto kept = m_composed.find(key);
        if (kept == m_composed.end()) {
            Composed composed;
            if (!composeItems(section, row, 0, composed))
                return height;
            kept = m_composed.emplace(key, std::move(composed)).first;
        }
        return height + kept->second.grown;
    }

    static bool grows(const ReportSection& section)
    {
        return std::any_of(section.items.cbegin(), section.items.cend(),
                           [](const ReportItem& it) { return it.grow; });
    }

    // The texts and lines of a section whose top stands at 0, and how much taller its growing
    // texts make it. The texts of totals and page numbers are left to be read where the section
    // is placed.
    bool composeItems(const ReportSection& section, int row, double shift, Composed& composed)
    {
        composed.texts.reserve(section.items.size() + 2); // a letterhead takes three
        const double left = m_def.margins.left() + shift;
        // The right end of the section's line, from `left`: the margin, or the next label's column.
        double right = m_def.pageSize.width() - m_def.margins.right() - left;
        if (section.columns > 1)
            right = std::min(right, double(section.columnWidth));
        // Which items print; in a close-up section a line whose items are all left out gives up
        // its height to the items below it.
        Flags printed;
        for (const ReportItem& it : section.items) {
            auto print = shown(it, row);
            if (!print)
                return fail(print.error());
            printed.append(print.value());
        }
        // the line's top and the room it gives up: down to the next line's top, or its own height
        QMap<int, int> gaps;
        if (section.closeUp) {
            QMap<int, bool> lines; // each line's top: whether all its items are left out
            QMap<int, int> heights;
            for (int i = 0; i < section.items.size(); ++i) {
                const int y = section.items[i].y;
                lines[y] = lines.value(y, true) && !printed[i];
                heights[y] = std::max(heights.value(y), itemHeight(section, i));
            }
            for (auto line = lines.cbegin(); line != lines.cend(); ++line) {
                if (!line.value())
                    continue;
                const auto next = std::next(line);
                gaps[line.key()] = next != lines.cend() ? next.key() - line.key() : heights.value(line.key());
            }
        }
        const QString letterhead[3] = {m_in.letterhead.name, m_in.letterhead.address, m_in.letterhead.phone};
        // The texts come first, since a text's column ends where the next one on its line begins.
        QVector<PlacedText> texts(section.items.size());
        Flags inked(section.items.size(), false);
        for (int i = 0; i < section.items.size(); ++i) {
            const ReportItem& it = section.items[i];
            if (!printed[i] || it.kind == ReportItem::Kind::Rule || it.kind == ReportItem::Kind::Box)
                continue;
            if (it.kind == ReportItem::Kind::Letterhead) {
                for (const QString& part : letterhead)
                    inked[i] = inked[i] || !part.trimmed().isEmpty();
                continue;
            }
            PlacedText& t = texts[i];
            t = styled(it, QRectF());
            if (counted(it)) {
                inked[i] = true; // a total, a count or a page number always prints a text
                continue;
            }
            t.source = m_itemSources[sectionIndex(section)][i];
            auto text = itemText(it, row, t);
            if (!text)
                return fail(text.error());
            t.text = m_repeating ? text.value() + it.continued : text.value();
            inked[i] = !t.text.isEmpty();
        }
        // A growing text takes as many lines as it needs in its column; what stands below it
        // moves down by the lines it adds.
        Lengths extra(section.items.size(), 0);
        for (int i = 0; i < section.items.size(); ++i) {
            const ReportItem& it = section.items[i];
            if (!printed[i] || !it.grow || !inked[i] || !m_in.measure)
                continue;
            PlacedText measured = texts[i];
            measured.rect.setWidth(std::max(0.0, columnEdge(section, inked, i, right) - it.x));
            const int lines = std::max(1, m_in.measure(measured));
            extra[i] = std::max(0, lines * m_def.lineHeight(it.size) - itemHeight(section, i));
        }
        Lengths down(section.items.size(), 0);
        if (std::any_of(extra.cbegin(), extra.cend(), [](int e) { return e > 0; })) {
            moveDown(section, extra, right, down);
            // The section grows by as much as its lowest text now ends lower.
            int lowest = 0;
            int lowestNow = 0;
            for (int i = 0; i < section.items.size(); ++i) {
                if (!printed[i])
                    continue;
                const int bottom = section.items[i].y + itemHeight(section, i);
                lowest = std::max(lowest, bottom);
                lowestNow = std::max(lowestNow, bottom + down[i] + extra[i]);
            }
            composed.grown = std::max(0, lowestNow - lowest);
        }
        for (int i = 0; i < section.items.size(); ++i) {
            const ReportItem& it = section.items[i];
            if (!printed[i])
                continue;
            int up = -down[i];
            for (auto g = gaps.cbegin(); g != gaps.cend() && g.key() < it.y; ++g)
                up += g.value();
            if (it.kind == ReportItem::Kind::Rule || it.kind == ReportItem::Kind::Box) {
                const double width = it.width > 0 ? it.width : std::max(0.0, right - it.x);
                const QRectF rect(left + it.x, it.y - up, width, itemHeight(section, i));
                composed.lines.append(
                    {it.kind == ReportItem::Kind::Rule ? QRectF(rect.topLeft(), QSizeF(width, 0)) : rect,
                     it.kind == ReportItem::Kind::Box});
                continue;
            }
            const double width = std::max(0.0, columnEdge(section, inked, i, right) - it.x);
            const QRectF rect(left + it.x, it.y - up, width, itemHeight(section, i) + extra[i]);
            if (it.kind == ReportItem::Kind::Letterhead) {
                // A line with nothing to say is left out, and the lines below it move up; a line
                // that wraps takes the lines it needs, and the lines below it move down.
                const double line = rect.height() / 3;
                const char* sources[3] = {"letterhead.name", "letterhead.address", "letterhead.phone"};
                double at = rect.top();
                for (int part = 0; part < 3; ++part) {
                    if (letterhead[part].trimmed().isEmpty())
                        continue;
                    PlacedText t = styled(it, QRectF(rect.left(), at, width, line));
                    t.text = letterhead[part];
                    t.bold = it.bold || part == 0;
                    t.source = sources[part];
                    if (it.wrap) {
                        t.fit = PlacedText::Fit::Wrap;
                        if (m_in.measure)
                            t.rect.setHeight(line * std::max(1, m_in.measure(t)));
                    }
                    at = t.rect.bottom();
                    composed.texts.append(t);
                    composed.items.append(-1);
                }
                continue;
            }
            texts[i].rect = rect;
            composed.texts.append(std::move(texts[i]));
            composed.items.append(i);
        }
        return true;
    }

    // How far each item of a section moves down (`down`, from 0) under the lines its growing texts
    // add (`extra`): as far as a text above it in its own column now ends below its place; under two growing
    // texts one above the other, by what both add. The items of a line (the same top) move
    // together, so that a name and its figures stay side by side. Taken from the top down, so
    // that every item above a line is settled first.
    void moveDown(const ReportSection& section, const Lengths& extra, double right, Lengths& down) const
    {
        const auto across = [&](const ReportItem& it) {
            return std::pair<double, double>(it.x, it.width > 0 ? it.x + it.width : right);
        };
        Lengths byTop(section.items.size());
        std::iota(byTop.begin(), byTop.end(), 0);
        std::stable_sort(byTop.begin(), byTop.end(),
                         [&](int a, int b) { return section.items[a].y < section.items[b].y; });
        for (int first = 0; first < byTop.size();) {
            const int top = section.items[byTop[first]].y;
            int end = first;
            int line = 0;
            for (; end < byTop.size() && section.items[byTop[end]].y == top; ++end) {
                const auto [from, to] = across(section.items[byTop[end]]);
                for (int g = 0; g < section.items.size(); ++g) {
                    const ReportItem& above = section.items[g];
                    const auto [aboveFrom, aboveTo] = across(above);
                    if (down[g] + extra[g] > 0 && above.y + itemHeight(section, g) <= top && aboveFrom < to
                        && from < aboveTo)
                        line = std::max(line, down[g] + extra[g]);
                }
            }
            for (int k = first; k < end; ++k)
                down[byTop[k]] = line;
            first = end;
        }
    }

    // The right edge of item `i`'s column, from the section's left: its own width, cut short by
    // the next item to its right that prints a text on the same line; `right` when it has neither.
    // Two items share a line when they overlap by more than half the lower one's height (lines
    // set a twip closer than their height are still lines of their own).
    double columnEdge(const ReportSection& section, const Flags& inked, int i, double right) const
    {
        const ReportItem& it = section.items[i];
        double edge = it.width > 0 ? it.x + it.width : right;
        const int height = itemHeight(section, i);
        for (int j = 0; j < section.items.size(); ++j) {
            const ReportItem& next = section.items[j];
            if (!inked[j] || next.x <= it.x)
                continue;
            const int nextHeight = itemHeight(section, j);
            const int overlap = std::min(it.y + height, next.y + nextHeight) - std::max(it.y, next.y);
            if (2 * overlap > std::min(height, nextHeight))
                edge = std::min(edge, double(next.x));
        }
        return edge;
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

    // What a placed text of the item says it comes from: "text", "@" and the formula's name, the
    // field, "sum " or "running " and the field, "count" or "page-number".
    static QString sourceOf(const ReportItem& it)
    {
        switch (it.kind) {
        case ReportItem::Kind::Text:
            return "text";
        case ReportItem::Kind::Formula:
            return "@" + it.text;
        case ReportItem::Kind::Field:
            return it.field.text();
        case ReportItem::Kind::Sum:
            return "sum " + it.field.text();
        case ReportItem::Kind::Running:
            return "running " + it.field.text();
        case ReportItem::Kind::Count:
            return "count";
        case ReportItem::Kind::PageNumber:
            return "page-number";
        default:
            break;
        }
        return QString();
    }

    int sectionIndex(const ReportSection& section) const { return int(&section - m_def.sections.constData()); }

    // The text of a total, a count or a page number (item `i` of `section`) where it is placed;
    // sets the text's source, and draws it whole.
    QString countedText(const ReportSection& section, int i, const Totals& totals, PlacedText& placed) const
    {
        const ReportItem& it = section.items[i];
        placed.fit = PlacedText::Fit::Whole;
        placed.source = m_itemSources[sectionIndex(section)][i];
        const QString& key = m_fieldKeys[sectionIndex(section)][i];
        switch (it.kind) {
        case ReportItem::Kind::PageNumber:
            return it.text + QString::number(m_pageNumber);
        case ReportItem::Kind::Count:
            return QLocale().toString(totals.count);
        case ReportItem::Kind::Sum:
            return formatReportValue(ReportValue::number(totals.sums.value(key)), it.format);
        case ReportItem::Kind::Running:
            return formatReportValue(ReportValue::number(m_levelTotals.last().sums.value(key)), it.format);
        default:
            break;
        }
        return QString();
    }

    // The item's text on row `row`, and how it fits its column: numbers and dates whole, other
    // texts cut or wrapped.
    Result<QString> itemText(const ReportItem& it, int row, PlacedText& placed)
    {
        placed.fit = it.wrap ? PlacedText::Fit::Wrap : PlacedText::Fit::Cut;
        const auto whole = [&placed](const ReportValue& v) {
            if (v.kind() == ReportValue::Kind::Number || v.kind() == ReportValue::Kind::Date)
                placed.fit = PlacedText::Fit::Whole;
        };
        switch (it.kind) {
        case ReportItem::Kind::Text:
            return it.text;
        case ReportItem::Kind::Formula: {
            for (const ReportFormula& f : m_in.formulas) {
                if (f.name().compare(it.text, Qt::CaseInsensitive) == 0) {
                    auto v = f.evaluate(m_rows.at(row), m_in.printDate);
                    if (!v)
                        return v.error();
                    whole(v.value());
                    return formatReportValue(v.value(), it.format);
                }
            }
            return QString();
        }
        case ReportItem::Kind::Field: {
            const ReportValue* v = m_rows.at(row).find(it.field);
            if (!v)
                return Error::fromText(
                    QString("The field %1 is not in the report's data.").arg(it.field.text()));
            whole(*v);
            return formatReportValue(*v, it.format);
        }
        default:
            break;
        }
        return QString();
    }

    const LayoutInput& m_in;
    const ReportDefinition& m_def;
    RowWindow m_rows;
    QHash<QString, FieldRef> m_summed;
    QVector<Totals> m_levelTotals;  // [0] the report, [level] each open group
    QVector<Totals> m_headerTotals; // [level - 1] what each open group's header printed
    int m_open = 0;                 // the group levels open where the layout stands
    bool m_repeating = false;       // a header is being printed again on a page its group goes on to
    QVector<int> m_sectionHeights;  // by section of the definition
    QVector<QVector<int>> m_itemHeights; // by section, by item
    QVector<QStringList> m_itemSources;  // by section, by item: what its texts come from
    QVector<QStringList> m_fieldKeys;    // by section, by item: its field as text
    // Growing sections composed for their height and not placed yet, by row.
    std::map<ComposedKey, Composed> m_composed;
    ReportDocument m_doc;
    double m_cursor = 0;
    int m_column = 0;     // the next column of a detail in columns
    double m_lineTop = 0; // the top of its line
    double m_bodyBottom = 0;
    bool m_pageHasBody = false;
    int m_pageRow = 0;
    int m_pageNumber = 0;
    Error m_error;
};

} // namespace

Result<ReportDocument> layOutReport(const LayoutInput& input)
{
    return Layout(input).run();
}
