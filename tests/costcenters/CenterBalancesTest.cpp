/*
 * Tests the cost-center balance computation at two levels. The free tests run WalkLedger on
 * hand-built rows: the code letter decides how a row gets its balance (plain rows from opening and
 * sums, S, T, G and X as totals, H none), and the type letter decides whether the row is on the
 * balance-sheet side or the earnings side. The fixture tests run ComputeLedgerBalances and
 * ComputeStartingBalances on the CenterBook data and expect the figures worked by hand there.
 */
#include "CenterBook.h"

#include "costcenters/CenterBalances.h"

namespace {

class CenterBalancesTest : public CenterBookTest {
protected:
    Result<QVector<LedgerRow>> compute(const QString& table, const QString& center, int report, QDate from,
                                       std::optional<QDate> to = {})
    {
        // The earnings accounts are read again on each call, so a setEarningsAccounts made earlier
        // in a test takes effect; the read must succeed.
        accounts = ReadEarningsAccounts(generalDb()).value();
        return ComputeLedgerBalances(generalDb(), table, CountedCenter(center), report,
                                     CurrentStatementPeriod(from, to, QDate(2003, 1, 1)), accounts);
    }
    static QStringList balances(const QVector<LedgerRow>& rows, const QStringList& numbers)
    {
        QStringList out;
        for (const LedgerRow& row : rows) {
            // Only the listed numbers are kept, in ledger order, with null for a row left without
            // a balance.
            if (numbers.contains(row.number))
                out << row.number + " " + (row.balance ? row.balance->formatPlain() : QString("null"));
        }
        return out;
    }
    EarningsAccounts accounts;
};

// Without an opening the row's opening stays unset, and the walk later fills it with zero.
LedgerRow row(const QString& number, char code, char type, std::optional<qint64> opening = {})
{
    LedgerRow r;
    r.number = number;
    r.code = QChar(code);
    r.type = QChar(type);
    if (opening)
        r.opening = Currency::fromUnits(*opening);
    return r;
}

AccountSums sums(qint64 debit, qint64 credit)
{
    return AccountSums{Currency::fromUnits(debit), Currency::fromUnits(credit), {}, {}};
}

// rows is taken by value, so the walk changes a copy; a dash marks a row with no balance.
QStringList walked(QVector<LedgerRow> rows, const QHash<QString, AccountSums>& s)
{
    EXPECT_TRUE(WalkLedger(rows, s).ok());
    QStringList out;
    for (const LedgerRow& r : rows)
        out << (r.balance ? r.balance->formatPlain() : QString("-"));
    return out;
}

} // namespace

// Worked: asset 1000 is its 100 opening plus the 250 debit, giving 350.00; revenue 4000 ignores
// its 100 opening and shows its 250 credit as 250.00.
TEST(CenterLedgerWalk, OpeningCountsOnTheBalanceSheetOnly)
{
    EXPECT_EQ(walked({row("1000", 'R', 'A', 100), row("4000", 'R', 'R', 100)},
                     {{"1000", sums(250, 0)}, {"4000", sums(0, 250)}}),
              QStringList({"350.00", "250.00"}));
}

TEST(CenterLedgerWalk, TotalRowsTakeTheRowsAboveThem)
{
    const struct {
        const char* what;
        QVector<LedgerRow> rows;
        QStringList expected;
    } cases[] = {
        {"subtotal, total, grand total",
         {row("1000", 'L', 'A', 100), row("1010", 'L', 'A', 50), row("1020", 'S', 'A'),
          row("1030", 'R', 'A', 25), row("1090", 'T', 'A'), row("1099", 'G', 'A')},
         {"100.00", "50.00", "150.00", "25.00", "175.00", "175.00"}},
        {"a change of type restarts the grand total, not the total",
         {row("1000", 'R', 'A', 100), row("2000", 'R', 'L', 30), row("2900", 'T', 'L'),
          row("2990", 'G', 'L')},
         {"100.00", "30.00", "130.00", "30.00"}},
        {"X below 4 takes the balance-sheet side, above it the earnings",
         {row("2000", 'R', 'L', 30), row("3000", 'R', 'O', 20), row("4", 'X', 'O'), row("4000", 'R', 'R'),
          row("5000", 'R', 'E'), row("40000", 'X', 'E')},
         {"30.00", "20.00", "50.00", "90.00", "40.00", "50.00"}},
        {"headings stay without a balance", {row("1000", 'H', 'A'), row("1010", 'R', 'A')}, {"-", "0.00"}},
    };
    // Worked, third case: X 4 sums 2000 and 3000 to 50.00, and X 40000 takes 4000's 90 credit less
    // 5000's 40 debit, giving 50.00. In the second case, T 2900 keeps 100 + 30 = 130, while G 2990
    // restarts at the liabilities' 30.
    const QHash<QString, AccountSums> s = {{"4000", sums(0, 90)}, {"5000", sums(40, 0)}};
    for (const auto& c : cases)
        EXPECT_EQ(walked(c.rows, s), c.expected) << c.what;
}

TEST(CenterLedgerWalk, MissingOpeningCountsAsZero)
{
    QVector<LedgerRow> rows = {row("1000", 'R', 'A')};
    // Only the filled opening matters here: 0.00 plus the 5 debit gives a balance of 5.00.
    WalkLedger(rows, {{"1000", sums(5, 0)}});
    ASSERT_TRUE(rows[0].opening);
    EXPECT_EQ(rows[0].opening->formatPlain(), "0.00");
    EXPECT_EQ(rows[0].balance->formatPlain(), "5.00");
}

