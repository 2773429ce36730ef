/*
 * Drives ComputeStatementBalances, which writes the Entries, Actual, Debit, Credit and Balance of
 * each chart row for a statement period. It also covers the helpers that computation rests on:
 * ReadEarningsAccounts, SumJournal and the builders of current and past StatementPeriods.
 * chartAmount reads amounts back as two-decimal text, while raw SQL sees them in ten-thousandths
 * (50000000 is 5000.00). compute reads the earnings accounts first and passes them in, because the
 * balance sheet needs them. Each test builds one small book and checks postable, S, T, G and X
 * rows, the earnings carried into equity, writing only changed rows, and the 64-bit limits of the
 * sums.
 */
#include "support/TestBook.h"

#include "journal/JournalSums.h"
#include "journal/StatementBalances.h"
#include "ledger/LedgerMessages.h"
#include "ledger/ReportPreparation.h"
#include "platform/Database.h"

#include <QFileInfo>
#include <functional>

namespace {

const QDate FiscalStart(2003, 1, 1);

// Builds a period with both ends given.
StatementPeriod range(QDate from, QDate to)
{
    return CurrentStatementPeriod(from, to, FiscalStart);
}

// Leaves the end open; the tests show that such a period runs from the fiscal start to the given
// date.
StatementPeriod asOf(QDate date)
{
    return CurrentStatementPeriod(date, std::nullopt, FiscalStart);
}

} // namespace

class StatementBalancesTest : public TestBook {
protected:
    // Reads the earnings accounts before each run; a failure at either step stops the test and
    // shows the error's message.
    void compute(int report, const StatementPeriod& period)
    {
        auto earnings = ReadEarningsAccounts(generalDb());
        ASSERT_TRUE(earnings);
        auto r = ComputeStatementBalances(generalDb(), report, period, earnings.value());
        ASSERT_TRUE(r) << r.error().message().toStdString();
    }
    // Entries, Actual, Debit, Credit and Balance of a chart row.
    QString columns(const QString& number)
    {
        QStringList values;
        for (const char* column : {"Entries", "Actual", "Debit", "Credit", "Balance"})
            values << chartAmount(number, column);
        return values.join(' ');
    }
};

TEST_F(StatementBalancesTest, BalanceRuleFollowsTheAccountType)
{
    // The same lines on one account of each type: opening 1000, period debits 200, credits 500,
    // and before the period (in the year) a debit of 40.
    const struct {
        const char* number;
        const char* type;
        const char* expected; // Entries Actual Debit Credit Balance
    } cases[] = {
        {"1000", "A", "-300.00 -260.00 200.00 500.00 700.00"},
        {"2000", "L", "300.00 260.00 200.00 500.00 1300.00"},
        {"3000", "O", "300.00 260.00 200.00 500.00 1300.00"},
        {"4000", "R", "300.00 260.00 200.00 500.00 1300.00"},
        {"5000", "E", "-300.00 -260.00 200.00 500.00 700.00"},
    };
    // For A, Entries is 200 − 500 = −300 and Actual adds the January 40 to give −260. Balance is
    // the opening plus Entries, 1000 − 300 = 700. For L, O and R the signs turn, giving 300, 260
    // and 1300, and E follows A.
    for (const auto& c : cases) {
        addAccount(c.number, "L", c.type, "1000");
        debit("2003-01-15", c.number, "40");
        debit("2003-03-01", c.number, "200");
        credit("2003-03-31", c.number, "500");
    }
    compute(IncomeStatementReport, range(QDate(2003, 3, 1), QDate(2003, 3, 31)));
    for (const auto& c : cases)
        EXPECT_EQ(columns(c.number), c.expected) << c.type;
}

