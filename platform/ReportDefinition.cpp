/*
 * Parses a report definition text into a ReportDefinition and answers layout questions about it.
 * logicalLines strips comments and joins continued lines. Reader tokenizes each logical line and
 * dispatches on its first word, writing straight into the definition it holds by reference.
 * Statements arrive in order: a formula must be declared before an item uses it, items go to the
 * most recent section, and the keyword "formula" declares a formula only before the first section
 * and names a formula item after it. Group levels are checked once every line is read, because
 * group statements may follow the sections that use them. Heights are in twips.
 */
#include "platform/ReportDefinition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

struct Token {
    QString text;
    bool quoted = false;
    // Tokens record this position, but no code below reads it.
    qsizetype end = 0; // where the token ends in its line
};

struct Line {
    int number = 0;
    QString text;
};

// Drops a comment that starts outside quotes and braces.
QString withoutComment(const QString& line)
{
    // A backslash skips the next character only inside double quotes; inside single quotes it has
    // no effect.
    QChar quote;
    bool braced = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (!quote.isNull()) {
            if (c == '\\' && quote == '"')
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (braced) {
            // Inside braces everything up to the next '}' is skipped, so "{A#B}" keeps its '#'.
            braced = c != '}';
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '{') {
            braced = true;
        } else if (c == '#') {
            // For example, in text "a # b" # note, only the second '#' starts the comment.
            return line.left(i);
        }
    }
    return line;
}

QVector<Line> logicalLines(const QString& text)
{
    QVector<Line> lines;
    const QStringList physical = text.split('\n');
    Line pending;
    bool continuing = false;
    for (int i = 0; i < physical.size(); ++i) {
        QString line = withoutComment(QString(physical[i]).remove('\r'));
        const bool continues = line.trimmed().endsWith('\\');
        if (continues)
            line = line.trimmed().chopped(1);
        // A logical line takes the number of its first physical line, so errors point to where the
        // statement begins.
        if (!continuing)
            pending = Line{i + 1, QString()};
        // A continued line is trimmed and joined with one blank; e.g. "text \" then "  \"Hi\""
        // give "text  \"Hi\"", and the tokenizer skips the extra blanks.
        pending.text += continuing ? " " + line.trimmed() : line;
        continuing = continues;
        if (!continuing && !pending.text.trimmed().isEmpty())
            lines.append(pending);
    }
    // A last line that ends in a backslash is still kept.
    if (continuing && !pending.text.trimmed().isEmpty())
        lines.append(pending);
    return lines;
}

class Reader {
public:
    Reader(ReportDefinition& def) : m_def(def) {}

    Result<void> read(const QString& text)
    {
        for (const Line& line : logicalLines(text)) {
            m_line = line;
            // Reading stops at the first line that fails, and m_error holds the message that fail
            // stored.
            if (!tokenize(line.text) || !statement())
                return m_error;
        }
        return check();
    }

private:
    bool fail(const QString& problem)
    {
        // The message names the file and line and always ends with a period, so problem texts
        // carry none.
        m_error =
            Error::fromText(QString("%1, line %2: %3.").arg(m_def.fileName).arg(m_line.number).arg(problem));
        return false;
    }

    bool tokenize(const QString& line)
    {
        m_tokens.clear();
        qsizetype i = 0;
        while (i < line.size()) {
            if (line[i].isSpace()) {
                ++i;
                continue;
            }
            Token t;
            if (line[i] == '"') {
                t.quoted = true;
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    const QChar c = line[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    if (c == '\\' && i < line.size()) {
                        const QChar next = line[i++];
                        // Inside quotes, \n becomes a line break and a backslash before any other
                        // character keeps that character, so \" gives a quote.
                        t.text += next == 'n' ? QChar('\n') : next;
                    } else {
                        t.text += c;
                    }
                }
                if (!closed)
                    return fail("a text has no closing quote");
            } else {
                const qsizetype start = i;
                // A '+' or '-' directly before '{' belongs to the brace token, so sort can read
                // "+{Table.Field}" as one token.
                const bool sign =
                    (line[i] == '+' || line[i] == '-') && i + 1 < line.size() && line[i + 1] == '{';
                if (line[i] == '{' || sign) {
                    const qsizetype close = line.indexOf('}', i);
                    if (close < 0)
                        return fail("'{' has no closing '}'");
                    // A brace token ends at its '}' even when more characters follow, e.g.
                    // "{A.B}x" yields "{A.B}" and "x".
                    i = close + 1;
                } else {
                    while (i < line.size() && !line[i].isSpace())
                        ++i;
                }
                t.text = line.mid(start, i - start);
            }
            t.end = i;
            m_tokens.append(t);
        }
        return true;
    }

