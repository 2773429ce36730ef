/*
 * Tests how cost-center reports are prepared and printed. choose() first applies
 * ChooseCenterReport to the shared job, then returns a CenterReportRequest built from its
 * arguments. print() passes that request, with the general database and the context, to
 * PrepareCenterReport. PrepareCenterReport returns no message when the job is ready and a
 * ReportMessage when it stops. The tests then read the job's nine formulas, its selection
 * formulas, sort, report file and data file, or the TempChart and Cost tables.
 * CenterStatementsTest also points the program folder at the report definitions and lays the job
 * out into pages, so it can check the printed columns.
 */
#include "CenterBook.h"

#include "costcenters/CenterReports.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompt.h"
#include "startup/Globals.h"

#include <QSet>

namespace {

class CenterReportsTest : public CenterBookTest {
protected:
    void TearDown() override
    {
        // ReadOnlyUserChangesOnlyTempChart raises UserPermission to 1, so it is reset here, before
        // the base teardown, and the next test starts at 0 again.
        UserPermission = 0;
        CenterBookTest::TearDown();
    }

    // The tab's request for `report` of center 001, as the choice leaves the job.
    CenterReportRequest choose(int report, const QString& from, const QString& to = {},
                               const QString& center = "001", const QString& name = "Youth Group")
    {
        // The job is set up for the report here, before the request exists. An empty `to` is how
        // the tests ask for single-date reports such as the balance sheet and the chart of
        // accounts.
        ChooseCenterReport(job, report, name, center);
        CenterReportRequest r;
        r.report = report;
        r.from = from;
        r.to = to;
        r.centerName = name;
        r.currentCenter = center;
        return r;
    }
    std::optional<ReportMessage> print(const CenterReportRequest& r)
    {
        // std::nullopt means the job is ready to print; any message means preparation stopped, and
        // the tests check its text, severity, title and focus.
        return PrepareCenterReport(generalDb(), r, context(), job);
    }
    QStringList formulas() const
    {
        QStringList texts;
        // Slots 0 to 8 hold the name, address, print date, title, subtitle, left-column flag, an
        // empty slot, and the start and end dates, as the expected cases show.
        for (int i = 0; i <= 8; ++i)
            texts << job.formula(i).text();
        return texts;
    }
    QString tempChart(const QString& number, const QString& column) const
    {
        return figure("TempChart", number, column);
    }
};

// These three are the first three formulas of every report in the cases below.
const QString Name = "Name= \"St. Anne's Parish\"";
const QString Address = "Address= \"12 Church Street, Springfield, IL   62701\"";
const QString Printing = "PrintingDate= PrintDate";

} // namespace

