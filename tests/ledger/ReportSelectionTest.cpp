/*
 * Unit tests of the report-selection functions that need no database. They cover the layout file
 * number that a report and its options give, and how budget quarters, columns and period formulas
 * follow the fiscal start. They also cover the budget factor, the texts of the print's formulas,
 * what choosing a report does to a ReportJob, each report's tab layout and default dates, and the
 * check run when a date box is left. Most tests go through a table of cases, each giving inputs
 * and the expected result.
 */
#include "support/QtPrinters.h"

#include "journal/StatementBalances.h"
#include "ledger/ReportSelection.h"
#include "platform/MessageBoxStyle.h"

#include <gtest/gtest.h>

namespace {

// A calendar fiscal year for 2003, shared by the layout and date-box tests.
const QDate FiscalStart(2003, 1, 1);
const QDate FiscalEnd(2003, 12, 31);

} // namespace

TEST(ReportSelection, FileNumberFollowsTheReportAndItsOptions)
{
    using S = ShowOption;
    // For reports 0 and 1, cents add 30 to current figures; a budget gives 10 yearly, 40 quarterly
    // or 50 monthly; a past year gives 20. Cents count only for current figures, and the budget
    // period counts only under Budget. The other reports keep their own number whatever the
    // options, except 2, which shares 6.
    const struct {
        int report;
        S show;
        int period;
        bool cents;
        int file;
    } cases[] = {
        {0, S::CurrentFigures, YearlyBudget, false, 0},
        {0, S::CurrentFigures, YearlyBudget, true, 30},
        {1, S::CurrentFigures, QuarterlyBudget, false, 1},
        {1, S::CurrentFigures, YearlyBudget, true, 31},
        {0, S::Budget, YearlyBudget, true, 10},
        {1, S::Budget, YearlyBudget, false, 11},
        {0, S::Budget, QuarterlyBudget, false, 40},
        {1, S::Budget, QuarterlyBudget, false, 41},
        {0, S::Budget, MonthlyBudget, false, 50},
        {1, S::Budget, MonthlyBudget, false, 51},
        {0, S::PastYear, MonthlyBudget, true, 20},
        {1, S::PastYear, YearlyBudget, false, 21},
        {2, S::PastYear, YearlyBudget, true, 6},
        {3, S::Budget, QuarterlyBudget, true, 3},
        {4, S::CurrentFigures, YearlyBudget, true, 4},
        {5, S::CurrentFigures, YearlyBudget, true, 5},
        {6, S::Budget, YearlyBudget, true, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportFileNumber(c.report, c.show, c.period, c.cents), c.file) << c.report << " " << c.file;
    // The number is written unpadded between GENERA and .RPT.
    EXPECT_EQ(ReportFileName(41), "GENERA41.RPT");
}

TEST(ReportSelection, BudgetQuarterCountsFromTheFiscalStartsMonth)
{
    // Quarters count from the fiscal start's month: with a July start, February is 7 months on, 7
    // / 3 = 2, so quarter 3; December is 5 on, quarter 2; June is 11 on, quarter 4.
    const struct {
        int fiscalMonth;
        int endMonth;
        int quarter;
    } cases[] = {
        {1, 1, 1}, {1, 3, 1}, {1, 4, 2}, {1, 9, 3}, {1, 10, 4}, {1, 12, 4},
        {7, 7, 1}, {7, 9, 1}, {7, 2, 3}, {7, 6, 4}, {7, 12, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BudgetQuarter(QDate(2003, c.endMonth, 15), QDate(2003, c.fiscalMonth, 1)), c.quarter)
            << c.fiscalMonth << "/" << c.endMonth;
    // Quarters 1 to 4 take the suffixes st, nd, rd and th.
    EXPECT_EQ(QuarterFormula(1).text(), "Quarter= '1st Quarter'");
    EXPECT_EQ(QuarterFormula(2).text(), "Quarter= '2nd Quarter'");
    EXPECT_EQ(QuarterFormula(3).text(), "Quarter= '3rd Quarter'");
    EXPECT_EQ(QuarterFormula(4).text(), "Quarter= '4th Quarter'");
    // A single month is written as a bare number, without apostrophes.
    EXPECT_EQ(MonthFormula(QDate(2003, 2, 28)).text(), "nMonth= 2");
    EXPECT_EQ(MonthFormula(QDate(2003, 11, 30)).text(), "nMonth= 11");
}

// The budget of a period sums every quarter or month the period touches, counted from the fiscal
// start's month, so that it covers the months the actual figures cover.
TEST(ReportSelection, BudgetCoversEveryQuarterOrMonthOfThePeriod)
{
    // A fiscal year starting July 1, for the cases that cross the calendar year.
    const QDate july(2025, 7, 1);
    // columns are the budget columns summed, in the order the period meets them; formula is the
    // period slot's text, empty for a yearly budget. Month ranges use calendar numbers, so
    // November to January reads '11 to 1', and a period over a year end lists each column once per
    // time it is covered.
    const struct {
        int period;
        QDate start, end, fiscalStart;
        QStringList columns;
        const char* formula;
    } cases[] = {
        {YearlyBudget, {2026, 1, 1}, {2026, 6, 30}, FiscalStart, {"Budget"}, ""},
        {QuarterlyBudget, {2026, 4, 1}, {2026, 6, 30}, {2026, 1, 1}, {"2nd Qtr"}, "Quarter= '2nd Quarter'"},
        {QuarterlyBudget,
         {2026, 1, 1},
         {2026, 6, 30},
         {2026, 1, 1},
         {"1st Qtr", "2nd Qtr"},
         "Quarter= '1st Quarter to 2nd Quarter'"},
        // A part of a quarter counts the quarter.
        {QuarterlyBudget,
         {2026, 2, 15},
         {2026, 7, 10},
         {2026, 1, 1},
         {"1st Qtr", "2nd Qtr", "3rd Qtr"},
         "Quarter= '1st Quarter to 3rd Quarter'"},
        // A fiscal year from July: February lies in its 3rd quarter.
        {QuarterlyBudget, {2025, 12, 1}, {2026, 2, 28}, july, {"2nd Qtr", "3rd Qtr"}, "Quarter= '2nd Quarter to 3rd Quarter'"},
        {MonthlyBudget, {2026, 6, 1}, {2026, 6, 30}, {2026, 1, 1}, {"June"}, "nMonth= 6"},
        {MonthlyBudget,
         {2026, 1, 1},
         {2026, 6, 30},
         {2026, 1, 1},
         {"January", "February", "March", "April", "May", "June"},
         "nMonth= '1 to 6'"},
        {MonthlyBudget, {2025, 11, 20}, {2026, 1, 5}, july, {"November", "December", "January"}, "nMonth= '11 to 1'"},
        // A period over more than a year takes a month's budget once for each time it covers it.
        {MonthlyBudget,
         {2026, 12, 1},
         {2027, 1, 31},
         {2026, 1, 1},
         {"December", "January"},
         "nMonth= '12 to 1'"},
        {QuarterlyBudget,
         {2026, 10, 1},
         {2027, 3, 31},
         {2026, 1, 1},
         {"4th Qtr", "1st Qtr"},
         "Quarter= '4th Quarter to 1st Quarter'"},
        // To before From: no budget at all.
        {MonthlyBudget, {2026, 6, 30}, {2026, 6, 1}, {2026, 1, 1}, {}, "nMonth= 6"},
    };
    for (const auto& c : cases) {
        // Labels any failure with the case's formula text.
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(BudgetColumns(c.period, c.start, c.end, c.fiscalStart), c.columns);
        EXPECT_EQ(BudgetPeriodFormula(c.period, c.start, c.end, c.fiscalStart).text(), c.formula);
    }
}

TEST(ReportSelection, BudgetFactorIsTheShareOfA365DayYearToFourPlaces)
{
    // The factor is days / 365 rounded to four places with trailing zeros dropped: 183 / 365 =
    // 0.50137 gives 0.5014, 73 / 365 is exactly 0.2, and 366 days goes above 1.
    EXPECT_EQ(BudgetFactorFormula(365).text(), "BudgetFactor= 1");
    EXPECT_EQ(BudgetFactorFormula(183).text(), "BudgetFactor= 0.5014");
    EXPECT_EQ(BudgetFactorFormula(1).text(), "BudgetFactor= 0.0027");
    EXPECT_EQ(BudgetFactorFormula(366).text(), "BudgetFactor= 1.0027");
    EXPECT_EQ(BudgetFactorFormula(73).text(), "BudgetFactor= 0.2");
}

TEST(ReportSelection, FormulaTextsOfThePrint)
{
    // The address joins street, "city, state" and zip, with three blanks before the zip, as the
    // expected texts show.
    const Organisation org{"St. Anne's Parish", "12 Church Street", "Springfield", "IL", "62701"};
    EXPECT_EQ(NameFormula(true, org).text(), "Name= \"St. Anne's Parish\"");
    // A part switched off is written as an empty apostrophed value, '' rather than a quoted text.
    EXPECT_EQ(NameFormula(false, org).text(), "Name= ''");
    EXPECT_EQ(AddressFormula(true, org).text(), "Address= \"12 Church Street, Springfield, IL   62701\"");
    EXPECT_EQ(AddressFormula(true, Organisation{"X", "", "Springfield", "IL", "62701"}).text(),
              "Address= \"Springfield, IL   62701\"");
    // With every part empty the address is an empty quoted text.
    EXPECT_EQ(AddressFormula(true, Organisation{"X", "", "", "", ""}).text(), "Address= \"\"");
    // A part left empty leaves neither its comma nor the blanks before the zip code.
    EXPECT_EQ(AddressFormula(true, Organisation{"X", "12 Church Street", "", "", ""}).text(),
              "Address= \"12 Church Street\"");
    EXPECT_EQ(AddressFormula(true, Organisation{"X", "12 Church Street", "", "", "62701"}).text(),
              "Address= \"12 Church Street   62701\"");
    EXPECT_EQ(AddressFormula(false, org).text(), "Address= ''");
    EXPECT_EQ(PrintingDateFormula(true).text(), "PrintingDate= PrintDate");
    EXPECT_EQ(PrintingDateFormula(false).text(), "PrintingDate= ''");
    // A single date reads "As of"; a second date makes a "From ... To" range.
    EXPECT_EQ(SubTitleFormula(QDate(2003, 6, 30), std::nullopt).text(), "SubTitle= \"As of June 30, 2003\"");
    EXPECT_EQ(SubTitleFormula(QDate(2003, 1, 1), QDate(2003, 3, 5)).text(),
              "SubTitle= \"From January 1, 2003 To March 5, 2003\"");
    EXPECT_EQ(PastYearTitleFormula("2002").text(), "PastYearTitle= '2002'");
    // Equal From and To give the single-account title and an equality in the group selection;
    // different ones give a range.
    EXPECT_EQ(LedgerTitleFormula("1000", "1000").text(), "Title= \"Ledger Account 1000\"");
    EXPECT_EQ(LedgerTitleFormula("1000", "1999").text(), "Title= \"Ledger Account 1000 To 1999\"");
    EXPECT_EQ(LedgerGroupSelection("1000", "1000").text(),
              "{TempChart.Code} in 'RL' and {TempChart.Account Number} = '1000'");
    EXPECT_EQ(LedgerGroupSelection("1000", "1999").text(),
              "{TempChart.Code} in 'RL' and ({TempChart.Account Number} >= "
              "'1000' and {TempChart.Account Number} <= '1999')");
    // Dates are written as Date(year, month, day) with no zero padding.
    EXPECT_EQ(DateFormula("StartDate", QDate(2003, 1, 5)).text(), "StartDate= Date(2003, 1, 5)");
    EXPECT_EQ(DateFormula("EndDate", QDate(2003, 12, 31)).text(), "EndDate= Date(2003, 12, 31)");
    // Values from data stay values: a quote in a name cannot end the text early.
    EXPECT_EQ(NameFormula(true, Organisation{"The \"Old\" Church", "", "", "", ""})
                  .evaluate(ReportRow(), QDate())
                  ->textValue(),
              "The \"Old\" Church");
}

TEST(ReportSelection, ChoosingAReportClearsTheControlAndSetsItsTitle)
{
    // Titles by report number 0 to 6, in the order the loop uses.
    const char* titles[] = {"Balance Sheet",     "Income Statement", "Statement of Receipts and Expenditures",
                            "Chart of Accounts", "Ledger Report",    "Journal Report",
                            "Chancery Report"};
    for (int report = 0; report <= 6; ++report) {
        ReportJob job;
        for (int i = 0; i <= 8; ++i)
            job.setFormula(i, ReportFormula::apostrophed("Old", "1"));
        job.setGroupSelectionFormula(LedgerGroupSelection("1", "2"));
        job.setSelectionFormula(LedgerGroupSelection("1", "2"));
        // Choosing a report empties every slot but 3, which gets the report's title, and clears
        // both selection formulas.
        ChooseReport(job, report);
        for (int i = 0; i <= 8; ++i)
            EXPECT_EQ(job.formula(i).isEmpty(), i != 3) << i;
        EXPECT_EQ(job.formula(3).text(), QString("Title= \"%1\"").arg(titles[report]));
        EXPECT_TRUE(job.groupSelectionFormula().isEmpty());
        EXPECT_TRUE(job.selectionFormula().isEmpty());
    }
    ReportJob job;
    job.setFormula(5, ReportFormula::apostrophed("Something", "1"));
    // Choosing a comparison empties slot 5.
    ChooseComparison(job);
    EXPECT_TRUE(job.formula(5).isEmpty());
}

TEST(ReportSelection, LayoutAndDefaultDatesOfEachReport)
{
    for (int report = 0; report <= 6; ++report) {
        const ReportTabLayout layout = ReportLayout(report);
        // The balance sheet and the chart of accounts take one date and all others a range; the
        // Show frame appears only for reports 0 and 1, and the ledger frame only for the ledger
        // report.
        const bool single = report == BalanceSheetReport || report == ChartOfAccountsReport;
        EXPECT_EQ(layout.dateRange, !single) << report;
        EXPECT_EQ(layout.showFrame, report <= 1) << report;
        EXPECT_EQ(layout.ledgerFrame, report == LedgerReport) << report;
        // Captions are compared as numbers, one value for single-date reports and another for
        // ranges.
        EXPECT_EQ(layout.dateFrameCaption, single ? 207 : 295);
        EXPECT_EQ(layout.startCaption, single ? 207 : 263);
    }
    // After the fiscal year, within it, and before it.
    EXPECT_EQ(DefaultReportDates(IncomeStatementReport, QDate(2004, 2, 1), FiscalStart, FiscalEnd).from,
              "1/1/2003");
    // When today is after the fiscal year, the whole fiscal year is given; within it or before it,
    // To is today's date.
    EXPECT_EQ(DefaultReportDates(IncomeStatementReport, QDate(2004, 2, 1), FiscalStart, FiscalEnd).to,
              "12/31/2003");
    EXPECT_EQ(DefaultReportDates(IncomeStatementReport, QDate(2003, 5, 9), FiscalStart, FiscalEnd).to,
              "5/9/2003");
    EXPECT_EQ(DefaultReportDates(IncomeStatementReport, QDate(2002, 5, 9), FiscalStart, FiscalEnd).to,
              "5/9/2002");
    const ReportDates single =
        DefaultReportDates(BalanceSheetReport, QDate(2003, 5, 9), FiscalStart, FiscalEnd);
    // A single-date report defaults to today and leaves To empty.
    EXPECT_EQ(single.from, "5/9/2003");
    EXPECT_TRUE(single.to.isEmpty());
}

TEST(ReportSelection, LeavingADateBox)
{
    // Today is 7/4/2003, the date put back into a box left with no date.
    const QDate today(2003, 7, 4);
    auto check = [&](int box, const QString& text, const QString& from = "1/1/2003") {
        return CheckReportDateBox(box, text, from, today, FiscalStart, FiscalEnd);
    };
    // A text that is no date: today's date, message 387, the focus back in the box.
    DateBoxCheck c = check(1, "13/45/2003");
    EXPECT_EQ(c.text, "7/4/2003");
    ASSERT_TRUE(c.message);
    EXPECT_EQ(c.message->text, "Enter a valid date.");
    EXPECT_EQ(c.message->severity, Severity::Notice);
    EXPECT_EQ(c.message->title, "Reports");
    EXPECT_EQ(c.message->focus, "txtReport(1)");

    // The fiscal year's own ends are in range; a day beyond either end is warned of and stays.
    EXPECT_FALSE(check(0, "1/1/2003").message);
    EXPECT_FALSE(check(0, "12/31/2003").message);
    // Both days just outside keep their text, and the message carries no focus, so the user may
    // leave the box.
    for (const QString& outside : {QString("12/31/2002"), QString("1/1/2004")}) {
        c = check(0, outside);
        EXPECT_EQ(c.text, outside);
        ASSERT_TRUE(c.message);
        EXPECT_EQ(c.message->text, "Date out of range!");
        EXPECT_EQ(c.message->severity, Severity::Notice);
        EXPECT_EQ(c.message->title, "Reports");
        EXPECT_TRUE(c.message->focus.isEmpty());
    }

    // An empty To box takes the From date; both empty is an error of its own.
    c = check(1, "", "3/1/2003");
    EXPECT_EQ(c.text, "3/1/2003");
    EXPECT_FALSE(c.message);
    c = check(1, "", "");
    ASSERT_TRUE(c.message);
    EXPECT_EQ(c.message->severity, Severity::Plain);
    EXPECT_TRUE(c.message->title.isEmpty());
    // An empty From box is refused as well.
    EXPECT_TRUE(check(0, "").message);
}
