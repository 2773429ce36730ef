#include "platform/ReportRender.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A page of 1200 dots to the inch, as the PDF files are written.
QImage printerPage()
{
    QImage page(1, 1, QImage::Format_RGB32);
    page.setDotsPerMeterX(47244);
    page.setDotsPerMeterY(47244);
    return page;
}

} // namespace

// A text too wide for its column is drawn smaller, down to two thirds of its size; beyond that a
// text is cut at the column's edge, or wrapped onto the lines its rectangle holds, and a number
// is drawn smaller still, whole. Nothing is drawn outside the column.
TEST(ReportRender, TextTooWideStaysInItsColumn)
{
    using Fit = PlacedText::Fit;
    QImage device = printerPage();
    const QString name = "WESTMINSTER HALL RENTAL AND EVENTS GROUP";
    const struct {
        const char* what;
        QString text;
        Fit fit;
        ReportItem::Align align;
        double width;
        double height;
        double size;       // the size it is drawn in
        QStringList lines; // what is drawn; empty: the text's start, cut
    } cases[] = {
        {"an amount that fits", "1,234.56", Fit::Whole, ReportItem::Align::Right, 1500, 216, 9, {"1,234.56"}},
        {"an amount drawn smaller",
         "191,548,055.18",
         Fit::Whole,
         ReportItem::Align::Right,
         1500,
         216,
         8.5,
         {"191,548,055.18"}},
        {"an amount drawn smaller still",
         "-999,999,999,999,999.99",
         Fit::Whole,
         ReportItem::Align::Right,
         1500,
         216,
         5.3,
         {"-999,999,999,999,999.99"}},
        {"a name cut", name, Fit::Cut, ReportItem::Align::Left, 2600, 216, 6, {}},
        {"a name cut, right-aligned", name, Fit::Cut, ReportItem::Align::Right, 2600, 216, 6, {}},
        {"a name wrapped",
         name,
         Fit::Wrap,
         ReportItem::Align::Left,
         2600,
         660,
         9,
         {"WESTMINSTER HALL", "RENTAL AND EVENTS", "GROUP"}},
        {"a name wrapped smaller",
         name,
         Fit::Wrap,
         ReportItem::Align::Left,
         2600,
         440,
         8,
         {"WESTMINSTER HALL RENTAL", "AND EVENTS GROUP"}},
        {"a name wrapped onto one line", name, Fit::Wrap, ReportItem::Align::Left, 2600, 216, 6, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlacedText t;
        t.rect = QRectF(5400, 1000, c.width, c.height);
        t.text = c.text;
        t.align = c.align;
        t.family = "DejaVu Sans";
        t.size = 9;
        t.bold = true;
        t.fit = c.fit;
        const DrawnText drawn = fitReportText(t, device);
        const QRectF column(t.rect.topLeft() * (1200.0 / 1440), t.rect.size() * (1200.0 / 1440));
        EXPECT_EQ(drawn.rect, column);
        EXPECT_NEAR(drawn.font.pointSizeF(), c.size, 0.05);
        QStringList lines;
        for (const DrawnText::Line& line : drawn.lines) {
            lines << line.text;
            EXPECT_LE(QFontMetricsF(drawn.font, &device).horizontalAdvance(line.text), column.width());
            EXPECT_EQ(line.rect.left(), column.left());
            EXPECT_EQ(line.rect.width(), column.width());
            EXPECT_GE(line.rect.top(), column.top());
            EXPECT_LE(line.rect.bottom(), column.bottom() + 0.01);
        }
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(lines, c.lines);
        } else {
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(c.text.startsWith(lines[0]) && lines[0].size() > 10
                        && lines[0].size() < c.text.size())
                << lines[0].toStdString();
        }
    }
}
