/*
 * Tests for `CenterTables`, which creates, edits and deletes cost centers together with each
 * center's ledger table, named "Cost" plus the ID. The `CenterBookTest` fixture supplies a general
 * database that already holds centers 001 and 002 with their tables; Cost001 holds an opening of
 * 300.00 on account 1010. Each test calls `CenterTables` or `ChartRules` and then reads the
 * database back through `rows()` and the `Db` helpers. `rows()` joins each row's columns with '|',
 * and it prints the columns it is given by name as amounts or "null". Some tests change the global
 * `UserPermission`, so the fixture puts it back after every test.
 */
#include "CenterBook.h"

#include "costcenters/CenterMessages.h"
#include "costcenters/CenterTables.h"
#include "ledger/ChartRules.h"
#include "platform/Database.h"
#include "platform/WriteAccess.h"
#include "startup/Globals.h"

using CenterTables::Center;

namespace {

class CenterTablesTest : public CenterBookTest {
protected:
    void TearDown() override
    {
        // `UserPermission` is a global that outlives the test; the read-only test sets it to 1. It
        // must be reset here, or every later test in the run would be refused with ReadOnly.
        UserPermission = 0;
        CenterBookTest::TearDown();
    }

    // The starting date is fixed, so the first test can read it back as 2003-06-30 in the center's
    // row. Name "Choir" and type "C" are valid defaults, so a case changes only the field it
    // tests.
    Result<void> create(const QString& id, const QString& name = "Choir", const QString& type = "C")
    {
        return CenterTables::createCenter(generalDb(), Center{id, name, type}, QDate(2003, 6, 30));
    }
    QStringList centers() const
    {
        // Ordering by ID keeps list comparisons stable, e.g. {"001|Youth Group|C",
        // "002|Building|J"} for the fixture's two centers.
        return rows(generalDb(), "SELECT [ID], [Name], [Type] FROM [Cost Center] ORDER BY [ID]");
    }
    bool hasTable(const QString& name) const { return Db::hasTable(generalDb(), name); }
};

// The column names in the order `Db::columns` must return them for a new center table.
const QStringList LedgerColumns = {
    "Account Number", "Account Name", "Code",        "Type",     "Opening",  "Starting", "Budget",
    "Entries",        "Balance",      "Number/Name", "1st Qtr",  "2nd Qtr",  "3rd Qtr",  "4th Qtr",
    "January",        "February",     "March",       "April",    "May",      "June",     "July",
    "August",         "September",    "October",     "November", "December", "Actual"};

} // namespace

TEST_F(CenterTablesTest, NewCenterGetsTheChartWithoutItsFiguresButWithItsPeriodBudgets)
{
    // The chart carries the report columns (`Legend`, `Debit`, `Credit`) as well: only the 27
    // ledger columns are taken.
    run(generalDb(),
        "UPDATE [Chart] SET [Budget] = 1200000, [Starting] = 10000, [Entries] = 20000, [Balance] = 30000, "
        "[1st Qtr] = 300000, [December] = 100000, [Actual] = 40000, [Debit] = 5 WHERE [Account Number] = "
        "'1010'");

    ASSERT_TRUE(create("7").ok());

    // Checks the names only; the next lines check what each column declares.
    EXPECT_EQ(Db::columns(generalDb(), "Cost7"), LedgerColumns);
    const QString declared = "SELECT name, type, [notnull] FROM pragma_table_info('%1') ORDER BY cid";
    // Compares each column's name, type and NOT NULL flag with the first 27 columns of Chart, so
    // the copy keeps the chart's declarations as well as its names.
    EXPECT_EQ(rows(generalDb(), declared.arg("Cost7")), rows(generalDb(), declared.arg("Chart")).mid(0, 27));
    // Indexes are not copied: the new table has none.
    EXPECT_EQ(rows(generalDb(), "SELECT count(*) FROM pragma_index_list('Cost7')"), QStringList{"0"});
    EXPECT_EQ(rows(generalDb(), "SELECT [Account Number] FROM [Cost7] ORDER BY 1"),
              rows(generalDb(), "SELECT [Account Number] FROM [Chart] ORDER BY 1"));
    const QStringList amounts = {"Opening", "Budget",  "Starting", "Entries",
                                 "Balance", "1st Qtr", "December", "Actual"};
    // Amounts are stored scaled by 10000: 300000 in [1st Qtr] reads back as 30.00 and 40000 in
    // [Actual] as 4.00. Opening, Budget, Starting, Entries and Balance of 1010 come back as 0.00,
    // not as the chart's figures.
    EXPECT_EQ(
        rows(generalDb(),
             "SELECT [Opening], [Budget], [Starting], [Entries], [Balance], [1st Qtr], [December], [Actual] "
             "FROM [Cost7] WHERE [Account Number] IN ('1000', '1010', '1100') ORDER BY [Account Number]",
             amounts),
        QStringList({"null|null|null|null|null|null|null|null", "0.00|0.00|0.00|0.00|0.00|30.00|10.00|4.00",
                     "0.00|null|null|null|null|null|null|null"}));
    EXPECT_EQ(
        rows(generalDb(), "SELECT [ID], [Name], [Type], [Starting Date] FROM [Cost Center] WHERE [ID] = '7'"),
        QStringList{"7|Choir|C|2003-06-30"});
}

