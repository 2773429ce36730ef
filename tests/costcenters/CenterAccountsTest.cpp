/*
 * Tests how accounts are added to and removed from a cost center's table, and how openings and
 * budgets are stored, on the two-center book of CenterBookTest. SetUp takes 5100 out of center 002
 * so it can be added again, and gives the chart's 5100 figures by which a copied row can be told
 * apart. row5100 reads that row from any table. Refusals are checked both by their words and by
 * the tables staying as they were.
 */
#include "CenterBook.h"

#include "costcenters/CenterAccounts.h"
#include "ledger/AccountUse.h"
#include "platform/WriteAccess.h"
#include "startup/Globals.h"

namespace {

class CenterAccountsTest : public CenterBookTest {
protected:
    void SetUp() override
    {
        CenterBookTest::SetUp();
        run(generalDb(), "DELETE FROM [Cost002] WHERE [Account Number] = '5100'");
        // Stored amounts are ten-thousandths: 120000 is a 12.00 opening, 2400000 a 240.00 budget,
        // 600000 is 60.00 for the first quarter and 200000 is 20.00 for March.
        run(generalDb(),
            "UPDATE [Chart] SET [Opening] = 120000, [Budget] = 2400000, [1st Qtr] = 600000, [March] = 200000 "
            "WHERE [Account Number] = '5100'");
    }
    void TearDown() override
    {
        // UserPermission is a global that the read-only test sets, so it is reset here before the
        // next test runs.
        UserPermission = 0;
        CenterBookTest::TearDown();
    }
    QStringList row5100(const QString& table) const
    {
        // The expectations show the four named columns as amounts such as 12.00, and a NULL as
        // null.
        return rows(generalDb(),
                    "SELECT [Account Number], [Code], [Type], [Opening], [Budget], [Number/Name], [1st Qtr], "
                    "[March] FROM ["
                        + table + "] WHERE [Account Number] = '5100'",
                    {"Opening", "Budget", "1st Qtr", "March"});
    }
};

} // namespace

TEST_F(CenterAccountsTest, AddedAccountTakesTheChartsFirstTenColumnsOnce)
{
    ASSERT_TRUE(CenterAccounts::addAccount(generalDb(), "002", "5100").ok());
    // The new row copies the chart's code, type, opening, budget and name, but not its 1st Qtr or
    // March figures.
    EXPECT_EQ(row5100("Cost002"), QStringList{"5100|R|E|12.00|240.00|5100 - Salaries|null|null"});

    // A second add of the same account fails and leaves a single row rather than a duplicate.
    const auto again = CenterAccounts::addAccount(generalDb(), "002", "5100");
    EXPECT_FALSE(again.ok());
    EXPECT_EQ(row5100("Cost002").size(), 1);
}

TEST_F(CenterAccountsTest, RemovedAccountLeavesThisCenterOnly)
{
    ASSERT_TRUE(CenterAccounts::removeAccount(generalDb(), "001", "5100").ok());
    EXPECT_TRUE(row5100("Cost001").isEmpty());
    EXPECT_EQ(row5100("Chart").size(), 1);
    // The center's two journal lines on 5100 remain; only the account row goes.
    EXPECT_EQ(rows(generalDb(), "SELECT count(*) FROM [Journal] WHERE [Account Number] = '5100'"),
              QStringList{"2"});

    // An empty and a blank center name are both treated as no center selected.
    for (const QString none : {"", " "}) {
        const auto refused = CenterAccounts::removeAccount(generalDb(), none, "5100");
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().message(), "No Costcenter selected.");
    }
    EXPECT_EQ(row5100("Chart").size(), 1);
}

// Remove keeps the chart's rules on the center's own chart: an account with a figure of the
// center, that lines of the center name or that a setting names stays, and the center's table is
// left as it was; one that only another center's lines name goes.
TEST_F(CenterAccountsTest, RemoveKeepsWhatTheCenterStillCarries)
{
    // 150000 gives 1020 a balance of 15.00 in center 001.
    run(generalDb(), "UPDATE [Cost001] SET [Balance] = 150000 WHERE [Account Number] = '1020'");
    // 1010 holds the 300.00 opening from CenterBook, 5200 carries the 50.00 line of Mar 10, and
    // 3200 is named by a setting.
    const struct {
        const char* account;
        const char* refusal;
    } refused[] = {
        {"1010", "Account 1010 has an opening balance: it cannot be deleted."},
        {"1020", "Account 1020 has a balance: it cannot be deleted."},
        {"5200", "Account 5200 is still used in Journal: it cannot be deleted."},
        {"3200", "Account 3200 is still used in System: it cannot be deleted."},
    };
    const QString ledger = "SELECT [Account Number], [Opening], [Balance] FROM [Cost001] ORDER BY 1";
    const QStringList before = rows(generalDb(), ledger);
    for (const auto& c : refused) {
        SCOPED_TRACE(c.account);
        const auto removed = CenterAccounts::removeAccount(generalDb(), "001", c.account);
        ASSERT_FALSE(removed.ok());
        EXPECT_EQ(removed.error().message(), c.refusal);
    }
    // No refusal wrote anything: the center's openings and balances are unchanged.
    EXPECT_EQ(rows(generalDb(), ledger), before);

    // 4200 is named only by center 002's Feb 5 line, so 001 may drop it while 002 keeps it.
    ASSERT_TRUE(CenterAccounts::removeAccount(generalDb(), "001", "4200").ok());
    EXPECT_EQ(rows(generalDb(), "SELECT 'Cost001' FROM [Cost001] WHERE [Account Number] = '4200' UNION ALL "
                                "SELECT 'Cost002' FROM [Cost002] WHERE [Account Number] = '4200'"),
              QStringList{"Cost002"});
}