    QString word(int i) const
    {
        // Quoted tokens and positions past the end both read as empty, so a keyword in quotes
        // never matches.
        return i < m_tokens.size() && !m_tokens[i].quoted ? m_tokens[i].text : QString();
    }

    bool number(int i, double& out)
    {
        bool ok = false;
        out = i < m_tokens.size() && !m_tokens[i].quoted ? m_tokens[i].text.toDouble(&ok) : 0;
        // Non-finite values such as "inf" or "nan" are refused even when they parse.
        if (!ok || !std::isfinite(out))
            return fail(i < m_tokens.size() ? QString("'%1' is no number").arg(m_tokens[i].text)
                                            : QString("a number is missing"));
        return true;
    }

    bool whole(int i, int& out)
    {
        double d = 0;
        if (!number(i, d))
            return false;
        // The value must have no fraction and lie within ±10,000,000; "2.5" and "2e8" fail.
        if (d != std::floor(d) || std::abs(d) > 1e7)
            return fail(QString("'%1' is no whole number").arg(m_tokens[i].text));
        out = int(d);
        return true;
    }

    bool field(int i, FieldRef& out)
    {
        const QString t = word(i);
        std::optional<FieldRef> ref;
        // Only an unquoted token in braces is parsed; the braces are removed before
        // FieldRef::parse.
        if (t.startsWith('{') && t.endsWith('}'))
            ref = FieldRef::parse(t.mid(1, t.size() - 2));
        if (!ref)
            return fail(i < m_tokens.size()
                            ? QString("'%1' is no field reference {Table.Field}").arg(m_tokens[i].text)
                            : QString("a field reference {Table.Field} is missing"));
        out = *ref;
        return true;
    }

    bool statement()
    {
        const QString keyword = word(0);
        if (keyword == "report")
            return title();
        if (keyword == "page")
            return page();
        if (keyword == "margins")
            return margins();
        if (keyword == "font")
            return font();
        // After the first section, "formula" falls through to item and places a formula item.
        if (keyword == "formula" && m_def.sections.isEmpty())
            return formula();
        if (keyword == "source")
            return source();
        if (keyword == "money" || keyword == "date")
            return columnKinds(keyword == "money" ? m_def.source.moneyFields : m_def.source.dateFields);
        if (keyword == "group") {
            FieldRef ref;
            if (!expectCount(2) || !field(1, ref))
                return false;
            m_def.groups.append(ref);
            return true;
        }
        if (keyword == "sort") {
            // The sort is parsed first, but its error is raised only after expectCount has shown
            // that token 1 exists.
            const auto sort = SortField::parse(word(1));
            if (!expectCount(2))
                return false;
            if (!sort)
                return fail(QString("'%1' is no sort field such as +{Table.Field}").arg(m_tokens[1].text));
            m_def.sorts.append(*sort);
            return true;
        }
        if (keyword == "section")
            return section();
        return item();
    }

    bool expectCount(int n)
    {
        // With too few tokens it reports how many are missing; with too many it names the first
        // extra one.
        if (m_tokens.size() < n)
            return fail(QString("'%1' needs %2 more words").arg(m_tokens[0].text).arg(n - m_tokens.size()));
        if (m_tokens.size() > n)
            return fail(QString("'%1' is not understood here").arg(m_tokens[n].text));
        return true;
    }

    bool title()
    {
        if (!expectCount(2))
            return false;
        m_def.title = m_tokens[1].text;
        return true;
    }

    bool page()
    {
        const QString size = word(1).toLower();
        if (size == "letter" || size == "legal" || size == "a4") {
            // A named size takes an optional orientation; a fourth word is reported by
            // expectCount(3).
            if (m_tokens.size() > 3 || m_tokens.size() < 2)
                return expectCount(3);
            // Sizes are in twips, 1440 to the inch: letter is 8.5 by 11 inches, i.e. 12240 by
            // 15840.
            m_def.pageSize = size == "letter"  ? QSizeF(12240, 15840)
                             : size == "legal" ? QSizeF(12240, 20160)
                                               : QSizeF(11906, 16838);
            const QString orientation = word(2).toLower();
            if (orientation == "landscape")
                m_def.pageSize.transpose();
            else if (!orientation.isEmpty() && orientation != "portrait")
                return fail(QString("'%1' is neither portrait nor landscape").arg(m_tokens[2].text));
            return true;
        }
        int width = 0;
        int height = 0;
        if (!expectCount(3) || !whole(1, width) || !whole(2, height))
            return false;
        if (width <= 0 || height <= 0)
            return fail("the page needs a width and a height above zero");
        m_def.pageSize = QSizeF(width, height);
        return true;
    }

