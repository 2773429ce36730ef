/*
 * Drives ReportJob end to end against a small chart-of-accounts database that the fixture creates
 * for each test, and checks the laid-out pages text by text. SetUp writes the TempChart table and
 * the Chart.rpt definition, then points the job at both. Tests then change the job's formulas,
 * selection, sort or data files, or rewrite the definition file, and call prepare or runReport.
 * prepare returns either a document or an error whose message the tests compare word for word. The
 * last tests cover where the pages go: a PDF file, the recording ReportScript, or a modal
 * ReportPreview.
 */
#include "platform/ReportJob.h"
#include "platform/Database.h"
#include "platform/ReportPreview.h"
#include "platform/ReportRender.h"
#include "startup/SystemSchema.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// A chart of accounts grouped by type, with a detail line per account, group and report totals.
const char* ChartReport = R"(# accounts by type
report "Accounts"
page letter portrait
margins 720 720 720 720
font "DejaVu Sans" 9
formula Title = "Chart of Accounts"
formula Name
formula PrintingDate
source table TempChart
group {TempChart.Type}
sort {TempChart.Account Number}

section page-header
  formula Title x 0 w 5000 bold
  formula Name x 5000 w 5000
  formula PrintingDate x 8000 w 2000 format date-long
section group-header 1
  field {TempChart.Type} x 0 bold
section detail
  field {TempChart.Account Number} x 0 w 1200
  field {TempChart.Name} x 1200 w 3000
  field {TempChart.Balance} x 4200 w 1800 align right format money
section group-footer 1
  sum {TempChart.Balance} x 4200 w 1800 align right format money
section report-footer
  count x 0 w 1000
  sum {TempChart.Balance} x 4200 w 1800 align right format money
section page-footer
  page-number "Page " x 0 w 2000
)";

class ReportJobTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        general = path("sample/Chart.mdb");
        execOn(general,
               "CREATE TABLE TempChart ([Account Number] TEXT, [Name] TEXT, [Code] TEXT, [Type] TEXT, "
               "[Balance] CURRENCY, [Opened] DATETIME)");
        // Balances are stored in ten-thousandths, so 15000000 prints as 1,500.00 and 2502500 as
        // 250.25. Account 1050 has code H, which the first test's selection drops.
        execOn(general,
               "INSERT INTO TempChart VALUES ('1000', 'Cash', 'R', 'A', 15000000, '2024-01-31'), "
               "('1100', 'Bank', 'L', 'A', 2502500, NULL), ('2000', 'Payable', 'R', 'L', 3000000, NULL), "
               "('1050', 'Assets', 'H', 'A', 0, NULL), ('4000', 'Income', 'R', 'I', 990000, NULL)");
        // The job only keeps the file name, so tests that rewrite Chart.rpt later change what
        // prepare reads without touching the job.
        writeReport("Chart.rpt", ChartReport);
        job.setReportFileName(path("Reports/Chart.rpt"));
        job.setDataFile(0, general);
    }

    void writeReport(const QString& name, const QString& text)
    {
        QFile f(path("Reports/" + name));
        // Truncate matters when a shorter definition overwrites a longer one. As an ASSERT inside
        // a helper, a failure returns from this helper only, and the test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

    ReportDocument prepared()
    {
        // A fixed date makes the printDate formula print the same text on every run: March 5,
        // 2024.
        auto doc = job.prepare(QDate(2024, 3, 5));
        // This is an EXPECT rather than an ASSERT because gtest's fatal assertions need a void
        // function. On failure an empty document comes back, and the caller's page-count check
        // fails.
        EXPECT_TRUE(doc) << doc.error().message().toStdString();
        return doc ? doc.value() : ReportDocument();
    }

    QString general;
    ReportJob job;
};

QStringList all(const ReportDocument& doc, const QString& source)
{
    QStringList out;
    // Joins the texts of one source across all pages in page order, so a report split over pages
    // can be checked as one list.
    for (const ReportPage& page : doc.pages)
        out += page.textsOf(source);
    return out;
}

} // namespace

