#include "support/Fixtures.h"

#include "ledger/GeneralReportPrint.h"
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
class GeneralReportPrintTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ReportScript::clear();
        openSystem();
        ASSERT_TRUE(SystemRs().update({{"Name", "St. Anne's Parish"},
                                       {"Street", ""},
                                       {"City", "Springfield"},
                                       {"State", "IL"},
                                       {"Zipcode", "62701"},
                                       {"Fiscal Start", "2003-01-01"},
                                       {"Fiscal End", "2003-12-31"}}));
        ASSERT_TRUE(CreateGeneralDb(GeneralDbPath()));
        auto db = Db::open(GeneralDbPath(), Connection);
        ASSERT_TRUE(db);
        for (const char* sql : {
                 "INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Opening], "
                 "[Number/Name]) "
                 "VALUES ('1010', 'Checking', 'L', 'A', 10000000, '1010 - Checking'),"
                 "('1900', 'Total Assets', 'T', 'A', NULL, '1900 - Total Assets'),"
                 "('3100', 'Retained Earnings', 'R', 'O', 10000000, '3100 - Retained Earnings'),"
                 "('3200', 'Current Earnings', 'R', 'O', 0, '3200 - Current Earnings'),"
                 "('3900', 'Total Funds', 'T', 'O', NULL, '3900 - Total Funds'),"
                 "('4100', 'Offerings', 'R', 'R', 0, '4100 - Offerings')",
                 "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Debit], "
                 "[Credit]) "
                 "VALUES (1, '1010', '2003-02-02', 2500000, NULL), (1, '4100', '2003-02-02', NULL, 2500000)",
                 "UPDATE [System] SET [Current Earnings] = '3200', [Retained Earnings] = '3100'",
             })
            ASSERT_TRUE(Db::exec(db.value(), sql));
    }

    QSqlDatabase db() const { return QSqlDatabase::database(Connection); }

    static ReportRequest balanceSheet()
    {
        ReportRequest r;
        r.report = BalanceSheetReport;
        r.from = "6/30/2003";
        return r;
    }

    static inline const QString Connection = "frmGeneral";
    ReportJob job;
};

TEST_F(GeneralReportPrintTest, PrintsTheStatementWithTheProgramsLetterhead)
{
    EXPECT_TRUE(PrintGeneralReport(db(), balanceSheet(), job).isEmpty());
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
    ASSERT_EQ(ReportScript::runs().size(), 1);
    const ReportRun& run = ReportScript::runs().first();
    EXPECT_EQ(run.job.reportFileName(), "GENERA30.RPT");
    EXPECT_EQ(run.job.dataFile(0), GeneralDbPath());
    EXPECT_GT(run.job.windowHeight(), 0);
    const ReportPage& page = run.document.pages.first();
    EXPECT_EQ(page.textOf("@Name"), "St. Anne's Parish");
    EXPECT_EQ(page.textOf("@Address"), "Springfield, IL   62701");
    EXPECT_EQ(page.textsOf("{Statement.Total}").filter(QRegularExpression(".")),
              (QStringList{"1,250.00", "1,250.00"}));
}

TEST_F(GeneralReportPrintTest, StoppedPreparationShowsItsMessageAndPrintsNothing)
{
    ReportRequest r = balanceSheet();
    r.report = -1;
    EXPECT_TRUE(PrintGeneralReport(db(), r, job).isEmpty());
    r = balanceSheet();
    r.report = IncomeStatementReport;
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
    QDir(path("Reports")).removeRecursively();
    PrintGeneralReport(db(), balanceSheet(), job);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_TRUE(MessageBoxScript::calls()[0].text.contains("GENERA30.RPT"));
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbCritical);
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Reports");
    EXPECT_TRUE(ReportScript::runs().isEmpty());
}