TEST_F(CenterReportsTest, StatementsCarryTheCentersTitleAndSelection)
{
    // Each case gives the nine expected formula texts, the record selection and the report file.
    // For the balance sheet, `cents` alone decides between GENERA0.RPT and GENERA30.RPT.
    const struct {
        int report;
        bool cents;
        QString to;
        QStringList formulas;
        QString selection;
        QString file;
    } cases[] = {
        {BalanceSheetReport,
         false,
         {},
         {Name, Address, Printing, "Title= \"YOUTH GROUP BALANCE SHEET\"", "SubTitle= 'As of Jun 30, 2003'",
          "UseLeftCol= 'T'", "", "", ""},
         "{TempChart.Type} in 'ALO'",
         "GENERA0.RPT"},
        {BalanceSheetReport,
         true,
         {},
         {Name, Address, Printing, "Title= \"YOUTH GROUP BALANCE SHEET\"", "SubTitle= 'As of Jun 30, 2003'",
          "UseLeftCol= 'T'", "", "", ""},
         "{TempChart.Type} in 'ALO'",
         "GENERA30.RPT"},
        {IncomeStatementReport,
         true,
         "6/30/2003",
         {Name, Address, Printing, "Title= \"YOUTH GROUP INCOME STATEMENT\"",
          "SubTitle= 'From Jan 1, 2003 to Jun 30, 2003'", "UseLeftCol= 'T'", "", "", ""},
         "{TempChart.Type} in 'RE'",
         "GENERA31.RPT"},
        {ChartOfAccountsReport,
         true,
         {},
         {Name, Address, Printing, "Title= \"YOUTH GROUP CHART OF ACCOUNTS\"",
          "SubTitle= 'As of Jun 30, 2003'", "", "", "", ""},
         "",
         "GENERA3.RPT"},
        {JournalReport,
         false,
         "6/30/2003",
         {Name, Address, Printing, "Title= \"YOUTH GROUP JOURNAL REPORT\"",
          "SubTitle= 'From Jan 1, 2003 to Jun 30, 2003'", "", "", "StartDate= Date(2003, 1, 1)",
          "EndDate= Date(2003, 6, 30)"},
         "{Lines.DateFrom} >= '2003-01-01' and {Lines.DateTo} <= '2003-06-30' and {Journal.Costcenter} = "
         "'001'",
         "GENERA5.RPT"},
    };
    for (const auto& c : cases) {
        // Without an end date, `from` is the as-of date 6/30/2003. Otherwise the period runs from
        // 1/1/2003 to `to`, which gives "From Jan 1, 2003 to Jun 30, 2003".
        CenterReportRequest r = choose(c.report, c.to.isEmpty() ? "6/30/2003" : "1/1/2003", c.to);
        r.cents = c.cents;
        // The report file name follows each failure so the failing case can be told apart.
        ASSERT_EQ(print(r), std::nullopt) << c.file.toStdString();
        EXPECT_EQ(formulas(), c.formulas) << c.file.toStdString();
        EXPECT_EQ(job.selectionFormula().text(), c.selection) << c.file.toStdString();
        EXPECT_EQ(job.groupSelectionFormula().text(), "") << c.file.toStdString();
        // Every case sorts ascending by account number, whatever the report.
        EXPECT_EQ(job.sortField(0)->text(), "+{TempChart.Account Number}");
        EXPECT_EQ(job.reportFileName(), c.file);
        // Every report reads the general database's file.
        EXPECT_EQ(job.dataFile(0), generalPath());
    }
}

TEST_F(CenterReportsTest, BalanceSheetPutsTheCentersFiguresIntoTempChartAndItsTable)
{
    CenterReportRequest r = choose(BalanceSheetReport, "6/30/2003");
    // Turning `lCodes` off changes formula 5 from 'T' to 'F'.
    r.lCodes = false;
    ASSERT_EQ(print(r), std::nullopt);
    EXPECT_EQ(job.formula(5).text(), "UseLeftCol= 'F'");
    // The balances are expected in both tables, so the computation writes the center's figures
    // into Cost001 as well as TempChart.
    for (const QString& table : {QString("TempChart"), QString("Cost001")}) {
        QStringList balances;
        for (const QString number : {"1010", "1900", "3200", "3900", "5990"})
            balances << figure(table, number, "Balance");
        EXPECT_EQ(balances, QStringList({"450.00", "450.00", "150.00", "450.00", "150.00"}))
            << table.toStdString();
    }
    // Equal counts mean TempChart holds exactly one row for each row of the center's table.
    EXPECT_EQ(rows(generalDb(), "SELECT count(*) FROM [TempChart]"),
              rows(generalDb(), "SELECT count(*) FROM [Cost001]"));
    EXPECT_EQ(tempChart("4100", "Debit"), "null"); // a column the center's table lacks
}

