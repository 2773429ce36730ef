#include "platform/ReportLayout.h"
#include "support/QtPrinters.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

ReportRow row(const QString& group, const QString& line)
{
    ReportRow r;
    r.append("T", "Group", ReportValue::text(group));
    r.append("T", "Line", ReportValue::text(line));
    return r;
}

} // namespace

TEST(ReportLayout, GroupHeaderStartsThePageOfItsFirstLine)
{
    // A body 1100 twips high: group A's header and two lines take 700; B's header would fit
    // below them, its first line would not.
    auto def = ReportDefinition::fromText(R"(
page 12240 1100
margins 0 0 0 0
group {T.Group}
section group-header 1 height 300
  field {T.Group} x 0 w 2000
section detail height 200
  field {T.Line} x 0 w 2000
)",
                                          "Groups.rpt");
    ASSERT_TRUE(def) << def.error().message().toStdString();
    LayoutInput input;
    input.definition = &def.value();
    input.rows = {row("A", "a1"), row("A", "a2"), row("B", "b1"), row("B", "b2")};
    auto doc = layOutReport(input);
    ASSERT_TRUE(doc) << doc.error().message().toStdString();
    ASSERT_EQ(doc->pages.size(), 2);
    EXPECT_EQ(doc->pages[0].textList(), (QStringList{"A", "a1", "a2"}));
    EXPECT_EQ(doc->pages[1].textList(), (QStringList{"B", "b1", "b2"}));
}