// A statement writes back only the chart rows whose figures changed: run again on the same book
// it writes nothing, and a figure that changed meanwhile, by a new line or by another hand on the
// row, is written again.
TEST_F(StatementBalancesTest, OnlyRowsWhoseFiguresChangedAreWrittenBack)
{
    addAccount("1000", "L", "A", "100");
    addAccount("1900", "T", "A");
    debit("2003-01-10", "1000", "75");
    // total_changes() is SQLite's running count of rows changed on this connection, so the
    // difference between two readings is the number of rows a run wrote.
    auto changes = [&] { return Db::scalar(generalDb(), "SELECT total_changes()").value().toLongLong(); };
    const StatementPeriod year = asOf(QDate(2003, 12, 31));

    compute(IncomeStatementReport, year);
    // A T row gets only Actual and Balance: 75 and 100 + 75 = 175.
    EXPECT_EQ(columns("1900"), "null 75.00 null null 175.00");
    qint64 before = changes();
    compute(IncomeStatementReport, year);
    // Nothing in the book changed, so the second run writes no row.
    EXPECT_EQ(changes(), before);

    debit("2003-02-10", "1000", "5");
    before = changes();
    compute(IncomeStatementReport, year);
    EXPECT_EQ(changes() - before, 2); // the account and its total
    // Entries matches Actual because the as-of period starts at the fiscal start: 75 + 5 = 80, and
    // the balance is 100 + 80 = 180.
    EXPECT_EQ(columns("1000"), "80.00 80.00 80.00 null 180.00");
    EXPECT_EQ(columns("1900"), "null 80.00 null null 180.00");

    // Only this T row now differs from the computed figures, so a single write restores 180.00.
    run(generalDb(), "UPDATE [Chart] SET [Balance] = 0 WHERE [Account Number] = '1900'");
    before = changes();
    compute(IncomeStatementReport, year);
    EXPECT_EQ(changes() - before, 1);
    EXPECT_EQ(columns("1900"), "null 80.00 null null 180.00");
}

TEST_F(StatementBalancesTest, PostableRowsWithoutLinesKeepTheirOpening)
{
    addAccount("1000", "L", "A", "250");
    addAccount("1010", "R", "A", "null");
    addAccount("5000", "L", "E", "0");
    debit("2003-01-10", "1000", "75");
    debit("2003-02-10", "5000", "80");
    credit("2003-02-20", "5000", "30");
    compute(IncomeStatementReport, range(QDate(2003, 2, 1), QDate(2003, 2, 28)));
    // No line in February: Entries 0, Debit and Credit empty, the year to date still counted.
    EXPECT_EQ(columns("1000"), "0.00 75.00 null null 250.00");
    // A null opening on a postable row is written back as 0.00, whereas the starting-balance tests
    // keep a null Starting as null.
    EXPECT_EQ(chartAmount("1010", "Opening"), "0.00");
    EXPECT_EQ(columns("1010"), "0.00 0.00 null null 0.00");
    // For 5000, 80 − 30 = 50 fills Entries, Actual and Balance, while Debit and Credit stay
    // separate.
    EXPECT_EQ(columns("5000"), "50.00 50.00 80.00 30.00 50.00");
}

TEST_F(StatementBalancesTest, RangeIncludesBothEndsWhateverTheStoredTime)
{
    addAccount("1000", "L", "A");
    debit("2003-01-31", "1000", "1");
    debit("2003-02-01", "1000", "10");
    debit("2003-02-28T00:00:00", "1000", "100");
    debit("2003-03-01", "1000", "1000");
    compute(IncomeStatementReport, range(QDate(2003, 2, 1), QDate(2003, 2, 28)));
    // The line on the last day carries a midnight time and still counts, so Entries is 10 + 100 =
    // 110. Actual adds the 1 from 31 January to make 111, and the 1000 of 1 March is outside.
    EXPECT_EQ(chartAmount("1000", "Entries"), "110.00");
    EXPECT_EQ(chartAmount("1000", "Actual"), "111.00");
}

TEST_F(StatementBalancesTest, AsOfReportRunsFromTheFiscalStart)
{
    addAccount("1000", "L", "A");
    debit("2002-12-31", "1000", "5");
    debit("2003-01-01", "1000", "10");
    debit("2003-06-30", "1000", "20");
    debit("2003-07-01", "1000", "40");
    compute(IncomeStatementReport, asOf(QDate(2003, 6, 30)));
    // Counts 1 January and 30 June, 10 + 20 = 30. The 2002 line is before the fiscal start and the
    // 1 July line is after the date.
    EXPECT_EQ(chartAmount("1000", "Entries"), "30.00");
    EXPECT_EQ(chartAmount("1000", "Actual"), "30.00");
}