// The cases cover a real range, a To account equal to the From account, and no To account. The
// last two give the same single-account title and selection.
TEST_F(CenterReportsTest, LedgerTakesTheAccountRangeAndItsStartingBalances)
{
    const struct {
        QString fromAccount, toText, toAccount;
        QString title, group;
    } cases[] = {
        {"1010", "4100 - Offerings", "4100", "Title= \"YOUTH GROUP LEDGER ACCOUNT 1010 TO 4100\"",
         "{TempChart.Code} in 'RL' and ({TempChart.Account Number} >= '1010' and {TempChart.Account Number} "
         "<= "
         "'4100')"},
        {"1010", "1010 - Checking", "1010", "Title= \"YOUTH GROUP LEDGER ACCOUNT 1010\"",
         "{TempChart.Code} in 'RL' and {TempChart.Account Number} = '1010'"},
        {"1010", "", "", "Title= \"YOUTH GROUP LEDGER ACCOUNT 1010\"",
         "{TempChart.Code} in 'RL' and {TempChart.Account Number} = '1010'"},
    };
    for (const auto& c : cases) {
        CenterReportRequest r = choose(LedgerReport, "3/1/2003", "6/30/2003");
        // The From text carries the number and the name, as the account picker shows them, next to
        // the bare number.
        r.ledgerFromText = c.fromAccount + " - Checking";
        r.ledgerFromAccount = c.fromAccount;
        r.ledgerToText = c.toText;
        r.ledgerToAccount = c.toAccount;
        ASSERT_EQ(print(r), std::nullopt);
        EXPECT_EQ(job.formula(3).text(), c.title);
        EXPECT_EQ(job.groupSelectionFormula().text(), c.group);
        EXPECT_EQ(job.formula(4).text(), "SubTitle= 'From Mar 1, 2003 to Jun 30, 2003'");
        EXPECT_EQ(job.formula(7).text(), "StartDate= Date(2003, 3, 1)");
        EXPECT_EQ(job.formula(8).text(), "EndDate= Date(2003, 6, 30)");
        EXPECT_EQ(
            job.selectionFormula().text(),
            "{Ledger.DateFrom} >= '2003-03-01' and {Ledger.DateTo} <= '2003-06-30' and ({Ledger.Line} = 0 or "
            "{Journal.Costcenter} = '001')");
        EXPECT_EQ(job.reportFileName(), "GENERA4.RPT");
        // Checking before 1 March: 300 + 200 (1 February).
        EXPECT_EQ(tempChart("1010", "Starting"), "500.00");
    }
}

// Empty center and name: the title keeps its leading space, and TempChart mirrors the whole Chart
// with the book's total balance for 1010.
TEST_F(CenterReportsTest, NoCenterReadsTheChartAndEveryLine)
{
    ASSERT_EQ(print(choose(BalanceSheetReport, "6/30/2003", {}, "", "")), std::nullopt);
    EXPECT_EQ(job.formula(3).text(), "Title= \" BALANCE SHEET\"");
    EXPECT_EQ(tempChart("1010", "Balance"), "7649.50");
    EXPECT_EQ(rows(generalDb(), "SELECT count(*) FROM [TempChart]"),
              rows(generalDb(), "SELECT count(*) FROM [Chart]"));

    // With no center, the journal's selection keeps only the date range and drops the Costcenter
    // clause.
    ASSERT_EQ(print(choose(JournalReport, "1/1/2003", "6/30/2003", "", "Main Ledger")), std::nullopt);
    EXPECT_EQ(job.formula(3).text(), "Title= \"MAIN LEDGER JOURNAL REPORT\"");
    EXPECT_EQ(job.selectionFormula().text(),
              "{Lines.DateFrom} >= '2003-01-01' and {Lines.DateTo} <= '2003-06-30'");
}

// A name with quotes and braces must stay literal text. Evaluating the title returns the
// upper-cased name unchanged, so it is not read as formula syntax.
TEST_F(CenterReportsTest, CenterNamesStayValuesInTheFormulas)
{
    ASSERT_EQ(print(choose(ChartOfAccountsReport, "6/30/2003", {}, "001", "Say \"Hi\" {x}")), std::nullopt);
    EXPECT_EQ(job.formula(3).text(), "Title= \"SAY \"HI\" {X} CHART OF ACCOUNTS\"");
    auto value = job.formula(3).evaluate(ReportRow(), QDate());
    ASSERT_TRUE(value.ok());
    EXPECT_EQ(value.value().textValue(), "SAY \"HI\" {X} CHART OF ACCOUNTS");
}