TEST_F(CenterTablesTest, FailureAfterTheFillLeavesNeitherTableNorRow)
{
    // The trigger makes the insert of the center's row fail after its table is already made and
    // filled.
    run(generalDb(),
        "CREATE TRIGGER [refuse] BEFORE INSERT ON [Cost Center] BEGIN SELECT RAISE(ABORT, 'refused'); END");

    const auto created = create("7");

    ASSERT_FALSE(created.ok());
    // The generic text is followed by SQLite's RAISE message on a second line.
    EXPECT_EQ(created.error().message(), "The database could not do what was asked.\nrefused");
    EXPECT_FALSE(hasTable("Cost7"));
    // Only the fixture's two rows remain, and Cost7 is gone too, so the table and the row fail
    // together.
    EXPECT_EQ(centers().size(), 2);
}

TEST_F(CenterTablesTest, UsedIdOrLeftoverTableIsRefusedAndNothingChanges)
{
    // 001 already exists; its ledger figures must come through unchanged.
    const auto duplicate = create("001", "Other");
    ASSERT_FALSE(duplicate.ok());
    EXPECT_EQ(duplicate.error().message(), "ID 001 is already in use.");
    EXPECT_EQ(figure("Cost001", "1010", "Opening"), "300.00");

    // A table with no matching row still blocks the ID.
    run(generalDb(), "CREATE TABLE [Cost009] ([Account Number] TEXT)");
    const auto leftover = create("009");
    ASSERT_FALSE(leftover.ok());
    EXPECT_FALSE(leftover.error().message().isEmpty());
    // The leftover table still has its one column, so it was neither replaced nor refilled.
    EXPECT_EQ(Db::columns(generalDb(), "Cost009"), QStringList{"Account Number"});
    EXPECT_EQ(centers(), QStringList({"001|Youth Group|C", "002|Building|J"}));
}

TEST_F(CenterTablesTest, RecordChecksComeBeforeAnyTable)
{
    // Each case breaks one rule: blank, lettered, bracketed, spaced or four-digit IDs, an empty
    // name, and a type that is empty or not C or J.
    const struct {
        QString id, name, type;
        MessageNumber message;
    } cases[] = {
        {"", "Choir", "C", CenterText::EnterId},     {" ", "Choir", "C", CenterText::EnterId},
        {"a", "Choir", "C", CenterText::EnterId},    {"1]2", "Choir", "C", CenterText::EnterId},
        {"1234", "Choir", "C", CenterText::EnterId}, {"1 2", "Choir", "C", CenterText::EnterId},
        {"5", "", "C", CenterText::EnterName},       {"5", "Choir", "", CenterText::EnterType},
        {"5", "Choir", "X", CenterText::EnterType},
    };
    for (const auto& c : cases) {
        const auto created = create(c.id, c.name, c.type);
        ASSERT_FALSE(created.ok()) << c.id.toStdString();
        EXPECT_EQ(created.error().number, c.message) << c.id.toStdString();
    }
    // No new Cost table exists after all the cases, so every check is made before any table is
    // created.
    EXPECT_EQ(rows(generalDb(),
                   "SELECT name FROM sqlite_master WHERE name LIKE 'Cost%' AND type = 'table' ORDER BY 1"),
              QStringList({"Cost Center", "Cost001", "Cost002"}));
}

TEST_F(CenterTablesTest, IdsWithPeriodOrSlashNameTheirTables)
{
    // '.' and '/' are accepted in IDs. `ledgerTable` returns the bracket-quoted name, e.g. "1.2"
    // gives "[Cost1.2]", ready to splice into SQL.
    for (const QString id : {"1.2", "1/2"}) {
        ASSERT_TRUE(create(id).ok()) << id.toStdString();
        auto table = CenterTables::ledgerTable(generalDb(), id);
        ASSERT_TRUE(table.ok());
        EXPECT_EQ(table.value(), "[Cost" + id + "]");
        EXPECT_EQ(rows(generalDb(), "SELECT count(*) FROM " + table.value()),
                  rows(generalDb(), "SELECT count(*) FROM [Chart]"));
    }
}