// A body 1300 twips high: a group header of 300, lines of 100 and a footer of 250. A footer
// kept with its detail goes to the next page together with its group's last line (and with the
// header when the group has one line); a footer not kept stands alone there.
TEST(ReportLayout, AFooterKeptWithItsDetailTakesTheGroupsLastLineAlong)
{
    const auto lines = [](const QString& group, int count) {
        QVector<ReportRow> rows;
        for (int i = 1; i <= count; ++i)
            rows << row(group, group.toLower() + QString::number(i));
        return rows;
    };
    const struct {
        const char* what;
        QVector<ReportRow> rows;
        QList<QStringList> kept;
        QList<QStringList> plain;
    } cases[] = {
        // 300 + 9 x 100 = 1200: the ninth line and the footer (350) do not fit after eight.
        {"nine lines",
         lines("A", 9),
         {{"A", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}, {"a9", "Total"}},
         {{"A", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"}, {"Total"}}},
        // 300 + 7 x 100 + 250 = 1250: everything on one page.
        {"seven lines",
         lines("A", 7),
         {{"A", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "Total"}},
         {{"A", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "Total"}}},
        // A takes 750; B's header and line (400) fit below, its footer (250) no more.
        {"a group of one line",
         lines("A", 2) + lines("B", 1),
         {{"A", "a1", "a2", "Total"}, {"B", "b1", "Total"}},
         {{"A", "a1", "a2", "Total", "B", "b1"}, {"Total"}}},
    };
    for (const bool keep : {true, false}) {
        auto def = ReportDefinition::fromText(QString(R"(
page 12240 1300
margins 0 0 0 0
group {T.Group}
section group-header 1 height 300
  field {T.Group} x 0 w 2000
section detail height 100
  field {T.Line} x 0 w 2000
section group-footer 1 height 250%1
  text "Total" x 0 w 2000
)")
                                                  .arg(keep ? " keep-with-detail" : ""),
                                              "Kept.rpt");
        ASSERT_TRUE(def) << def.error().message().toStdString();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (keep ? ", kept" : ", not kept"));
            LayoutInput input;
            input.definition = &def.value();
            input.rows = c.rows;
            auto doc = layOutReport(input);
            ASSERT_TRUE(doc) << doc.error().message().toStdString();
            QList<QStringList> pages;
            for (const ReportPage& page : doc->pages)
                pages << page.textList();
            EXPECT_EQ(pages, keep ? c.kept : c.plain);
        }
    }
    // Only a group footer is kept with its detail.
    EXPECT_FALSE(ReportDefinition::fromText("section detail keep-with-detail\n", "Detail.rpt"));
}

namespace {

ReportRow sectionRow(const QString& part, const QString& section, const QString& line)
{
    ReportRow r;
    r.append("T", "Part", ReportValue::text(part));
    r.append("T", "Section", ReportValue::text(section));
    r.append("T", "Line", ReportValue::text(line));
    r.append("T", "Amount", ReportValue::number(Currency::fromUnits(10)));
    return r;
}

QVector<ReportRow> sectionRows(const QString& part, const QString& section, int count)
{
    QVector<ReportRow> rows;
    for (int i = 1; i <= count; ++i)
        rows << sectionRow(part, section, section.toLower() + QString::number(i));
    return rows;
}

QList<QStringList> pageTexts(const ReportDocument& doc)
{
    QList<QStringList> pages;
    for (const ReportPage& page : doc.pages)
        pages << page.textList();
    return pages;
}

} // namespace

// Two group levels under a page header of 100 in a body of 1000: part headers of 200, section
// headers of 100, lines of 100 and section totals of 100 kept with their last line. A group that
// goes on to the next page repeats its caption there (the part's and the section's, each with
// its continued text); a group that starts a page prints its own header, under the repeated
// caption of the part it belongs to. The repeated header prints the totals it printed first.
TEST(ReportLayout, AGroupThatGoesOnToTheNextPageRepeatsItsCaption)
{
    const struct {
        const char* what;
        QVector<ReportRow> rows;
        QList<QStringList> pages;
    } cases[] = {
        // 100 + 200 + 100 + 6 lines = 1000: the seventh line and the totals start the next page.
        {"a section split",
         sectionRows("P", "S", 7),
         {{"Head", "P", "7", "S", "s1", "s2", "s3", "s4", "s5", "s6"},
          {"Head", "P (continued)", "7", "S (continued)", "s7", "Total", "70.00"}}},
        // S takes 100 + 3 lines + 100 = 500 below the part's header: T's header and its first
        // line would fit, not with its totals; the part goes on above T's own header.
        {"a section that starts the page",
         sectionRows("P", "S", 3) + sectionRows("P", "T", 1),
         {{"Head", "P", "4", "S", "s1", "s2", "s3", "Total", "30.00"},
          {"Head", "P (continued)", "4", "T", "t1", "Total", "10.00"}}},
        // A new part starts the page with nothing repeated.
        {"a part that starts the page",
         sectionRows("P", "S", 4) + sectionRows("Q", "T", 2),
         {{"Head", "P", "4", "S", "s1", "s2", "s3", "s4", "Total", "40.00"},
          {"Head", "Q", "2", "T", "t1", "t2", "Total", "20.00"}}},
    };
    auto def = ReportDefinition::fromText(R"rpt(
page 12240 1000
margins 0 0 0 0
group {T.Part}
group {T.Section}
section page-header height 100
  text "Head" x 0 w 2000
section group-header 1 height 200 repeat
  field {T.Part} x 0 w 2000 continued " (continued)"
  count x 2000 w 1000
section group-header 2 height 100 repeat
  field {T.Section} x 0 w 2000 continued " (continued)"
section detail height 100
  field {T.Line} x 0 w 2000
section group-footer 2 height 100 keep-with-detail
  text "Total" x 0 w 2000
  sum {T.Amount} x 2000 w 2000 format money
)rpt",
                                          "Continued.rpt");
    ASSERT_TRUE(def) << def.error().message().toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutInput input;
        input.definition = &def.value();
        input.rows = c.rows;
        auto doc = layOutReport(input);
        ASSERT_TRUE(doc) << doc.error().message().toStdString();
        EXPECT_EQ(pageTexts(*doc), c.pages);
    }

    // The continued text belongs to a group header; a header keeps at least one line.
    EXPECT_FALSE(
        ReportDefinition::fromText("section detail\n  text \"a\" continued \" (more)\"\n", "Bad.rpt"));
    EXPECT_FALSE(
        ReportDefinition::fromText("group {T.A}\nsection group-header 1 keep-with-detail 0\n", "Bad.rpt"));
}