TEST_F(StatementBalancesTest, TotalRowsTakeTheRowsAboveThem)
{
    addAccount("1000", "L", "A", "100");
    addAccount("1010", "L", "A", "50");
    addAccount("1020", "S", "A", "null");
    addAccount("1030", "R", "A", "25");
    addAccount("1090", "T", "A", "null");
    addAccount("1099", "G", "A", "null");
    addAccount("1100", "H", "A", "null");
    compute(IncomeStatementReport, asOf(QDate(2003, 12, 31)));
    // S row 1020 adds the L rows above it, 100 + 50 = 150. T row 1090 adds every postable row
    // above it without counting the S row again, 100 + 50 + 25 = 175. G row 1099 takes its one
    // total, 175.
    EXPECT_EQ(chartAmount("1020", "Balance"), "150.00");
    EXPECT_EQ(chartAmount("1090", "Balance"), "175.00");
    EXPECT_EQ(chartAmount("1099", "Balance"), "175.00");
    // Headings and the opening of total rows are left alone.
    EXPECT_EQ(chartAmount("1100", "Balance"), "null");
    EXPECT_EQ(chartAmount("1020", "Opening"), "null");
}

TEST_F(StatementBalancesTest, SubtotalsTakeLeftColumnRowsAndActualFollowsTheYear)
{
    addAccount("1000", "L", "A", "100");
    addAccount("1010", "R", "A", "7");
    addAccount("1020", "L", "A", "50");
    addAccount("1030", "S", "A", "null");
    addAccount("1040", "L", "A", "1");
    addAccount("1050", "S", "A", "null");
    debit("2003-01-05", "1000", "3");
    debit("2003-01-05", "1010", "4");
    compute(IncomeStatementReport, asOf(QDate(2003, 12, 31)));
    // S row 1030 takes only the L rows, 1000 at 100 + 3 and 1020 at 50, giving 153. It leaves out
    // the R row 1010 at 7 + 4, whose 4 is also kept out of the Actual of 3.
    EXPECT_EQ(chartAmount("1030", "Balance"), "153.00");
    EXPECT_EQ(chartAmount("1030", "Actual"), "3.00");
    // The next S row counts only from the previous one, so 1040 alone gives 1.00.
    EXPECT_EQ(chartAmount("1050", "Balance"), "1.00");
}

TEST_F(StatementBalancesTest, GrandTotalSumsTheTotalsSinceTheTypeChanged)
{
    addAccount("1000", "L", "A", "100");
    addAccount("1090", "T", "A", "null");
    addAccount("2000", "L", "L", "40");
    addAccount("2090", "T", "L", "null");
    addAccount("2100", "L", "L", "2");
    addAccount("2190", "T", "L", "null");
    addAccount("2999", "G", "L", "null");
    compute(IncomeStatementReport, asOf(QDate(2003, 12, 31)));
    // The G row of type L takes the totals 2090 and 2190, 40 + 2 = 42. It does not take 1090's
    // 100, which lies before the type changed from A.
    EXPECT_EQ(chartAmount("2999", "Balance"), "42.00");
}

TEST_F(StatementBalancesTest, ComputedLinesTakeTheBalanceSheetSideOrTheEarnings)
{
    addAccount("1000", "L", "A", "900");
    addAccount("2000", "L", "L", "300");
    addAccount("3000", "L", "O", "500");
    addAccount("4", "X", "O", "null");
    addAccount("40000", "L", "R", "0");
    addAccount("50000", "L", "E", "0");
    addAccount("50001", "X", "E", "null");
    credit("2003-02-01", "40000", "1000");
    debit("2003-02-01", "50000", "600");
    compute(IncomeStatementReport, asOf(QDate(2003, 12, 31)));
    // Row "4" sorts as text between "3000" and "40000". As a type-O X row it takes the liabilities
    // and fund lines, 300 + 500 = 800, and leaves the asset out. Row 50001 gives the earnings: the
    // revenue credit of 1000 less the expense debit of 600 is 400.
    EXPECT_EQ(chartAmount("4", "Balance"), "800.00");
    EXPECT_EQ(chartAmount("50001", "Balance"), "400.00");
    // The computed actual: expenses subtracted, the rest added, cleared at each X row.
    EXPECT_EQ(chartAmount("4", "Actual"), "0.00");
    EXPECT_EQ(chartAmount("50001", "Actual"), "400.00");
}

