/*
 * Tests the upgrade of older data files to the schema a newly made file has. Each case builds a
 * fresh file and an older one side by side: the older file gets seeded with rows, cut back by its
 * strips and marked with a user version. Then PrepareDataFile runs on it, and its schema, read by
 * schemaOf, must match the fresh file's while its seeded rows survive. A second call must leave
 * its bytes unchanged. Other cases cover a step that fails, a file from a newer version, and how
 * columnDefinitions splits a table statement. Every helper opens files under the one connection
 * name, so an onFile call must end before the next begins.
 */
#include "platform/Database.h"
#include "startup/GeneralSchema.h"
#include "startup/OthersSchema.h"
#include "startup/SchemaFile.h"
#include "startup/SystemSchema.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;
using Strip = std::function<void(const QSqlDatabase&)>;

// One connection name for every helper, so two files are never open through these helpers at once.
const QString Connection = "upgrade-test";

// The inner block ends the QSqlDatabase handle before Db::close runs on the same name. A failed
// open records a fatal failure that returns from onFile only, and the calling test goes on.
void onFile(const QString& file, const std::function<void(const QSqlDatabase&)>& work)
{
    {
        auto db = Db::open(file, Connection);
        ASSERT_TRUE(db) << db.error().message().toStdString();
        work(db.value());
    }
    Db::close(Connection);
}

void run(const QSqlDatabase& db, const QString& sql)
{
    // The failure message carries the statement itself, so a failing seed or strip shows which SQL
    // it was.
    auto r = Db::exec(db, sql);
    ASSERT_TRUE(r) << r.error().message().toStdString() << " in " << sql.toStdString();
}

// Each row becomes its fields joined by '|', with NULL written "null" and empty text written as
// nothing. For example, the row (1, NULL, '') reads "1|null|". Each call opens and closes the file
// on its own.
Lines query(const QString& file, const QString& sql)
{
    Lines result;
    onFile(file, [&](const QSqlDatabase& db) {
        auto r = Db::exec(db, sql);
        ASSERT_TRUE(r) << r.error().message().toStdString();
        while (r.value().next()) {
            QStringList fields;
            for (int i = 0; i < r.value().record().count(); ++i)
                fields << (r.value().isNull(i) ? "null" : r.value().value(i).toString());
            result.push_back(fields.join('|').toStdString());
        }
    });
    return result;
}

