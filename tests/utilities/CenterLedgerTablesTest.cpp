#include "journal/CenterLedgerTables.h"
#include "ledger/ChartRules.h"
#include "platform/Database.h"
#include "startup/Globals.h"
#include "support/TestBook.h"
#include "utilities/Yearend.h"

#include <functional>

namespace {

// The cost centers' ledger tables as their two walkers meet them: a chart account saved, which
// reaches every center's table, and the year's close, which closes each. The parish book has
// the main-ledger row and center 01; center "7  " (a trailing blank kept in its ID) gets a table
// made by the shared making and a year of its own lines.
class CenterLedgerTablesTest : public TestBook, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        seedYearendParish();
        run(generalDb(), "INSERT INTO [Cost Center] ([ID], [Name]) VALUES ('7  ', 'Hall')");
        ASSERT_TRUE(CenterLedgerTables::create(generalDb(), "7  "));
        addJournalLine({50, "2025-04-01", "1010", "60", "null", "7  "});
        addJournalLine({50, "2025-04-01", "4100", "null", "60", "7  "});
    }

    struct Caller {
        const char* name;
        std::function<Result<void>()> run;
        // Whether the caller has been through a center's table.
        std::function<bool(const QString& table)> reached;
        QString missingTable; // its refusal when a center's table is gone
    };

    Caller caller() { return callers()[GetParam()]; }

    QList<Caller> callers()
    {
        return {
            {"chart account saved",
             [this] {
                 return ChartRules::saveAccount(generalDb(), {"5150", "Postage", "L", ""},
                                                ChartRules::Mode::Add, true);
             },
             [this](const QString& table) {
                 return !rows(generalDb(), "SELECT 1 FROM [" + table + "] WHERE [Account Number] = '5150'")
                             .isEmpty();
             },
             "The table 'Cost7' does not exist."},
            {"year closed",
             [this] {
                 Yearend::Options o;
                 o.transferFiles = false;
                 return Yearend::close(o, *Yearend::fiscalYear(), DataLocation);
             },
             [this](const QString& table) {
                 return !rows(generalDb(), "SELECT 1 FROM [" + table
                                               + "] WHERE [Account Number] = '1010' AND [Entries] <> 0")
                             .isEmpty();
             },
             "The ledger table Cost7 of cost center 7 is missing."},
        };
    }

    QStringList ledgers()
    {
        return rows(generalDb(), "SELECT * FROM [Cost01]") + rows(generalDb(), "SELECT * FROM [Chart]");
    }
};

} // namespace

TEST_F(CenterLedgerTablesTest, TheMakingCopiesTheChartWithoutItsFigures)
{
    EXPECT_EQ(rows(generalDb(),
                   "SELECT [Account Number], [Opening], [Entries] FROM [Cost7] WHERE [Account Number] "
                   "IN ('1010', '3100') ORDER BY 1"),
              (QStringList{"1010|0|null", "3100|0|null"}));
    EXPECT_EQ(Db::columns(generalDb(), "Cost7"), Db::columns(generalDb(), "Chart").mid(0, 27));
    // A table of that name already there, or an ID that can name none: refused.
    EXPECT_FALSE(CenterLedgerTables::create(generalDb(), "01"));
    EXPECT_FALSE(CenterLedgerTables::create(generalDb(), " Center"));
}

TEST_F(CenterLedgerTablesTest, EveryCenterThatNamesATableIsListedInItsOrder)
{
    auto centers = CenterLedgerTables::centers(generalDb());
    ASSERT_TRUE(centers);
    QStringList found;
    for (const auto& center : centers.value())
        found << center.id + "|" + center.table;
    EXPECT_EQ(found, (QStringList{"01|Cost01", "7  |Cost7"}));
}

TEST_P(CenterLedgerTablesTest, EachCallerReachesEveryCenterTable)
{
    const Caller c = caller();
    EXPECT_FALSE(c.reached("Cost01")) << c.name;
    const auto done = c.run();
    ASSERT_TRUE(done) << c.name << ": " << done.error().message().toStdString();
    for (const char* table : {"Cost01", "Cost7"})
        EXPECT_TRUE(c.reached(table)) << c.name << ", " << table;
}

TEST_P(CenterLedgerTablesTest, AMissingCenterTableIsNamedAndNothingIsWritten)
{
    const Caller c = caller();
    run(generalDb(), "DROP TABLE [Cost7]");
    const QStringList before = ledgers();
    const auto done = c.run();
    ASSERT_FALSE(done) << c.name;
    EXPECT_EQ(done.error().message(), c.missingTable) << c.name;
    EXPECT_EQ(ledgers(), before) << c.name;
    EXPECT_FALSE(c.reached("Cost01")) << c.name;
}

// The chart's account list kept in step (ledger) and the year's close (utilities).
INSTANTIATE_TEST_SUITE_P(Callers, CenterLedgerTablesTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "ChartAccountSaved" : "YearClosed");
                         });