// A ledger account's heading and opening balance never stand alone at the foot of a page: a
// heading that keeps two lines starts the page with the opening line and the first line after
// it, or with the account's closing lines when the opening line is all it has.
TEST(ReportLayout, AHeaderKeptWithItsFirstLinesStartsThePageWithThem)
{
    // A body of 1000: account A takes 700 (a heading of 200, three lines, closing lines of 200),
    // which leaves room for B's heading and one line.
    const QVector<ReportRow> a = sectionRows("A", "A", 3);
    const struct {
        const char* what;
        int keep;
        QVector<ReportRow> rows;
        QList<QStringList> pages;
    } cases[] = {
        {"kept with two",
         2,
         a + sectionRows("B", "B", 3),
         {{"A", "a1", "a2", "a3", "Total"}, {"B", "b1", "b2", "b3", "Total"}}},
        {"kept with one",
         1,
         a + sectionRows("B", "B", 3),
         {{"A", "a1", "a2", "a3", "Total", "B", "b1"}, {"B (continued)", "b2", "b3", "Total"}}},
        // An account of its opening line alone goes with its closing lines.
        {"an opening line alone",
         2,
         a + sectionRows("B", "B", 1),
         {{"A", "a1", "a2", "a3", "Total"}, {"B", "b1", "Total"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto def = ReportDefinition::fromText(QString(R"rpt(
page 12240 1000
margins 0 0 0 0
group {T.Part}
section group-header 1 height 200 repeat keep-with-detail %1
  field {T.Part} x 0 w 2000 continued " (continued)"
section detail height 100
  field {T.Line} x 0 w 2000
section group-footer 1 height 200 keep-with-detail
  text "Total" x 0 w 2000
)rpt")
                                                  .arg(c.keep),
                                              "Ledger.rpt");
        ASSERT_TRUE(def) << def.error().message().toStdString();
        LayoutInput input;
        input.definition = &def.value();
        input.rows = c.rows;
        auto doc = layOutReport(input);
        ASSERT_TRUE(doc) << doc.error().message().toStdString();
        EXPECT_EQ(pageTexts(*doc), c.pages);
    }
}

namespace {

ReportRow label(int n, const QString& street = {})
{
    ReportRow r;
    r.append("T", "Name", ReportValue::text(QString("V%1").arg(n)));
    r.append("T", "Street", street.isEmpty() ? ReportValue() : ReportValue::text(street));
    return r;
}

} // namespace

// Labels: rows fill a line across, then the next line down; a full page starts the next one.
TEST(ReportLayout, DetailInColumnsFillsAcrossThenDown)
{
    auto def = ReportDefinition::fromText(R"(
page 12240 3000
margins 100 200 0 0
section detail height 1000 columns 3 column-width 4000
  field {T.Name} x 50 y 20 w 3000
)",
                                          "Labels.rpt");
    ASSERT_TRUE(def) << def.error().message().toStdString();
    LayoutInput input;
    input.definition = &def.value();
    for (int n = 1; n <= 7; ++n)
        input.rows.append(label(n));
    auto doc = layOutReport(input);
    ASSERT_TRUE(doc) << doc.error().message().toStdString();
    // A body of 2800 twips holds two lines of labels: six on the first page, one on the second.
    ASSERT_EQ(doc->pages.size(), 2);
    const QPointF expected[6] = {{150, 220},  {4150, 220},  {8150, 220},
                                 {150, 1220}, {4150, 1220}, {8150, 1220}};
    ASSERT_EQ(doc->pages[0].texts.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(doc->pages[0].texts[i].text, QString("V%1").arg(i + 1));
        EXPECT_EQ(doc->pages[0].texts[i].rect.topLeft(), expected[i]) << i;
    }
    ASSERT_EQ(doc->pages[1].texts.size(), 1);
    EXPECT_EQ(doc->pages[1].texts[0].rect.topLeft(), QPointF(150, 220));

    EXPECT_FALSE(ReportDefinition::fromText("section detail columns 2\n", "NoWidth.rpt"));
}

// A conditional item prints only when its formula or field holds a value; in a close-up section
// the lines below an empty one move up.
TEST(ReportLayout, ConditionalItemsAndClosedUpLines)
{
    auto def = ReportDefinition::fromText(R"(
page 12240 15840
margins 0 0 0 0
formula Contact
section detail height 1000 close-up
  formula Contact x 0 y 0 w 3000 when @Contact
  field {T.Name} x 0 y 200 w 3000
  field {T.Street} x 0 y 400 w 3000 when {T.Street}
  text "end" x 0 y 600 w 3000
)",
                                          "Conditional.rpt");
    ASSERT_TRUE(def) << def.error().message().toStdString();
    LayoutInput input;
    input.definition = &def.value();
    input.rows = {label(1, "Main Street"), label(2, "  ")};

    auto doc = layOutReport(input);
    ASSERT_TRUE(doc) << doc.error().message().toStdString();
    ASSERT_EQ(doc->pages.size(), 1);
    const ReportPage& page = doc->pages[0];
    EXPECT_EQ(page.textList(), (QStringList{"V1", "Main Street", "end", "V2", "end"}));
    // Without the contact line the name moves up to the top; without a street "end" moves up too.
    EXPECT_EQ(page.texts[0].rect.top(), 0);
    EXPECT_EQ(page.texts[2].rect.top(), 400);
    EXPECT_EQ(page.texts[3].rect.top(), 1000);
    EXPECT_EQ(page.texts[4].rect.top(), 1200);

    auto contact = ReportFormula::quoted("Contact", "Ann Lee");
    input.formulas = {contact};
    doc = layOutReport(input);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->pages[0].textsOf("@Contact"), (QStringList{"Ann Lee", "Ann Lee"}));
    EXPECT_EQ(doc->pages[0].texts[1].rect.top(), 200);

    EXPECT_FALSE(ReportDefinition::fromText("section detail\n  text \"a\" when @Missing\n", "Bad.rpt"));
}

