#include "ParishReports.h"

#include "platform/ProgramFolder.h"
#include "platform/ReportJob.h"
#include "platform/ReportRender.h"

#include <QDir>
#include <QFile>

// The report definitions GENERA0 ... GENERA51 laid out from the parish book: what a reader of the
// printed statement sees, column by column.
class GeneralReportsTest : public ParishReportsTest {
protected:
    // Prepares the request and lays the report out; the pages' texts of every source.
    ReportDocument layOut(const ReportRequest& r)
    {
        const auto message = prepare(r);
        EXPECT_FALSE(message) << (message ? message->text.toStdString() : "");
        auto document = job.prepare(QDate(2003, 7, 15));
        EXPECT_TRUE(document) << document.error().message().toStdString();
        return document ? document.value() : ReportDocument();
    }
};

TEST_F(GeneralReportsTest, BalanceSheetShowsTheHandComputedTotals)
{
    ReportRequest r = request(BalanceSheetReport, "6/30/2003");
    r.cents = true;
    const ReportDocument bs = layOut(r);
    ASSERT_EQ(bs.pages.size(), 1);
    const ReportPage& page = bs.pages[0];
    EXPECT_EQ(page.textOf("@Name"), "St. Anne's Parish");
    EXPECT_EQ(page.textOf("@Address"), "12 Church Street, Springfield, IL   62701");
    EXPECT_EQ(page.textOf("@Title"), "Balance Sheet");
    EXPECT_EQ(page.textOf("@SubTitle"), "As of June 30, 2003");
    EXPECT_EQ(page.textOf("@PrintingDate"), "July 15, 2003");
    EXPECT_EQ(column(bs, "{Statement.Heading}"), (QStringList{"ASSETS", "LIABILITIES", "FUND BALANCES"}));
    EXPECT_EQ(column(bs, "{Statement.Detail}"), (QStringList{"6,499.50", "0.00"}));
    EXPECT_EQ(column(bs, "{Statement.Subtotal}"),
              (QStringList{"6,499.50", "2,000.00", "7,600.00", "-1,000.00", "1,899.50"}));
    EXPECT_EQ(column(bs, "{Statement.TotalName}"),
              (QStringList{"Total Cash", "Total Assets", "Total Liabilities", "Total Fund Balances",
                           "Total Liabilities and Funds"}));
    EXPECT_EQ(column(bs, "{Statement.Total}"), (QStringList{"8,499.50", "7,600.00", "899.50", "8,499.50"}));

    // Whole dollars, rounded half away from zero, without the cents option.
    r.cents = false;
    EXPECT_EQ(column(layOut(r), "{Statement.Total}"), (QStringList{"8,500", "7,600", "900", "8,500"}));
}

TEST_F(GeneralReportsTest, IncomeStatementShowsThePeriodAndTheYearToDate)
{
    const ReportDocument is = layOut(request(IncomeStatementReport, "3/1/2003", "6/30/2003"));
    EXPECT_EQ(column(is, "@SubTitle"), QStringList{"From March 1, 2003 To June 30, 2003"});
    EXPECT_EQ(column(is, "{Statement.Subtotal}"), (QStringList{"1,100.00", "0.00", "1,800.00", "150.50"}));
    EXPECT_EQ(column(is, "{Statement.Total}"), (QStringList{"1,100.00", "1,950.50", "-850.50"}));
    EXPECT_EQ(column(is, "{Statement.YearToDate}"),
              (QStringList{"3,600.00", "250.00", "3,850.00", "1,800.00", "150.50", "1,950.50", "1,899.50"}));
}