    bool margins()
    {
        int m[4];
        if (!expectCount(5))
            return false;
        for (int i = 0; i < 4; ++i) {
            if (!whole(i + 1, m[i]))
                return false;
        }
        // The four numbers go to QMarginsF in the order left, top, right, bottom.
        m_def.margins = QMarginsF(m[0], m[1], m[2], m[3]);
        return true;
    }

    bool font()
    {
        int sizeAt = 1;
        // Three tokens give a family and a size; otherwise exactly two tokens give the size alone.
        if (m_tokens.size() == 3) {
            m_def.fontFamily = m_tokens[1].text;
            sizeAt = 2;
        } else if (!expectCount(2)) {
            return false;
        }
        // fail returns false, so a size of zero or below ends the statement with that message.
        return number(sizeAt, m_def.fontSize)
               && (m_def.fontSize > 0 || fail("the font size must be above zero"));
    }

    bool formula()
    {
        const QString name = word(1);
        if (name.isEmpty())
            return fail("the formula has no name");
        // For "Name=…" only the part before '=' is checked for a duplicate.
        if (m_def.formulaIndex(name.section('=', 0, 0)) >= 0)
            return fail(QString("the formula %1 is defined twice").arg(name.section('=', 0, 0)));
        // A bare name with nothing after it declares a formula with empty text.
        if (m_tokens.size() == 2 && !name.contains('=')) {
            if (!ReportFormula::isName(name))
                return fail(QString("'%1' is no formula name").arg(name));
            m_def.formulas.append(ReportFormula::apostrophed(name, QString()));
            return true;
        }
        // The whole text after the keyword goes to ReportFormula::parse, so a formula may contain
        // blanks and quotes that tokens would split; the keyword is the line's first occurrence of
        // "formula".
        const qsizetype start = m_line.text.indexOf("formula") + 7;
        auto parsed = ReportFormula::parse(m_line.text.mid(start).trimmed());
        if (!parsed)
            return fail(parsed.error().text.chopped(1));
        m_def.formulas.append(parsed.value());
        return true;
    }

    bool source()
    {
        // A report has at most one source.
        if (m_def.source.kind != ReportSource::Kind::None)
            return fail("the report has a source already");
        const QString kind = word(1);
        if (kind == "table") {
            if (!expectCount(3))
                return false;
            m_def.source.kind = ReportSource::Kind::Table;
            m_def.source.name = m_tokens[2].text;
            return true;
        }
        if (kind == "query") {
            if (!expectCount(4))
                return false;
            if (!m_tokens[3].quoted)
                return fail("the query's text stands between double quotes");
            m_def.source.kind = ReportSource::Kind::Query;
            m_def.source.name = m_tokens[2].text;
            m_def.source.sql = m_tokens[3].text;
            return true;
        }
        return fail("a source is 'table Name' or 'query Name \"SELECT ...\"'");
    }

    bool columnKinds(QVector<FieldRef>& list)
    {
        // At least one field is required, and each must be a {Table.Field} reference.
        if (m_tokens.size() < 2)
            return fail(QString("'%1' names no field").arg(m_tokens[0].text));
        for (int i = 1; i < m_tokens.size(); ++i) {
            FieldRef ref;
            if (!field(i, ref))
                return false;
            list.append(ref);
        }
        return true;
    }

