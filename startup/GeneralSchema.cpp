#include "startup/GeneralSchema.h"

#include "platform/Database.h"
#include "startup/FiscalYear.h"
#include "startup/SchemaFile.h"

namespace {

// General.mdb: the tables in their order of creation, each with its indexes; then the one
// settings row and the stored queries. Column order is binding: readers address columns by
// position. These definitions are the only place a column or index of the file is defined: a
// new file is made from them, and the upgrade steps below bring older files to them.
//
// Text columns keep their width as a CHECK, and a column that refuses the empty text checks a
// length of at least 1 (it may still hold no value unless NOT NULL). Text compares without regard
// to letter case, as do the unique indexes on text. CURRENCY holds the integer count of
// ten-thousandths, DATETIME TEXT the ISO date text (TEXT affinity, so dates
// compare as text without a conversion), BOOLEAN 0 or 1. No column has a default.
//
// `Chart` ends with the report columns `Legend`, `Debit` and `Credit`. `TempChart` holds the
// chancery report's keys ("A", an account number and, for an account in two sources, the
// source's type) and its captions (the names of the rows on one account joined, followed by a
// blank), so its `Account Number` is two characters wider than the chart's and its
// `Number/Name` holds 255. Its `Legend` takes the empty text, the chart's does not.
//
// Indexes: the index on `TempChart` cannot carry its table's name here, so it is "TempChart
// Index". The primary index of `Cost Center` is its unique index on a NOT NULL column. On
// `Journal`, `AccountDate` covers the statements' sums by account and date, `CenterAccountDate`
// the same sums of one cost center, `CheckNumber` whether a check was used on the bank account
// (asked at every posting with a check), and `Journal Entry Number` finding the highest and a free
// entry number. The Yes/No columns of the settings row hold 0, so they read No in SQL as well
// as in code.
const std::vector<TableDefinition> GeneralTables = {
    {"Chart",
     R"sql(
CREATE TABLE [Chart] (
    [Account Number] TEXT(5) NOT NULL COLLATE NOCASE CHECK (length([Account Number]) BETWEEN 1 AND 5),
    [Account Name] TEXT(30) NOT NULL COLLATE NOCASE CHECK (length([Account Name]) BETWEEN 1 AND 30),
    [Code] TEXT(1) NOT NULL COLLATE NOCASE CHECK (length([Code]) BETWEEN 1 AND 1),
    [Type] TEXT(1) NOT NULL COLLATE NOCASE CHECK (length([Type]) BETWEEN 1 AND 1),
    [Opening] CURRENCY,
    [Starting] CURRENCY,
    [Budget] CURRENCY,
    [Entries] CURRENCY,
    [Balance] CURRENCY,
    [Number/Name] TEXT(38) NOT NULL COLLATE NOCASE CHECK (length([Number/Name]) BETWEEN 1 AND 38),
    [1st Qtr] CURRENCY,
    [2nd Qtr] CURRENCY,
    [3rd Qtr] CURRENCY,
    [4th Qtr] CURRENCY,
    [January] CURRENCY,
    [February] CURRENCY,
    [March] CURRENCY,
    [April] CURRENCY,
    [May] CURRENCY,
    [June] CURRENCY,
    [July] CURRENCY,
    [August] CURRENCY,
    [September] CURRENCY,
    [October] CURRENCY,
    [November] CURRENCY,
    [December] CURRENCY,
    [Actual] CURRENCY,
    [Legend] TEXT(1) COLLATE NOCASE CHECK (length([Legend]) BETWEEN 1 AND 1),
    [Debit] CURRENCY,
    [Credit] CURRENCY
)
)sql",
     {{"GLNumber", R"sql(CREATE UNIQUE INDEX [GLNumber] ON [Chart] ([Account Number]))sql"}}},
    {"TempChart",
     R"sql(
CREATE TABLE [TempChart] (
    [Account Number] TEXT(7) COLLATE NOCASE CHECK (length([Account Number]) BETWEEN 1 AND 7),
    [Account Name] TEXT(30) COLLATE NOCASE CHECK (length([Account Name]) BETWEEN 1 AND 30),
    [Code] TEXT(1) COLLATE NOCASE CHECK (length([Code]) BETWEEN 1 AND 1),
    [Type] TEXT(1) COLLATE NOCASE CHECK (length([Type]) BETWEEN 1 AND 1),
    [Opening] CURRENCY,
    [Starting] CURRENCY,
    [Budget] CURRENCY,
    [Entries] CURRENCY,
    [Balance] CURRENCY,
    [Number/Name] TEXT(255) COLLATE NOCASE CHECK (length([Number/Name]) BETWEEN 1 AND 255),
    [1st Qtr] CURRENCY,
    [2nd Qtr] CURRENCY,
    [3rd Qtr] CURRENCY,
    [4th Qtr] CURRENCY,
    [January] CURRENCY,
    [February] CURRENCY,
    [March] CURRENCY,
    [April] CURRENCY,
    [May] CURRENCY,
    [June] CURRENCY,
    [July] CURRENCY,
    [August] CURRENCY,
    [September] CURRENCY,
    [October] CURRENCY,
    [November] CURRENCY,
    [December] CURRENCY,
    [Actual] CURRENCY,
    [Legend] TEXT(1) COLLATE NOCASE CHECK (length([Legend]) <= 1),
    [Debit] CURRENCY,
    [Credit] CURRENCY
)
)sql",
     {{"TempChart Index",
       R"sql(CREATE UNIQUE INDEX [TempChart Index] ON [TempChart] ([Account Number]))sql"}}},
    {"Journal",
     R"sql(
CREATE TABLE [Journal] (
    [Entry Number] INTEGER NOT NULL,
    [Account Number] TEXT(5) NOT NULL COLLATE NOCASE CHECK (length([Account Number]) BETWEEN 1 AND 5),
    [Transaction Date] DATETIME TEXT NOT NULL,
    [Description] TEXT(60) COLLATE NOCASE CHECK (length([Description]) <= 60),
    [Debit] CURRENCY,
    [Credit] CURRENCY,
    [Check Number] TEXT(10) COLLATE NOCASE CHECK (length([Check Number]) <= 10),
    [Costcenter] TEXT(3) COLLATE NOCASE CHECK (length([Costcenter]) <= 3),
    [Module] TEXT(1) COLLATE NOCASE CHECK (length([Module]) <= 1)
)
)sql",
     {{"AccountID", R"sql(CREATE INDEX [AccountID] ON [Journal] ([Account Number]))sql"},
      {"AccountDate",
       R"sql(CREATE INDEX [AccountDate] ON [Journal] ([Account Number], [Transaction Date], [Debit], [Credit]))sql"},
      {"Journal Entry Number", R"sql(CREATE INDEX [Journal Entry Number] ON [Journal] ([Entry Number]))sql"},
      {"CenterAccountDate",
       R"sql(CREATE INDEX [CenterAccountDate] ON [Journal] ([Costcenter], [Account Number], [Transaction Date], [Debit], [Credit]))sql"},
      {"CheckNumber", R"sql(CREATE INDEX [CheckNumber] ON [Journal] ([Check Number], [Account Number]))sql"},
      {"ModuleNameDate",
       R"sql(CREATE INDEX [ModuleNameDate] ON [Journal] ([Module], [Description], [Transaction Date]))sql"}}},
    {"Monthly",
     R"sql(
CREATE TABLE [Monthly] (
    [Entry Number] INTEGER NOT NULL,
    [Account Number] TEXT(5) NOT NULL COLLATE NOCASE CHECK (length([Account Number]) BETWEEN 1 AND 5),
    [Transaction Date] DATETIME TEXT NOT NULL,
    [Description] TEXT(60) COLLATE NOCASE CHECK (length([Description]) <= 60),
    [Debit] CURRENCY,
    [Credit] CURRENCY,
    [Check Number] TEXT(6) COLLATE NOCASE CHECK (length([Check Number]) <= 6),
    [Costcenter] TEXT(3) COLLATE NOCASE CHECK (length([Costcenter]) <= 3),
    [Module] TEXT(1) COLLATE NOCASE CHECK (length([Module]) <= 1)
)
)sql",
     {}},
    {"System",
     R"sql(
CREATE TABLE [System] (
    [Bank] TEXT(5) COLLATE NOCASE CHECK (length([Bank]) <= 5),
    [Payable] TEXT(5) COLLATE NOCASE CHECK (length([Payable]) <= 5),
    [Receivable] TEXT(5) COLLATE NOCASE CHECK (length([Receivable]) <= 5),
    [Retained Earnings] TEXT(5) COLLATE NOCASE CHECK (length([Retained Earnings]) <= 5),
    [Current Earnings] TEXT(5) COLLATE NOCASE CHECK (length([Current Earnings]) <= 5),
    [Print Checks] BOOLEAN CHECK ([Print Checks] IN (0, 1)),
    [Print Letterhead] BOOLEAN CHECK ([Print Letterhead] IN (0, 1)),
    [Print Check Number] BOOLEAN CHECK ([Print Check Number] IN (0, 1)),
    [Check Number] TEXT(10) COLLATE NOCASE CHECK (length([Check Number]) <= 10),
    [Federal Tax] FLOAT,
    [Federal Account] TEXT(5) COLLATE NOCASE CHECK (length([Federal Account]) <= 5),
    [Local Tax] FLOAT,
    [Local Account] TEXT(5) COLLATE NOCASE CHECK (length([Local Account]) <= 5),
    [Invoice Number] SMALLINT,
    [Preprinted Invoice] BOOLEAN CHECK ([Preprinted Invoice] IN (0, 1)),
    [Comments] TEXT(80) COLLATE NOCASE CHECK (length([Comments]) <= 80),
    [Fiscal Start] DATETIME TEXT,
    [Fiscal End] DATETIME TEXT
)
)sql",
     {}},
    {"Cost Center",
     R"sql(
CREATE TABLE [Cost Center] (
    [ID] TEXT(3) NOT NULL COLLATE NOCASE CHECK (length([ID]) BETWEEN 1 AND 3),
    [Name] TEXT(40) NOT NULL COLLATE NOCASE CHECK (length([Name]) BETWEEN 1 AND 40),
    [Type] TEXT(1) COLLATE NOCASE CHECK (length([Type]) <= 1),
    [Starting Date] DATETIME TEXT
)
)sql",
     {{"CostCentID", R"sql(CREATE UNIQUE INDEX [CostCentID] ON [Cost Center] ([ID]))sql"}}},
    {"Loans",
     R"sql(
CREATE TABLE [Loans] (
    [Account Number] TEXT(5) NOT NULL COLLATE NOCASE CHECK (length([Account Number]) BETWEEN 1 AND 5),
    [Name] TEXT(40) COLLATE NOCASE CHECK (length([Name]) <= 40),
    [Address1] TEXT(40) COLLATE NOCASE CHECK (length([Address1]) <= 40),
    [Address2] TEXT(40) COLLATE NOCASE CHECK (length([Address2]) <= 40),
    [Address3] TEXT(40) COLLATE NOCASE CHECK (length([Address3]) <= 40),
    [Phone] TEXT(15) COLLATE NOCASE CHECK (length([Phone]) <= 15),
    [Fax] TEXT(15) COLLATE NOCASE CHECK (length([Fax]) <= 15),
    [Email] TEXT(40) COLLATE NOCASE CHECK (length([Email]) <= 40),
    [Principal] CURRENCY,
    [Rate] TEXT(6) COLLATE NOCASE CHECK (length([Rate]) <= 6),
    [Opening] CURRENCY,
    [Additions] CURRENCY,
    [Payments] CURRENCY,
    [Balance] CURRENCY,
    [Remarks] MEMO TEXT COLLATE NOCASE
)
)sql",
     {}},
    {"Investments",
     R"sql(
CREATE TABLE [Investments] (
    [Account Number] TEXT(5) NOT NULL COLLATE NOCASE CHECK (length([Account Number]) BETWEEN 1 AND 5),
    [Name] TEXT(40) COLLATE NOCASE CHECK (length([Name]) BETWEEN 1 AND 40),
    [Address1] TEXT(40) COLLATE NOCASE CHECK (length([Address1]) <= 40),
    [Address2] TEXT(40) COLLATE NOCASE CHECK (length([Address2]) <= 40),
    [Address3] TEXT(40) COLLATE NOCASE CHECK (length([Address3]) <= 40),
    [Phone] TEXT(15) COLLATE NOCASE CHECK (length([Phone]) <= 15),
    [Fax] TEXT(15) COLLATE NOCASE CHECK (length([Fax]) <= 15),
    [Email] TEXT(40) COLLATE NOCASE CHECK (length([Email]) <= 40),
    [Principal] CURRENCY,
    [Rate] TEXT(6) COLLATE NOCASE CHECK (length([Rate]) <= 6),
    [Opening] CURRENCY,
    [Additions] CURRENCY,
    [Withdrawals] CURRENCY,
    [Balance] CURRENCY,
    [Remarks] MEMO TEXT COLLATE NOCASE
)
)sql",
     {}},
    {"Bank",
     R"sql(
CREATE TABLE [Bank] (
    [Account Number] TEXT(5) NOT NULL COLLATE NOCASE CHECK (length([Account Number]) BETWEEN 1 AND 5),
    [GL Name] TEXT(40) COLLATE NOCASE CHECK (length([GL Name]) <= 40),
    [Bank] TEXT(40) COLLATE NOCASE CHECK (length([Bank]) <= 40),
    [Account] TEXT(15) COLLATE NOCASE CHECK (length([Account]) <= 15),
    [Address1] TEXT(40) COLLATE NOCASE CHECK (length([Address1]) <= 40),
    [Address2] TEXT(40) COLLATE NOCASE CHECK (length([Address2]) <= 40),
    [Address3] TEXT(40) COLLATE NOCASE CHECK (length([Address3]) <= 40),
    [Phone] TEXT(15) COLLATE NOCASE CHECK (length([Phone]) <= 15),
    [Fax] TEXT(15) COLLATE NOCASE CHECK (length([Fax]) <= 15),
    [Email] TEXT(40) COLLATE NOCASE CHECK (length([Email]) <= 40),
    [Opening] CURRENCY,
    [Balance] CURRENCY,
    [Debit] CURRENCY,
    [Credit] CURRENCY,
    [Entry Number] INTEGER,
    [Remarks] MEMO TEXT COLLATE NOCASE,
    [RBudget1] CURRENCY,
    [RBudget2] CURRENCY,
    [RBudget3] CURRENCY,
    [RBudget4] CURRENCY,
    [RBudget5] CURRENCY,
    [RBudget6] CURRENCY,
    [RBudget7] CURRENCY,
    [RBudget8] CURRENCY,
    [RBudget9] CURRENCY,
    [RBudget10] CURRENCY,
    [RBudget11] CURRENCY,
    [RBudget12] CURRENCY,
    [EBudget1] CURRENCY,
    [EBudget2] CURRENCY,
    [EBudget3] CURRENCY,
    [EBudget4] CURRENCY,
    [EBudget5] CURRENCY,
    [EBudget6] CURRENCY,
    [EBudget7] CURRENCY,
    [EBudget8] CURRENCY,
    [EBudget9] CURRENCY,
    [EBudget10] CURRENCY,
    [EBudget11] CURRENCY,
    [EBudget12] CURRENCY
)
)sql",
     {{"BankNumber", R"sql(CREATE INDEX [BankNumber] ON [Bank] ([Account Number]))sql"}}},
    {"BankEntries",
     R"sql(
CREATE TABLE [BankEntries] (
    [Entry Number] INTEGER,
    [Account Number] TEXT(5) NOT NULL COLLATE NOCASE CHECK (length([Account Number]) BETWEEN 1 AND 5),
    [Debit] CURRENCY,
    [Credit] CURRENCY,
    [Check Number] TEXT(10) COLLATE NOCASE CHECK (length([Check Number]) <= 10),
    [Transaction Date] DATETIME TEXT NOT NULL,
    [Month] TEXT(2) COLLATE NOCASE CHECK (length([Month]) <= 2),
    [Status] TEXT(1) COLLATE NOCASE CHECK (length([Status]) <= 1)
)
)sql",
     {{"BankCode", R"sql(CREATE INDEX [BankCode] ON [BankEntries] ([Account Number]))sql"}}},
    {"BankMonthly",
     R"sql(
CREATE TABLE [BankMonthly] (
    [Month] TEXT(15) COLLATE NOCASE CHECK (length([Month]) BETWEEN 1 AND 15),
    [Code] SMALLINT,
    [Debit] CURRENCY,
    [Credit] CURRENCY,
    [Balance] CURRENCY,
    [Type] TEXT(1) COLLATE NOCASE CHECK (length([Type]) BETWEEN 1 AND 1)
)
)sql",
     {}},
};