namespace {

ReportRow statementLine(const QString& name, bool total)
{
    ReportRow r;
    r.append("T", "Name", ReportValue::text(name));
    r.append("T", "TotalName", total ? ReportValue::text(name) : ReportValue());
    return r;
}

} // namespace

// A body of 1000 with lines of 100: the report's closing lines never start a page alone. The
// report footer (200) goes with the last line and the footers between them, kept or not; a
// statement's total lines go with the last line before them that is no total.
TEST(ReportLayout, ClosingLinesGoToTheNextPageWithTheLastLineBeforeThem)
{
    const auto lines = [](const QString& group, int count) {
        QVector<ReportRow> rows;
        for (int i = 1; i <= count; ++i)
            rows << row(group, group.toLower() + QString::number(i));
        return rows;
    };
    const auto statement = [](int lines, const QStringList& totals) {
        QVector<ReportRow> rows;
        for (int i = 1; i <= lines; ++i)
            rows << statementLine(QString("l%1").arg(i), false);
        for (const QString& t : totals)
            rows << statementLine(t, true);
        return rows;
    };
    const struct {
        const char* what;
        const char* definition;
        QVector<ReportRow> rows;
        QList<QStringList> pages;
    } cases[] = {
        // 9 lines take 900: the footer follows the ninth line to the next page.
        {"a report footer",
         R"(
section detail height 100
  field {T.Line} x 0 w 2000
section report-footer height 200
  text "Total" x 0 w 2000
)",
         lines("A", 9),
         {{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}, {"a9", "Total"}}},
        {"a report footer that fits",
         R"(
section detail height 100
  field {T.Line} x 0 w 2000
section report-footer height 200
  text "Total" x 0 w 2000
)",
         lines("A", 8),
         {{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "Total"}}},
        // A header of 100, 7 lines, a group footer not kept of 100: 900, and the report footer.
        {"behind a group footer not kept",
         R"(
group {T.Group}
section group-header 1 height 100
  field {T.Group} x 0 w 2000
section detail height 100
  field {T.Line} x 0 w 2000
section group-footer 1 height 100
  text "Sub" x 0 w 2000
section report-footer height 200
  text "Total" x 0 w 2000
)",
         lines("A", 7),
         {{"A", "a1", "a2", "a3", "a4", "a5", "a6"}, {"a7", "Sub", "Total"}}},
        // Labels 3 across, lines of 500: two lines fill the page, the footer takes the second.
        {"labels",
         R"(
section detail height 500 columns 3 column-width 3000
  field {T.Line} x 0 w 2000
section report-footer height 200
  text "Total" x 0 w 2000
)",
         lines("A", 6),
         {{"a1", "a2", "a3"}, {"a4", "a5", "a6", "Total"}}},
        // 8 lines and two totals fill the page exactly; three totals take the eighth line along.
        {"statement totals that fit",
         R"(
section detail height 100 total-when {T.TotalName}
  field {T.Name} x 0 w 2000
)",
         statement(8, {"T1", "T2"}),
         {{"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "T1", "T2"}}},
        {"statement totals",
         R"(
section detail height 100 total-when {T.TotalName}
  field {T.Name} x 0 w 2000
)",
         statement(8, {"T1", "T2", "T3"}),
         {{"l1", "l2", "l3", "l4", "l5", "l6", "l7"}, {"l8", "T1", "T2", "T3"}}},
        // A statement's last total and the report footer go together with the line before.
        {"statement totals and a footer",
         R"(
section detail height 100 total-when {T.TotalName}
  field {T.Name} x 0 w 2000
section report-footer height 100
  text "End" x 0 w 2000
)",
         statement(8, {"T1", "T2"}),
         {{"l1", "l2", "l3", "l4", "l5", "l6", "l7"}, {"l8", "T1", "T2", "End"}}},
        // A statement that opens with a total has nothing to take along.
        {"a total first",
         R"(
section detail height 100 total-when {T.TotalName}
  field {T.Name} x 0 w 2000
)",
         statement(0, {"T1", "T2"}),
         {{"T1", "T2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto def = ReportDefinition::fromText(QString("page 12240 1000\nmargins 0 0 0 0\n") + c.definition,
                                              "Closing.rpt");
        ASSERT_TRUE(def) << def.error().message().toStdString();
        LayoutInput input;
        input.definition = &def.value();
        input.rows = c.rows;
        auto doc = layOutReport(input);
        ASSERT_TRUE(doc) << doc.error().message().toStdString();
        EXPECT_EQ(pageTexts(*doc), c.pages);
    }
    // Only a detail has total lines.
    EXPECT_FALSE(ReportDefinition::fromText("section report-footer total-when {T.A}\n", "Bad.rpt"));
}