TEST_F(ReportJobTest, LaysOutGroupsTotalsFormulasAndSelection)
{
    // A quoted formula prints as given: the braces and quotes stay literal, and no field is looked
    // up.
    job.setFormula(1, ReportFormula::quoted("Name", "St. Anne's \"Parish\" {TempChart.Name}"));
    job.setFormula(2, ReportFormula::printDate("PrintingDate"));
    // Codes R and L pass, so account 1050 (code H) drops, leaving four rows.
    job.setSelectionFormula(SelectionFormula::parse("{TempChart.Code} in 'RL'").value());
    // The minus sign sorts by balance descending inside each group, so in A, 1000 (1,500.00) comes
    // before 1100 (250.25).
    job.setSortField(0, SortField::parse("-{TempChart.Balance}"));
    const ReportDocument doc = prepared();
    ASSERT_EQ(doc.pages.size(), 1);
    const ReportPage& page = doc.pages[0];
    EXPECT_EQ(doc.title, "Accounts");
    EXPECT_EQ(page.textOf("@Title"), "Chart of Accounts");
    EXPECT_EQ(page.textOf("@Name"), "St. Anne's \"Parish\" {TempChart.Name}");
    EXPECT_EQ(page.textOf("@PrintingDate"), "March 5, 2024");
    // Groups in ascending order, the job's sort field within them, the heading row not selected.
    EXPECT_EQ(page.textsOf("{TempChart.Type}"), QStringList({"A", "I", "L"}));
    EXPECT_EQ(page.textsOf("{TempChart.Account Number}"), QStringList({"1000", "1100", "4000", "2000"}));
    EXPECT_EQ(page.textsOf("{TempChart.Balance}"), QStringList({"1,500.00", "250.25", "99.00", "300.00"}));
    // Group footers come in group order, then the report footer. A is 1,500.00 + 250.25 =
    // 1,750.25, and 1,750.25 + 99.00 + 300.00 = 2,149.25.
    EXPECT_EQ(page.textsOf("sum {TempChart.Balance}"),
              QStringList({"1,750.25", "99.00", "300.00", "2,149.25"}));
    EXPECT_EQ(page.textOf("count"), "4");
    EXPECT_EQ(page.textOf("page-number"), "Page 1");
    // Sections stack down the page from the top margin.
    EXPECT_EQ(page.texts.first().rect.top(), 720);
    EXPECT_EQ(page.texts.first().rect.left(), 720);
}

TEST_F(ReportJobTest, GroupSelectionKeepsOrDropsWholeGroups)
{
    // The ? takes the parameter A, so only group A survives. Code H is allowed here, so 1050
    // stays, and the definition's sort by account number puts it between 1000 and 1100.
    job.setGroupSelectionFormula(
        SelectionFormula::parse("{TempChart.Type} = ? and {TempChart.Code} in 'RLH'", {"A"}).value());
    const ReportDocument doc = prepared();
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_EQ(doc.pages[0].textsOf("{TempChart.Account Number}"), QStringList({"1000", "1050", "1100"}));
    // One group footer and the report footer; 1050's zero balance leaves both at 1,750.25.
    EXPECT_EQ(doc.pages[0].textsOf("sum {TempChart.Balance}"), QStringList({"1,750.25", "1,750.25"}));
}

