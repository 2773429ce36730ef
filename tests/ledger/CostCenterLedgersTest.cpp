/*
 * Checks that adding, renaming and deleting a chart account is carried into each cost center's
 * ledger table, whose name CenterLedgerTables::tableName builds from the center ID. The fixture
 * sets up a book with a blank-ID main-ledger row and three centers. Its save helper wraps
 * ChartRules::saveAccount, and its ledger helper reads one center table as pipe-joined rows. The
 * tests cover figures that block deletion or recoding, rollback of the whole change when a center
 * table is missing, and the flag that leaves centers untouched.
 */
#include "StagedLine.h"
#include "support/TestBook.h"

#include "journal/CenterLedgerTables.h"
#include "ledger/ChartRules.h"
#include "ledger/GeneralDataSources.h"

using ChartRules::Mode;

namespace {

// A book with the main-ledger row and three centers, each with its ledger table.
class CostCenterLedgersTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        openSystem();
        addAccount("5000", "H", "A", "0", "Expenses");
        // The blank ID gives an empty table name, so this row has no ledger table of its own.
        addCostCenter(" ", "Main");
        addCostCenter("001", "Parish");
        addCostCenter("002", "School");
        // The trailing blanks are dropped from the table name, giving Cost7.
        addCostCenter("7  ", "Hall");
    }

    Result<void> save(const QString& number, const QString& name, const QString& code, Mode mode = Mode::Add)
    {
        // In edit mode the existing row is opened first and handed to saveAccount; if opening
        // fails, an empty Opened is passed, as in add mode.
        const auto opened = mode == Mode::Edit ? ChartRules::openAccount(generalDb(), number)
                                               : Result<EditedRow::Opened>(EditedRow::Opened{});
        // The true argument turns on center upkeep; the test that passes false shows centers left
        // alone.
        return ChartRules::saveAccount(generalDb(), {number, name, code, ""}, mode, true, {},
                                       opened ? opened.value() : EditedRow::Opened{});
    }
    QStringList ledger(const QString& table)
    {
        // Each row comes back joined by "|" with NULL shown as "null", e.g. "5150|Postage|R|E|5150
        // - Postage|null".
        return rows(generalDb(),
                    "SELECT [Account Number], [Account Name], [Code], [Type], [Number/Name], [Opening] "
                    "FROM ["
                        + table + "] ORDER BY [Account Number]");
    }
};

} // namespace

TEST(CostCenterLedgerNames, TableIsCostFollowedByTheIdWithoutTrailingBlanks)
{
    EXPECT_EQ(CenterLedgerTables::tableName("001"), "Cost001");
    EXPECT_EQ(CenterLedgerTables::tableName("7  "), "Cost7");
    // An all-blank ID of any length maps to no table.
    EXPECT_EQ(CenterLedgerTables::tableName(" "), "");
    EXPECT_EQ(CenterLedgerTables::tableName("   "), "");
}

TEST_F(CostCenterLedgersTest, NewAccountReachesEveryCenter)
{
    ASSERT_TRUE(save("5150", "Postage", "R").ok());
    for (const char* table : {"Cost001", "Cost002", "Cost7"})
        EXPECT_EQ(ledger(table), QStringList{"5150|Postage|R|E|5150 - Postage|null"}) << table;
}

TEST_F(CostCenterLedgersTest, RenamedAccountFollowsWhereTheCenterHasItAndKeepsItsFigures)
{
    ASSERT_TRUE(save("5150", "Postage", "R").ok());
    // A figure is set here so the rename can be shown to keep it.
    run(generalDb(), "UPDATE [Cost001] SET [Opening] = 500000");
    // Cost002 loses the row, and the rename must not add it back.
    run(generalDb(), "DELETE FROM [Cost002]");

    ASSERT_TRUE(save("5150", "Postage \"Stamps\"", "L", Mode::Edit).ok());
    EXPECT_EQ(ledger("Cost001"), QStringList{"5150|Postage \"Stamps\"|L|E|5150 - Postage \"Stamps\"|500000"});
    EXPECT_EQ(ledger("Cost7"), QStringList{"5150|Postage \"Stamps\"|L|E|5150 - Postage \"Stamps\"|null"});
    EXPECT_EQ(ledger("Cost002"), QStringList{});
}

TEST_F(CostCenterLedgersTest, DeletedAccountLeavesEveryCenter)
{
    ASSERT_TRUE(save("5150", "Postage", "R").ok());
    ASSERT_TRUE(save("5160", "Printing", "R").ok());
    // Deleting still succeeds where a center already lacks the row.
    run(generalDb(), "DELETE FROM [Cost002] WHERE [Account Number] = '5150'");

    ASSERT_TRUE(ChartRules::deleteAccount(generalDb(), "5150", true, QString()).ok());
    for (const char* table : {"Cost001", "Cost002", "Cost7"})
        EXPECT_EQ(rows(generalDb(), QString("SELECT [Account Number] FROM [%1]").arg(table)),
                  QStringList{"5160"})
            << table;
    // Only 5000 and 5160 are left in the chart.
    EXPECT_EQ(count(generalDb(), "Chart"), 2);
}