// What a file's schema is: its version, every table, index and view with its statement, and
// every table's columns as the engine reads them.
Lines schemaOf(const QString& file)
{
    // The list starts with the user version, so two files with the same objects but different
    // versions still compare unequal.
    Lines result = query(file, "PRAGMA user_version");
    for (const std::string& object :
         query(file, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name")) {
        // The sql column may itself contain '|', so fields from the fourth on are joined back
        // before comparableSql gets them.
        const QStringList fields = QString::fromStdString(object).split('|');
        result.push_back(QString("%1 %2 on %3: %4")
                             .arg(fields[0], fields[1], fields[2], comparableSql(fields.mid(3).join('|')))
                             .toStdString());
        if (fields[0] == "table") {
            for (const std::string& column :
                 query(file, "SELECT cid, name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('"
                                 + fields[1] + "')"))
                result.push_back("  " + column);
        }
    }
    return result;
}

QByteArray bytesOf(const QString& file)
{
    // If the file cannot be opened, this gives an empty array, which would still compare equal on
    // both reads.
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy of a schema whose table `name` is defined by `create` (as an older file had it).
DataFileSchema withTable(DataFileSchema schema, const char* name, const QString& create)
{
    // TableDefinition::create holds a const char*, so each text is kept for the rest of the run.
    // Growing a deque at its end leaves earlier elements where they are, so pointers handed out
    // before stay valid.
    static std::deque<QByteArray> texts;
    texts.push_back(create.toUtf8());
    // The schema arrives as a copy, so only the returned schema is changed. Every table of that
    // name takes the new statement.
    for (TableDefinition& table : schema.tables) {
        if (QString(table.name) == name)
            table.create = texts.back().constData();
    }
    return schema;
}

QString narrowed(const DataFileSchema& schema, const char* table, const char* column, int from, int to)
{
    // Sample trace with the Invoice Number column from 20 to 6: "TEXT(20) COLLATE NOCASE CHECK
    // (length([Invoice Number]) <= 20)" becomes the same text with 6. In each check, .arg(from)
    // fills %1 and .arg(column) fills %2.
    QString create = QString::fromUtf8(schema.table(table).create);
    // A column that may hold no text checks "<= n", one that refuses the empty text "BETWEEN 1 AND n".
    for (const char* check : {"TEXT(%1) COLLATE NOCASE CHECK (length([%2]) <= %1)",
                              "TEXT(%1) COLLATE NOCASE CHECK (length([%2]) BETWEEN 1 AND %1)"}) {
        // The first form found wins, and replace changes every occurrence of it in the statement.
        const QString wide = QString(check).arg(from).arg(column);
        if (create.contains(wide))
            return create.replace(wide, QString(check).arg(to).arg(column));
    }
    // If neither form appears, the failure shows the statement and the test goes on with it
    // unchanged.
    ADD_FAILURE() << create.toStdString();
    return create;
}

Strip dropColumns(const char* table, int keep)
{
    // The column names are read once, before any drop. Dropping from the last index down to keep
    // leaves the first keep columns in declaration order. For example, keep 10 on a 30-column
    // table drops indexes 29 to 10.
    return [=](const QSqlDatabase& db) {
        const QStringList columns = Db::columns(db, table);
        for (qsizetype i = columns.size() - 1; i >= keep; --i)
            run(db, QString("ALTER TABLE [%1] DROP COLUMN [%2]").arg(table, columns[i]));
    };
}

Strip dropIndexes(const QStringList& names)
{
    // IF EXISTS makes a name the file lacks no failure.
    return [=](const QSqlDatabase& db) {
        for (const QString& name : names)
            run(db, "DROP INDEX IF EXISTS " + Db::bracket(name));
    };
}

Strip narrowTable(const DataFileSchema& schema, const char* table, const char* column, int from, int to)
{
    // The schema is captured by reference, so it must outlive the returned strip. The table is
    // rebuilt from a copy of the schema whose statement is narrowed, while the schema passed in
    // stays as it is.
    return [=, &schema](const QSqlDatabase& db) {
        auto rebuilt = SchemaChange::rebuildTable(
            db, withTable(schema, table, narrowed(schema, table, column, from, to)), table);
        ASSERT_TRUE(rebuilt) << rebuilt.error().message().toStdString();
    };
}

// Dates declared plain DATETIME, as every file was before they were declared DATETIME TEXT.
Strip plainDates()
{
    return [](const QSqlDatabase& db) {
        // The schema version is read before sqlite_master is edited by hand. It is then raised by
        // one so SQLite rereads the table statements instead of keeping the ones it had parsed.
        const int version = Db::scalar(db, "PRAGMA schema_version")->toInt();
        run(db, "PRAGMA writable_schema = ON");
        run(db,
            "UPDATE sqlite_master SET sql = replace(sql, 'DATETIME TEXT', 'DATETIME') WHERE type = 'table'");
        run(db, QString("PRAGMA schema_version = %1").arg(version + 1));
        run(db, "PRAGMA writable_schema = OFF");
    };
}

// Employees stored under one ID, as two copies of the program adding an employee at once stored
// them before the IDs were unique: Eve and Dan under 4, beside Al under 5.
Strip employeesSharingAnId()
{
    return [](const QSqlDatabase& db) {
        // The unique index on the payroll's ID has to go first, or the second insert under ID 4
        // would be refused.
        run(db, "DROP INDEX [Payroll Primary]");
        run(db, "INSERT INTO [Payroll] ([ID], [Last Name], [First Name]) VALUES (4, 'EVANS', 'Eve'), "
                "(5, 'FOX', 'Al'), (4, 'DAVIS', 'Dan')");
    };
}
// Reading in rowid order makes the duplicate inserted last, Dan, the one expected to change.
const QString EmployeesKept = "SELECT [ID], [Last Name] FROM [Payroll] ORDER BY rowid";
// Dan, the later row under 4, comes out under 6, one past the largest ID, 5, while Eve keeps 4.
const Lines EmployeesRows = {"4|EVANS", "5|FOX", "6|DAVIS"};

// An older file: made new with `seeds` in it, then cut back with `strips` to what an earlier
// version of the program left, and marked with `version`. `kept` reads its rows after the
// upgrade.
struct OlderFile {
    const char* name;
    // This is held by reference to the schema returned by GeneralSchema, OthersSchema or
    // SystemSchema.
    const DataFileSchema& schema;
    // This is written as the user version after every strip has run.
    int version;
    QStringList seeds;
    // The strips run in order, after the seeds.
    std::vector<Strip> strips;
    QString kept;
    Lines rows;
};

// The seeds put one chart account and one journal line posted to it in the file, which GeneralKept
// joins on the account number.
const QStringList GeneralSeeds = {
    "INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Number/Name], [Opening]) "
    "VALUES ('1000', 'Cash', 'R', 'A', '1000 - Cash', 12500)",
    "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Debit], [Costcenter]) "
    "VALUES (70000, '1000', '2024-01-31', 5000, 'A1')"};
const QString GeneralKept = "SELECT c.[Number/Name], c.[Opening], j.[Entry Number], j.[Costcenter] "
                            "FROM [Chart] c JOIN [Journal] j USING ([Account Number])";
const Lines GeneralRows = {"1000 - Cash|12500|70000|A1"};

const QStringList OthersSeeds = {
    "INSERT INTO [Vendors] ([ID], [Company Name]) VALUES (1, 'Hymnals Inc')",
    "INSERT INTO [Payables] ([Vendor ID], [Invoice Number], [Balance]) "
    "VALUES (1, 'H-1', 990000), (1, 'H-2', 0)",
    "INSERT INTO [Aging] ([Number], [Name]) VALUES ('0123456789', 'Hymnals Inc')"};
// An invoice stored without a cost center comes out with the empty text.
const QString OthersKept =
    "SELECT p.rowid, [Company Name], [Invoice Number], (SELECT [Number] FROM [Aging]), "
    "p.[Costcenter] FROM [Payables] p JOIN [Vendors] v ON v.[ID] = p.[Vendor ID] "
    "ORDER BY p.rowid";
// The trailing empty field is an empty cost center; a NULL would read "null" here.
const Lines OthersRows = {"1|Hymnals Inc|H-1|0123456789|", "2|Hymnals Inc|H-2|0123456789|"};

const std::vector<OlderFile>& olderFiles()
{
    const DataFileSchema& general = GeneralSchema();
    const DataFileSchema& others = OthersSchema();
    // The list is built once, on the first call. The strips inside it hold general and others by
    // reference.
    static const std::vector<OlderFile> files = {
        {"General.mdb first made: a chart and report table of 10 columns, no report indexes",
         general,
         0,
         GeneralSeeds,
         {dropIndexes({"TempChart Index", "AccountDate", "Journal Entry Number", "CenterAccountDate",
                       "CheckNumber", "ModuleNameDate"}),
          dropColumns("Chart", 10), dropColumns("TempChart", 10)},
         GeneralKept,
         GeneralRows},
        {"General.mdb as the earlier creation made it: a chart of 27 columns",
         general,
         0,
         GeneralSeeds,
         {dropIndexes({"Journal Entry Number", "CenterAccountDate", "CheckNumber", "ModuleNameDate"}),
          dropColumns("Chart", 27)},
         GeneralKept,
         GeneralRows},
        {"General.mdb once the window had opened it",
         general,
         0,
         GeneralSeeds,
         {dropIndexes({"CenterAccountDate", "CheckNumber", "ModuleNameDate"})},
         GeneralKept,
         GeneralRows},
        {"General.mdb at version 1",
         general,
         1,
         GeneralSeeds,
         {dropIndexes({"CenterAccountDate", "CheckNumber", "ModuleNameDate"})},
         GeneralKept,
         GeneralRows},
        {"Others.mdb with invoice numbers of 6 characters",
         others,
         0,
         OthersSeeds,
         {narrowTable(others, "Payables", "Invoice Number", 20, 6),
          narrowTable(others, "Aging", "Number", 20, 10), dropIndexes({"VendorName", "VendorInvoice"})},
         OthersKept,
         OthersRows},
        {"Others.mdb as the earlier creation made it",
         others,
         0,
         OthersSeeds,
         {narrowTable(others, "Aging", "Number", 20, 10), dropIndexes({"VendorName", "VendorInvoice"})},
         OthersKept,
         OthersRows},
        {"Others.mdb at version 2",
         others,
         2,
         OthersSeeds,
         {dropIndexes({"VendorName", "VendorInvoice"})},
         OthersKept,
         OthersRows},
        {"General.mdb at version 2",
         general,
         2,
         GeneralSeeds,
         {dropIndexes({"CheckNumber", "ModuleNameDate"})},
         GeneralKept,
         GeneralRows},
        {"General.mdb at version 3: check numbers of reconciliation items of 6 characters",
         general,
         3,
         GeneralSeeds,
         {narrowTable(general, "BankEntries", "Check Number", 10, 6)},
         GeneralKept,
         GeneralRows},
        {"Others.mdb at version 3", others, 3, OthersSeeds, {}, OthersKept, OthersRows},
        {"General.mdb at version 5: dates declared DATETIME",
         general,
         5,
         GeneralSeeds,
         {plainDates()},
         "SELECT [Entry Number], typeof([Transaction Date]) FROM [Journal] WHERE [Transaction Date] >= "
         "'2024-01-01'",
         Lines{"70000|text"}},
        {"General.mdb at version 6: chancery keys of 6 characters",
         general,
         6,
         GeneralSeeds
             + QStringList{"INSERT INTO [TempChart] ([Account Number], [Number/Name]) "
                           "VALUES ('A1000', 'First Bank ')"},
         {narrowTable(general, "TempChart", "Account Number", 7, 6)},
         "SELECT [Account Number], [Number/Name] FROM [TempChart]",
         Lines{"A1000|First Bank "}},
        {"General.mdb at version 8: no index of lines by module, name and date",
         general,
         8,
         GeneralSeeds
             + QStringList{"INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], "
                           "[Description], [Credit], [Module]) VALUES (70001, '1000', '2024-02-09', "
                           "'Ada Byron', 5000, 'W')"},
         {dropIndexes({"ModuleNameDate"})},
         "SELECT [Entry Number] FROM [Journal] WHERE [Module] = 'W' AND [Description] = 'Ada Byron' "
         "AND [Transaction Date] = '2024-02-09'",
         Lines{"70001"}},
        {"Others.mdb at version 7: dates declared DATETIME",
         others,
         7,
         OthersSeeds + QStringList{"UPDATE [Payables] SET [Date] = '2024-02-29'"},
         {plainDates()},
         "SELECT [Invoice Number], typeof([Date]) FROM [Payables] WHERE [Date] > '2024-01-01' ORDER BY rowid",
         Lines{"H-1|text", "H-2|text"}},
        {"Others.mdb at version 8: no index of customers by name nor of the invoices in entry",
         others,
         8,
         OthersSeeds,
         {dropIndexes({"CustomerName", "InvoiceDraft"})},
         "SELECT v.[Company Name], p.[Invoice Number] FROM [Payables] p JOIN [Vendors] v ON v.[ID] = "
         "p.[Vendor ID] "
         "ORDER BY p.rowid",
         Lines{"Hymnals Inc|H-1", "Hymnals Inc|H-2"}},
        {"Others.mdb at version 9: no index of the invoices still owed",
         others,
         9,
         OthersSeeds,
         {dropIndexes({"InvoiceOpen"})},
         "SELECT v.[Company Name], p.[Invoice Number] FROM [Payables] p JOIN [Vendors] v ON v.[ID] = "
         "p.[Vendor ID] "
         "ORDER BY p.rowid",
         Lines{"Hymnals Inc|H-1", "Hymnals Inc|H-2"}},
        {"Others.mdb at version 6: two employees under one ID, the payroll's table not yet rebuilt",
         others,
         6,
         OthersSeeds,
         {employeesSharingAnId()},
         EmployeesKept,
         EmployeesRows},
        {"Others.mdb at version 10: two employees under one ID",
         others,
         10,
         OthersSeeds,
         {employeesSharingAnId()},
         EmployeesKept,
         EmployeesRows},
        {"Accsys.mdb with users of three columns",
         SystemSchema(),
         0,
         {"INSERT INTO [Users] ([Name], [Password], [Level]) VALUES ('ANNE', 'X', 1)"},
         {dropColumns("Users", 3)},
         "SELECT [Name], [Write] FROM [Users]",
         Lines{"ANNE|0"}},
        {"Accsys.mdb at version 1: dates declared DATETIME",
         SystemSchema(),
         1,
         {"INSERT INTO [Scratchpad] ([Transaction Date]) VALUES ('2024-01-31')"},
         {plainDates()},
         "SELECT typeof([Transaction Date]) FROM [Scratchpad] WHERE [Transaction Date] < '2025-01-01'",
         Lines{"text"}},
    };
    return files;
}

// m_dir is a new temporary folder for each test. Files of the same schema share one file name, so
// each one gets its own subfolder.
class SchemaUpgradeTest : public ::testing::Test {
protected:
    // A new file of the schema in its own folder: General.mdb and Others.mdb as the program
    // creates them, Accsys.mdb as the build installs it.
    QString newFile(const DataFileSchema& schema, const QString& folder)
    {
        QDir(m_dir.path()).mkpath(folder);
        const QString file = QDir(m_dir.path()).filePath(folder + "/" + schema.fileName);
        // Schemas are matched by address, so only the object SystemSchema returns counts as the
        // system schema.
        if (&schema == &SystemSchema()) {
            EXPECT_TRUE(QFile::copy(TOLVANE_ACCSYS_TEMPLATE, file));
            // The owner gets read and write access, so the copied template can be changed even if
            // the installed one cannot.
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        } else {
            auto created = CreateDatabaseFile(file, schema.creationStatements());
            EXPECT_TRUE(created) << created.error().message().toStdString();
        }
        return file;
    }

    QString olderFile(const OlderFile& older, const QString& folder)
    {
        // The rows go in before the strips, so tables rebuilt by a strip must carry them. The
        // version goes in last, after all the cutting back.
        const QString file = newFile(older.schema, folder);
        onFile(file, [&](const QSqlDatabase& db) {
            for (const QString& sql : older.seeds)
                run(db, sql);
            for (const Strip& strip : older.strips)
                strip(db);
            ASSERT_TRUE(Db::setUserVersion(db, older.version));
        });
        return file;
    }

    QTemporaryDir m_dir;
};

TEST_F(SchemaUpgradeTest, OlderFilesReachTheSchemaOfANewFileOnceAndKeepTheirRows)
{
    int n = 0;
    for (const OlderFile& older : olderFiles()) {
        SCOPED_TRACE(older.name);
        // n gives each case its own pair of folders, new and old, inside the one temporary folder.
        const QString fresh = newFile(older.schema, QString("new%1").arg(n));
        const QString file = olderFile(older, QString("old%1").arg(n++));
        // This guards against a case whose strips changed nothing, which would pass without any
        // upgrade being tested.
        ASSERT_NE(schemaOf(file), schemaOf(fresh));

        auto upgraded = PrepareDataFile(file, older.schema);
        ASSERT_TRUE(upgraded) << upgraded.error().message().toStdString();
        EXPECT_EQ(schemaOf(file), schemaOf(fresh));
        EXPECT_EQ(query(file, older.kept), older.rows);

        // Opening it again finds nothing to do and writes nothing.
        const QByteArray before = bytesOf(file);
        // If this second call wrote anything, bytesOf would differ from before, since the whole
        // file content is compared.
        ASSERT_TRUE(PrepareDataFile(file, older.schema));
        EXPECT_TRUE(bytesOf(file) == before);
    }
}

// Journal lines of the main ledger that earlier postings wrote as no value or as empty text
// are stored as the one blank the journal writer stores; a center's lines keep their ID.
TEST_F(SchemaUpgradeTest, MainLedgerLinesOfAnOlderGeneralFileAreStoredAsOneBlank)
{
    // A file made new and then marked at version 4 runs again the steps after version 4, which
    // must leave its blank cost centers as a single space.
    const QString file = newFile(GeneralSchema(), "older");
    onFile(file, [](const QSqlDatabase& db) {
        run(db, "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Costcenter]) "
                "VALUES (1, '1000', '2024-01-31', ' '), (2, '1000', '2024-01-31', ''), "
                "(3, '1000', '2024-01-31', NULL), (4, '1000', '2024-01-31', '001')");
        ASSERT_TRUE(Db::setUserVersion(db, 4));
    });
    ASSERT_TRUE(PrepareDataFile(file, GeneralSchema()));
    // The brackets make the single space visible: " ", "" and NULL all come out as "[ ]", while
    // "001" is left alone.
    EXPECT_EQ(query(file, "SELECT [Entry Number], '[' || ifnull([Costcenter], 'null') || ']' FROM [Journal] "
                          "ORDER BY rowid"),
              (Lines{"1|[ ]", "2|[ ]", "3|[ ]", "4|[001]"}));
    EXPECT_EQ(query(file, "PRAGMA user_version"), Lines{std::to_string(GeneralSchema().latestVersion())});
}

TEST_F(SchemaUpgradeTest, AFailingStepLeavesTheFileAtTheVersionBeforeIt)
{
    // The second step of General.mdb does its work, then fails.
    DataFileSchema failing = GeneralSchema();
    // The wrapper first returns any error of the real step. Only after the step has succeeded does
    // it report the full disk, so its work was done when the failure came.
    const auto second = failing.steps[1].run;
    failing.steps[1].run = [second](const QSqlDatabase& db) -> Result<void> {
        if (auto done = second(db); !done)
            return done;
        return Error::fromText("The disk is full.");
    };
    // Running only the first step on a second copy gives the state that a failure in the second
    // step should leave.
    DataFileSchema firstStepOnly = GeneralSchema();
    firstStepOnly.steps.resize(1);

    // The second entry of the list is the 27-column chart at version 0, so both steps have work to
    // do.
    const OlderFile& older = olderFiles()[1];
    const QString file = olderFile(older, "failing");
    const QString expected = olderFile(older, "first step");
    ASSERT_TRUE(PrepareDataFile(expected, firstStepOnly));

    auto upgraded = PrepareDataFile(file, failing);
    ASSERT_FALSE(upgraded);
    EXPECT_EQ(upgraded.error().message(), "Could not bring the file '" + QDir::toNativeSeparators(file)
                                              + "' up to date: The disk is full.");
    // Version 1 shows that the first step stayed written and the work of the second did not.
    EXPECT_EQ(query(file, "PRAGMA user_version"), Lines{"1"});
    EXPECT_EQ(schemaOf(file), schemaOf(expected));

    // The next opening, with the step sound again, finishes the upgrade.
    ASSERT_TRUE(PrepareGeneralDb(file));
    EXPECT_EQ(schemaOf(file), schemaOf(newFile(GeneralSchema(), "new")));
}

TEST_F(SchemaUpgradeTest, AFileOfANewerVersionIsRefusedAndLeftAsItIs)
{
    for (const DataFileSchema* schema : {&GeneralSchema(), &OthersSchema(), &SystemSchema()}) {
        SCOPED_TRACE(schema->fileName.toStdString());
        const QString file = newFile(*schema, "newer " + schema->fileName);
        // For example, if the latest version were 10, the file is marked 11, and the message reads
        // "data version 11; this version reads up to 10".
        const int newer = schema->latestVersion() + 1;
        onFile(file, [&](const QSqlDatabase& db) { ASSERT_TRUE(Db::setUserVersion(db, newer)); });
        const QByteArray before = bytesOf(file);
        auto r = PrepareDataFile(file, *schema);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(),
                  QString("The file '%1' was written by a newer version of Tolvane (data "
                          "version %2; this version reads up to %3). Open it with the "
                          "newer version.")
                      .arg(QDir::toNativeSeparators(file))
                      .arg(newer)
                      .arg(newer - 1));
        // A refused file must keep every byte, which shows the refusal happens before anything is
        // written.
        EXPECT_TRUE(bytesOf(file) == before);
    }
}

TEST(SchemaDefinition, ColumnsAreReadFromTheTableStatementWithoutItsConstraints)
{
    // The comma inside the name [A, B] and the commas inside the CHECK must not split a column.
    // The CONSTRAINT line is a table constraint and yields no column.
    const auto columns =
        columnDefinitions("CREATE TABLE [T] (\n    [A, B] TEXT(5) CHECK (length([A, B]) BETWEEN 1 AND 5),\n  "
                          "  [C] SMALLINT CHECK "
                          "([C] IN (0, 1)),\n    CONSTRAINT [R] FOREIGN KEY ([C]) REFERENCES [U] ([ID])\n)");
    // Only the two column lines count, so the constraint line is not read as a third column.
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].name, "A, B");
    EXPECT_EQ(columns[0].definition, "[A, B] TEXT(5) CHECK (length([A, B]) BETWEEN 1 AND 5)");
    EXPECT_EQ(columns[1].definition, "[C] SMALLINT CHECK ([C] IN (0, 1))");
}

} // namespace