TEST_F(ReportJobTest, LongReportsBreakIntoPagesWithTheirHeadersAndFooters)
{
    // Accounts 5000 to 5019 at 10000 ten-thousandths, 1.00 each, bring the table to 25 rows.
    for (int i = 0; i < 20; ++i)
        execOn(
            general,
            QString("INSERT INTO TempChart VALUES ('%1', 'Account', 'R', 'E', 10000, NULL)").arg(5000 + i));
    // A page 3000 twips high less 720 of margins, 216 of header and 216 of footer holds 8 rows of 216.
    writeReport(
        "Chart.rpt",
        QString(ChartReport)
            .replace("page letter portrait", "page 12240 3000")
            .replace("margins 720 720 720 720", "margins 360 360 360 360")
            .replace("group {TempChart.Type}", "")
            .replace("section group-header 1\n  field {TempChart.Type} x 0 bold\n", "")
            .replace(
                "section group-footer 1\n  sum {TempChart.Balance} x 4200 w 1800 align right format money\n",
                ""));
    // The replacements drop the grouping and its two group sections, so rows run straight by
    // account number between page sections, with the report footer last. Each replaced string must
    // match the definition text exactly, or that text stays.
    const ReportDocument doc = prepared();
    ASSERT_EQ(doc.pages.size(), 4); // 25 rows and the report footer
    QStringList accounts = all(doc, "{TempChart.Account Number}");
    EXPECT_EQ(accounts.size(), 25);
    EXPECT_EQ(accounts.first(), "1000");
    EXPECT_EQ(accounts.last(), "5019");
    for (int i = 0; i < doc.pages.size(); ++i) {
        EXPECT_EQ(doc.pages[i].textOf("@Title"), "Chart of Accounts") << i;
        EXPECT_EQ(doc.pages[i].textOf("page-number"), QString("Page %1").arg(i + 1));
        // No text may reach below the bottom margin at 3000 - 360.
        for (const PlacedText& t : doc.pages[i].texts)
            EXPECT_LE(t.rect.bottom(), 3000 - 360) << t.text.toStdString();
    }
    EXPECT_EQ(doc.pages[0].textsOf("{TempChart.Account Number}").size(), 8);
    // The report footer on the last page sums all 25 rows: 2,149.25 + 20 × 1.00 = 2,169.25.
    EXPECT_EQ(doc.pages.last().textOf("sum {TempChart.Balance}"), "2,169.25");
}

TEST_F(ReportJobTest, QueriesReadTheSecondDataFileReadOnly)
{
    const QString past = path("sample/2023/Chart.mdb");
    // The second file sits in its own folder, which must exist before execOn creates the database
    // there.
    QDir().mkpath(path("sample/2023"));
    execOn(past, "CREATE TABLE TempChart ([Account Number] TEXT, [Balance] CURRENCY)");
    execOn(past, "INSERT INTO TempChart VALUES ('1000', 12345000)");
    writeReport("Compare.rpt", R"(report "Past year"
source query Compare "SELECT c.[Account Number] AS [TempChart.Account Number], \
    c.[Balance] AS [TempChart.Balance], p.[Balance] AS [Past.Balance] \
    FROM TempChart c LEFT JOIN file1.TempChart p ON p.[Account Number] = c.[Account Number] \
    ORDER BY c.[Account Number]"
money {TempChart.Balance} {Past.Balance}
section detail
  field {TempChart.Account Number} x 0 w 1000
  field {TempChart.Balance} x 1000 w 2000 format money
  field {Past.Balance} x 3000 w 2000 format money
section report-footer
  sum {Past.Balance} x 3000 w 2000 format money
)");
    job.setReportFileName(path("Reports/Compare.rpt"));
    // Slot 1 is the file the query reads as file1; slot 0 stays the fixture's Chart.mdb.
    job.setDataFile(1, past);
    const ReportDocument doc = prepared();
    ASSERT_EQ(doc.pages.size(), 1);
    // Only account 1000 has a match in the past year. The LEFT JOIN gives NULL for the other four,
    // which print as empty text and add nothing to the sum.
    EXPECT_EQ(doc.pages[0].textsOf("{Past.Balance}"), QStringList({"1,234.50", "", "", "", ""}));
    EXPECT_EQ(doc.pages[0].textOf("sum {Past.Balance}"), "1,234.50");

    // A report reads its files and never writes them, the attached one included.
    writeReport("Compare.rpt", "source query Wipe \"DELETE FROM file1.TempChart\"\n");
    // Prepared without a date argument. The DELETE on the attached file is refused with an error
    // saying it cannot be read.
    auto wiped = job.prepare();
    ASSERT_FALSE(wiped);
    EXPECT_THAT(wiped.error().text.toStdString(), ::testing::HasSubstr("cannot be read"));
    writeReport("Compare.rpt", "source query Wipe \"DELETE FROM TempChart\"\n");
    // The same refusal holds for the job's own data file.
    EXPECT_FALSE(job.prepare());
    {
        // A separate named connection checks that the past file still has its one row. The block
        // ends the handle before the connection is closed by that name.
        auto db = Db::open(past, "check-past");
        ASSERT_TRUE(db);
        EXPECT_EQ(Db::scalar(db.value(), "SELECT count(*) FROM TempChart").value().toInt(), 1);
    }
    Db::close("check-past");
}