// 1: what older files lacked and the program used to add as it went: the budget columns of an
//    older `Chart` and `TempChart`, the report columns `Legend`, `Debit` and `Credit`, the
//    unique index of `TempChart`, and the journal's indexes by account and date and by entry
//    number.
// 2: the journal's index for the sums of one cost center.
// 3: the journal's index of check numbers.
// 4: `BankEntries.Check Number` as wide as the journal's, so an imported check number is kept
//    whole.
// 5: the main ledger of journal lines written without a center (no value or empty text) stored as
//    the one blank the journal writer stores, so that every line of the main ledger reads alike.
// 6: the date columns declared DATETIME TEXT.
// 7: `TempChart` wide enough for the chancery report's keys of an account in two sources and
//    its captions naming several rows on one account.
// 8: the fiscal year the books are in, on the settings row (FiscalYear.h); an older file holds no
//    value there until the program marks it.
// 9: the journal's index of lines by module, name and date, which the payroll reads for a pay of
//    an employee on a date before it posts one.
Result<void> upgradeToVersion1(const QSqlDatabase& db)
{
    const DataFileSchema& schema = GeneralSchema();
    for (const char* table : {"Chart", "TempChart"}) {
        if (auto added = SchemaChange::addMissingColumns(db, schema, table); !added)
            return added;
    }
    for (const auto& [table, index] : {std::pair{"TempChart", "TempChart Index"},
                                       {"Journal", "AccountDate"},
                                       {"Journal", "Journal Entry Number"}}) {
        if (auto added = SchemaChange::addIndex(db, schema, table, index); !added)
            return added;
    }
    return {};
}

