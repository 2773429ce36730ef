/*
 * Tests of BankBalances on a test book. compute derives each bank row's opening, debit, credit and
 * balance from the chart and the journal. store writes those figures into the Bank table, and a
 * read-only user may compute but not store. The last test checks FiscalMonths' names and dates
 * against the fiscal start.
 */
#include "support/TestBook.h"

#include "banks/BankBalances.h"
#include "banks/FiscalMonths.h"
#include "platform/UserRights.h"

using namespace BankBalances;

class BankBalancesTest : public TestBook {};

// 1010: opening 1000, deposits 500 + 250, a check of 300: balance 1450. 1020 has no lines.
// 1030 is a bank row whose account is not in the chart.
TEST_F(BankBalancesTest, ComputesFromTheJournalAndKeepsARowWithoutItsAccount)
{
    addAccount("1010", "R", {}, "1000");
    addAccount("1020", "R", {}, "75");
    addAccount("4100", "R");
    postEntry("2026-10-02", "1010", "4100", "500");
    postEntry("2026-10-09", "1010", "4100", "250");
    check("2026-10-10", "1010", "300", "101");
    addBank("1010");
    addBank("1020");
    addBank("1030");
    // Amounts are stored in ten-thousandths, so 1030 holds a balance of 99.00 and an opening of
    // 11.00 that no journal line explains.
    run(generalDb(), "UPDATE Bank SET Balance = 990000, Opening = 110000 WHERE [Account Number] = '1030'");

    auto computed = compute(generalDb());
    ASSERT_TRUE(computed.ok()) << computed.error().message().toStdString();
    ASSERT_EQ(computed->size(), 3);
    // The chart has no 1030, so compute still succeeds and leaves that row's figures empty.
    EXPECT_FALSE(computed->at(2).figures.has_value());
    EXPECT_EQ(missingAccountText("1030"),
              "General Ledger Account 1030 does not exist!\nAdd the account or delete the bank record.");

    ASSERT_TRUE(store(generalDb(), computed.value()).ok());
    // 1020 has no lines, so its opening of 75 passes straight to its balance. 1030 keeps its
    // stored opening and balance, and its debit and credit stay null.
    EXPECT_EQ(rows(generalDb(),
                   "SELECT [Account Number], Opening, Debit, Credit, Balance FROM Bank ORDER BY rowid",
                   {"Opening", "Debit", "Credit", "Balance"}),
              (QStringList{"1010|1000.00|750.00|300.00|1450.00", "1020|75.00|0.00|0.00|75.00",
                           "1030|11.00|null|null|99.00"}));
}

// Two bank rows on one account (the table allows it), one written in another letter case: each
// row shows the account's whole figures, counted once.
TEST_F(BankBalancesTest, TwoRowsOnOneAccountEachShowItsWholeFigures)
{
    addAccount("A100", "R", {}, "10");
    addAccount("4100", "R");
    postEntry("2026-10-02", "A100", "4100", "5");
    check("2026-10-03", "A100", "2", "7");
    addBank("A100");
    addBank("a100");
    auto computed = compute(generalDb());
    ASSERT_TRUE(computed.ok()) << computed.error().message().toStdString();
    ASSERT_EQ(computed->size(), 2);
    for (const Row& row : computed.value()) {
        // The lower-case row finds A100 too, so the bank row's account is matched whatever its
        // letter case.
        ASSERT_TRUE(row.figures.has_value()) << row.account.toStdString();
        EXPECT_EQ(row.figures->debit, Currency::fromUnits(5));
        EXPECT_EQ(row.figures->credit, Currency::fromUnits(2));
        // 10 + 5 − 2 = 13 on each of the two rows.
        EXPECT_EQ(row.figures->balance, Currency::fromUnits(13));
    }
}

TEST_F(BankBalancesTest, AReadOnlyUserSeesTheFiguresButStoresNothing)
{
    addAccount("1010", "R", {}, "10");
    // The entry debits and credits 1010 alike, so the balance stays at the opening of 10.
    postEntry("2026-10-02", "1010", "1010", "5");
    addBank("1010");
    // With permission 1, compute still gives the figures but store is refused.
    UserPermission = 1;
    auto computed = compute(generalDb());
    ASSERT_TRUE(computed.ok());
    EXPECT_EQ(computed->at(0).figures->balance, Currency::fromUnits(10));
    EXPECT_FALSE(store(generalDb(), computed.value()).ok());
    // The right is given back before the table is read; a null Balance shows that the refused
    // store wrote nothing.
    UserPermission = 0;
    EXPECT_EQ(rows(generalDb(), "SELECT Balance FROM Bank"), QStringList{"null"});
}

TEST(FiscalMonths, NamesWrapPastDecemberAndMonthsFollowTheFiscalStart)
{
    // Month numbers past 12 wrap around: 13 is January and 23 is November.
    EXPECT_EQ(FiscalMonths::FiscalMonthName(13), "January");
    EXPECT_EQ(FiscalMonths::FiscalMonthName(23), "November");
    EXPECT_EQ(FiscalMonths::FiscalMonthShortName(12), "Dec:");
    EXPECT_EQ(FiscalMonths::FiscalMonthShortName(7 + 6), "Jan:");
    const QDate october(2026, 10, 1);
    // Months count from the fiscal start, the first being 0. In a year begun in October 2026,
    // month 4 is February 2027 and ends on the 28th; month 11 ends on 30 September 2027.
    EXPECT_EQ(FiscalMonths::monthStart(october, 4), QDate(2027, 2, 1));
    EXPECT_EQ(FiscalMonths::monthEnd(october, 4), QDate(2027, 2, 28));
    EXPECT_EQ(FiscalMonths::monthEnd(october, 11), QDate(2027, 9, 30));
}