// A text's column runs from its x to its own width, or to the next text that prints on its line,
// whichever comes first; an item without a width reaches the margin. Rules, items that print
// nothing and items on another line take no room from a text.
TEST(ReportLayout, ATextsColumnEndsWhereTheNextTextOnItsLineBegins)
{
    auto def = ReportDefinition::fromText(R"(
page 12240 3000
margins 500 0 740 0
section detail height 600
  field {T.Name} x 0
  field {T.Street} x 2640 w 3000
  field {T.Heading} x 0 w 3420 bold
  field {T.Account} x 240 w 3180
  rule x 0 y 0
  field {T.Note} x 2000 y 215 w 6000
)",
                                          "Columns.rpt");
    ASSERT_TRUE(def) << def.error().message().toStdString();
    const auto line = [](const char* name, const char* street, const char* heading, const char* account) {
        ReportRow r;
        const auto value = [](const char* t) { return *t ? ReportValue::text(t) : ReportValue(); };
        r.append("T", "Name", value(name));
        r.append("T", "Street", value(street));
        r.append("T", "Heading", value(heading));
        r.append("T", "Account", value(account));
        r.append("T", "Note", ReportValue::text("note"));
        return r;
    };
    LayoutInput input;
    input.definition = &def.value();
    input.rows = {line("N1", "Main St", "", ""), line("N2", "", "", ""), line("", "", "ASSETS", ""),
                  line("", "", "", "Cash")};
    auto doc = layOutReport(input);
    ASSERT_TRUE(doc) << doc.error().message().toStdString();
    ASSERT_EQ(doc->pages.size(), 1);
    QStringList columns;
    for (const PlacedText& t : doc->pages[0].texts) {
        if (!t.text.isEmpty())
            columns << QString("%1 %2-%3").arg(t.text).arg(t.rect.left()).arg(t.rect.right());
    }
    EXPECT_EQ(columns, (QStringList{// a name without a width up to the street, or to the margin
                                    "N1 500-3140", "Main St 3140-6140", "note 2500-8500", "N2 500-11500",
                                    "note 2500-8500",
                                    // a heading in its own width over the account's empty place
                                    "ASSETS 500-3920", "note 2500-8500", "Cash 740-3920", "note 2500-8500"}));
}