class EarningsTest : public StatementBalancesTest {
protected:
    void SetUp() override
    {
        // Every earnings test starts from this book: revenue of 1000 and an expense of 600 make
        // earnings of 400, and the asset 1000 ends at 5000 + 1000 − 600 = 5400.
        StatementBalancesTest::SetUp();
        addAccount("1000", "L", "A", "5000");
        addAccount("1900", "T", "A", "null");
        addAccount("2000", "L", "L", "1000");
        addAccount("2900", "S", "L", "null");
        addAccount("3100", "L", "O", "4000", "Retained Earnings");
        addAccount("3200", "L", "O", "0", "Current Earnings");
        addAccount("3800", "T", "O", "null");
        addAccount("3900", "X", "O", "null");
        addAccount("4000", "L", "R", "0");
        addAccount("4900", "T", "R", "null");
        addAccount("5000", "L", "E", "0");
        addAccount("5900", "T", "E", "null");
        postEntry("2003-03-01", "1000", "4000", "1000");
        postEntry("2003-03-02", "5000", "1000", "600");
    }
};

TEST_F(EarningsTest, BalanceSheetCarriesTheYearsEarningsIntoEquity)
{
    setEarningsAccounts("3200", "3100");
    // The 123 written to Retained Earnings is replaced, not added to: its Balance becomes its
    // opening, 4000.
    run(generalDb(), "UPDATE [Chart] SET [Balance] = 123 WHERE [Account Number] = '3100'");
    compute(BalanceSheetReport, asOf(QDate(2003, 12, 31)));
    // Current Earnings takes the year's earnings, 1000 − 600 = 400.
    EXPECT_EQ(chartAmount("3200", "Balance"), "400.00");
    EXPECT_EQ(chartAmount("3100", "Balance"), "4000.00");
    // The trailing run of T and X rows below "4" gains the earnings; rows above keep the walk.
    EXPECT_EQ(chartAmount("3800", "Balance"), "5400.00");
    EXPECT_EQ(chartAmount("3900", "Balance"), "5400.00");
    EXPECT_EQ(chartAmount("1900", "Balance"), "5400.00");
    // S row 2900 keeps its own walk: 5400 + 1000 = 6400.
    EXPECT_EQ(chartAmount("2900", "Balance"), "6400.00");
    EXPECT_EQ(chartAmount("4900", "Balance"), "1000.00");
}

TEST_F(EarningsTest, UnsetEarningsAccountsStopTheBalanceSheetAndChangeNothing)
{
    run(generalDb(), "UPDATE [Chart] SET [Balance] = 123");
    const struct {
        QVariant current;
        QVariant retained;
        MessageNumber number;
        QString text;
    } cases[] = {
        {QVariant(), "3100", LedgerText::CurrentEarningsNotSet,
         "Current Earnings Account is not set\nin the General Integration Accounts"},
        {"3200", QVariant(), LedgerText::RetainedEarningsNotSet,
         "Retained Earnings Account is not set\nin the General Integration Accounts"},
    };
    for (const auto& c : cases) {
        // Whichever account is unset, both the balance sheet and the chart of accounts refuse with
        // that account's message, and every Balance keeps its raw 123.
        for (int report : {BalanceSheetReport, ChartOfAccountsReport}) {
            auto r = ComputeStatementBalances(generalDb(), report, asOf(QDate(2003, 12, 31)),
                                              {c.current, c.retained});
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().number, c.number);
            EXPECT_EQ(r.error().message(), c.text);
            EXPECT_EQ(rows(generalDb(), "SELECT DISTINCT [Balance] FROM [Chart]"), QStringList{"123"});
        }
    }
    // The other reports run with no earnings accounts given at all.
    for (int report : {IncomeStatementReport, ReceiptsExpendituresReport, ChanceryReport})
        EXPECT_TRUE(ComputeStatementBalances(generalDb(), report, asOf(QDate(2003, 12, 31)), {}));
}