TEST_F(CenterReportsTest, InputsAreCheckedBeforeAnythingIsComputed)
{
    // The center's balance is captured first so the test can show that no rejected request
    // recomputes Cost001.
    const QString before = figure("Cost001", "1010", "Balance");
    CenterReportRequest none = choose(BalanceSheetReport, "6/30/2003");
    // Report -1 stands for no report chosen.
    none.report = -1;
    CenterReportRequest noEnd = choose(IncomeStatementReport, "1/1/2003");
    // June 31 does not exist, so the date check fails.
    CenterReportRequest badDate = choose(BalanceSheetReport, "6/31/2003");
    // A ledger without a From account; `reversed` then puts 5100 before 1010.
    CenterReportRequest noAccount = choose(LedgerReport, "1/1/2003", "6/30/2003");
    CenterReportRequest reversed = noAccount;
    reversed.ledgerFromText = "5100 - Salaries";
    reversed.ledgerFromAccount = "5100";
    reversed.ledgerToText = "1010 - Checking";
    reversed.ledgerToAccount = "1010";
    const struct {
        CenterReportRequest request;
        ReportMessage message;
    } cases[] = {
        {none, {"Select a report to print.", Severity::Notice, "", ""}},
        {noEnd, {"Specify an ending date.", Severity::Notice, "", "txtReport(1)"}},
        {badDate, {"Enter a valid date.", Severity::Failure, "Reports", "txtReport(0)"}},
        {noAccount, {"There is no account selected.", Severity::Failure, "Ledger", "dbcReport(0)"}},
        {reversed,
         {"The From account 5100 lies after the To account 1010.", Severity::Notice, "Ledger", "dbcReport(0)"}},
    };
    for (const auto& c : cases) {
        // A stale row goes into TempChart before each request. The zero count afterwards shows
        // that TempChart is emptied even when the inputs are rejected.
        run(generalDb(), "INSERT INTO [TempChart] ([Account Number]) VALUES ('old')");
        const auto message = print(c.request);
        ASSERT_TRUE(message.has_value()) << c.message.text.toStdString();
        EXPECT_EQ(message->text, c.message.text);
        EXPECT_EQ(message->severity, c.message.severity) << c.message.text.toStdString();
        EXPECT_EQ(message->title, c.message.title) << c.message.text.toStdString();
        // `focus` names the widget the message points back to, such as txtReport(1) for the
        // missing end date.
        EXPECT_EQ(message->focus, c.message.focus) << c.message.text.toStdString();
        EXPECT_EQ(rows(generalDb(), "SELECT count(*) FROM [TempChart]"), QStringList{"0"});
    }
    EXPECT_EQ(figure("Cost001", "1010", "Balance"), before);
}

TEST_F(CenterReportsTest, FailedComputationStopsThePrint)
{
    // With no Current Earnings account, the balance sheet stops with a Failure titled "Error".
    setEarningsAccounts(QVariant(), "3100");
    const auto balanceSheet = print(choose(BalanceSheetReport, "6/30/2003"));
    ASSERT_TRUE(balanceSheet.has_value());
    EXPECT_EQ(balanceSheet->text, "Current Earnings Account is not set\nin the General Integration Accounts");
    EXPECT_EQ(balanceSheet->title, "Error");
    EXPECT_EQ(balanceSheet->severity, Severity::Failure);

    CenterReportRequest ledger = choose(LedgerReport, "3/1/2003", "6/30/2003");
    // Account 6000 has no rows in the period, so the ledger returns the plain "No current record."
    // and leaves TempChart empty.
    ledger.ledgerFromText = "6000 - None";
    ledger.ledgerFromAccount = "6000";
    const auto noRows = print(ledger);
    ASSERT_TRUE(noRows.has_value());
    EXPECT_EQ(noRows->text, "No current record.");
    EXPECT_EQ(noRows->severity, Severity::Plain);
    EXPECT_EQ(noRows->title, "");
    EXPECT_EQ(rows(generalDb(), "SELECT count(*) FROM [TempChart]"), QStringList{"0"});

    // With the center's table dropped, the income statement for 002 fails under the title
    // "Reports".
    run(generalDb(), "DROP TABLE [Cost002]");
    const auto missing = print(choose(IncomeStatementReport, "1/1/2003", "6/30/2003", "002", "Building"));
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->title, "Reports");
}

