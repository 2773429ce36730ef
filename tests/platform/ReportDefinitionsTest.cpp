#include "ReportSample.h"

#include "platform/ReportRender.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A page of `dpi` dots to the inch, as the PDF files (1200) or a preview are drawn.
QImage pageAt(int width, int height, double dpi)
{
    QImage page(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(dpi / 0.0254));
    page.setDotsPerMeterY(qRound(dpi / 0.0254));
    page.fill(Qt::white);
    return page;
}

// Where a text inks when painted alone at `dpi`: from the left of its leftmost dot to the right
// of its rightmost one, in twips from the left of its rectangle; no value when nothing is inked.
std::optional<std::pair<double, double>> inkOf(const PlacedText& text, double dpi)
{
    const double margin = 600; // twips around the rectangle: room for a text that spills
    const double dotsPerTwip = dpi / 1440;
    PlacedText alone = text;
    alone.rect.moveTo(margin, margin);
    QImage image = pageAt(int((text.rect.width() + 2 * margin) * dotsPerTwip),
                          int((text.rect.height() + 2 * margin) * dotsPerTwip), dpi);
    {
        QPainter painter(&image);
        ReportPage page;
        page.texts = {alone};
        paintReportPage(painter, page, dotsPerTwip);
    }
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) < 160) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    if (last < 0)
        return std::nullopt;
    return std::make_pair(first / dotsPerTwip - margin, (last + 1) / dotsPerTwip - margin);
}

// The sources of a section's texts.
QSet<QString> sourcesOf(const ReportSection& section)
{
    QSet<QString> out;
    for (const ReportItem& it : section.items) {
        if (it.kind == ReportItem::Kind::Field)
            out << it.field.text();
        else if (it.kind == ReportItem::Kind::Formula)
            out << "@" + it.text;
    }
    return out;
}

} // namespace

// Every amount of every report definition, laid out with the largest amount, is read back whole
// from the pages and drawn in its own font within its field.
TEST(ReportDefinitions, AmountFieldsHoldTheLargestAmount)
{
    QImage device = pageAt(1, 1, 1200);
    const QStringList files = ReportSample::files();
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        auto def = ReportSample::read(file);
        ASSERT_TRUE(def) << def.error().message().toStdString();
        QSet<QString> amountSources;
        const LayoutInput input = ReportSample::input(def.value(), "Text", &amountSources);
        auto doc = layOutReport(input);
        ASSERT_TRUE(doc) << doc.error().message().toStdString();
        int amounts = 0;
        for (const ReportPage& page : doc->pages) {
            for (const PlacedText& t : page.texts) {
                if (!amountSources.contains(t.source))
                    continue;
                ++amounts;
                SCOPED_TRACE(t.source.toStdString());
                EXPECT_TRUE(t.text == "-999,999,999,999.99" || t.text == "-$999,999,999,999.99"
                            || t.text == "-1,000,000,000,000")
                    << t.text.toStdString();
                const DrawnText drawn = fitReportText(t, device);
                EXPECT_EQ(drawn.font.pointSizeF(), t.size);
                ASSERT_EQ(drawn.lines.size(), 1);
                EXPECT_EQ(drawn.lines[0].text, t.text);
            }
        }
        EXPECT_EQ(amounts > 0, !amountSources.isEmpty());
    }
}

// Every text of every printout stays in its column, painted as on paper: a name of 40 wide
// capitals in each text field (a list's company name, a label's name), the largest amount in
// each amount field. The column ends where the next text on the line begins.
TEST(ReportDefinitions, EveryTextStaysInItsColumn)
{
    const QString wide(40, 'W');
    for (const QString& file : ReportSample::files()) {
        SCOPED_TRACE(file.toStdString());
        auto def = ReportSample::read(file);
        ASSERT_TRUE(def) << def.error().message().toStdString();
        LayoutInput input = ReportSample::input(def.value(), wide);
        for (ReportFormula& f : input.formulas) {
            if (f.fields().isEmpty() && f.text().isEmpty())
                f = ReportFormula::quoted(f.name(), wide);
        }
        input.letterhead = {wide, wide, "Phone: " + wide};
        auto doc = layOutReport(input);
        ASSERT_TRUE(doc) << doc.error().message().toStdString();
        const ReportPage& page = doc->pages.first();
        for (const PlacedText& t : page.texts) {
            if (t.text.isEmpty())
                continue;
            SCOPED_TRACE(t.source.toStdString());
            // No text on the same line starts inside the column.
            for (const PlacedText& other : page.texts) {
                const double overlap =
                    std::min(t.rect.bottom(), other.rect.bottom()) - std::max(t.rect.top(), other.rect.top());
                if (!other.text.isEmpty() && other.rect.left() > t.rect.left()
                    && 2 * overlap > std::min(t.rect.height(), other.rect.height())) {
                    EXPECT_LE(t.rect.right(), other.rect.left()) << other.source.toStdString();
                }
            }
            const auto ink = inkOf(t, 300);
            ASSERT_TRUE(ink);
            const double dot = 1440.0 / 300;
            EXPECT_GE(ink->first, -dot);
            EXPECT_LE(ink->second, t.rect.width() + dot);
        }
    }
}