TEST_F(CenterTablesTest, EditKeepsIdAndTable)
{
    // The fields the row holds before the edit, passed with the new values to `updateCenter`.
    const EditedRow::Fields held = CenterTables::centerFields(Center{"001", "Youth Group", "C"});
    ASSERT_TRUE(
        CenterTables::updateCenter(generalDb(), Center{"001", "Youth Choir", "J"}, {held, held}).ok());
    // Name and type change; the ID stays, and Cost001 keeps its opening.
    EXPECT_EQ(centers().value(0), "001|Youth Choir|J");
    EXPECT_EQ(figure("Cost001", "1010", "Opening"), "300.00");
}

// A center goes with its table when nothing of its own would go with it: the quarterly and
// monthly budgets it took from the chart as it was made are the chart's, not its own.
TEST_F(CenterTablesTest, DeleteDropsTableAndRowOfACenterWithoutFiguresOrLines)
{
    // These budgets are copied into Cost7 when it is made. Because they are the chart's figures,
    // they do not stop the delete.
    run(generalDb(),
        "UPDATE [Chart] SET [1st Qtr] = 300000, [March] = 100000 WHERE [Account Number] = '5200'");
    ASSERT_TRUE(create("7").ok());

    ASSERT_TRUE(CenterTables::deleteCenter(generalDb(), "7").ok());
    EXPECT_FALSE(hasTable("Cost7"));
    EXPECT_EQ(centers(), QStringList({"001|Youth Group|C", "002|Building|J"}));
}

// A center an older program appended without its ledger table goes with its row, as a whole one
// does; its lines would still keep it.
TEST_F(CenterTablesTest, ACenterWithoutItsTableIsDeletedWithItsRow)
{
    // The row is inserted without creating Cost07.
    run(generalDb(), "INSERT INTO [Cost Center] ([ID], [Name], [Type]) VALUES ('07', 'Choir', 'C')");
    const auto deleted = CenterTables::deleteCenter(generalDb(), "07");
    ASSERT_TRUE(deleted.ok()) << deleted.error().message().toStdString();
    EXPECT_EQ(centers(), QStringList({"001|Youth Group|C", "002|Building|J"}));
}