TEST_F(CenterReportsTest, ReadOnlyUserChangesOnlyTempChart)
{
    // A NULL opening for 4100 is expected to print as 0.00 in TempChart. Cost001 itself must keep
    // the NULL, as the snapshot comparison below shows.
    run(generalDb(), "UPDATE [Cost001] SET [Opening] = NULL WHERE [Account Number] = '4100'");
    const QStringList center = rows(generalDb(), "SELECT * FROM [Cost001] ORDER BY rowid");
    const QStringList chart = rows(generalDb(), "SELECT * FROM [Chart] ORDER BY rowid");
    // A permission of 1 is read-only. The balance sheet and the ledger must still compute into
    // TempChart and leave Cost001 and Chart as they were.
    UserPermission = 1;
    CenterReportRequest ledger = choose(LedgerReport, "3/1/2003", "6/30/2003");
    ledger.ledgerFromText = "1010 - Checking";
    ledger.ledgerFromAccount = "1010";
    ASSERT_EQ(print(choose(BalanceSheetReport, "6/30/2003")), std::nullopt);
    EXPECT_EQ(tempChart("1010", "Balance"), "450.00");
    EXPECT_EQ(tempChart("4100", "Opening"), "0.00");
    ASSERT_EQ(print(ledger), std::nullopt);
    EXPECT_EQ(tempChart("1010", "Starting"), "500.00");
    EXPECT_EQ(rows(generalDb(), "SELECT * FROM [Cost001] ORDER BY rowid"), center);
    // The no-center balance sheet reads the Chart, so Chart's snapshot is compared after it runs.
    EXPECT_EQ(print(choose(BalanceSheetReport, "6/30/2003", {}, "", "")), std::nullopt);
    EXPECT_EQ(rows(generalDb(), "SELECT * FROM [Chart] ORDER BY rowid"), chart);
}

namespace {

// The statements laid out as printed, from the program folder's report definitions.
class CenterStatementsTest : public CenterReportsTest {
protected:
    void SetUp() override
    {
        CenterReportsTest::SetUp();
        // Pointing the program folder at the report definitions lets the job find the .RPT files
        // it lays out. TearDown clears it again.
        setProgramFolder(TOLVANE_PROGRAM_DIR);
    }
    void TearDown() override
    {
        setProgramFolder(QString());
        CenterReportsTest::TearDown();
    }
    ReportDocument layOut(const CenterReportRequest& r)
    {
        const auto message = print(r);
        // Any message is a test failure; its text is streamed so the reason shows.
        EXPECT_FALSE(message) << (message ? message->text.toStdString() : "");
        // The layout is dated 15 July 2003, so the print date is the same on every run.
        auto document = job.prepare(QDate(2003, 7, 15));
        EXPECT_TRUE(document) << document.error().message().toStdString();
        // When layout fails, an empty document is returned, so the callers' page assertions fail
        // rather than read an error value.
        return document ? document.value() : ReportDocument();
    }
};

} // namespace