TEST_F(ReportJobTest, FindsReportAndDataFilesInAnyLetterCase)
{
    // Names in the wrong letter case still resolve, and reportPath gives the spelling found on
    // disk.
    job.setReportFileName(path("reports/CHART.RPT"));
    job.setDataFile(0, path("sample/chart.MDB"));
    EXPECT_EQ(job.reportPath(), path("Reports/Chart.rpt"));
    EXPECT_EQ(prepared().pages.size(), 1);
    job.setReportFileName("chart.rpt"); // a bare name stands in the program folder's Reports
    EXPECT_EQ(job.reportPath(), path("Reports/Chart.rpt"));
}

TEST_F(ReportJobTest, ErrorsSayWhatIsWrongAndNothingIsLaidOut)
{
    // Each case changes a copy of the fixture's job and names the exact message prepare must give.
    const struct {
        std::function<void(ReportJob&)> change;
        QString error;
    } cases[] = {
        {[&](ReportJob& j) { j.setReportFileName(path("Reports/Missing.rpt")); },
         "The report file '" + QDir::toNativeSeparators(path("Reports/Missing.rpt")) + "' cannot be found."},
        {[](ReportJob& j) { j.setReportFileName(QString()); }, "No report file is given."},
        {[](ReportJob& j) { j.setFormula(9, ReportFormula::quoted("Subtitle", "x")); },
         "The report Chart.rpt has no formula named Subtitle."},
        {[](ReportJob& j) {
             j.setSelectionFormula(SelectionFormula::parse("{TempChart.Nothing} = 'x'").value());
         },
         "The field {TempChart.Nothing} is not in the report's data."},
        {[](ReportJob& j) { j.setSortField(0, SortField::parse("+{Chart.Balance}")); },
         "The field {Chart.Balance} is not in the report's data."},
        {[](ReportJob& j) {
             j.setSelectionFormula(SelectionFormula::parse("{TempChart.Balance} = 'x'").value());
         },
         "A number cannot be compared with a text."},
        {[](ReportJob& j) { j.setDataFile(0, QString()); },
         "The report reads a database, but no data file is given."},
        {[&](ReportJob& j) { j.setDataFile(0, path("sample/Others.mdb")); },
         "Could not find file '" + QDir::toNativeSeparators(path("sample/Others.mdb")) + "'."},
        // A book file is opened as everywhere else, through its upgrade steps.
        {[&](ReportJob& j) {
             // This case must come after the missing-file case, since creating the empty
             // Others.mdb here would make that case find a file.
             QFile(path("sample/Others.mdb")).open(QIODevice::WriteOnly);
             j.setDataFile(0, path("sample/Others.mdb"));
         },
         "The file '" + QDir::toNativeSeparators(path("sample/Others.mdb"))
             + "' is empty. Restore it from a backup, or move it out of its folder so that Tolvane makes a "
               "new, "
               "empty one."},
        {[&](ReportJob& j) {
             // SQLite's user_version marks the file as data version 99, above
             // SystemSchema().latestVersion(), so it is refused as written by a newer version.
             execOn(path("sample/Accsys.mdb"), "PRAGMA user_version = 99");
             j.setDataFile(1, path("sample/Accsys.mdb"));
         },
         QString(
             "The file '%1' was written by a newer version of Tolvane (data version 99; this version reads "
             "up to %2). Open it with the newer version.")
             .arg(QDir::toNativeSeparators(path("sample/Accsys.mdb")))
             .arg(SystemSchema().latestVersion())},
    };
    for (const auto& c : cases) {
        // Copying keeps each change to its own case, so the fixture's job stays as SetUp left it.
        ReportJob changed = job;
        c.change(changed);
        auto doc = changed.prepare();
        ASSERT_FALSE(doc) << c.error.toStdString();
        EXPECT_EQ(doc.error().message(), c.error);
    }
}