// A center whose table holds an opening, a balance or a budget of its own, or whose ID lines
// carry, stays with its table, and the refusal names what holds it: its statements would lose
// those figures, and a later center of that ID would inherit the lines.
TEST_F(CenterTablesTest, CenterWithFiguresOrLinesStays)
{
    // Each center gets one reason to stay: 7 a yearly budget, 8 a monthly one, 10 a balance, and 9
    // a line in Monthly. The fixture's 001 holds an opening and 002 has Journal lines.
    for (const QString id : {"7", "8", "9", "10"})
        ASSERT_TRUE(create(id).ok());
    run(generalDb(), "UPDATE [Cost7] SET [Budget] = 1200000 WHERE [Account Number] = '5200'");
    run(generalDb(), "UPDATE [Cost8] SET [March] = 50000 WHERE [Account Number] = '5200'");
    run(generalDb(), "UPDATE [Cost10] SET [Balance] = 10000 WHERE [Account Number] = '1010'");
    run(generalDb(), "INSERT INTO [Monthly] ([Entry Number], [Account Number], [Transaction Date], [Debit], "
                     "[Costcenter]) VALUES (1, '5200', '2003-08-01', 10000, '9')");
    const struct {
        QString id, refusal;
    } cases[] = {
        {"001", "Cost center 001 has an opening balance on account 1010: it cannot be deleted."},
        {"002", "Cost center 002 is still used in Journal: it cannot be deleted."},
        {"7", "Cost center 7 has a budget on account 5200: it cannot be deleted."},
        {"8", "Cost center 8 has a budget on account 5200: it cannot be deleted."},
        {"9", "Cost center 9 is still used in Monthly: it cannot be deleted."},
        {"10", "Cost center 10 has a balance on account 1010: it cannot be deleted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        const auto deleted = CenterTables::deleteCenter(generalDb(), c.id);
        ASSERT_FALSE(deleted.ok());
        EXPECT_EQ(deleted.error().message(), c.refusal);
        // A refused delete leaves the table in place, as well as the row checked below.
        EXPECT_TRUE(hasTable("Cost" + c.id));
    }
    EXPECT_EQ(centers().size(), 6);
    EXPECT_EQ(figure("Cost001", "1010", "Opening"), "300.00");
}

TEST_F(CenterTablesTest, MainLedgerRowHasNoTableAndStays)
{
    // The main ledger row has the ID " " and no table; deleting it is refused, and its row stays.
    run(generalDb(), "INSERT INTO [Cost Center] ([ID], [Name], [Type]) VALUES (' ', 'Main Ledger', 'C')");
    const auto deleted = CenterTables::deleteCenter(generalDb(), " ");
    ASSERT_FALSE(deleted.ok());
    EXPECT_FALSE(deleted.error().message().isEmpty());
    EXPECT_EQ(centers().size(), 3);
}

// An ID that is not one a center can have never reaches a table name: " Center" would name the
// table of the centers themselves.
TEST_F(CenterTablesTest, HostileIdsAreRefusedBeforeAnySql)
{
    // CostX exists, so the ID "X" would name a real table if it ever reached SQL.
    run(generalDb(), "CREATE TABLE [CostX] ([Account Number] TEXT)");
    for (const QString id :
         {" Center", " center", "Center", "X", " 001", "1]", "1;", "0001", "1 2", "001\n"}) {
        SCOPED_TRACE(id.toStdString());
        const auto table = CenterTables::ledgerTable(generalDb(), id);
        ASSERT_FALSE(table.ok());
        EXPECT_EQ(table.error().message(),
                  "'" + id + "' is no cost center ID: it cannot name a ledger table.");
        // Each refusal is InvalidInput, and `accountsTable` and `deleteCenter` refuse the same
        // IDs.
        EXPECT_EQ(table.error().kind, ErrorKind::InvalidInput);
        EXPECT_FALSE(CenterTables::accountsTable(generalDb(), id).ok());
        EXPECT_FALSE(CenterTables::deleteCenter(generalDb(), id).ok());
    }
    // Neither the centers' own table nor CostX was dropped.
    EXPECT_TRUE(hasTable("Cost Center"));
    EXPECT_TRUE(hasTable("CostX"));
    EXPECT_EQ(centers(), QStringList({"001|Youth Group|C", "002|Building|J"}));
}

TEST_F(CenterTablesTest, ReadOnlyUserChangesNoCenter)
{
    UserPermission = 1;
    // The initializer list runs all three calls before the loop starts, so each one is made with
    // the read-only permission.
    for (const auto& result : {create("7"), CenterTables::updateCenter(generalDb(), Center{"001", "X", "C"}),
                               CenterTables::deleteCenter(generalDb(), "001")}) {
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind, ErrorKind::ReadOnly);
    }
    EXPECT_FALSE(hasTable("Cost7"));
    EXPECT_TRUE(hasTable("Cost001"));
    EXPECT_EQ(centers(), QStringList({"001|Youth Group|C", "002|Building|J"}));
}

TEST_F(CenterTablesTest, ChartChangesInTheGeneralLedgerReachEveryCenter)
{
    // Adds 5300, renames 5200 and deletes 1020 in the chart. The final true argument is shared by
    // all three calls.
    ASSERT_TRUE(
        ChartRules::saveAccount(generalDb(), {"5300", "Postage", "R", ""}, ChartRules::Mode::Add, true).ok());
    const auto opened = ChartRules::openAccount(generalDb(), "5200");
    ASSERT_TRUE(opened.ok());
    ASSERT_TRUE(ChartRules::saveAccount(generalDb(), {"5200", "Light and Heat", "R", ""},
                                        ChartRules::Mode::Edit, true, {}, opened.value())
                    .ok());
    ASSERT_TRUE(ChartRules::deleteAccount(generalDb(), "1020", true, QString()).ok());

    // Both fixture centers must show the change: 1020 is gone, 5200 is renamed and keeps its 0.00
    // opening, and 5300 arrives with null figures. Type "R" reads back as "E" in the center
    // tables.
    for (const QString table : {"Cost001", "Cost002"}) {
        EXPECT_EQ(
            rows(generalDb(),
                 "SELECT [Account Number], [Account Name], [Type], [Number/Name], [Opening], [Budget] FROM ["
                     + table + "] WHERE [Account Number] IN ('1020', '5200', '5300') ORDER BY 1",
                 {"Opening", "Budget"}),
            QStringList({"5200|Light and Heat|E|5200 - Light and Heat|0.00|null",
                         "5300|Postage|E|5300 - Postage|null|null"}))
            << table.toStdString();
    }
}