Result<void> upgradeToVersion2(const QSqlDatabase& db)
{
    return SchemaChange::addIndex(db, GeneralSchema(), "Journal", "CenterAccountDate");
}

Result<void> upgradeToVersion3(const QSqlDatabase& db)
{
    return SchemaChange::addIndex(db, GeneralSchema(), "Journal", "CheckNumber");
}

Result<void> upgradeToVersion4(const QSqlDatabase& db)
{
    return SchemaChange::rebuildTable(db, GeneralSchema(), "BankEntries");
}

Result<void> upgradeToVersion5(const QSqlDatabase& db)
{
    auto mended = Db::exec(db, "UPDATE [Journal] SET [Costcenter] = ' ' "
                               "WHERE [Costcenter] IS NULL OR trim([Costcenter]) = ''");
    if (!mended)
        return mended.error();
    return {};
}

Result<void> upgradeToVersion6(const QSqlDatabase& db)
{
    return SchemaChange::declareDatesAsText(db);
}

Result<void> upgradeToVersion7(const QSqlDatabase& db)
{
    return SchemaChange::rebuildTable(db, GeneralSchema(), "TempChart");
}

Result<void> upgradeToVersion8(const QSqlDatabase& db)
{
    return SchemaChange::addMissingColumns(db, GeneralSchema(), "System");
}