TEST_F(EarningsTest, EarningsAccountsMissingFromTheChartChangeNoRow)
{
    compute(IncomeStatementReport, asOf(QDate(2003, 12, 31)));
    // The baseline is an income statement run on the same book.
    const QStringList before =
        rows(generalDb(), "SELECT [Account Number], [Balance] FROM [Chart] ORDER BY 1");
    // Neither 3300 nor 3301 is in the chart, so no row takes the earnings directly. Even so, 3800
    // and 3900 still gain 400.00, going from a raw 50000000 to 54000000.
    setEarningsAccounts("3300", "3301");
    compute(BalanceSheetReport, asOf(QDate(2003, 12, 31)));
    QStringList expected = before;
    expected.replaceInStrings("3800|50000000", "3800|54000000")
        .replaceInStrings("3900|50000000", "3900|54000000");
    EXPECT_EQ(rows(generalDb(), "SELECT [Account Number], [Balance] FROM [Chart] ORDER BY 1"), expected);
}

TEST_F(StatementBalancesTest, RunOfTotalsReachingTheFirstRowEndsThere)
{
    addAccount("2000", "T", "L", "null");
    addAccount("2100", "X", "L", "null");
    addAccount("4000", "L", "R", "0");
    addAccount("4100", "L", "R", "0", "Current Earnings");
    credit("2003-02-01", "4000", "70");
    setEarningsAccounts("4100", "4000");
    // 2000 and 2100 are the chart's first rows, with nothing above them to sum. The run of totals
    // that takes the earnings therefore stops at the first row, and each shows just the 70.
    compute(BalanceSheetReport, asOf(QDate(2003, 12, 31)));
    EXPECT_EQ(chartAmount("2000", "Balance"), "70.00");
    EXPECT_EQ(chartAmount("2100", "Balance"), "70.00");
}

// The earnings belong to the liabilities and fund balances: an asset total never takes them, and
// the S row that closes the funds adds the current earnings line as it adds the other lines.
TEST_F(StatementBalancesTest, AssetTotalsNeverTakeTheEarnings)
{
    addAccount("1000", "L", "A", "500");
    addAccount("1800", "S", "A", "null");
    addAccount("1900", "T", "A", "null");
    addAccount("1950", "X", "A", "null");
    addAccount("3100", "L", "O", "500", "Retained Earnings");
    addAccount("3200", "L", "O", "0", "Current Earnings");
    addAccount("3900", "S", "O", "null");
    addAccount("4000", "L", "R", "0");
    postEntry("2003-02-01", "1000", "4000", "70");
    setEarningsAccounts("3200", "3100");
    compute(BalanceSheetReport, asOf(QDate(2003, 12, 31)));
    // The asset total is the asset alone, 500 + 70 = 570, with no earnings added.
    EXPECT_EQ(chartAmount("1900", "Balance"), "570.00");
    EXPECT_EQ(chartAmount("1950", "Balance"),
              "0.00"); // the balance-sheet side: no liabilities or funds above it
    EXPECT_EQ(chartAmount("3200", "Balance"), "70.00");
    // 3900 adds 3100 and 3200, 500 + 70 = 570, counting the current earnings line like any other
    // line.
    EXPECT_EQ(chartAmount("3900", "Balance"), "570.00");
}

TEST_F(StatementBalancesTest, EmptyChartIsNoFailure)
{
    // With no chart rows, the balance sheet succeeds even though no earnings accounts are given; a
    // non-empty chart refuses this.
    EXPECT_TRUE(ComputeStatementBalances(generalDb(), BalanceSheetReport, asOf(QDate(2003, 12, 31)), {}));
}