// A center's figure of an account keeps it in the chart as the chart's own would: it is not
// deleted (nor taken from any center), and its code keeps carrying figures.
TEST_F(CostCenterLedgersTest, AnAccountACenterGivesAFigureStays)
{
    ASSERT_TRUE(save("5150", "Postage", "R").ok());
    const struct {
        const char* figure;
        const char* center;
        const char* recoded;
    } cases[] = {
        {"Opening", "Cost001",
         "Account 5150 has an opening balance in Cost001: its code can only be R or L."},
        {"Balance", "Cost7", "Account 5150 has a balance in Cost7: its code can only be R or L."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.figure);
        // The same figure of 500000 is set in one center per case; it alone must block both
        // deletion and a recode to H.
        run(generalDb(), QString("UPDATE [%1] SET [%2] = 500000").arg(c.center, c.figure));

        const auto deleted = ChartRules::deleteAccount(generalDb(), "5150", true, QString());
        ASSERT_FALSE(deleted.ok());
        EXPECT_EQ(deleted.error().message(), "Postage has a current balance. You can not remove it.");
        const auto recoded = save("5150", "Postage", "H", Mode::Edit);
        ASSERT_FALSE(recoded.ok());
        EXPECT_EQ(recoded.error().message(), c.recoded);
        EXPECT_EQ(count(generalDb(), "Chart"), 2);
        for (const char* table : {"Cost001", "Cost002", "Cost7"})
            EXPECT_EQ(rows(generalDb(), QString("SELECT [Code] FROM [%1]").arg(table)), QStringList{"R"})
                << table;
        // Clearing the figure lets the next case start clean and lets the final delete succeed.
        run(generalDb(), QString("UPDATE [%1] SET [%2] = NULL").arg(c.center, c.figure));
    }
    ASSERT_TRUE(ChartRules::deleteAccount(generalDb(), "5150", true, QString()).ok());
    EXPECT_EQ(count(generalDb(), "Cost001"), 0);
}

TEST_F(CostCenterLedgersTest, MissingCenterTableRollsTheWholeChangeBack)
{
    ASSERT_TRUE(save("5150", "Postage", "R").ok());
    // With Cost002 gone, each of add, rename and delete fails, and neither the chart nor the other
    // centers change.
    run(generalDb(), "DROP TABLE [Cost002]");

    const auto added = save("5160", "Printing", "R");
    ASSERT_FALSE(added.ok());
    EXPECT_TRUE(added.error().message().contains("Cost002"));
    EXPECT_EQ(rows(generalDb(), "SELECT count(*) FROM [Chart] WHERE [Account Number] = '5160'"),
              QStringList{"0"});
    EXPECT_EQ(ledger("Cost001"), QStringList{"5150|Postage|R|E|5150 - Postage|null"});

    const auto renamed = save("5150", "Stamps", "R", Mode::Edit);
    ASSERT_FALSE(renamed.ok());
    EXPECT_EQ(rows(generalDb(), "SELECT [Account Name] FROM [Chart] WHERE [Account Number] = '5150'"),
              QStringList{"Postage"});
    EXPECT_EQ(ledger("Cost001"), QStringList{"5150|Postage|R|E|5150 - Postage|null"});

    const auto deleted = ChartRules::deleteAccount(generalDb(), "5150", true, QString());
    ASSERT_FALSE(deleted.ok());
    EXPECT_EQ(count(generalDb(), "Chart"), 2);
    EXPECT_EQ(ledger("Cost001"), QStringList{"5150|Postage|R|E|5150 - Postage|null"});
    EXPECT_EQ(ledger("Cost7"), QStringList{"5150|Postage|R|E|5150 - Postage|null"});
}

TEST_F(CostCenterLedgersTest, CentersAreLeftAloneWhenCostCentersAreNotInUse)
{
    // With upkeep off, the dropped table is never touched and Cost001 gets no row.
    ASSERT_TRUE(ChartRules::saveAccount(generalDb(), {"5150", "Postage", "R", ""}, Mode::Add, false).ok());
    run(generalDb(), "DROP TABLE [Cost002]");
    ASSERT_TRUE(ChartRules::deleteAccount(generalDb(), "5150", false, QString()).ok());
    EXPECT_EQ(ledger("Cost001"), QStringList{});
}

TEST_F(CostCenterLedgersTest, OnlyTheMainLedgerRowMeansNoCenterTable)
{
    // Only the main-ledger row remains, so no center table is written, though Cost001 still
    // exists.
    run(generalDb(), "DELETE FROM [Cost Center] WHERE [ID] <> ' '");
    run(generalDb(), "DROP TABLE [Cost002]");
    ASSERT_TRUE(save("5150", "Postage", "R").ok());
    EXPECT_EQ(ledger("Cost001"), QStringList{});
}

TEST_F(CostCenterLedgersTest, AccountListOnlyForAnExistingCenterTable)
{
    // A trailing blank in the ID still finds Cost001.
    EXPECT_TRUE(GeneralSources::costCenterAccounts(generalDb(), "001 ").ok());
    EXPECT_FALSE(GeneralSources::costCenterAccounts(generalDb(), "003").ok());
    // An ID that names no existing center table is refused, even when it carries a bracket and SQL
    // text.
    EXPECT_FALSE(GeneralSources::costCenterAccounts(generalDb(), "001] WHERE 1; --").ok());
}