namespace {

ReportRow headedLine(const QString& name, const char* kind)
{
    ReportRow r;
    const QString k(kind);
    r.append("T", "Heading", k == "H" ? ReportValue::text(name) : ReportValue());
    r.append("T", "Name", k == "L" ? ReportValue::text(name) : ReportValue());
    r.append("T", "TotalName", k == "T" ? ReportValue::text(name) : ReportValue());
    return r;
}

// Lines of a statement from "H:ASSETS", "L:Cash" and "T:Total" (heading, line, total).
QVector<ReportRow> statementOf(const QStringList& lines)
{
    QVector<ReportRow> rows;
    for (const QString& line : lines)
        rows << headedLine(line.mid(2), line.left(1).toLatin1().constData());
    return rows;
}

} // namespace

// A body of 1000 with lines of 100: a heading never ends a page. It goes to the next page with
// the line after it (and that line's totals); headings one above the other go together.
TEST(ReportLayout, AHeadingGoesToTheNextPageWithTheLineAfterIt)
{
    QStringList nine;
    for (int i = 1; i <= 9; ++i)
        nine << QString("L:a%1").arg(i);
    const struct {
        const char* what;
        QStringList lines;
        QList<QStringList> pages;
    } cases[] = {
        {"a heading in the last place",
         nine + QStringList{"H:LIABILITIES", "L:b1"},
         {{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"}, {"LIABILITIES", "b1"}}},
        {"two headings",
         QStringList(nine.mid(0, 8)) + QStringList{"H:LIABILITIES", "H:Current", "L:b1"},
         {{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}, {"LIABILITIES", "Current", "b1"}}},
        // The heading and its line would fit, the total after them not: all three move.
        {"a heading, a line and its total",
         QStringList(nine.mid(0, 8)) + QStringList{"H:EQUITY", "L:b1", "T:Total"},
         {{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}, {"EQUITY", "b1", "Total"}}},
        {"a heading with its line on the page",
         QStringList(nine.mid(0, 8)) + QStringList{"H:EXPENSES", "L:b1", "L:b2"},
         {{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "EXPENSES", "b1"}, {"b2"}}},
        // A heading with nothing after it has nothing to go with.
        {"a heading last",
         nine + QStringList{"H:END"},
         {{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "END"}}},
    };
    auto def = ReportDefinition::fromText(R"(
page 12240 1000
margins 0 0 0 0
section detail height 100 total-when {T.TotalName} heading-when {T.Heading}
  field {T.Heading} x 0 w 2000
  field {T.Name} x 2000 w 2000
  field {T.TotalName} x 4000 w 2000
)",
                                          "Headings.rpt");
    ASSERT_TRUE(def) << def.error().message().toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutInput input;
        input.definition = &def.value();
        input.rows = statementOf(c.lines);
        auto doc = layOutReport(input);
        ASSERT_TRUE(doc) << doc.error().message().toStdString();
        QList<QStringList> pages;
        for (const ReportPage& page : doc->pages) {
            QStringList inked;
            for (const QString& t : page.textList()) {
                if (!t.isEmpty())
                    inked << t;
            }
            pages << inked;
        }
        EXPECT_EQ(pages, c.pages);
    }
    EXPECT_FALSE(ReportDefinition::fromText("section report-footer heading-when {T.A}\n", "Bad.rpt"));
}

// A growing text takes the lines it needs, as the measure counts them in its column; the items
// below it move down and the next line starts below it. A page that cannot hold a grown line
// sends it to the next page whole. Without a measure the text keeps one line.
TEST(ReportLayout, AGrowingTextMakesItsLineAsHighAsItsLines)
{
    auto def = ReportDefinition::fromText(R"(
page 12240 2000
margins 0 0 0 0
font "DejaVu Sans" 10
section detail
  field {T.Name} x 0 w 2000 grow
  field {T.Line} x 2000 w 1000
  field {T.Line} x 0 y 240 w 1000
)",
                                          "Grow.rpt");
    ASSERT_TRUE(def) << def.error().message().toStdString();
    const auto line = [](const QString& name, const QString& tag) {
        ReportRow r;
        r.append("T", "Name", ReportValue::text(name));
        r.append("T", "Line", ReportValue::text(tag));
        return r;
    };
    // One line of text for every ten characters, in a column of 2000 twips.
    QVector<double> widths;
    LayoutInput input;
    input.definition = &def.value();
    input.measure = [&widths](const PlacedText& t) {
        widths << t.rect.width();
        return int(t.text.size() + 9) / 10;
    };
    // Lines of 480 (two of 240) in a body of 2000: a name of 25 characters takes three lines of
    // text, 720 twips, and moves the item below it down by 480; the second row fits below it,
    // the third (two lines of text, 720 in all) not, though its own 480 would.
    input.rows = {line(QString(25, 'x'), "a"), line("short", "b"), line(QString(12, 'y'), "c")};
    auto doc = layOutReport(input);
    ASSERT_TRUE(doc) << doc.error().message().toStdString();
    ASSERT_EQ(doc->pages.size(), 2);
    QStringList placed;
    for (const ReportPage& page : doc->pages) {
        for (const PlacedText& t : page.texts)
            placed << QString("%1 %2+%3").arg(t.text.left(5)).arg(t.rect.top()).arg(t.rect.height());
        placed << "|";
    }
    EXPECT_EQ(placed, (QStringList{"xxxxx 0+720", "a 0+240", "a 720+240", "short 960+240", "b 960+240",
                                   "b 1200+240", "|", "yyyyy 0+480", "c 0+240", "c 480+240", "|"}));
    EXPECT_FALSE(widths.isEmpty());
    for (const double w : widths)
        EXPECT_EQ(w, 2000);

    input.measure = {};
    doc = layOutReport(input);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pages.size(), 1);
    EXPECT_EQ(doc->pages[0].texts[0].rect.height(), 240);
    EXPECT_EQ(doc->pages[0].texts[0].fit, PlacedText::Fit::Wrap);

    // Only a detail of one column grows.
    EXPECT_FALSE(ReportDefinition::fromText("section page-header\n  text \"a\" grow\n", "Bad.rpt"));
    EXPECT_FALSE(ReportDefinition::fromText("section detail columns 2 column-width 100\n  text \"a\" grow\n",
                                            "Bad.rpt"));
}