TEST_F(StatementBalancesTest, JournalSummedInPartsGivesTheSameSums)
{
    // Builds forty accounts numbered 1000 to 1390, with every third one an R row. Each gets a
    // debit early in every month and a credit on the 15th. The debit's day for account i in month
    // m is m + i % 10, which is at most 21, so every date is valid.
    for (int i = 0; i < 40; ++i) {
        const QString number = QString::number(1000 + i * 10);
        addAccount(number, i % 3 ? "L" : "R", "A");
        for (int day = 1; day <= 12; ++day) {
            debit(QString("2003-%1-%2").arg(day, 2, 10, QChar('0')).arg(day + i % 10, 2, 10, QChar('0')),
                  number, QString::number(i + day));
            credit(QString("2003-%1-15").arg(day, 2, 10, QChar('0')), number, QString::number(day));
        }
    }
    // The journal also gets a line on an account that is not in the chart.
    debit("2003-05-05", "9999", "1");
    const StatementPeriod period = range(QDate(2003, 3, 10), QDate(2003, 8, 20));
    // Summing the period in one part is the reference that 2, 3 and 7 parts must match account by
    // account.
    auto whole = SumJournal(generalDb(), period, 1);
    ASSERT_TRUE(whole);
    for (int parts : {2, 3, 7}) {
        auto split = SumJournal(generalDb(), period, parts);
        ASSERT_TRUE(split) << split.error().message().toStdString();
        // Equal key counts mean the lookup below checks every account; QMap::value would return a
        // default AccountSums for a missing key.
        ASSERT_EQ(split.value().keys().size(), whole.value().keys().size());
        for (auto it = whole.value().cbegin(); it != whole.value().cend(); ++it) {
            const AccountSums& s = split.value().value(it.key());
            EXPECT_EQ(s.periodDebit, it.value().periodDebit) << it.key().toStdString();
            EXPECT_EQ(s.periodCredit, it.value().periodCredit);
            EXPECT_EQ(s.yearDebit, it.value().yearDebit);
            EXPECT_EQ(s.yearCredit, it.value().yearCredit);
        }
    }
}

TEST(StatementPeriod, PastYearKeepsTheDistancesFromTheFiscalStartInDays)
{
    const QDate fiscal(2003, 4, 1);
    auto past = PastStatementPeriod(QDate(2003, 5, 1), QDate(2003, 5, 31), fiscal, 2002);
    ASSERT_TRUE(past);
    // 1 May is 30 days after 1 April and 31 May is 60 days after it, so the past range starts 30
    // days and ends 60 days after 1 April 2002.
    EXPECT_EQ(past->fiscalStart, QDate(2002, 4, 1));
    EXPECT_EQ(past->start, QDate(2002, 5, 1));
    EXPECT_EQ(past->end, QDate(2002, 5, 31));

    // As of a date: the past fiscal start to the same number of days after it.
    past = PastStatementPeriod(QDate(2003, 6, 30), std::nullopt, fiscal, 2002);
    ASSERT_TRUE(past);
    // 30 June 2003 is 90 days after 1 April, and 1 April 2002 plus 90 days is 30 June 2002.
    EXPECT_EQ(past->start, QDate(2002, 4, 1));
    EXPECT_EQ(past->end, QDate(2002, 6, 30));

    // Across 29 February of the current year the past range ends one day later.
    past = PastStatementPeriod(QDate(2004, 2, 1), QDate(2004, 3, 31), QDate(2004, 1, 1), 2003);
    ASSERT_TRUE(past);
    // 1 February is 31 days after 1 January in either year. 31 March 2004 is 31 + 29 + 30 = 90
    // days after 1 January 2004, and 1 January 2003 plus 90 days is 1 April 2003.
    EXPECT_EQ(past->start, QDate(2003, 2, 1));
    EXPECT_EQ(past->end, QDate(2003, 4, 1));

    // A fiscal start of 29 February has no such day in 2003, and an as-of date in 2100 also yields
    // no period for 2002.
    EXPECT_FALSE(PastStatementPeriod(QDate(2004, 3, 1), std::nullopt, QDate(2004, 2, 29), 2003));
    EXPECT_FALSE(PastStatementPeriod(QDate(2100, 1, 1), std::nullopt, QDate(2003, 1, 1), 2002));
}