TEST(ReportDefinition, RefusesWhatItDoesNotUnderstandWithFileAndLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"section detail\n  field TempChart.Name x 0",
         "t.rpt, line 2: 'TempChart.Name' is no field reference {Table.Field}."},
        {"formula A\nsection detail\n  formula B x 0",
         "t.rpt, line 3: the formula 'B' is not defined above."},
        {"# heading\n\nsection detail\n  text \"x\" x 10 colour red",
         "t.rpt, line 4: 'colour' is not understood here."},
        {"text \"x\"", "t.rpt, line 1: an item stands before the first section."},
        {"page letter sideways", "t.rpt, line 1: 'sideways' is neither portrait nor landscape."},
        {"formula A\nformula a", "t.rpt, line 2: the formula a is defined twice."},
        {"formula T = \"x\" +", "t.rpt, line 1: The formula \"T = \"x\" +\" cannot be read: the text ends "
                                "too early (at character 10)."},
        {"section group-header 1", "t.rpt: the group section 1 has no group of that level."},
        {"section page-header\n  sum {A.B}",
         "t.rpt, line 2: totals stand in group or report sections, not in page sections."},
        {"source table A\nsource table B", "t.rpt, line 2: the report has a source already."},
        {"section detail\n  text \"x\" x -5", "t.rpt, line 2: 'x' cannot be below zero."},
        {"section detail\n  text \"open", "t.rpt, line 2: a text has no closing quote."},
    };
    for (const auto& [text, error] : cases) {
        auto def = ReportDefinition::fromText(text, "t.rpt");
        ASSERT_FALSE(def) << text;
        EXPECT_EQ(def.error().text, QString(error)) << text;
    }
}

TEST_F(ReportJobTest, WritesThePagesToAPdfFile)
{
    // Sends the pages to a PDF file; runReport returns whether the run succeeded.
    job.setDestination(ReportJob::Destination::File, path("chart.pdf"));
    ASSERT_TRUE(runReport(job));
    QFile pdf(path("chart.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // A page object counts only when /Type /Page is followed by a line break or a space, which
    // keeps /Type /Pages out. The chart fits on one page.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);

    // A report whose preparation fails writes nothing.
    job.setDestination(ReportJob::Destination::File, path("none.pdf"));
    // Formula Subtitle is not in Chart.rpt, so preparation fails and no file is created.
    job.setFormula(9, ReportFormula::quoted("Subtitle", "x"));
    EXPECT_FALSE(runReport(job));
    EXPECT_FALSE(QFile::exists(path("none.pdf")));
}

TEST_F(ReportJobTest, TheScriptRecordsPreviewsInsteadOfShowingThem)
{
    // With the script installed, runReport records each job and its document in runs() instead of
    // showing a window.
    ReportScript::install();
    job.setWindowHeight(9000);
    job.setWindowWidth(12000);
    ASSERT_TRUE(runReport(job));
    ASSERT_EQ(ReportScript::runs().size(), 1);
    EXPECT_EQ(ReportScript::runs()[0].job.windowWidth(), 12000);
    EXPECT_EQ(ReportScript::runs()[0].document.pages[0].textOf("@Title"), "Chart of Accounts");
}

TEST_F(ReportJobTest, ThePreviewIsAModalWindowOfTheJobsSize)
{
    // Without the script, runReport opens a real modal ReportPreview.
    ReportScript::uninstall();
    job.setWindowWidth(9000);
    job.setWindowHeight(6000);
    QString title;
    QSize size;
    // A zero-delay timer fires inside the modal loop that runReport starts. It reads the preview
    // and rejects it so that runReport can return.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        ASSERT_TRUE(preview);
        title = preview->windowTitle();
        size = preview->size();
        preview->reject();
    });
    ASSERT_TRUE(runReport(job));
    // Captioned with the title its pages print: the definition's own Title formula.
    EXPECT_EQ(title, "Chart of Accounts");
    // 9000 by 6000 twips, at 15 twips to a pixel, give 600 by 400 pixels.
    EXPECT_EQ(size, QSize(600, 400));

    // A title the job sets is the one printed, and the preview is captioned with it.
    job.setFormula(3, ReportFormula::quoted("Title", "Chancery Report"));
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        ASSERT_TRUE(preview);
        title = preview->windowTitle();
        preview->reject();
    });
    ASSERT_TRUE(runReport(job));
    EXPECT_EQ(title, "Chancery Report");
    // Puts the recording script back so that later runs do not open modal windows.
    ReportScript::install();
}
