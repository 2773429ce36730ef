#include "platform/ReportRender.h"
#include "platform/ReportLayout.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The largest amount a report field is made to hold, negative: its widest text.
const Currency Largest = -*Currency::parse("999999999999.99");

// A page of 1200 dots to the inch, as the PDF files are written.
QImage printerPage()
{
    QImage page(1, 1, QImage::Format_RGB32);
    page.setDotsPerMeterX(47244);
    page.setDotsPerMeterY(47244);
    return page;
}

double drawnWidth(const DrawnText& drawn, const QString& text, QImage& device)
{
    return QFontMetricsF(drawn.font, &device).horizontalAdvance(text);
}

bool isAmountFormat(ReportItem::Format format)
{
    return format == ReportItem::Format::Money || format == ReportItem::Format::Dollars
           || format == ReportItem::Format::Whole;
}

} // namespace

TEST(ReportRender, TextTooWideIsDrawnWholeSmallerOrSpilling)
{
    QImage device = printerPage();
    const struct {
        const char* text;
        ReportItem::Align align;
        bool smaller;
        bool spills;
    } cases[] = {
        {"1,234.56", ReportItem::Align::Right, false, false},
        {"191,548,055.18", ReportItem::Align::Right, true, false},
        {"-999,999,999,999,999.99", ReportItem::Align::Right, true, true},
        {"-999,999,999,999,999.99", ReportItem::Align::Left, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PlacedText t;
        t.rect = QRectF(5400, 1000, 1500, 216);
        t.text = c.text;
        t.align = c.align;
        t.family = "DejaVu Sans";
        t.size = 9;
        t.bold = true;
        const DrawnText drawn = fitReportText(t, device);
        const QRectF own(t.rect.topLeft() * (1200.0 / 1440), t.rect.size() * (1200.0 / 1440));
        EXPECT_EQ(drawn.font.pointSizeF() < 9, c.smaller);
        EXPECT_GE(drawn.font.pointSizeF(), 6);
        EXPECT_LE(drawnWidth(drawn, t.text, device), drawn.rect.width());
        EXPECT_EQ(drawn.rect.width() > own.width() + 0.5, c.spills);
        // The text spills away from its alignment: a right-aligned amount keeps its right edge.
        if (c.align == ReportItem::Align::Right)
            EXPECT_NEAR(drawn.rect.right(), own.right(), 0.01);
        else
            EXPECT_NEAR(drawn.rect.left(), own.left(), 0.01);
    }
}

// Every amount of every report definition, laid out with the largest amount, is read back whole
// from the pages and drawn in its own font within its field.
TEST(ReportDefinitions, AmountFieldsHoldTheLargestAmount)
{
    QImage device = printerPage();
    const QDir reports(QDir(TOLVANE_PROGRAM_DIR).filePath("Reports"));
    const QStringList files = reports.entryList({"*.rpt", "*.RPT"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        auto def = ReportDefinition::read(reports.filePath(file));
        ASSERT_TRUE(def) << def.error().message().toStdString();

        // One row that holds the largest amount in every amount field and a text in the rest.
        QSet<QString> amountSources;
        QVector<std::pair<FieldRef, ReportValue>> values;
        const auto give = [&](const FieldRef& ref, const ReportValue& value) {
            for (auto& [known, v] : values) {
                if (known.text() == ref.text()) {
                    if (value.kind() == ReportValue::Kind::Number)
                        v = value;
                    return;
                }
            }
            values.append({ref, value});
        };
        LayoutInput input;
        input.definition = &def.value();
        input.formulas = def->formulas;
        input.printDate = QDate(2003, 6, 30);
        for (const ReportSection& s : def->sections) {
            for (const ReportItem& it : s.items) {
                const bool amount = isAmountFormat(it.format);
                if (it.kind == ReportItem::Kind::Field || it.kind == ReportItem::Kind::Sum) {
                    give(it.field, amount ? ReportValue::number(Largest) : ReportValue::text("Text"));
                    if (amount)
                        amountSources << (it.kind == ReportItem::Kind::Sum ? "sum " : "") + it.field.text();
                } else if (it.kind == ReportItem::Kind::Formula && amount) {
                    input.formulas[def->formulaIndex(it.text)] = ReportFormula::number(it.text, Largest);
                    amountSources << "@" + it.text;
                }
            }
        }
        for (const FieldRef& g : def->groups)
            give(g, ReportValue::text("Group"));
        for (const ReportFormula& f : input.formulas) {
            for (const FieldRef& ref : f.fields())
                give(ref, ReportValue::text("Text"));
        }
        ReportRow row;
        for (const auto& [ref, value] : values)
            row.append(ref.table, ref.field, value);
        input.rows = {row};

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
                EXPECT_LE(drawnWidth(drawn, t.text, device), drawn.rect.width());
            }
        }
        EXPECT_EQ(amounts > 0, !amountSources.isEmpty());
    }
}

// The page number stands at the right margin of every report that prints one, portrait or
// landscape, so it reads in the same place on every printout.
TEST(ReportDefinitions, PageNumbersEndAtTheRightMargin)
{
    const QDir reports(QDir(TOLVANE_PROGRAM_DIR).filePath("Reports"));
    const QStringList files = reports.entryList({"*.rpt", "*.RPT"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    int numbered = 0;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        auto def = ReportDefinition::read(reports.filePath(file));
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