    bool section()
    {
        // Options follow the kind in a fixed order: level, height, columns, close-up, when-fields,
        // then keep-with-detail or repeat; e.g. "section detail close-up height 100" fails because
        // height must come before close-up.
        static const QVector<std::pair<QString, ReportSection::Kind>> kinds = {
            {"page-header", ReportSection::Kind::PageHeader},
            {"report-header", ReportSection::Kind::ReportHeader},
            {"group-header", ReportSection::Kind::GroupHeader},
            {"detail", ReportSection::Kind::Detail},
            {"group-footer", ReportSection::Kind::GroupFooter},
            {"report-footer", ReportSection::Kind::ReportFooter},
            {"page-footer", ReportSection::Kind::PageFooter}};
        ReportSection s;
        bool known = false;
        for (const auto& [name, kind] : kinds) {
            if (word(1) == name) {
                s.kind = kind;
                known = true;
            }
        }
        // value(1) yields an empty token when the kind is missing.
        if (!known)
            return fail(QString("'%1' is no section").arg(m_tokens.value(1).text));
        int i = 2;
        if (s.kind == ReportSection::Kind::GroupHeader || s.kind == ReportSection::Kind::GroupFooter) {
            // Group headers and footers need their level as the next word.
            if (!whole(i++, s.level))
                return false;
        }
        if (word(i) == "height") {
            if (!whole(i + 1, s.height))
                return false;
            i += 2;
        }
        // columns and column-width apply only to the detail section, may come in either order, and
        // must be at least 1.
        while (i < m_tokens.size() && s.kind == ReportSection::Kind::Detail
               && (word(i) == "columns" || word(i) == "column-width")) {
            int& target = word(i) == "columns" ? s.columns : s.columnWidth;
            if (!whole(i + 1, target))
                return false;
            if (target < 1)
                return fail(QString("'%1' must be above zero").arg(word(i)));
            i += 2;
        }
        if (word(i) == "close-up") {
            s.closeUp = true;
            ++i;
        }
        while (s.kind == ReportSection::Kind::Detail
               && (word(i) == "total-when" || word(i) == "heading-when")) {
            FieldRef ref;
            if (!field(i + 1, ref))
                return false;
            (word(i) == "total-when" ? s.totalWhen : s.headingWhen) = ref;
            i += 2;
        }
        if (s.kind == ReportSection::Kind::GroupFooter && word(i) == "keep-with-detail") {
            s.keepWithDetail = true;
            ++i;
        }
        while (s.kind == ReportSection::Kind::GroupHeader && i < m_tokens.size()) {
            if (word(i) == "repeat") {
                s.repeat = true;
                ++i;
            } else if (word(i) == "keep-with-detail") {
                if (!whole(i + 1, s.keepLines))
                    return false;
                if (s.keepLines < 1)
                    return fail("'keep-with-detail' must be above zero");
                i += 2;
            } else {
                break;
            }
        }
        // For example "columns 2" without "column-width" is refused.
        if (s.columns > 1 && s.columnWidth <= 0)
            return fail("a detail in columns needs its column-width");
        if (i < m_tokens.size())
            return fail(QString("'%1' is not understood here").arg(m_tokens[i].text));
        // A section kind may appear once per level.
        if (m_def.section(s.kind, s.level))
            return fail(QString("the section %1 is defined twice").arg(m_tokens[1].text));
        m_def.sections.append(s);
        return true;
    }

    bool item()
    {
        static const QVector<std::pair<QString, ReportItem::Kind>> kinds = {
            {"text", ReportItem::Kind::Text},
            {"formula", ReportItem::Kind::Formula},
            {"field", ReportItem::Kind::Field},
            {"sum", ReportItem::Kind::Sum},
            {"running", ReportItem::Kind::Running},
            {"count", ReportItem::Kind::Count},
            {"letterhead", ReportItem::Kind::Letterhead},
            {"page-number", ReportItem::Kind::PageNumber},
            {"rule", ReportItem::Kind::Rule},
            {"box", ReportItem::Kind::Box}};
        ReportItem it;
        bool known = false;
        for (const auto& [name, kind] : kinds) {
            if (word(0) == name) {
                it.kind = kind;
                known = true;
            }
        }
        if (!known)
            return fail(QString("'%1' is not understood").arg(m_tokens[0].text));
        // Items belong to the section declared most recently.
        if (m_def.sections.isEmpty())
            return fail("an item stands before the first section");
        int i = 1;
        switch (it.kind) {
        case ReportItem::Kind::Text:
            if (i >= m_tokens.size() || !m_tokens[i].quoted)
                return fail("the text stands between double quotes after 'text'");
            it.text = m_tokens[i++].text;
            break;
        case ReportItem::Kind::PageNumber:
            // A page number's quoted text is optional.
            if (i < m_tokens.size() && m_tokens[i].quoted)
                it.text = m_tokens[i++].text;
            break;
        case ReportItem::Kind::Formula:
            // The formula must have been declared on an earlier line.
            it.text = word(i++);
            if (m_def.formulaIndex(it.text) < 0)
                return fail(QString("the formula '%1' is not defined above").arg(it.text));
            break;
        case ReportItem::Kind::Field:
        case ReportItem::Kind::Sum:
        case ReportItem::Kind::Running:
            if (!field(i++, it.field))
                return false;
            break;
        default:
            break;
        }
        if (!attributes(i, it))
            return false;
        const ReportSection::Kind section = m_def.sections.last().kind;
        const bool pageSection =
            section == ReportSection::Kind::PageHeader || section == ReportSection::Kind::PageFooter;
        // Sums, running totals and counts may not go in a page header or page footer.
        if ((it.kind == ReportItem::Kind::Sum || it.kind == ReportItem::Kind::Running
             || it.kind == ReportItem::Kind::Count)
            && pageSection)
            return fail("totals stand in group or report sections, not in page sections");
        m_def.sections.last().items.append(it);
        return true;
    }

