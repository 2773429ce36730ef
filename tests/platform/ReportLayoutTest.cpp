#include "platform/ReportLayout.h"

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
    const QPointF expected[6] = {{150, 220}, {4150, 220}, {8150, 220}, {150, 1220}, {4150, 1220}, {8150, 1220}};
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