Result<void> upgradeToVersion9(const QSqlDatabase& db)
{
    return SchemaChange::addIndex(db, GeneralSchema(), "Journal", "ModuleNameDate");
}

} // namespace

const DataFileSchema& GeneralSchema()
{
    static const DataFileSchema schema{
        "General.mdb",
        GeneralTables,
        {
            R"sql(INSERT INTO [System] ([Print Checks], [Print Letterhead], [Print Check Number], [Preprinted Invoice]) VALUES (0, 0, 0, 0))sql",
        },
        {
            R"sql(CREATE VIEW [MaxJNumber] AS Select Max([Entry Number])as jNum from Journal)sql",
            R"sql(CREATE VIEW [PostableAccounts] AS Select * FROM Chart WHERE Code = 'R' or Code = 'L' ORDER BY [Account Number])sql",
        },
        {{1, upgradeToVersion1},
         {2, upgradeToVersion2},
         {3, upgradeToVersion3},
         {4, upgradeToVersion4},
         {5, upgradeToVersion5},
         {6, upgradeToVersion6},
         {7, upgradeToVersion7},
         {8, upgradeToVersion8},
         {9, upgradeToVersion9}},
    };
    return schema;
}

QStringList ChartColumnDefinitions()
{
    // One column per line between the parentheses of `Chart`'s CREATE TABLE.
    const QString create = QString::fromUtf8(GeneralTables.front().create);
    const qsizetype open = create.indexOf('(');
    const qsizetype close = create.lastIndexOf(')');
    QStringList columns;
    for (const QString& line : create.mid(open + 1, close - open - 1).split('\n')) {
        QString column = line.trimmed();
        if (column.endsWith(','))
            column.chop(1);
        if (!column.isEmpty())
            columns << column;
    }
    return columns;
}

Result<void> CreateGeneralDb(const QString& path)
{
    // New books are made for the program's fiscal year and carry it from their first row, so that
    // no later start asks which year they are of. A tool on the books alone knows no year.
    const std::optional<FiscalYear> year = FiscalYears::program();
    return CreateDatabaseFile(path, GeneralSchema().creationStatements(),
                              [&year](const QSqlDatabase& db) -> Result<void> {
                                  if (!year)
                                      return {};
                                  return FiscalYears::markBooks(db, QStringLiteral("main"), *year);
                              });
}

Result<void> UpgradeGeneralDb(const QSqlDatabase& db)
{
    return UpgradeDatabase(db, GeneralSchema(), db.databaseName());
}

Result<void> PrepareGeneralDb(const QString& path)
{
    return PrepareDataFile(path, GeneralSchema(), CreateGeneralDb);
}

Result<QSqlDatabase> OpenGeneralDb(const QString& path, const QString& connection)
{
    return OpenDataFile(path, GeneralSchema(), connection, CreateGeneralDb);
}