    bool attributes(int i, ReportItem& it)
    {
        static const QVector<std::pair<QString, ReportItem::Format>> formats = {
            {"money", ReportItem::Format::Money},
            {"dollars", ReportItem::Format::Dollars},
            {"whole", ReportItem::Format::Whole},
            {"general", ReportItem::Format::General},
            {"date", ReportItem::Format::Date},
            {"date-long", ReportItem::Format::LongDate},
            {"date-medium", ReportItem::Format::MediumDate}};
        // Attributes may come in any order; a repeated attribute overwrites the earlier one.
        while (i < m_tokens.size()) {
            const QString name = word(i);
            if (name == "bold") {
                it.bold = true;
                ++i;
            } else if (name == "italic") {
                it.italic = true;
                ++i;
            } else if (name == "wrap") {
                it.wrap = true;
                ++i;
            } else if (name == "grow") {
                const ReportSection& section = m_def.sections.last();
                // A page's header and footer keep their height: the body between them is fixed.
                if (section.kind == ReportSection::Kind::PageHeader
                    || section.kind == ReportSection::Kind::PageFooter || section.columns > 1)
                    return fail("'grow' stands only in a section of the body of one column");
                // A total or a page number is drawn whole; it takes its height where it is placed.
                if (it.kind != ReportItem::Kind::Text && it.kind != ReportItem::Kind::Formula
                    && it.kind != ReportItem::Kind::Field)
                    return fail("'grow' stands only on a text, a formula or a field");
                // grow also turns on wrap.
                it.wrap = true;
                it.grow = true;
                ++i;
            } else if (name == "x" || name == "y" || name == "w" || name == "h") {
                int& target = name == "x" ? it.x : name == "y" ? it.y : name == "w" ? it.width : it.height;
                if (!whole(i + 1, target))
                    return false;
                // Only y may be below zero.
                if (target < 0 && name != "y")
                    return fail(QString("'%1' cannot be below zero").arg(name));
                i += 2;
            } else if (name == "when") {
                const QString what = m_tokens.value(i + 1).text;
                // "@Name" must name a formula already declared; an optional "is" or "not" with
                // quoted text compares its result. The extra 2 here plus the 2 at 886 skip all
                // four tokens.
                if (what.startsWith('@') && m_def.formulaIndex(what.mid(1)) >= 0) {
                    it.when = ReportItem::When::Formula;
                    it.whenFormula = what.mid(1);
                    const QString compare = word(i + 2);
                    if (compare == "is" || compare == "not") {
                        if (i + 3 >= m_tokens.size() || !m_tokens[i + 3].quoted)
                            return fail(QString("'%1' needs a text in quotes after it").arg(compare));
                        it.whenText = m_tokens[i + 3].text;
                        it.whenNot = compare == "not";
                        i += 2;
                    }
                } else if (what.startsWith('@')) {
                    return fail(QString("the formula '%1' is not defined above").arg(what.mid(1)));
                } else {
                    // Without '@', the word after "when" must be a field reference.
                    if (!field(i + 1, it.whenField))
                        return false;
                    it.when = ReportItem::When::Field;
                }
                i += 2;
            } else if (name == "continued") {
                if (i + 1 >= m_tokens.size() || !m_tokens[i + 1].quoted)
                    return fail("'continued' needs a text in quotes after it");
                if (m_def.sections.last().kind != ReportSection::Kind::GroupHeader)
                    return fail("'continued' stands only in a group header");
                it.continued = m_tokens[i + 1].text;
                i += 2;
            } else if (name == "size") {
                if (!number(i + 1, it.size))
                    return false;
                i += 2;
            } else if (name == "align") {
                const QString a = word(i + 1);
                if (a == "left")
                    it.align = ReportItem::Align::Left;
                else if (a == "center")
                    it.align = ReportItem::Align::Center;
                else if (a == "right")
                    it.align = ReportItem::Align::Right;
                else
                    return fail("align is left, center or right");
                i += 2;
            } else if (name == "format") {
                const QString f = word(i + 1);
                bool known = false;
                for (const auto& [fname, format] : formats) {
                    if (f == fname) {
                        it.format = format;
                        known = true;
                    }
                }
                if (!known)
                    return fail(QString("'%1' is no format").arg(f));
                i += 2;
            } else {
                return fail(QString("'%1' is not understood here").arg(m_tokens[i].text));
            }
        }
        return true;
    }