TEST_F(CenterBalancesTest, BalanceSheetOfACenterCountsItsOwnLinesAndEarnings)
{
    // The Jul 2 lines fall after the 30 June end and are left out of 1010's 450.00.
    auto rows = compute("[Cost001]", "001", BalanceSheetReport, QDate(2003, 6, 30));
    ASSERT_TRUE(rows.ok()) << rows.error().message().toStdString();
    EXPECT_EQ(
        balances(rows.value(), {"1010", "1090", "1900", "3100", "3200", "3800", "3900", "4900", "5990"}),
        QStringList({"1010 450.00", "1090 450.00", "1900 450.00", "3100 300.00", "3200 150.00", "3800 450.00",
                     "3900 450.00", "4900 200.00", "5990 150.00"}));
}

TEST_F(CenterBalancesTest, IncomeStatementHasNoEarningsStep)
{
    // With no earnings accounts set, the income statement still succeeds, and 3200 gets no
    // earnings and shows 0.00.
    setEarningsAccounts(QVariant(), QVariant());
    auto rows = compute("[Cost001]", "001", IncomeStatementReport, QDate(2003, 1, 1), QDate(2003, 6, 30));
    ASSERT_TRUE(rows.ok());
    EXPECT_EQ(balances(rows.value(), {"3200", "3800", "4100", "5200", "5990"}),
              QStringList({"3200 0.00", "3800 300.00", "4100 200.00", "5200 50.00", "5990 150.00"}));
}

TEST_F(CenterBalancesTest, BalanceSheetWithoutEarningsAccountFails)
{
    // Only the first earnings account is cleared, and the balance sheet needs it.
    setEarningsAccounts(QVariant(), "3100");
    auto rows = compute("[Cost001]", "001", BalanceSheetReport, QDate(2003, 6, 30));
    ASSERT_FALSE(rows.ok());
    EXPECT_EQ(rows.error().message(),
              "Current Earnings Account is not set\nin the General Integration Accounts");
}

TEST_F(CenterBalancesTest, NoCenterCountsEveryLine)
{
    debit("2003-03-03", "1010", "0.50", QString()); // a line with no center at all
    // An empty and a blank center both count every line: 1010 is 7649.50 plus the 0.50 line with
    // no center, giving 7650.00.
    for (const QString none : {"", " "}) {
        auto rows = compute("[Chart]", none, IncomeStatementReport, QDate(2003, 1, 1), QDate(2003, 6, 30));
        ASSERT_TRUE(rows.ok());
        EXPECT_EQ(balances(rows.value(), {"1010", "4100", "4200"}),
                  QStringList({"1010 7650.00", "4100 3800.00", "4200 1250.00"}));
    }
    // Center 002 has no 4100 line, so 4100 is 0.00, while 1010 and 4200 carry its 1000.00.
    auto building = compute("[Cost002]", "002", IncomeStatementReport, QDate(2003, 1, 1), QDate(2003, 6, 30));
    EXPECT_EQ(balances(building.value(), {"1010", "4100", "4200"}),
              QStringList({"1010 1000.00", "4100 0.00", "4200 1000.00"}));
}

TEST_F(CenterBalancesTest, StartingBalancesCountTheCentersLinesBeforeTheReportStart)
{
    centerLine("2003-01-01", "5200", "40", "001"); // on the fiscal start: counted
    centerLine("2003-04-01", "5200", "5", "001");  // on the report start: not counted
    centerLine("2003-02-01", "5200", "25", "002");
    // 100000 sets a 10.00 opening for 5200, and 4100's NULL opening counts as zero.
    run(generalDb(), "UPDATE [Cost001] SET [Opening] = 100000 WHERE [Account Number] = '5200'");
    run(generalDb(), "UPDATE [Cost001] SET [Opening] = NULL WHERE [Account Number] = '4100'");
    auto rows = LoadLedger(generalDb(), "[Cost001]");
    ASSERT_TRUE(rows.ok());
    // The range runs from 4000 to 5200, with the report starting on 1 April. Worked: 5200 is its
    // 10.00 opening plus 40 (Jan 1) plus 50 (Mar 10), giving 100.00; the Apr 1 line and center
    // 002's 25 are left out. 4100 is its 200 credit of Feb 1.
    ASSERT_TRUE(ComputeStartingBalances(generalDb(), rows.value(), CountedCenter("001"), "4000", "5200",
                                        QDate(2003, 4, 1), QDate(2003, 1, 1))
                    .ok());
    QStringList starting;
    for (const LedgerRow& r : rows.value()) {
        if (r.startingSet)
            starting << r.number + " " + r.starting->formatPlain();
    }
    EXPECT_EQ(starting, QStringList({"4100 200.00", "4200 0.00", "5100 0.00", "5200 100.00"}));

    // A range that holds no accounts fails with No current record.
    const auto empty = ComputeStartingBalances(generalDb(), rows.value(), CountedCenter("001"), "6000",
                                               "7000", QDate(2003, 4, 1), QDate(2003, 1, 1));
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.error().message(), "No current record.");
}
