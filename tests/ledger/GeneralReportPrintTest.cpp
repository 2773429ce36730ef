/*
 * Checks PrintGeneralReport as the window's Print command runs it. It takes the general book, a
 * ReportRequest and the fixture's ReportJob. It returns the object name of a box to focus, or an
 * empty string. Each check stops the run with a message titled "Reports" before any report is run.
 * The fixture writes the letterhead to System, builds a small chart with one posted entry, and
 * clears the recorded report runs so each test sees only its own. ReportScript records each run
 * with its job and laid-out document.
 */
#include "support/ui/WindowTest.h"

#include "ledger/window/GeneralReportPrint.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/ReportRender.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"

#include <QDir>
#include <QRegularExpression>

// The Print command as the window runs it: the program's settings, the data folder's General.mdb,
// the Reports folder of the program folder, and the message boxes and report runs recorded.
class GeneralReportPrintTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ReportScript::clear();
        openSystem();
        // Street is left empty, so the printed address starts at the city.
        ASSERT_TRUE(SystemRs().update({{"Name", "St. Anne's Parish"},
                                       {"Street", ""},
                                       {"City", "Springfield"},
                                       {"State", "IL"},
                                       {"Zipcode", "62701"},
                                       {"Fiscal Start", "2003-01-01"},
                                       {"Fiscal End", "2003-12-31"}}));
        // Account 1010 opens with 1000.00, and 3100 holds the retained 1000.00 opening.
        addAccounts({"1010|Checking|L|A|1000", "1900|Total Assets|T|A", "3100|Retained Earnings|R|O|1000",
                     "3200|Current Earnings|R|O|0", "3900|Total Funds|T|O", "4100|Offerings|R|R|0"});
        // The 250 posted between 1010 and 4100 brings each side of the balance sheet to 1,000 +
        // 250 = 1,250.00, which the first test checks.
        postEntry("2003-02-02", "1010", "4100", "250");
        setEarningsAccounts("3200", "3100");
    }

    QSqlDatabase db() const { return generalDb(); }

    static ReportRequest balanceSheet()
    {
        ReportRequest r;
        r.report = BalanceSheetReport;
        // The ending date is given as the box's M/D/YYYY text.
        r.from = "6/30/2003";
        return r;
    }

    // One job is passed to every PrintGeneralReport call in a test.
    ReportJob job;
};

TEST_F(GeneralReportPrintTest, PrintsTheStatementWithTheProgramsLetterhead)
{
    EXPECT_TRUE(PrintGeneralReport(db(), balanceSheet(), job).isEmpty());
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
    ASSERT_EQ(ReportScript::runs().size(), 1);
    const ReportRun& run = ReportScript::runs().first();
    // The balance sheet runs GENERA30.RPT, with the general book as its first data file.
    EXPECT_EQ(run.job.reportFileName(), "GENERA30.RPT");
    EXPECT_EQ(run.job.dataFile(0), GeneralDbPath());
    EXPECT_GT(run.job.windowHeight(), 0);
    const ReportPage& page = run.document.pages.first();
    EXPECT_EQ(page.textOf("@Name"), "St. Anne's Parish");
    EXPECT_EQ(page.textOf("@Address"), "Springfield, IL   62701");
    // Filtering on any character drops empty Total texts, leaving the two side totals.
    EXPECT_EQ(page.textsOf("{Statement.Total}").filter(QRegularExpression(".")),
              (QStringList{"1,250.00", "1,250.00"}));
}

TEST_F(GeneralReportPrintTest, StoppedPreparationShowsItsMessageAndPrintsNothing)
{
    ReportRequest r = balanceSheet();
    // An unknown report index gives the "Select a report" message and an empty return.
    r.report = -1;
    EXPECT_TRUE(PrintGeneralReport(db(), r, job).isEmpty());
    r = balanceSheet();
    r.report = IncomeStatementReport;
    // An income statement given only one date is stopped on its ending date, and the box to focus,
    // txtReport(1), is returned.
    EXPECT_EQ(PrintGeneralReport(db(), r, job), "txtReport(1)");
    ASSERT_EQ(MessageBoxScript::calls().size(), 2);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Select a report to print.");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbInformation);
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Reports");
    EXPECT_EQ(MessageBoxScript::calls()[1].text, "Specify an ending date.");
    EXPECT_TRUE(ReportScript::runs().isEmpty());
}

TEST_F(GeneralReportPrintTest, ReportLayerErrorsAreShownUnderReports)
{
    // With the program's Reports folder gone, the report file cannot be found; the critical
    // message names it and nothing runs.
    QDir(path("Reports")).removeRecursively();
    PrintGeneralReport(db(), balanceSheet(), job);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_TRUE(MessageBoxScript::calls()[0].text.contains("GENERA30.RPT"));
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbCritical);
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Reports");
    EXPECT_TRUE(ReportScript::runs().isEmpty());
}