TEST_F(CenterStatementsTest, BalanceSheetAndIncomeStatementPrintTheCentersFigures)
{
    CenterReportRequest bs = choose(BalanceSheetReport, "6/30/2003");
    bs.cents = true;
    const ReportDocument sheet = layOut(bs);
    ASSERT_FALSE(sheet.pages.isEmpty());
    EXPECT_EQ(sheet.pages[0].textOf("@Title"), "YOUTH GROUP BALANCE SHEET");
    EXPECT_EQ(sheet.pages[0].textOf("@SubTitle"), "As of Jun 30, 2003");
    // Only the L rows' amounts reach the Detail column: 450.00 for 1010 and 0.00.
    EXPECT_EQ(column(sheet, "{Statement.Detail}"), QStringList({"450.00", "0.00"}));
    EXPECT_EQ(column(sheet, "{Statement.Subtotal}"),
              QStringList({"450.00", "0.00", "0.00", "300.00", "150.00"}));
    EXPECT_EQ(column(sheet, "{Statement.Total}"), QStringList({"450.00", "0.00", "450.00", "450.00"}));

    CenterReportRequest is = choose(IncomeStatementReport, "1/1/2003", "6/30/2003");
    is.cents = true;
    const ReportDocument income = layOut(is);
    ASSERT_FALSE(income.pages.isEmpty());
    EXPECT_EQ(income.pages[0].textOf("@Title"), "YOUTH GROUP INCOME STATEMENT");
    // The income statement totals show revenue 200.00, expenses 50.00 and their difference 150.00.
    EXPECT_EQ(column(income, "{Statement.Subtotal}"), QStringList({"200.00", "0.00", "0.00", "50.00"}));
    EXPECT_EQ(column(income, "{Statement.Total}"), QStringList({"200.00", "50.00", "150.00"}));
}

// "L Coded Accounts" prints the L rows' amounts in the left column; without it they stand in
// the column of the R and S rows.
TEST_F(CenterStatementsTest, LCodedAccountsChooseTheColumnOfTheLRows)
{
    // Collects the rounded left edge of every text placed from one source. Each distinct edge is
    // one printed column.
    const auto leftEdges = [](const ReportPage& page, const QString& source) {
        QSet<int> edges;
        for (const PlacedText& t : page.texts) {
            if (t.source == source)
                edges << qRound(t.rect.left());
        }
        return edges;
    };
    for (const int report : {BalanceSheetReport, IncomeStatementReport}) {
        for (const bool lCodes : {true, false}) {
            SCOPED_TRACE(testing::Message() << report << (lCodes ? " left column" : " no left column"));
            CenterReportRequest r = report == BalanceSheetReport ? choose(report, "6/30/2003")
                                                                 : choose(report, "1/1/2003", "6/30/2003");
            r.cents = true;
            r.lCodes = lCodes;
            const ReportDocument document = layOut(r);
            ASSERT_FALSE(document.pages.isEmpty());
            const QSet<int> details = leftEdges(document.pages[0], "{Statement.Detail}");
            const QSet<int> subtotals = leftEdges(document.pages[0], "{Statement.Subtotal}");
            // Subtotals must always sit in a single column, whichever column the details use.
            ASSERT_EQ(subtotals.size(), 1);
            if (report == BalanceSheetReport) {
                EXPECT_EQ(column(document, "{Statement.Detail}"), QStringList({"450.00", "0.00"}));
            }
            if (details.isEmpty())
                continue; // the income statement of the book has no L rows
            ASSERT_EQ(details.size(), 1);
            if (lCodes) {
                // With L codes, the details print in a column to the left of the subtotals.
                // Without them, they share the subtotals' column.
                EXPECT_LT(*details.begin(), *subtotals.begin());
            } else {
                EXPECT_EQ(*details.begin(), *subtotals.begin());
            }
        }
    }
}

