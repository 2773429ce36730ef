/*
 * Checks StartBalance, which writes the Starting amount of each postable chart row in an
 * account-number range. That amount is the opening plus the fiscal-year lines dated before the
 * report's first day. Amounts are stored in ten-thousandths, so a raw 990000 reads back as 99.00.
 * The tests cover the sign by account type, the date bounds, the text comparison of the range and
 * the failure on an empty range.
 */
#include "support/TestBook.h"

#include "ledger/StartingBalances.h"

namespace {

const QDate FiscalStart(2003, 1, 1);

} // namespace

class StartingBalancesTest : public TestBook {
protected:
    void start(const QString& from, const QString& to, QDate reportStart)
    {
        // Stops the test at once if StartBalance returns an error, printing its message.
        auto r = StartBalance(generalDb(), from, to, reportStart, FiscalStart);
        ASSERT_TRUE(r) << r.error().message().toStdString();
    }
};

TEST_F(StartingBalancesTest, OpeningPlusTheLinesBeforeTheStartInTheAccountsSign)
{
    const struct {
        const char* number;
        const char* type;
        const char* starting;
    } cases[] = {
        {"1000", "A", "130.00"}, {"2000", "L", "70.00"},  {"3000", "O", "70.00"},
        {"4000", "R", "70.00"},  {"5000", "E", "130.00"},
    };
    // For type A this gives 100 + 50 − 20 = 130. For L, O and R the debit lowers the balance and
    // the credit raises it, 100 − 50 + 20 = 70, and E follows A. Both 1000 debits are left out:
    // one falls on the report's start and the other before the fiscal year.
    for (const auto& c : cases) {
        addAccount(c.number, "L", c.type, "100");
        debit("2003-02-01", c.number, "50");
        credit("2003-02-10", c.number, "20", "C01");
        debit("2003-03-01", c.number, "1000"); // on the report's first day: in the period
        debit("2002-12-31", c.number, "1000"); // before the fiscal year
    }
    start("1000", "5000", QDate(2003, 3, 1));
    for (const auto& c : cases)
        EXPECT_EQ(chartAmount(c.number, "Starting"), c.starting) << c.type;
}

TEST_F(StartingBalancesTest, LinesOnTheFiscalStartCountAndNoLinesLeaveTheOpening)
{
    addAccount("1000", "L", "A", "100");
    addAccount("1010", "R", "A", "40");
    addAccount("1020", "L", "A", "null");
    // The debit on the fiscal start counts for 1000 (100 + 5 = 105), but the debit on the report's
    // start does not reach 1020.
    debit("2003-01-01", "1000", "5");
    debit("2003-01-02", "1020", "5");
    start("1000", "1999", QDate(2003, 1, 2));
    EXPECT_EQ(chartAmount("1000", "Starting"), "105.00");
    EXPECT_EQ(chartAmount("1010", "Starting"), "40.00");
    // An empty opening gives an empty starting balance.
    EXPECT_EQ(chartAmount("1020", "Starting"), "null");

    // A report starting on or before the fiscal start: the opening alone.
    start("1000", "1999", FiscalStart);
    // The 5 dated 2003-01-01 now falls on the report's first day and drops out.
    EXPECT_EQ(chartAmount("1000", "Starting"), "100.00");
}

TEST_F(StartingBalancesTest, RangeComparesAccountNumbersAsTextAndTakesPostableRowsOnly)
{
    for (const char* number : {"1", "2", "25", "29999", "3"})
        addAccount(number, "L", "A", "10");
    addAccount("26", "T", "A", "null");
    addAccount("27", "H", "A", "null");
    run(generalDb(), "UPDATE [Chart] SET [Starting] = 990000");
    // As text, "25", "26", "27" and "29999" fall between "2" and "29999", while "1" and "3" fall
    // outside. T row 26 and H row 27 are inside the range yet keep 99.00.
    start("2", "29999", QDate(2003, 6, 1));
    EXPECT_EQ(
        rows(generalDb(), "SELECT [Account Number], [Starting] FROM [Chart] ORDER BY [Account Number]", {"Starting"}),
        (QStringList{"1|99.00", "2|10.00", "25|10.00", "26|99.00", "27|99.00", "29999|10.00", "3|99.00"}));
}

TEST_F(StartingBalancesTest, EmptyRangeFailsAndChangesNothing)
{
    addAccount("1000", "L", "A", "10");
    addAccount("1500", "H", "A", "null");
    run(generalDb(), "UPDATE [Chart] SET [Starting] = 990000");
    // The reversed range, and the range holding only the H row 1500, both find no postable row.
    for (const auto& [from, to] : {std::pair{"2000", "1000"}, std::pair{"1100", "1999"}}) {
        auto r = StartBalance(generalDb(), from, to, QDate(2003, 6, 1), FiscalStart);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(), "No current record.");
    }
    // Even 1000, which lies outside both ranges, keeps its raw 990000.
    EXPECT_EQ(rows(generalDb(), "SELECT DISTINCT [Starting] FROM [Chart]"), QStringList{"990000"});
}