TEST_F(StatementBalancesTest, PastYearFileIsComputedForItsOwnYear)
{
    addAccount("1000", "L", "A", "10");
    debit("2002-03-31", "1000", "1");
    debit("2002-04-01", "1000", "2");
    debit("2002-05-31", "1000", "4");
    debit("2002-06-01", "1000", "8");
    auto past = PastStatementPeriod(QDate(2003, 5, 1), QDate(2003, 5, 31), QDate(2003, 4, 1), 2002);
    ASSERT_TRUE(past);
    ASSERT_TRUE(ComputeStatementBalances(generalDb(), IncomeStatementReport, past.value(), {}));
    // The past period is 1 to 31 May 2002, within a fiscal year that starts on 1 April 2002. That
    // gives Entries 4, Actual 2 + 4 = 6 and Balance 10 + 4 = 14; the lines of 31 March and 1 June
    // stay out.
    EXPECT_EQ(columns("1000"), "4.00 6.00 4.00 null 14.00");
}

TEST_F(StatementBalancesTest, SumsTheDatabaseRefusesAreAddedUpExactly)
{
    // The database refuses a sum as soon as it leaves 64 bits, even when it comes back within
    // them; a book written before the journal had its limits may hold such lines.
    addAccount("1000", "L", "A", "0");
    addAccount("5000", "L", "E", "0");
    // In ten-thousandths each line is 9×10^18, just inside a signed 64-bit integer, but two of
    // them make 1.8×10^19, which is past it. The expected Actual nets all three lines to
    // 900000000000000, and Entries and Debit net the two March lines to 0.
    debit("2003-02-10", "1000", "900000000000000");
    debit("2003-03-10", "1000", "900000000000000");
    debit("2003-03-20", "1000", "-900000000000000");
    debit("2003-03-10", "5000", "12.50");
    compute(IncomeStatementReport, range(QDate(2003, 3, 1), QDate(2003, 3, 31)));
    EXPECT_EQ(columns("1000"), "0.00 900000000000000.00 0.00 null 0.00");
    EXPECT_EQ(columns("5000"), "12.50 12.50 12.50 null 12.50");
}

TEST_F(StatementBalancesTest, TotalsTooLargeForAReportAreRefusedNotWrapped)
{
    struct Case {
        const char* name;
        std::function<void()> book;
        const char* refusal;
    };
    const Case cases[] = {
        {"openings",
         [this] {
             // Each opening is 6×10^18 in ten-thousandths, so the S row's sum of 1.2×10^19 passes
             // the 64-bit range.
             addAccount("1000", "L", "A", "600000000000000");
             addAccount("1010", "L", "A", "600000000000000");
             addAccount("1020", "S", "A", "null");
         },
         "The amounts of the chart add up to more than a report can show."},
        {"journal lines of one account",
         [this] {
             addAccount("1000", "L", "A", "0");
             // Each line fits on its own once scaled, but their sum leaves the 64-bit range.
             debit("2003-03-10", "1000", "922337203685477");
             debit("2003-03-11", "1000", "922337203685477");
         },
         "The journal lines of an account add up to more than a report can show."},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty chart and an empty journal.
        run(generalDb(), "DELETE FROM [Chart]");
        run(generalDb(), "DELETE FROM [Journal]");
        c.book();
        auto earnings = ReadEarningsAccounts(generalDb());
        ASSERT_TRUE(earnings);
        auto r = ComputeStatementBalances(generalDb(), IncomeStatementReport, asOf(QDate(2003, 12, 31)),
                                          earnings.value());
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.error().message(), c.refusal) << c.name;
        // The refusal writes nothing, so 1000's Balance is still null.
        EXPECT_EQ(chartAmount("1000", "Balance"), "null") << c.name;
    }
}