TEST_F(CenterStatementsTest, LedgerAndJournalShowOnlyTheCentersLines)
{
    CenterReportRequest r = choose(LedgerReport, "1/1/2003", "6/30/2003");
    r.ledgerFromText = "1010 - Checking";
    r.ledgerFromAccount = "1010";
    const ReportDocument ledger = layOut(r);
    EXPECT_EQ(column(ledger, "{Ledger.Debit}"), QStringList({"200.00"}));
    EXPECT_EQ(column(ledger, "{Ledger.Credit}"), QStringList({"50.00"}));
    // The running change starts at the 300.00 opening, adds the 200.00 debit to reach 500.00, then
    // subtracts the 50.00 credit to reach 450.00.
    EXPECT_EQ(column(ledger, "running {Ledger.Change}"), QStringList({"300.00", "500.00", "450.00"}));

    const ReportDocument journal = layOut(choose(JournalReport, "1/1/2003", "6/30/2003"));
    // The journal lists both center entries, each balancing: 200.00 and 50.00 on both sides.
    EXPECT_EQ(column(journal, "{Lines.Debit}"), QStringList({"200.00", "50.00"}));
    EXPECT_EQ(column(journal, "{Lines.Credit}"), QStringList({"200.00", "50.00"}));
}

// The center's ledger keeps an account's totals on the page of its last line too: Youth Group's
// 1010 from January to June holds its opening (300.00), two lines and 36 debits of 10.00 on 30
// June, 39 rows; the 39th goes to page 2 with the totals (as in the general ledger's report).
TEST_F(CenterStatementsTest, LedgerKeepsAnAccountsClosingLinesWithItsLastLine)
{
    // 36 debits of 10.00 to 1010 on 30 June are added for center 001, which makes the ledger run
    // past one page.
    for (int i = 0; i < 36; ++i)
        centerLine("2003-06-30", "1010", "10", "001");
    CenterReportRequest r = choose(LedgerReport, "1/1/2003", "6/30/2003");
    r.ledgerFromText = "1010 - Checking";
    r.ledgerFromAccount = "1010";
    const ReportDocument ledger = layOut(r);
    ASSERT_EQ(ledger.pages.size(), 2);
    const QStringList first = ledger.pages[0].textsOf("running {Ledger.Change}");
    // Page 1 holds 38 rows: the opening, the two existing lines and 35 of the new debits.
    ASSERT_EQ(first.size(), 38);
    EXPECT_EQ(first.mid(0, 4), (QStringList{"300.00", "500.00", "450.00", "460.00"}));
    EXPECT_EQ(first.last(), "800.00"); // 450.00 + 35 x 10.00
    EXPECT_TRUE(ledger.pages[0].textsOf("sum {Ledger.Change}").isEmpty());
    EXPECT_EQ(ledger.pages[1].textsOf("running {Ledger.Change}"), QStringList{"810.00"});
    // The debit total is 200.00 plus 36 x 10.00 = 560.00. The change total is 450.00 + 360.00 =
    // 810.00.
    EXPECT_EQ(ledger.pages[1].textsOf("sum {Ledger.Debit}"), QStringList{"560.00"});
    EXPECT_EQ(ledger.pages[1].textsOf("sum {Ledger.Credit}"), QStringList{"50.00"});
    EXPECT_EQ(ledger.pages[1].textsOf("sum {Ledger.Change}"), QStringList{"810.00"});
}

// Youth Group from April to July: the period holds only the July offering of 7.00; the year to
// date runs from 1 January: 4100 200 + 7 = 207, 5200 50, the totals 207 and 50, and the excess
// (X, every postable row since the last X row, expenses subtracted) 207 - 50 = 157. Building's
// 1000.00 in 4200 and the main ledger's lines do not count.
TEST_F(CenterStatementsTest, IncomeStatementYearToDateCountsTheCentersLinesFromTheFiscalStart)
{
    CenterReportRequest is = choose(IncomeStatementReport, "4/1/2003", "7/31/2003");
    is.cents = true;
    const ReportDocument income = layOut(is);
    // Only the July offering of 7.00 falls in the April to July period; the other subtotals are
    // zero.
    EXPECT_EQ(column(income, "{Statement.Subtotal}"), QStringList({"7.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(column(income, "{Statement.YearToDate}"),
              QStringList({"207.00", "0.00", "207.00", "0.00", "50.00", "50.00", "157.00"}));
    // The excess of 157.00 is also written to Cost001's 5990 Actual, so printing the statement
    // updates the center's table.
    EXPECT_EQ(figure("Cost001", "5990", "Actual"), "157.00");
}