// Growing texts side by side: what stands below a text moves down by the lines of its own column
// (by both, under two growing texts one above the other), and the items of a line move together.
TEST(ReportLayout, GrowingTextsMoveOnlyWhatStandsInTheirColumn)
{
    auto def = ReportDefinition::fromText(R"(
page 12240 15840
margins 0 0 0 0
font "DejaVu Sans" 10
section detail
  field {T.Street} x 0 w 2000 grow
  field {T.Contact} x 3000 w 2000 grow
  field {T.City} x 0 y 240 w 2000 grow
  field {T.Zip} x 0 y 480 w 2000
  field {T.Amount} x 2000 y 480 w 1000
)",
                                          "Columns.rpt");
    ASSERT_TRUE(def) << def.error().message().toStdString();
    ReportRow row;
    for (const auto& [field, text] :
         {std::pair{"Street", "ss"}, {"Contact", "cccccc"}, {"City", "yy"}, {"Zip", "z"}, {"Amount", "1.00"}})
        row.append("T", field, ReportValue::text(text));
    LayoutInput input;
    input.definition = &def.value();
    input.rows = {row, row};
    // One line for every character.
    input.measure = [](const PlacedText& t) { return int(t.text.size()); };
    auto doc = layOutReport(input);
    ASSERT_TRUE(doc) << doc.error().message().toStdString();
    QStringList placed;
    for (const PlacedText& t : doc->pages[0].texts)
        placed << QString("%1 %2+%3").arg(t.text).arg(t.rect.top()).arg(t.rect.height());
    // The street takes two lines and moves the city down by one; the city takes two and moves
    // the zip code and the amount beside it down by two; the contact's six lines move nothing
    // of the other column, and the next row starts below them.
    EXPECT_EQ(placed,
              (QStringList{"ss 0+480", "cccccc 0+1440", "yy 480+480", "z 960+240", "1.00 960+240",
                           "ss 1440+480", "cccccc 1440+1440", "yy 1920+480", "z 2400+240", "1.00 2400+240"}));
}