TEST_F(CenterAccountsTest, OpeningsAndBudgetsGoToTheCentersTableOrToTheChart)
{
    // The thousands separator is accepted: 1,250.5 is stored as 1250.50 in Cost001, and the chart
    // keeps its 12.00.
    ASSERT_TRUE(CenterAccounts::storeOpening(generalDb(), "001", "5100", "1,250.5", amount("0")).ok());
    ASSERT_TRUE(CenterAccounts::storeBudget(generalDb(), "001", "5100", "1st Qtr", "90", QVariant()).ok());
    // An empty figure stores NULL rather than zero.
    ASSERT_TRUE(CenterAccounts::storeBudget(generalDb(), "001", "5100", "March", "", QVariant()).ok());
    EXPECT_EQ(row5100("Cost001"), QStringList{"5100|R|E|1250.50|null|5100 - Salaries|90.00|null"});
    EXPECT_EQ(row5100("Chart"), QStringList{"5100|R|E|12.00|240.00|5100 - Salaries|60.00|20.00"});

    // With no center the opening goes to the chart, and empty text clears it to null.
    ASSERT_TRUE(CenterAccounts::storeOpening(generalDb(), "", "5100", "", amount("12")).ok());
    EXPECT_EQ(row5100("Chart"), QStringList{"5100|R|E|null|240.00|5100 - Salaries|60.00|20.00"});

    const auto refused = CenterAccounts::storeOpening(generalDb(), "001", "5100", "ten", amount("1250.50"));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message(), "Enter a currency value.");
}

TEST_F(CenterAccountsTest, ReadOnlyUserChangesNoAccount)
{
    UserPermission = 1;
    // An ok result maps to an empty optional, which never equals ReadOnly, so any call that went
    // through fails the check.
    const auto refusal = [](const auto& result) {
        return result.ok() ? std::optional<ErrorKind>() : std::optional(result.error().kind);
    };
    for (const std::optional<ErrorKind> kind :
         {refusal(CenterAccounts::addAccount(generalDb(), "002", "5100")),
          refusal(CenterAccounts::removeAccount(generalDb(), "001", "5100")),
          refusal(CenterAccounts::storeOpening(generalDb(), "001", "5100", "5", amount("0"))),
          refusal(CenterAccounts::storeBudget(generalDb(), "001", "5100", "Budget", "5", QVariant()))})
        EXPECT_EQ(kind, ErrorKind::ReadOnly);
    // None of the four calls wrote: Cost001's 5100 row keeps its 0.00 opening and has no budget.
    EXPECT_EQ(row5100("Cost001"), QStringList{"5100|R|E|0.00|null|5100 - Salaries|null|null"});
}

// A bank, a loan or an investment names the main chart's account, never a center's row: such a
// row of the center goes, while the chart keeps its account. The bank integration account, which
// the center's receipts and payments are posted to, stays in the center.
TEST_F(CenterAccountsTest, RowsOnlyTheBanksAndRegistersNameGoFromTheCenter)
{
    addBank("1020");
    addLoan("2100", "Roof");
    run(generalDb(), "INSERT INTO [Investments] ([Account Number], [Name]) VALUES ('1100', 'Bonds')");
    for (const char* account : {"1020", "2100", "1100"}) {
        // These accounts are named by the bank, loan and investment registers, yet removing them
        // from center 002 still succeeds.
        const auto removed = CenterAccounts::removeAccount(generalDb(), "002", account);
        EXPECT_TRUE(removed.ok()) << account << ": " << removed.error().message().toStdString();
    }
    EXPECT_EQ(rows(generalDb(), "SELECT [Account Number] FROM [Cost002] WHERE [Account Number] IN "
                                "('1020', '2100', '1100')"),
              QStringList{});
    // The chart's 1020 is still held by the bank.
    const auto chartKept =
        AccountUse::checkAccountsStay(generalDb(), QString(), {"1020"}, AccountUse::cannotBeDeleted());
    ASSERT_FALSE(chartKept.ok());
    EXPECT_EQ(chartKept.error().message(), "Account 1020 is still used in Bank: it cannot be deleted.");

    // Once the bank integration setting names 1020, center 001 may not drop it, and its row stays.
    setLedgerSetting("Bank", "1020");
    const auto refused = CenterAccounts::removeAccount(generalDb(), "001", "1020");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message(), "Account 1020 is still used in System: it cannot be deleted.");
    EXPECT_EQ(rows(generalDb(), "SELECT count(*) FROM [Cost001] WHERE [Account Number] = '1020'"),
              QStringList{"1"});
}
