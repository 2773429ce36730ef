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