// The report footer never starts a page without the last line before it, nor does a
// statement's total line: laid out with ever more rows (every fourth a total line where the
// detail has them), the last page holds a detail line and no page after the first opens with a
// total line.
TEST(ReportDefinitions, ClosingLinesNeverStartAPage)
{
    int checked = 0;
    for (const QString& file : ReportSample::files()) {
        auto def = ReportSample::read(file);
        ASSERT_TRUE(def) << def.error().message().toStdString();
        const ReportSection* detail = def->section(ReportSection::Kind::Detail);
        const bool footer = def->section(ReportSection::Kind::ReportFooter) != nullptr;
        if (!detail || (!footer && !detail->totalWhen))
            continue;
        SCOPED_TRACE(file.toStdString());
        ++checked;
        // The detail's own fields: none of another section prints them.
        QSet<QString> lines = sourcesOf(*detail);
        for (const ReportSection& s : def->sections) {
            if (&s != detail)
                lines -= sourcesOf(s);
        }
        ASSERT_FALSE(lines.isEmpty());
        const QString total = detail->totalWhen ? detail->totalWhen->text() : QString();

        const LayoutInput totalLine = ReportSample::input(def.value(), "Text");
        const LayoutInput line = detail->totalWhen
                                     ? ReportSample::input(def.value(), "Text", nullptr, {*detail->totalWhen})
                                     : totalLine;
        int pages = 0;
        for (int rows = 1; pages < 3 && rows <= 400; ++rows) {
            LayoutInput input = line;
            input.rows.clear();
            for (int i = 0; i < rows; ++i)
                input.rows << (i % 4 == 3 ? totalLine : line).rows.first();
            auto doc = layOutReport(input);
            ASSERT_TRUE(doc) << doc.error().message().toStdString();
            pages = doc->pages.size();
            SCOPED_TRACE(rows);
            bool lastHasLine = false;
            for (const PlacedText& t : doc->pages.last().texts)
                lastHasLine = lastHasLine || lines.contains(t.source);
            EXPECT_TRUE(lastHasLine);
            for (int p = 1; p < doc->pages.size() && !total.isEmpty(); ++p) {
                for (const PlacedText& t : doc->pages[p].texts) {
                    if (t.source == total) {
                        EXPECT_EQ(t.text, QString()) << "page " << p + 1;
                        break;
                    }
                }
            }
        }
        EXPECT_GE(pages, 3);
    }
    EXPECT_GT(checked, 0);
}

// The page number stands at the right margin of every report that prints one, portrait or
// landscape, so it reads in the same place on every printout.
TEST(ReportDefinitions, PageNumbersEndAtTheRightMargin)
{
    const QStringList files = ReportSample::files();
    ASSERT_FALSE(files.isEmpty());
    int numbered = 0;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        auto def = ReportSample::read(file);
        ASSERT_TRUE(def) << def.error().message().toStdString();
        const double printable = def->pageSize.width() - def->margins.left() - def->margins.right();
        for (const ReportSection& s : def->sections) {
            for (const ReportItem& it : s.items) {
                if (it.kind != ReportItem::Kind::PageNumber)
                    continue;
                ++numbered;
                EXPECT_EQ(it.align, ReportItem::Align::Right);
                EXPECT_EQ(it.x + it.width, printable);
            }
        }
    }
    EXPECT_GT(numbered, 0);
}