// The budget column covers the months the actual column covers: the yearly budget scaled by the
// days, or the budgets of every quarter or month of the period, named above the columns.
TEST_F(GeneralReportsTest, BudgetColumnCoversTheMonthsOfTheActualColumn)
{
    run(db(), "UPDATE [Chart] SET [Budget] = 80000000, [1st Qtr] = 20000000, [2nd Qtr] = 21000000, "
              "[January] = 5000000, [March] = 6000000, [April] = 1000000, [June] = 7000000 "
              "WHERE [Account Number] = '4100'");
    const struct {
        const char* from;
        int period;
        const char* heading;
        const char* actual;
        const char* budget;
        const char* difference;
    } cases[] = {
        {"4/1/2003", YearlyBudget, "0.2493", "1,100.00", "1,994.40", "-894.40"}, // 91 days: 8000 x 0.2493
        {"4/1/2003", QuarterlyBudget, "2nd Quarter", "1,100.00", "2,100.00", "-1,000.00"},
        {"4/1/2003", MonthlyBudget, "4 to 6", "1,100.00", "800.00", "300.00"},
        // January to June: 1200 + 1300 + 1100 offered against both quarters, or every month.
        {"1/1/2003", QuarterlyBudget, "1st Quarter to 2nd Quarter", "3,600.00", "4,100.00", "-500.00"},
        {"1/1/2003", MonthlyBudget, "1 to 6", "3,600.00", "1,900.00", "1,700.00"},
        {"6/1/2003", MonthlyBudget, "6", "0.00", "700.00", "-700.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.heading);
        ReportRequest r = request(IncomeStatementReport, c.from, "6/30/2003");
        r.show = ShowOption::Budget;
        r.budgetPeriod = c.period;
        const ReportDocument doc = layOut(r);
        const char* headingSource =
            c.period == QuarterlyBudget ? "@Quarter" : c.period == MonthlyBudget ? "@nMonth" : "@BudgetFactor";
        EXPECT_EQ(column(doc, headingSource), QStringList{c.heading});
        EXPECT_EQ(column(doc, "{Statement.Actual}").value(0), c.actual);
        EXPECT_EQ(column(doc, "{Statement.Budget}").value(0), c.budget);
        EXPECT_EQ(column(doc, "{Statement.Variance}").value(0), c.difference);
    }
    EXPECT_EQ(chartAmount("4100", "Budget"), "8000.00");
}

TEST_F(GeneralReportsTest, BudgetTotalsSumTheirRows)
{
    run(db(), "UPDATE [Chart] SET [2nd Qtr] = CASE [Account Number] WHEN '4100' THEN 21000000 "
              "WHEN '4200' THEN 3000000 WHEN '5100' THEN 10000000 WHEN '5200' THEN 1500000 END");
    ReportRequest r = request(IncomeStatementReport, "4/1/2003", "6/30/2003");
    r.show = ShowOption::Budget;
    r.budgetPeriod = QuarterlyBudget;
    const ReportDocument doc = layOut(r);
    // Offerings, Hall Rentals, Total Revenues, Salaries, Utilities, Total Expenses, Excess.
    EXPECT_EQ(column(doc, "{Statement.Actual}"),
              (QStringList{"1,100.00", "0.00", "1,100.00", "900.00", "0.00", "900.00", "200.00"}));
    EXPECT_EQ(column(doc, "{Statement.Budget}"),
              (QStringList{"2,100.00", "300.00", "2,400.00", "1,000.00", "150.00", "1,150.00", "1,250.00"}));
    EXPECT_EQ(
        column(doc, "{Statement.Variance}"),
        (QStringList{"-1,000.00", "-300.00", "-1,300.00", "-100.00", "-150.00", "-250.00", "-1,050.00"}));

    // Without the zero rows the totals still hold the budgets of the rows left out.
    r.hCodes = false;
    EXPECT_EQ(column(layOut(r), "{Statement.Budget}"),
              (QStringList{"2,100.00", "2,400.00", "1,000.00", "1,150.00", "1,250.00"}));
}

TEST_F(GeneralReportsTest, PastYearStandsBesideThisYear)
{
    ReportRequest r = request(BalanceSheetReport, "6/30/2003");
    r.show = ShowOption::PastYear;
    r.pastYear = "2002";
    r.pastFolder = seedParishPastYear();
    const ReportDocument doc = layOut(r);
    EXPECT_EQ(column(doc, "@PastYearTitle"), QStringList{"2002"});
    EXPECT_EQ(column(doc, "{Statement.CurrentTotal}"),
              (QStringList{"8,499.50", "7,600.00", "899.50", "8,499.50"}));
    EXPECT_EQ(column(doc, "{Statement.PastTotal}"), (QStringList{"4,300.00", "4,300.00"}));
    EXPECT_EQ(column(doc, "{Statement.Past}"), (QStringList{"4,300.00", "4,000.00", "300.00"}));
}

TEST_F(GeneralReportsTest, LedgerRunsTheBalanceThroughThePeriodsLines)
{
    ReportRequest r = request(LedgerReport, "3/1/2003", "6/30/2003");
    r.ledgerFromText = "1010 - Checking";
    r.ledgerFromAccount = "1010";
    const ReportDocument doc = layOut(r);
    EXPECT_EQ(column(doc, "@Title"), QStringList{"Ledger Account 1010"});
    EXPECT_EQ(column(doc, "{TempChart.Account Name}"), QStringList{"Checking"});
    EXPECT_EQ(column(doc, "{Ledger.Transaction Date}"),
              (QStringList{"3/1/2003", "3/15/2003", "3/31/2003", "4/10/2003", "5/5/2003"}));
    EXPECT_EQ(column(doc, "running {Ledger.Change}"),
              (QStringList{"7,750.00", "6,850.00", "6,699.50", "6,299.50", "7,399.50", "6,499.50"}));
    EXPECT_EQ(column(doc, "sum {Ledger.Change}"), QStringList{"6,499.50"});
    EXPECT_EQ(column(doc, "sum {Ledger.Debit}"), QStringList{"1,100.00"});
    EXPECT_EQ(column(doc, "sum {Ledger.Credit}"), QStringList{"2,350.50"});

    // A range of accounts gives a group for each, an account without lines its opening alone.
    r.ledgerToText = "1100 - Investments";
    r.ledgerToAccount = "1100";
    EXPECT_EQ(column(layOut(r), "{TempChart.Account Name}"),
              (QStringList{"Checking", "Petty Cash", "Investments"}));
}

// An account's totals and closing balance stand on the page of its last line. 1010 from March
// to June: its opening and five lines, and 33 debits of 10.00 on 30 June, 39 rows in all. A
// page's body (8,880 twips below its header, across the page) holds the account's heading (420)
// and the 39 rows of 216 (8,424), but not the totals (480) after them: the 39th row goes to page
// 2 with them.
TEST_F(GeneralReportsTest, LedgerKeepsAnAccountsClosingLinesWithItsLastLine)
{
    for (int i = 0; i < 33; ++i)
        debit("2003-06-30", "1010", "10");
    ReportRequest r = request(LedgerReport, "3/1/2003", "6/30/2003");
    r.ledgerFromText = "1010 - Checking";
    r.ledgerFromAccount = "1010";
    const ReportDocument doc = layOut(r);
    ASSERT_EQ(doc.pages.size(), 2);
    const QStringList first = doc.pages[0].textsOf("running {Ledger.Change}");
    ASSERT_EQ(first.size(), 38);
    EXPECT_EQ(first.first(), "7,750.00");
    EXPECT_EQ(first.last(), "6,819.50"); // 6,499.50 + 32 x 10.00
    EXPECT_TRUE(doc.pages[0].textsOf("sum {Ledger.Change}").isEmpty());
    EXPECT_EQ(doc.pages[1].textsOf("running {Ledger.Change}"), QStringList{"6,829.50"});
    EXPECT_EQ(doc.pages[1].textsOf("sum {Ledger.Debit}"), QStringList{"1,430.00"});
    EXPECT_EQ(doc.pages[1].textsOf("sum {Ledger.Credit}"), QStringList{"2,350.50"});
    EXPECT_EQ(doc.pages[1].textsOf("sum {Ledger.Change}"), QStringList{"6,829.50"});
}

TEST_F(GeneralReportsTest, JournalListsThePeriodsEntries)
{
    const ReportDocument doc = layOut(request(JournalReport, "2/1/2003", "2/28/2003"));
    EXPECT_EQ(column(doc, "{Lines.Entry}"), (QStringList{"3", "4"}));
    EXPECT_EQ(column(doc, "{Lines.Name}"),
              (QStringList{"Checking", "Offerings", "Checking", "Hall Rentals"}));
    EXPECT_EQ(column(doc, "sum {Lines.Debit}"), QStringList{"1,550.00"});
    EXPECT_EQ(column(doc, "sum {Lines.Credit}"), QStringList{"1,550.00"});
}

TEST_F(GeneralReportsTest, ReceiptsAndExpendituresBalance)
{
    run(db(), "INSERT INTO [Bank] ([Account Number], [Bank]) VALUES ('1010', 'First Bank')");
    for (int report : {ReceiptsExpendituresReport, ChanceryReport}) {
        const ReportDocument doc = layOut(request(report, "3/1/2003", "3/31/2003"));
        EXPECT_EQ(column(doc, "{Rows.PartTitle}").mid(0, 2), (QStringList{"Receipts", "Expenditures"}));
        EXPECT_EQ(column(doc, "{Rows.Title}").mid(0, 3),
                  (QStringList{"Decrease in Assets", "Expenses", "Decrease in Liabilities"}));
        const QStringList totals = column(doc, "sum {Rows.Amount}");
        // Section totals, then each part's total: receipts 1450.50, expenditures 1450.50.
        EXPECT_EQ(totals.mid(0, 5), (QStringList{"1,450.50", "1,450.50", "1,050.50", "400.00", "1,450.50"}));
        EXPECT_EQ(column(doc, "sum {Rows.Net}"), QStringList{"0.00"});
        if (report == ChanceryReport) {
            EXPECT_EQ(column(doc, "{Rows.Name}").mid(4),
                      (QStringList{"Opening Balance", "Plus Deposits", "Less Withdrawals"}));
            // The bank's group ends on its balance at the end of March: 7750 - 1450.50.
            EXPECT_EQ(totals.mid(5), (QStringList{"6,299.50", "6,299.50"}));
        } else {
            EXPECT_EQ(totals.size(), 5);
        }
    }
}

TEST_F(GeneralReportsTest, EveryReportOfTheTabLaysOut)
{
    const QString past = seedParishPastYear();
    for (int report = BalanceSheetReport; report <= ChanceryReport; ++report) {
        QVector<ReportRequest> requests;
        ReportRequest r = ReportLayout(report).dateRange ? request(report, "1/1/2003", "6/30/2003")
                                                         : request(report, "6/30/2003");
        r.ledgerFromText = "1010 - Checking";
        r.ledgerFromAccount = "1010";
        r.pastYear = "2002";
        r.pastFolder = past;
        for (bool cents : {false, true}) {
            r.cents = cents;
            requests << r;
        }
        if (ReportLayout(report).showFrame) {
            r.show = ShowOption::Budget;
            for (int period : {YearlyBudget, QuarterlyBudget, MonthlyBudget}) {
                r.budgetPeriod = period;
                requests << r;
            }
            r.show = ShowOption::PastYear;
            requests << r;
        }
        ChooseReport(job, report); // as the tab does when the report is chosen
        for (const ReportRequest& each : requests) {
            const ReportDocument doc = layOut(each);
            SCOPED_TRACE(job.reportFileName().toStdString());
            ASSERT_FALSE(doc.pages.isEmpty());
            EXPECT_FALSE(column(doc, "@Title").isEmpty());
            EXPECT_EQ(column(doc, "page-number").value(0), "Page 1");
        }
    }
}

TEST_F(GeneralReportsTest, BalanceSheetPrintsToAPdfFile)
{
    ASSERT_FALSE(prepare(request(BalanceSheetReport, "6/30/2003")));
    const QString pdf = QDir(QDir::tempPath()).filePath("tolvane-balance-sheet.pdf");
    QFile::remove(pdf);
    job.setDestination(ReportJob::Destination::File, pdf);
    ASSERT_TRUE(runReport(job));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

// A chart typed by hand, its sections closed with S rows, T rows or both: cash 3,500.00 less
// 180.00 of utilities paid this year; the funds are 3,500.00 retained less the year's 180.00.
// Every total prints the sum of the lines printed above it in its section, the current earnings
// line included, so that the assets (3,320.00) equal the liabilities and funds.
class TypedChartReportsTest : public GeneralReportsTest {
protected:
    void SetUp() override { TestBook::SetUp(); }
};

TEST_F(TypedChartReportsTest, BalanceSheetTotalsAddUpTheLinesOfTheirSection)
{
    const struct {
        const char* shape;
        QStringList liabilityAndEquityTotals; // the rows that close the two sections
        QStringList subtotal;
        QStringList total;
    } cases[] = {
        {"S", {"2090|Total Liabilities|S", "3090|Total Equity|S"}, {"3,320.00", "0.00", "3,320.00"}, {"3,320.00"}},
        {"T", {"2090|Total Liabilities|T", "3090|Total Equity|T"}, {"3,320.00"}, {"3,320.00", "0.00", "3,320.00"}},
        {"S and T",
         {"2080|Liability Accounts|S", "2090|Total Liabilities|T", "3080|Equity Accounts|S", "3090|Total Equity|T",
          "3095|Total Liabilities and Equity|X"},
         {"3,320.00", "0.00", "3,320.00"},
         {"3,320.00", "0.00", "3,320.00", "3,320.00"}},
    };
    for (const auto& c : cases) {
        run(db(), "DELETE FROM [Chart]");
        run(db(), "DELETE FROM [Journal]");
        addAccounts(QStringList{"1000|Assets|H", "1010|Cash|L|A|3500", "1080|Total Cash|S", "1090|Total Assets|T",
                                "2000|Liabilities|H", "2010|Payables|L|L|0", "3000|Equity|H",
                                "3010|Retained Earnings|L|O|3500", "3020|Current Earnings|L|O|0", "4000|Revenues|H",
                                "4010|Offerings|R|R|0", "4090|Total Revenues|T", "5000|Expenses|H",
                                "5010|Utilities|R|E|0", "5090|Total Expenses|T"}
                    + c.liabilityAndEquityTotals);
        setEarningsAccounts("3020", "3010");
        postEntry("2003-03-01", "5010", "1010", "180");
        ReportRequest r = request(BalanceSheetReport, "12/31/2003");
        r.cents = true;
        const ReportDocument bs = layOut(r);
        EXPECT_EQ(column(bs, "{Statement.Detail}"), (QStringList{"3,320.00", "0.00", "3,500.00", "-180.00"}))
            << c.shape;
        EXPECT_EQ(column(bs, "{Statement.Subtotal}"), c.subtotal) << c.shape;
        EXPECT_EQ(column(bs, "{Statement.Total}"), c.total) << c.shape;
    }
}
