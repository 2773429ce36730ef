#include "CenterBook.h"

#include "costcenters/CenterAccounts.h"
#include "platform/WriteAccess.h"
#include "startup/Globals.h"

namespace {

class CenterAccountsTest : public CenterBookTest {
protected:
    void SetUp() override
    {
        CenterBookTest::SetUp();
        run(generalDb(), "DELETE FROM [Cost002] WHERE [Account Number] = '5100'");
        run(generalDb(),
            "UPDATE [Chart] SET [Opening] = 120000, [Budget] = 2400000, [1st Qtr] = 600000, [March] = 200000 "
            "WHERE [Account Number] = '5100'");
    }
    void TearDown() override
    {
        UserPermission = 0;
        CenterBookTest::TearDown();
    }
    QStringList row5100(const QString& table) const
    {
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
    EXPECT_EQ(row5100("Cost002"), QStringList{"5100|R|E|12.00|240.00|5100 - Salaries|null|null"});

    const auto again = CenterAccounts::addAccount(generalDb(), "002", "5100");
    EXPECT_FALSE(again.ok());
    EXPECT_EQ(row5100("Cost002").size(), 1);
}

TEST_F(CenterAccountsTest, RemovedAccountLeavesThisCenterOnly)
{
    ASSERT_TRUE(CenterAccounts::removeAccount(generalDb(), "001", "5100").ok());
    EXPECT_TRUE(row5100("Cost001").isEmpty());
    EXPECT_EQ(row5100("Chart").size(), 1);
    EXPECT_EQ(rows(generalDb(), "SELECT count(*) FROM [Journal] WHERE [Account Number] = '5100'"),
              QStringList{"2"});

    for (const QString none : {"", " "}) {
        const auto refused = CenterAccounts::removeAccount(generalDb(), none, "5100");
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().message(), "No Costcenter selected.");
    }
    EXPECT_EQ(row5100("Chart").size(), 1);
}

TEST_F(CenterAccountsTest, OpeningsAndBudgetsGoToTheCentersTableOrToTheChart)
{
    ASSERT_TRUE(CenterAccounts::storeOpening(generalDb(), "001", "5100", "1,250.5").ok());
    ASSERT_TRUE(CenterAccounts::storeBudget(generalDb(), "001", "5100", "1st Qtr", "90").ok());
    ASSERT_TRUE(CenterAccounts::storeBudget(generalDb(), "001", "5100", "March", "").ok());
    EXPECT_EQ(row5100("Cost001"), QStringList{"5100|R|E|1250.50|null|5100 - Salaries|90.00|null"});
    EXPECT_EQ(row5100("Chart"), QStringList{"5100|R|E|12.00|240.00|5100 - Salaries|60.00|20.00"});

    ASSERT_TRUE(CenterAccounts::storeOpening(generalDb(), "", "5100", "").ok());
    EXPECT_EQ(row5100("Chart"), QStringList{"5100|R|E|null|240.00|5100 - Salaries|60.00|20.00"});

    const auto refused = CenterAccounts::storeOpening(generalDb(), "001", "5100", "ten");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message(), "Enter a currency value.");
}

TEST_F(CenterAccountsTest, ReadOnlyUserChangesNoAccount)
{
    UserPermission = 1;
    for (const auto& result : {CenterAccounts::addAccount(generalDb(), "002", "5100"),
                               CenterAccounts::removeAccount(generalDb(), "001", "5100"),
                               CenterAccounts::storeOpening(generalDb(), "001", "5100", "5"),
                               CenterAccounts::storeBudget(generalDb(), "001", "5100", "Budget", "5")}) {
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind, ErrorKind::ReadOnly);
    }
    EXPECT_EQ(row5100("Cost001"), QStringList{"5100|R|E|0.00|null|5100 - Salaries|null|null"});
}
