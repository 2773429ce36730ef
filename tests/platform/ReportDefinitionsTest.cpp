#include "ReportSample.h"

#include "platform/ReportRender.h"
#include "support/QtPrinters.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// What a text field holds: any text (a field of up to 20 characters is a number or code of one
// word: an invoice number, a unit), figures alone (a phone number, an account, check or invoice
// number the program counts), or words the program writes (a month and its year).
enum class Holds { Text, Figures, Words };

// The widest text a stored field allows: `length` capitals of the widest letter (or the widest
// digit, for figures), in words of nine; a number or code is one word.
QString longestText(int length, Holds holds = Holds::Text)
{
    const QChar widest = holds == Holds::Figures ? QChar('8') : QChar('W');
    if (holds != Holds::Words && length <= 20)
        return QString(length, widest);
    const QString words = QString(9, widest) + ' ';
    QString text;
    while (text.size() < length)
        text += words;
    text.truncate(length);
    if (text.back().isSpace())
        text.back() = 'X';
    return text;
}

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

        // Lines of one line of text, and lines that grow to hold a journal's description.
        for (const QString& text : {QString("Text"), longestText(60)}) {
            SCOPED_TRACE(text.size());
            const LayoutInput totalLine = ReportSample::input(def.value(), text);
            const LayoutInput line =
                detail->totalWhen ? ReportSample::input(def.value(), text, nullptr, {*detail->totalWhen})
                                  : totalLine;
            int pages = 0;
            for (int rows = 1; pages < 3 && rows <= 400; ++rows) {
                LayoutInput input = line;
                input.measure = reportTextLines;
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

// A line carried to a new page keeps what names it: laid out with ever more groups (of one to
// three lines, each group's texts naming it), every page that holds a line of a group shows that
// group's caption above it.
TEST(ReportDefinitions, APageNamesTheGroupOfEveryLineOnIt)
{
    int checked = 0;
    for (const QString& file : ReportSample::files()) {
        auto def = ReportSample::read(file);
        ASSERT_TRUE(def) << def.error().message().toStdString();
        const ReportSection* header = def->section(ReportSection::Kind::GroupHeader, 1);
        const ReportSection* detail = def->section(ReportSection::Kind::Detail);
        if (!header || !detail)
            continue;
        QSet<QString> captions;
        for (const ReportItem& it : header->items) {
            if (it.kind == ReportItem::Kind::Field && !ReportSample::isDateFormat(it.format))
                captions << it.field.text();
        }
        QSet<QString> lines = sourcesOf(*detail) - sourcesOf(*header);
        if (captions.isEmpty() || lines.isEmpty())
            continue;
        SCOPED_TRACE(file.toStdString());
        ++checked;
        // Lines of one line of text, and lines that grow to hold a journal's description.
        for (const QString& more : {QString(), " " + longestText(60)}) {
            SCOPED_TRACE(more.size());
            int pages = 0;
            for (int groups = 1; pages < 3 && groups <= 200; ++groups) {
                LayoutInput input = ReportSample::input(def.value(), "G1");
                input.measure = reportTextLines;
                input.rows.clear();
                for (int g = 1; g <= groups; ++g) {
                    const ReportRow row =
                        ReportSample::input(def.value(), QString("G%1").arg(g) + more).rows.first();
                    for (int i = 0; i <= g % 3; ++i)
                        input.rows << row;
                }
                auto doc = layOutReport(input);
                ASSERT_TRUE(doc) << doc.error().message().toStdString();
                pages = doc->pages.size();
                SCOPED_TRACE(groups);
                for (int p = 0; p < doc->pages.size(); ++p) {
                    QHash<QString, double> named; // each group's name and the top of its first caption
                    for (const PlacedText& t : doc->pages[p].texts) {
                        const QString name = t.text.section(' ', 0, 0); // without " (continued)"
                        if (captions.contains(t.source) && !named.contains(name))
                            named.insert(name, t.rect.top());
                    }
                    for (const PlacedText& t : doc->pages[p].texts) {
                        const QString name = t.text.section(' ', 0, 0);
                        if (!lines.contains(t.source) || !t.text.startsWith('G'))
                            continue;
                        EXPECT_TRUE(named.contains(name) && named.value(name) < t.rect.top())
                            << "page " << p + 1 << ": " << name.toStdString();
                    }
                }
            }
            EXPECT_GE(pages, 3);
        }
    }
    EXPECT_GE(checked, 2);
}

// A statement's heading never ends a page: laid out with ever more lines in sections of a
// heading (two on every third), lines and a total, no page ends with a heading.
TEST(ReportDefinitions, AHeadingNeverEndsAPage)
{
    int checked = 0;
    for (const QString& file : ReportSample::files()) {
        auto def = ReportSample::read(file);
        ASSERT_TRUE(def) << def.error().message().toStdString();
        const ReportSection* detail = def->section(ReportSection::Kind::Detail);
        if (!detail || !detail->headingWhen || !detail->totalWhen)
            continue;
        SCOPED_TRACE(file.toStdString());
        ++checked;
        const FieldRef heading = *detail->headingWhen;
        const FieldRef total = *detail->totalWhen;
        const ReportRow headingRow = ReportSample::input(def.value(), "H", nullptr, {total}).rows.first();
        const ReportRow line = ReportSample::input(def.value(), "L", nullptr, {heading, total}).rows.first();
        const ReportRow totalRow = ReportSample::input(def.value(), "T", nullptr, {heading}).rows.first();
        QVector<ReportRow> statement;
        for (int section = 0; statement.size() < 400; ++section) {
            for (int h = 0; h < (section % 3 == 0 ? 2 : 1); ++h)
                statement << headingRow;
            for (int l = 0; l < 2 + section % 5; ++l)
                statement << line;
            statement << totalRow;
        }
        int pages = 0;
        for (int rows = 1; pages < 4 && rows <= statement.size(); ++rows) {
            if (statement[rows - 1].find(heading)->kind() != ReportValue::Kind::Null)
                continue; // a statement ends with no heading
            LayoutInput input = ReportSample::input(def.value(), "L");
            input.rows = statement.mid(0, rows);
            auto doc = layOutReport(input);
            ASSERT_TRUE(doc) << doc.error().message().toStdString();
            pages = doc->pages.size();
            SCOPED_TRACE(rows);
            for (int p = 0; p < doc->pages.size(); ++p) {
                double lowestHeading = -1;
                double lowestLine = -1;
                for (const PlacedText& t : doc->pages[p].texts) {
                    if (t.source == heading.text() && !t.text.isEmpty())
                        lowestHeading = std::max(lowestHeading, t.rect.top());
                    else if (t.text == "L" || t.text == "T")
                        lowestLine = std::max(lowestLine, t.rect.top());
                }
                EXPECT_LT(lowestHeading, lowestLine) << "page " << p + 1;
            }
        }
        EXPECT_GE(pages, 4);
    }
    EXPECT_GT(checked, 0);
}

// An invoice's long item description wraps in its column in the invoice's own type, and the line
// grows with it: nothing of it is cut and the next line stands below it.
TEST(ReportDefinitions, AnInvoiceDescriptionWrapsInItsColumn)
{
    const QString longText = "HALL RENTAL - ANNUAL PARISH FESTIVAL WITH CATERING AND SECURITY";
    QImage device = pageAt(1, 1, 1200);
    for (const QString file : {"Invoice.rpt", "Invoice2.rpt"}) {
        SCOPED_TRACE(file.toStdString());
        auto def = ReportSample::read(file);
        ASSERT_TRUE(def) << def.error().message().toStdString();
        const FieldRef description{"Lines", "Description"};
        const auto withText = [&](const QString& text) {
            ReportRow row;
            row.append("Lines", "Description", ReportValue::text(text));
            for (const char* f : {"Quantity", "Unit"})
                row.append("Lines", f, ReportValue::text("1"));
            for (const char* f : {"Price", "Total"})
                row.append("Lines", f, ReportValue::number(Currency::fromUnits(250)));
            return row;
        };
        LayoutInput input = ReportSample::input(def.value(), "Text");
        input.rows = {withText(longText), withText("CHAIRS"), withText(longText + " " + longText)};
        input.measure = reportTextLines;
        auto doc = layOutReport(input);
        ASSERT_TRUE(doc) << doc.error().message().toStdString();
        ASSERT_EQ(doc->pages.size(), 1);
        QVector<PlacedText> descriptions;
        QVector<double> amountTops;
        for (const PlacedText& t : doc->pages[0].texts) {
            if (t.source == description.text())
                descriptions << t;
            else if (t.source == "{Lines.Total}")
                amountTops << t.rect.top();
        }
        ASSERT_EQ(descriptions.size(), 3);
        ASSERT_EQ(amountTops.size(), 3);
        const int expectedLines[3] = {2, 1, 3};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const DrawnText drawn = fitReportText(descriptions[i], device);
            EXPECT_EQ(drawn.font.pointSizeF(), descriptions[i].size);
            QStringList words;
            for (const DrawnText::Line& l : drawn.lines)
                words << l.text;
            EXPECT_EQ(words.join(' '), descriptions[i].text);
            EXPECT_GE(drawn.lines.size(), expectedLines[i]);
            // its amount on its first line; the next line below all of it
            EXPECT_EQ(amountTops[i], descriptions[i].rect.top());
            if (i < 2) {
                EXPECT_GE(descriptions[i + 1].rect.top(), descriptions[i].rect.bottom());
            }
        }
    }
}

namespace {

// A text field of a report whose stored text can be wider than its column: the report, the field
// ("{Table.Field}") or formula ("@Name"), the most characters it holds, and the fields of the line
// that are empty where it prints (a statement line is a heading, an account or a total).
struct LongField {
    const char* file;
    const char* source;
    int length;
    QStringList empty = {};
    Holds holds = Holds::Text;
};

const LongField LongFields[] = {
    // journal lines: description (60), account number (5) and name (30); the chart's names
    {"GENERA5.RPT", "{Lines.Description}", 60},
    {"GENERA5.RPT", "{Lines.Name}", 30},
    {"GENERA5.RPT", "{Lines.Number}", 5, {}, Holds::Figures},
    {"GENERA4.RPT", "{Ledger.Description}", 60},
    {"GENERA4.RPT", "{TempChart.Account Name}", 30},
    {"GENERA3.RPT", "{Chart.Name}", 30},
    {"GENERA6.RPT", "{Rows.Name}", 30},
    {"GENERA6.RPT", "{Rows.Title}", 38},
    // a statement line is a heading, an account or a total, with an account's name (30)
    {"GENERA0.RPT", "{Statement.Heading}", 30, {"{Statement.Account}", "{Statement.TotalName}"}},
    {"GENERA0.RPT", "{Statement.Account}", 30, {"{Statement.Heading}", "{Statement.TotalName}"}},
    {"GENERA0.RPT", "{Statement.TotalName}", 30, {"{Statement.Heading}", "{Statement.Account}"}},
    {"GENERA1.RPT", "{Statement.Heading}", 30, {"{Statement.Account}", "{Statement.TotalName}"}},
    {"GENERA1.RPT", "{Statement.Account}", 30, {"{Statement.Heading}", "{Statement.TotalName}"}},
    {"GENERA1.RPT", "{Statement.TotalName}", 30, {"{Statement.Heading}", "{Statement.Account}"}},
    {"GENERA10.RPT", "{Statement.Heading}", 30, {"{Statement.Account}", "{Statement.TotalName}"}},
    {"GENERA10.RPT", "{Statement.Account}", 30, {"{Statement.Heading}", "{Statement.TotalName}"}},
    {"GENERA10.RPT", "{Statement.TotalName}", 30, {"{Statement.Heading}", "{Statement.Account}"}},
    {"GENERA11.RPT", "{Statement.Heading}", 30, {"{Statement.Account}", "{Statement.TotalName}"}},
    {"GENERA11.RPT", "{Statement.Account}", 30, {"{Statement.Heading}", "{Statement.TotalName}"}},
    {"GENERA11.RPT", "{Statement.TotalName}", 30, {"{Statement.Heading}", "{Statement.Account}"}},
    {"GENERA20.RPT", "{Statement.Heading}", 30, {"{Statement.Account}", "{Statement.TotalName}"}},
    {"GENERA20.RPT", "{Statement.Account}", 30, {"{Statement.Heading}", "{Statement.TotalName}"}},
    {"GENERA20.RPT", "{Statement.TotalName}", 30, {"{Statement.Heading}", "{Statement.Account}"}},
    {"GENERA21.RPT", "{Statement.Heading}", 30, {"{Statement.Account}", "{Statement.TotalName}"}},
    {"GENERA21.RPT", "{Statement.Account}", 30, {"{Statement.Heading}", "{Statement.TotalName}"}},
    {"GENERA21.RPT", "{Statement.TotalName}", 30, {"{Statement.Heading}", "{Statement.Account}"}},
    {"GENERA30.RPT", "{Statement.Heading}", 30, {"{Statement.Account}", "{Statement.TotalName}"}},
    {"GENERA30.RPT", "{Statement.Account}", 30, {"{Statement.Heading}", "{Statement.TotalName}"}},
    {"GENERA30.RPT", "{Statement.TotalName}", 30, {"{Statement.Heading}", "{Statement.Account}"}},
    {"GENERA31.RPT", "{Statement.Heading}", 30, {"{Statement.Account}", "{Statement.TotalName}"}},
    {"GENERA31.RPT", "{Statement.Account}", 30, {"{Statement.Heading}", "{Statement.TotalName}"}},
    {"GENERA31.RPT", "{Statement.TotalName}", 30, {"{Statement.Heading}", "{Statement.Account}"}},
    {"GENERA40.RPT", "{Statement.Heading}", 30, {"{Statement.Account}", "{Statement.TotalName}"}},
    {"GENERA40.RPT", "{Statement.Account}", 30, {"{Statement.Heading}", "{Statement.TotalName}"}},
    {"GENERA40.RPT", "{Statement.TotalName}", 30, {"{Statement.Heading}", "{Statement.Account}"}},
    {"GENERA41.RPT", "{Statement.Heading}", 30, {"{Statement.Account}", "{Statement.TotalName}"}},
    {"GENERA41.RPT", "{Statement.Account}", 30, {"{Statement.Heading}", "{Statement.TotalName}"}},
    {"GENERA41.RPT", "{Statement.TotalName}", 30, {"{Statement.Heading}", "{Statement.Account}"}},
    {"GENERA50.RPT", "{Statement.Heading}", 30, {"{Statement.Account}", "{Statement.TotalName}"}},
    {"GENERA50.RPT", "{Statement.Account}", 30, {"{Statement.Heading}", "{Statement.TotalName}"}},
    {"GENERA50.RPT", "{Statement.TotalName}", 30, {"{Statement.Heading}", "{Statement.Account}"}},
    {"GENERA51.RPT", "{Statement.Heading}", 30, {"{Statement.Account}", "{Statement.TotalName}"}},
    {"GENERA51.RPT", "{Statement.Account}", 30, {"{Statement.Heading}", "{Statement.TotalName}"}},
    {"GENERA51.RPT", "{Statement.TotalName}", 30, {"{Statement.Heading}", "{Statement.Account}"}},
    // banks: the account's and the bank's name (40), check numbers (10), the month (15)
    {"Bank0.rpt", "{Bank.GL Name}", 40},
    {"Bank0.rpt", "{Bank.Bank}", 40},
    {"Bank2.rpt", "{Bank.GL Name}", 40},
    {"Bank1.rpt", "{BankEntries.Check Number}", 10, {}, Holds::Figures},
    {"Bank5.rpt", "{BankEntries.Check Number}", 10, {}, Holds::Figures},
    {"Bank3.rpt", "{BankMonthly.Month}", 15, {}, Holds::Words},
    {"Bank4.rpt", "{BankMonthly.Month}", 15, {}, Holds::Words},
    {"Loans.rpt", "{Loans.Name}", 40},
    {"Invest.rpt", "{Investments.Name}", 40},
    // the registers' account numbers (5) and rates with their percent sign (6)
    {"Loans.rpt", "{Loans.Account Number}", 5, {}, Holds::Figures},
    {"Loans.rpt", "{Loans.Rate}", 6, {}, Holds::Figures},
    {"Invest.rpt", "{Investments.Account Number}", 5, {}, Holds::Figures},
    {"Invest.rpt", "{Investments.Rate}", 6, {}, Holds::Figures},
    // vendor and customer lists: name, three address lines one above the other, phone, contact, terms
    {"Payable0.rpt", "{Vendors.Company Name}", 40},
    {"Payable0.rpt", "{Vendors.Address1}", 40},
    {"Payable0.rpt", "{Vendors.Address3}", 40},
    {"Payable0.rpt", "{Vendors.AreaCode}", 5, {}, Holds::Figures},
    {"Payable0.rpt", "{Vendors.Phone}", 20, {}, Holds::Figures},
    {"Payable0.rpt", "{Vendors.Contact}", 40},
    {"Payable0.rpt", "{Vendors.Terms}", 30},
    {"Receive2.rpt", "{Customers.Company Name}", 40},
    {"Receive2.rpt", "{Customers.Address2}", 40},
    {"Receive2.rpt", "{Customers.Address3}", 40},
    {"Receive2.rpt", "{Customers.AreaCode}", 5, {}, Holds::Figures},
    {"Receive2.rpt", "{Customers.Phone}", 20, {}, Holds::Figures},
    {"Receive2.rpt", "{Customers.Contact}", 40},
    {"Receive2.rpt", "{Customers.Terms}", 30},
    // open items: the party (40), invoice (20, and the receivables' counted ones of up to 10
    // figures, their aging's too), check (10) and purchase order (15) numbers
    {"Payable1.rpt", "{PayableList.Company Name}", 40},
    {"Payable1.rpt", "{PayableList.Invoice Number}", 20},
    {"Payable2.rpt", "{Aging.Name}", 40},
    {"Payable2.rpt", "{Aging.Number}", 20},
    {"Payable3.rpt", "{Payables.Invoice Number}", 20},
    {"Payable3.rpt", "{Payables.Check Number}", 10, {}, Holds::Figures},
    {"Payable6.rpt", "{Checks.CheckNumber}", 10, {}, Holds::Figures},
    {"Payable6.rpt", "{Checks.Payee}", 60},
    {"Receive0.rpt", "{Aging.Name}", 40},
    {"Receive0.rpt", "{Aging.Number}", 10, {}, Holds::Figures},
    {"Receive1.rpt", "{Invoice.Invoice Number}", 10, {}, Holds::Figures},
    {"Receive1.rpt", "{Invoice.Check Number}", 10, {}, Holds::Figures},
    {"Receive6.rpt", "{ReceivableList.Company Name}", 40},
    {"Receive6.rpt", "{ReceivableList.Invoice Number}", 10, {}, Holds::Figures},
    {"Receive6.rpt", "{ReceivableList.Purchase Order}", 15},
    {"Receive8.rpt", "{Invoice.Invoice Number}", 10, {}, Holds::Figures},
    {"Receive8.rpt", "{Invoice.Purchase Order}", 15},
    // employees: by name, first and last (20 each), address lines (40), phone (20), check numbers
    {"Payroll0.rpt", "@Employee", 42},
    {"Payroll0.rpt", "{Payroll.Address1}", 40},
    {"Payroll0.rpt", "{Payroll.Address3}", 40},
    {"Payroll0.rpt", "{Payroll.Phone}", 20, {}, Holds::Figures},
    {"Payroll1.rpt", "@Employee", 42},
    {"Payroll2.rpt", "{PayLines.Check Number}", 10, {}, Holds::Figures},
    // sales items and invoice lines: description (200), unit (10); the invoice's comments (80)
    {"SalesIt.rpt", "{Sales Items.Description}", 200},
    {"SalesIt.rpt", "{Sales Items.Unit}", 10},
    {"SalesIt.rpt", "{Sales Items.Revenue Account}", 5, {}, Holds::Figures},
    {"Invoice.rpt", "{Lines.Description}", 200},
    {"Invoice.rpt", "{Lines.Unit}", 10},
    {"Invoice2.rpt", "{Lines.Unit}", 10},
    {"Invoice.rpt", "@Comments", 80},
    {"Invoice2.rpt", "@Comments", 80},
};

} // namespace

// Every text of those fields prints whole, in the report's own size: it goes on in the lines
// below within its column (its line growing with it), at its blanks, nothing of it is cut, broken
// inside a word or drawn over; what stands below it on its line moves down. A number or code of
// its field's size stands on one line.
TEST(ReportDefinitions, ALongStoredTextPrintsWholeInItsColumn)
{
    const QImage device = pageAt(1, 1, 1200);
    for (const LongField& c : LongFields) {
        SCOPED_TRACE(QString("%1 %2").arg(c.file, c.source).toStdString());
        auto def = ReportSample::read(c.file);
        ASSERT_TRUE(def) << def.error().message().toStdString();
        const QString text = longestText(c.length, c.holds);
        QVector<FieldRef> empty;
        for (const QString& f : c.empty)
            empty << *FieldRef::parse(f.mid(1, f.size() - 2));
        LayoutInput input = ReportSample::input(def.value(), text, nullptr, empty);
        if (c.source[0] == '@') {
            const QString name = QString(c.source).mid(1);
            input.formulas[def->formulaIndex(name)] = ReportFormula::quoted(name, text);
        }
        input.rows = {input.rows.first(), input.rows.first()};
        input.measure = reportTextLines;
        auto doc = layOutReport(input);
        ASSERT_TRUE(doc) << doc.error().message().toStdString();
        int found = 0;
        for (const ReportPage& page : doc->pages) {
            for (const PlacedText& t : page.texts) {
                if (t.source != c.source)
                    continue;
                ++found;
                const DrawnText drawn = fitReportText(t, device);
                EXPECT_GE(drawn.font.pointSizeF(), t.size);
                EXPECT_GE(t.size, def->fontSize);
                QStringList drawnLines;
                for (const DrawnText::Line& l : drawn.lines)
                    drawnLines << l.text.trimmed();
                // Whole, and no word broken: the lines go on where the text has a blank.
                const double needs =
                    QFontMetricsF(drawn.font, const_cast<QImage*>(&device)).horizontalAdvance(text) * 1440
                    / 1200;
                EXPECT_EQ(drawnLines.join(' '), text)
                    << "cut or broken: needs " << needs << " twips, has " << t.rect.width();
                for (const PlacedText& other : page.texts) {
                    if (&other != &t && !other.text.isEmpty()) {
                        EXPECT_FALSE(t.rect.intersects(other.rect))
                            << other.source.toStdString() << " drawn over it";
                    }
                }
            }
        }
        EXPECT_GE(found, 1); // a footer closes both rows at once
    }
}

// The payee of a check prints whole on its stub, as on the check itself: a payee of the 60
// characters a journal check takes, in ordinary words, on the journal's, the vendor's and the
// pay check alike.
TEST(ReportDefinitions, ACheckStubPrintsThePayeeWhole)
{
    const QImage device = pageAt(1, 1, 1200);
    const QString payee = "Northside Landscaping and Property Service, snow removal 202";
    ASSERT_EQ(payee.size(), 60);
    for (const char* file : {"check1.rpt", "check2.rpt", "check3.rpt"}) {
        SCOPED_TRACE(file);
        auto def = ReportSample::read(file);
        ASSERT_TRUE(def) << def.error().message().toStdString();
        LayoutInput input = ReportSample::input(def.value(), "Text");
        input.formulas[def->formulaIndex("CheckName")] = ReportFormula::quoted("CheckName", payee);
        input.measure = reportTextLines;
        auto doc = layOutReport(input);
        ASSERT_TRUE(doc) << doc.error().message().toStdString();
        const ReportPage& page = doc->pages.first();
        ASSERT_EQ(page.textsOf("@CheckName").size(), 2);
        for (const PlacedText& t : page.texts) {
            if (t.source != "@CheckName")
                continue;
            QStringList lines;
            for (const DrawnText::Line& l : fitReportText(t, device).lines)
                lines << l.text.trimmed();
            EXPECT_EQ(lines.join(' '), payee) << t.rect.top();
            for (const PlacedText& other : page.texts) {
                if (&other != &t && !other.text.isEmpty()) {
                    EXPECT_FALSE(t.rect.intersects(other.rect))
                        << other.source.toStdString() << " drawn over it";
                }
            }
        }
    }
}

// A journal line's remark of up to its 60 characters takes at most two lines in the journal and
// the ledger report (the cost centers print the same two), in the report's own size, and the
// amounts beside it stay whole.
TEST(ReportDefinitions, ARemarkOfSixtyCharactersTakesAtMostTwoLines)
{
    const QImage device = pageAt(1, 1, 1200);
    const QString remarks[] = {
        "Sunday offertory 9:00 and 11:30 Masses",
        "Transfer to the building fund for the new roof of St. Mary's",
        "SECOND COLLECTION FOR THE MISSIONS, ALL MASSES OF 12 OCTOBER",
    };
    for (const auto& [file, source] : {std::pair{"GENERA5.RPT", "{Lines.Description}"},
                                       std::pair{"GENERA4.RPT", "{Ledger.Description}"}}) {
        auto def = ReportSample::read(file);
        ASSERT_TRUE(def) << def.error().message().toStdString();
        for (const QString& remark : remarks) {
            SCOPED_TRACE(QString("%1: %2").arg(file, remark).toStdString());
            QSet<QString> amounts;
            LayoutInput input = ReportSample::input(def.value(), remark, &amounts);
            input.measure = reportTextLines;
            auto doc = layOutReport(input);
            ASSERT_TRUE(doc) << doc.error().message().toStdString();
            int remarksPlaced = 0;
            for (const PlacedText& t : doc->pages.first().texts) {
                const bool amount = amounts.contains(t.source);
                if (t.source != source && !amount)
                    continue;
                SCOPED_TRACE(t.source.toStdString());
                const DrawnText drawn = fitReportText(t, device);
                EXPECT_EQ(drawn.font.pointSizeF(), t.size);
                QStringList lines;
                for (const DrawnText::Line& l : drawn.lines)
                    lines << l.text;
                EXPECT_EQ(lines.join(' '), t.text);
                EXPECT_LE(lines.size(), amount ? 1 : 2);
                remarksPlaced += amount ? 0 : 1;
            }
            EXPECT_EQ(remarksPlaced, 1);
        }
    }
}

namespace {

// A field that holds one word or number: the report, the field, and its longest value.
struct OneWordField {
    const char* file;
    const char* source;
    const char* value;
};

const OneWordField OneWordFields[] = {
    // units of sales items and invoice lines (a word of up to 10 capitals)
    {"Invoice.rpt", "{Lines.Unit}", "EVENING"},
    {"Invoice.rpt", "{Lines.Unit}", "MEMBERSHIP"},
    {"Invoice2.rpt", "{Lines.Unit}", "SEMESTER"},
    {"Invoice2.rpt", "{Lines.Unit}", "ASSESSMENT"},
    {"SalesIt.rpt", "{Sales Items.Unit}", "SEMESTER"},
    {"SalesIt.rpt", "{Sales Items.Unit}", "MEMBERSHIP"},
    // area codes (5 digits) and phone numbers (20) of the vendor and customer lists
    {"Payable0.rpt", "{Vendors.AreaCode}", "21799"},
    {"Payable0.rpt", "{Vendors.Phone}", "99999999999999999999"},
    {"Receive2.rpt", "{Customers.AreaCode}", "21799"},
    {"Receive2.rpt", "{Customers.Phone}", "99999999999999999999"},
    {"Payroll0.rpt", "{Payroll.Phone}", "99999999999999999999"},
    // check numbers (10 digits)
    {"Payable3.rpt", "{Payables.Check Number}", "1234567890"},
    {"Payable6.rpt", "{Checks.CheckNumber}", "1234567890"},
    {"Receive1.rpt", "{Invoice.Check Number}", "1234567890"},
    {"Bank1.rpt", "{BankEntries.Check Number}", "1234567890"},
    {"Bank5.rpt", "{BankEntries.Check Number}", "1234567890"},
    {"Payroll2.rpt", "{PayLines.Check Number}", "1234567890"},
    // vendors' invoice numbers (20), customers' (a whole number) and purchase orders (15)
    {"Payable3.rpt", "{Payables.Invoice Number}", "X-0017-1234567890123"},
    {"Payable1.rpt", "{PayableList.Invoice Number}", "X-0017-1234567890123"},
    {"Payable2.rpt", "{Aging.Number}", "X-0017-1234567890123"},
    {"Receive0.rpt", "{Aging.Number}", "X-0017-1234567890123"},
    {"Receive1.rpt", "{Invoice.Invoice Number}", "2147483647"},
    {"Receive6.rpt", "{ReceivableList.Invoice Number}", "2147483647"},
    {"Receive8.rpt", "{Invoice.Invoice Number}", "2147483647"},
    {"Receive6.rpt", "{ReceivableList.Purchase Order}", "PO-2003-0001234"},
    {"Receive8.rpt", "{Invoice.Purchase Order}", "PO-2003-0001234"},
    // account numbers (5) of the journal
    {"GENERA5.RPT", "{Lines.Number}", "99999"},
};

} // namespace

// A word or a number is never broken: each of those fields prints its longest value on one line,
// in the report's own size.
TEST(ReportDefinitions, AWordOrNumberPrintsOnOneLine)
{
    const QImage device = pageAt(1, 1, 1200);
    for (const OneWordField& c : OneWordFields) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.file, c.source, c.value).toStdString());
        auto def = ReportSample::read(c.file);
        ASSERT_TRUE(def) << def.error().message().toStdString();
        LayoutInput input = ReportSample::input(def.value(), c.value);
        input.measure = reportTextLines;
        auto doc = layOutReport(input);
        ASSERT_TRUE(doc) << doc.error().message().toStdString();
        int found = 0;
        for (const PlacedText& t : doc->pages.first().texts) {
            if (t.source != c.source)
                continue;
            ++found;
            const DrawnText drawn = fitReportText(t, device);
            EXPECT_EQ(drawn.font.pointSizeF(), t.size);
            QStringList lines;
            for (const DrawnText::Line& l : drawn.lines)
                lines << l.text;
            EXPECT_EQ(lines, QStringList{c.value});
        }
        EXPECT_EQ(found, 1);
    }
}