// Page breaking asks a growing line's height more than once (a run of lines kept together, the
// footers kept with a group's last line, the header kept with its first lines): each growing
// text is still measured once where it is placed, and the totals and page numbers beside it are
// those of the place where it stands.
TEST(ReportLayout, AGrowingTextIsMeasuredOnce)
{
    auto def = ReportDefinition::fromText(R"rpt(
page 12240 2400
margins 0 0 0 0
font "DejaVu Sans" 10
group {T.Group}
section group-header 1 repeat keep-with-detail 2
  field {T.Group} x 0 w 2000 continued " (continued)" grow
  page-number "Page " x 3000 w 2000
section detail total-when {T.Total}
  field {T.Line} x 0 w 2000 grow
  running {T.Amount} x 3000 w 2000 format money
section group-footer 1 keep-with-detail
  field {T.Group} x 0 w 2000 grow
  sum {T.Amount} x 3000 w 2000 format money
section report-footer
  count x 3000 w 2000
)rpt",
                                          "Measured.rpt");
    ASSERT_TRUE(def) << def.error().message().toStdString();
    LayoutInput input;
    input.definition = &def.value();
    QStringList running;
    for (int i = 1; i <= 14; ++i) {
        ReportRow r;
        r.append("T", "Group", ReportValue::text("Group A"));
        r.append("T", "Line", ReportValue::text(QString("line %1 ").arg(i) + QString(i % 3 * 8, 'x')));
        r.append("T", "Total", ReportValue::text(i % 4 == 0 ? "T" : ""));
        r.append("T", "Amount", ReportValue::number(Currency::fromUnits(1)));
        input.rows << r;
        running << QString("%1.00").arg(i);
    }
    // One line of text for every ten characters.
    QMap<QString, int> measured;
    input.measure = [&measured](const PlacedText& t) {
        ++measured[t.source + " " + t.text];
        return int(t.text.size() + 9) / 10;
    };
    auto doc = layOutReport(input);
    ASSERT_TRUE(doc) << doc.error().message().toStdString();
    ASSERT_GE(doc->pages.size(), 3);
    QMap<QString, int> placed;
    QStringList runningPlaced;
    for (const ReportPage& page : doc->pages) {
        for (const PlacedText& t : page.texts) {
            if (t.source == "{T.Group}" || t.source == "{T.Line}")
                ++placed[t.source + " " + t.text];
        }
        runningPlaced << page.textsOf("running {T.Amount}");
    }
    const auto listed = [](const QMap<QString, int>& times) {
        QStringList out;
        for (auto it = times.cbegin(); it != times.cend(); ++it)
            out << QString("%1 x%2").arg(it.key()).arg(it.value());
        return out;
    };
    EXPECT_EQ(listed(measured), listed(placed));
    EXPECT_EQ(runningPlaced, running);
    for (int p = 1; p < doc->pages.size(); ++p) {
        EXPECT_EQ(doc->pages[p].textOf("{T.Group}"), "Group A (continued)") << p;
        EXPECT_EQ(doc->pages[p].textOf("page-number"), QString("Page %1").arg(p + 1)) << p;
    }
    EXPECT_EQ(doc->pages.last().textOf("sum {T.Amount}"), "14.00");
    EXPECT_EQ(doc->pages.last().textOf("count"), "14");

    // A total or a page number is drawn whole: it takes no lines of its own.
    EXPECT_FALSE(ReportDefinition::fromText("section detail\n  sum {T.A} grow\n", "Bad.rpt"));
    EXPECT_FALSE(ReportDefinition::fromText("section detail\n  page-number \"Page \" grow\n", "Bad.rpt"));
}