    Result<void> check()
    {
        for (const ReportSection& s : m_def.sections) {
            // Levels run from 1 to the number of group statements; e.g. with two groups, "section
            // group-header 3" fails here.
            if ((s.kind == ReportSection::Kind::GroupHeader || s.kind == ReportSection::Kind::GroupFooter)
                && (s.level < 1 || s.level > m_def.groups.size()))
                return Error::fromText(QString("%1: the group section %2 has no group of that level.")
                                           .arg(m_def.fileName)
                                           .arg(s.level));
        }
        return {};
    }

    ReportDefinition& m_def;
    Line m_line;
    QVector<Token> m_tokens;
    Error m_error;
};

} // namespace

Result<ReportDefinition> ReportDefinition::read(const QString& path)
{
    QFile file(path);
    // The message shows the full path with native separators; parse errors use only the file name.
    if (!file.open(QIODevice::ReadOnly))
        return Error::fromText(QString("The report file '%1' cannot be opened: %2.")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
    // The file is read as UTF-8.
    return fromText(QString::fromUtf8(file.readAll()), QFileInfo(path).fileName());
}

Result<ReportDefinition> ReportDefinition::fromText(const QString& text, const QString& fileName)
{
    ReportDefinition def;
    def.fileName = fileName;
    // The Reader fills def in place, and def is returned only when every line and the final check
    // pass.
    auto r = Reader(def).read(text);
    if (!r)
        return r.error();
    return def;
}

const ReportSection* ReportDefinition::section(ReportSection::Kind kind, int level) const
{
    // The pointer is to the first section of that kind and level; it points into sections, so it
    // holds only until that vector changes.
    for (const ReportSection& s : sections) {
        if (s.kind == kind && s.level == level)
            return &s;
    }
    return nullptr;
}

int ReportDefinition::formulaIndex(const QString& name) const
{
    for (int i = 0; i < formulas.size(); ++i) {
        // Names are compared ignoring case.
        if (formulas[i].name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool ReportDefinition::usesLetterhead() const
{
    for (const ReportSection& s : sections) {
        for (const ReportItem& it : s.items) {
            if (it.kind == ReportItem::Kind::Letterhead)
                return true;
        }
    }
    return false;
}

int ReportDefinition::lineHeight(double size) const
{
    // Twenty twips to the point, and a fifth of the size between lines.
    return int(std::lround((size > 0 ? size : fontSize) * 24));
}

int ReportDefinition::itemHeight(const ReportItem& item) const
{
    // An explicit height wins; otherwise a rule takes no height and a letterhead takes three
    // lines.
    if (item.height > 0)
        return item.height;
    if (item.kind == ReportItem::Kind::Rule)
        return 0;
    const int line = lineHeight(item.size);
    return item.kind == ReportItem::Kind::Letterhead ? 3 * line : line;
}

int ReportDefinition::sectionHeight(const ReportSection& section) const
{
    // A height of zero or more is fixed, so 0 is a real height; otherwise the section reaches the
    // lowest item bottom, and never less than 0, e.g. items at y 0 and 300 of height 240 give 540.
    if (section.height >= 0)
        return section.height;
    int bottom = 0;
    for (const ReportItem& it : section.items)
        bottom = std::max(bottom, it.y + itemHeight(it));
    return bottom;
}
