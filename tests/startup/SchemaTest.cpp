#include "platform/Database.h"
#include "startup/GeneralSchema.h"
#include "startup/OthersSchema.h"
#include "startup/SchemaFile.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The expected schema, column by column: name, declared type, and whether the column is
// required (NOT NULL) and, for text, whether it accepts the empty text.
enum : int { Req = 1, Zl = 2 };

// One expected column. flags combines the Req and Zl bits: 0 means the column takes NULL and, for
// text, refuses the empty text; Req adds NOT NULL; Zl lets text columns take "".
struct Column {
    QString name;
    QString type;
    int flags = 0;
};
using Columns = std::vector<Column>;

// A table's name and its columns in declaration order; checkTables compares that order with the
// created table's cid order.
struct Table {
    QString name;
    Columns columns;
};

// Appends b to a copy of a, so a chain such as A + B + C keeps its columns left to right, which is
// the order the table must declare them in.
Columns operator+(Columns a, const Columns& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Gives every name the same type and flags; ofType("TEXT(40)", {"Address1", "Address2",
// "Address3"}, Zl) yields three optional text columns that accept the empty text.
Columns ofType(const QString& type, const QStringList& names, int flags = 0)
{
    Columns result;
    for (const QString& name : names)
        result.push_back({name, type, flags});
    return result;
}

// Currency columns carry no flags: they take NULL, and none of the text rules apply to them.
Columns currency(const QStringList& names)
{
    return ofType("CURRENCY", names);
}

// Names run from prefix1 to prefix followed by count, so numbered("CURRENCY", "RBudget", 12) gives
// RBudget1 through RBudget12, all without flags.
Columns numbered(const QString& type, const QString& prefix, int count)
{
    Columns result;
    for (int i = 1; i <= count; ++i)
        result.push_back({prefix + QString::number(i), type});
    return result;
}

// Seventeen budget column names: four quarters, twelve months and Actual. Chart and TempChart both
// place them right after Number/Name.
const QStringList Budgets = {"1st Qtr",   "2nd Qtr", "3rd Qtr",  "4th Qtr",  "January", "February",
                             "March",     "April",   "May",      "June",     "July",    "August",
                             "September", "October", "November", "December", "Actual"};

// Journal and Monthly share these nine columns and differ only in the declared width of Check
// Number, TEXT(10) against TEXT(6).
Columns journalLine(const QString& checkNumberType)
{
    return {{"Entry Number", "INTEGER", Req},
            {"Account Number", "TEXT(5)", Req},
            {"Transaction Date", "DATETIME TEXT", Req},
            {"Description", "TEXT(60)", Zl},
            {"Debit", "CURRENCY"},
            {"Credit", "CURRENCY"},
            {"Check Number", checkNumberType, Zl},
            {"Costcenter", "TEXT(3)", Zl},
            {"Module", "TEXT(1)", Zl}};
}

// Loans and Investments differ only in whether Name accepts the empty text (Zl against 0) and in
// the name of the thirteenth column, Payments or Withdrawals.
Columns loanLike(int nameFlags, const QString& column13)
{
    return Columns{{"Account Number", "TEXT(5)", Req}, {"Name", "TEXT(40)", nameFlags}}
           + ofType("TEXT(40)", {"Address1", "Address2", "Address3"}, Zl)
           + Columns{{"Phone", "TEXT(15)", Zl},   {"Fax", "TEXT(15)", Zl}, {"Email", "TEXT(40)", Zl},
                     {"Principal", "CURRENCY"},   {"Rate", "TEXT(6)", Zl}, {"Opening", "CURRENCY"},
                     {"Additions", "CURRENCY"},   {column13, "CURRENCY"},  {"Balance", "CURRENCY"},
                     {"Remarks", "MEMO TEXT", Zl}};
}

// Built once, on the first call, as a function-local static. The order of the tables matters: the
// objects test lists them by rowid, which is creation order.
const std::vector<Table>& generalTables()
{
    static const std::vector<Table> tables = {
        {"Chart", Columns{{"Account Number", "TEXT(5)", Req},
                          {"Account Name", "TEXT(30)", Req},
                          {"Code", "TEXT(1)", Req},
                          {"Type", "TEXT(1)", Req}}
                      + currency({"Opening", "Starting", "Budget", "Entries", "Balance"})
                      + Columns{{"Number/Name", "TEXT(38)", Req}} + currency(Budgets)
                      + Columns{{"Legend", "TEXT(1)"}, {"Debit", "CURRENCY"}, {"Credit", "CURRENCY"}}},
        {"TempChart",
         Columns{{"Account Number", "TEXT(7)"},
                 {"Account Name", "TEXT(30)"},
                 {"Code", "TEXT(1)"},
                 {"Type", "TEXT(1)"}}
             + currency({"Opening", "Starting", "Budget", "Entries", "Balance"})
             + Columns{{"Number/Name", "TEXT(255)"}} + currency(Budgets)
             + Columns{{"Legend", "TEXT(1)", Zl}, {"Debit", "CURRENCY"}, {"Credit", "CURRENCY"}}},
        {"Journal", journalLine("TEXT(10)")},
        {"Monthly", journalLine("TEXT(6)")},
        {"System",
         ofType("TEXT(5)", {"Bank", "Payable", "Receivable", "Retained Earnings", "Current Earnings"}, Zl)
             + ofType("BOOLEAN", {"Print Checks", "Print Letterhead", "Print Check Number"})
             + Columns{{"Check Number", "TEXT(10)", Zl},
                       {"Federal Tax", "FLOAT"},
                       {"Federal Account", "TEXT(5)", Zl},
                       {"Local Tax", "FLOAT"},
                       {"Local Account", "TEXT(5)", Zl},
                       {"Invoice Number", "SMALLINT"},
                       {"Preprinted Invoice", "BOOLEAN"},
                       {"Comments", "TEXT(80)", Zl},
                       {"Fiscal Start", "DATETIME TEXT"},
                       {"Fiscal End", "DATETIME TEXT"}}},
        {"Cost Center",
         {{"ID", "TEXT(3)", Req},
          {"Name", "TEXT(40)", Req},
          {"Type", "TEXT(1)", Zl},
          {"Starting Date", "DATETIME TEXT"}}},
        {"Loans", loanLike(Zl, "Payments")},
        {"Investments", loanLike(0, "Withdrawals")},
        {"Bank", Columns{{"Account Number", "TEXT(5)", Req},
                         {"GL Name", "TEXT(40)", Zl},
                         {"Bank", "TEXT(40)", Zl},
                         {"Account", "TEXT(15)", Zl}}
                     + ofType("TEXT(40)", {"Address1", "Address2", "Address3"}, Zl)
                     + Columns{{"Phone", "TEXT(15)", Zl}, {"Fax", "TEXT(15)", Zl}, {"Email", "TEXT(40)", Zl}}
                     + currency({"Opening", "Balance", "Debit", "Credit"})
                     + Columns{{"Entry Number", "INTEGER"}, {"Remarks", "MEMO TEXT", Zl}}
                     + numbered("CURRENCY", "RBudget", 12) + numbered("CURRENCY", "EBudget", 12)},
        {"BankEntries",
         {{"Entry Number", "INTEGER"},
          {"Account Number", "TEXT(5)", Req},
          {"Debit", "CURRENCY"},
          {"Credit", "CURRENCY"},
          {"Check Number", "TEXT(10)", Zl},
          {"Transaction Date", "DATETIME TEXT", Req},
          {"Month", "TEXT(2)", Zl},
          {"Status", "TEXT(1)", Zl}}},
        {"BankMonthly",
         {{"Month", "TEXT(15)"},
          {"Code", "SMALLINT"},
          {"Debit", "CURRENCY"},
          {"Credit", "CURRENCY"},
          {"Balance", "CURRENCY"},
          {"Type", "TEXT(1)"}}},
    };
    return tables;
}

// The leading columns shared by Vendors and Customers; each table appends its own tail to them.
Columns party()
{
    return Columns{{"ID", "SMALLINT", Req}, {"Company Name", "TEXT(40)", Req}}
           + ofType("TEXT(40)", {"Address1", "Address2", "Address3"}, Zl)
           + Columns{{"AreaCode", "TEXT(5)", Zl},
                     {"Phone", "TEXT(20)", Zl},
                     {"Fax", "TEXT(20)", Zl},
                     {"E-Mail", "TEXT(40)", Zl},
                     {"Contact", "TEXT(40)", Zl}};
}

// Columns up to Tax come first, then eight interleaved deduction pairs, then the year-to-date and
// vacation columns, for one flat list in declared order.
Columns payroll()
{
    Columns columns =
        Columns{{"ID", "SMALLINT", Req}, {"Last Name", "TEXT(20)", Zl}, {"First Name", "TEXT(20)", Zl}}
        + ofType("TEXT(40)", {"Address1", "Address2", "Address3"}, Zl)
        + Columns{
            {"Phone", "TEXT(20)", Zl},       {"SSN", "TEXT(15)", Zl},      {"Starting Date", "DATETIME TEXT"},
            {"Birth Date", "DATETIME TEXT"}, {"Remarks", "MEMO TEXT", Zl}, {"Wage Name", "TEXT(30)", Zl},
            {"Wage Type", "TEXT(5)", Zl},    {"Salary", "CURRENCY"},       {"YTD Salary", "CURRENCY"},
            {"Hourly Rate", "CURRENCY"},     {"Hours", "FLOAT"},           {"Overtime Rate", "CURRENCY"},
            {"Overtime Hours", "FLOAT"},     {"Other", "CURRENCY"},        {"YTD Other", "CURRENCY"},
            {"Benefits", "CURRENCY"},        {"YTD Benefits", "CURRENCY"}, {"Tax", "TEXT(10)", Zl}};
    // Interleaved rather than grouped, as Deduction 1, Employer Ded1, Deduction 2 and so on;
    // checkTables compares in cid order, so this interleaving must match the created table
    // exactly.
    for (int i = 1; i <= 8; ++i) {
        columns.push_back({QString("Deduction %1").arg(i), "TEXT(10)", Zl});
        columns.push_back({QString("Employer Ded%1").arg(i), "TEXT(10)", Zl});
    }
    return columns + Columns{{"YTD Tax", "CURRENCY"},         {"YTD Deduction 1", "CURRENCY"},
                             {"YTD Deduction 2", "CURRENCY"}, {"YTD Deduction 3", "CURRENCY"},
                             {"YTD Deduction 4", "CURRENCY"}, {"YTD Deduction 5", "CURRENCY"},
                             {"YTD Deduction 6", "CURRENCY"}, {"YTD Deduction 7", "CURRENCY"},
                             {"YTD Deduction 8", "CURRENCY"}, {"YTD NetPay", "CURRENCY"},
                             {"Vacation Rate", "FLOAT"},      {"Vacation Paid", "CURRENCY"},
                             {"Vacation Owed", "CURRENCY"},   {"Last Pay", "DATETIME TEXT"},
                             {"Other GL", "TEXT(5)", Zl}};
}

// Eight columns whose names end in A to H, e.g. lettered("TEXT(5)", "Wage ") gives "Wage A"
// through "Wage H".
Columns lettered(const QString& type, const QString& prefix, int flags = 0)
{
    Columns result;
    for (QChar letter : QString("ABCDEFGH"))
        result.push_back({prefix + letter, type, flags});
    return result;
}

// The Others.mdb tables, again in the order the objects test expects them from sqlite_master by
// rowid.
const std::vector<Table>& othersTables()
{
    static const std::vector<Table> tables = {
        {"Vendors", party()
                        + Columns{{"Products", "TEXT(100)", Zl},
                                  {"Credit Line", "CURRENCY"},
                                  {"Terms", "TEXT(30)", Zl},
                                  {"Remarks", "MEMO TEXT", Zl}}},
        {"Payables",
         {{"Vendor ID", "SMALLINT", Req},
          {"Invoice Number", "TEXT(20)", Zl},
          {"Date", "DATETIME TEXT"},
          {"Amount", "CURRENCY"},
          {"Check Number", "TEXT(10)", Zl},
          {"Date Paid", "DATETIME TEXT"},
          {"Balance", "CURRENCY"},
          {"Costcenter", "TEXT(3)", Zl}}},
        {"Customers", party()
                          + Columns{{"Credit Limit", "CURRENCY"},
                                    {"Terms", "TEXT(30)", Zl},
                                    {"Outstanding", "CURRENCY"},
                                    {"Remarks", "MEMO TEXT", Zl}}},
        // `Invoice Number` is required: the primary index is on it.
        {"Invoice",
         Columns{{"Customer ID", "SMALLINT", Req},
                 {"Invoice Number", "INTEGER", Req},
                 {"Purchase Order", "TEXT(15)", Zl},
                 {"Date", "DATETIME TEXT"},
                 {"Amount", "CURRENCY"},
                 {"Check Number", "TEXT(10)", Zl},
                 {"Date Paid", "DATETIME TEXT"},
                 {"Balance", "CURRENCY"},
                 {"Costcenter", "TEXT(3)", Zl}}
             + ofType("TEXT(40)", {"ShipToName", "ShipToAddress1", "ShipToAddress2", "ShipToAddress3"}, Zl)
             + Columns{{"Terms", "TEXT(30)", Zl},
                       {"Federal Tax", "FLOAT"},
                       {"Federal Tax Amount", "CURRENCY"},
                       {"Local Tax", "FLOAT"},
                       {"Local Tax Amount", "CURRENCY"},
                       {"SubTotal", "CURRENCY"},
                       {"Comments", "TEXT(80)", Zl}}},
        {"Payments",
         {{"Invoice Number", "INTEGER"},
          {"Amount", "CURRENCY"},
          {"Check Number", "TEXT(10)", Zl},
          {"Date Paid", "DATETIME TEXT"}}},
        {"Sales Items",
         {{"Description", "TEXT(200)", Zl},
          {"Price", "CURRENCY"},
          {"Unit", "TEXT(10)", Zl},
          {"Revenue Account", "TEXT(6)", Zl}}},
        {"Invoice Details",
         {{"Item ID", "SMALLINT", Req},
          {"Invoice Number", "INTEGER", Req},
          {"Description", "TEXT(200)", Zl},
          {"Unit", "TEXT(10)", Zl},
          {"Price", "CURRENCY"},
          {"Total", "CURRENCY"},
          {"Quantity", "FLOAT"},
          {"Revenue Account", "TEXT(6)", Zl}}},
        {"Aging", Columns{{"Number", "TEXT(20)", Zl},
                          {"Date", "DATETIME TEXT"},
                          {"Amount", "CURRENCY"},
                          {"Name", "TEXT(40)", Zl}}
                      + currency({"Current", "30 Days", "60 Days", "90 Days", "Over 90"})},
        {"Payroll", payroll()},
        {"System", ofType("TEXT(5)", {"Payroll Bank", "Employer Premium", "Tax Payable"}, Zl)
                       + Columns{{"Check Number", "TEXT(10)", Zl},
                                 {"Province", "TEXT(30)", Zl},
                                 {"Employer Number", "TEXT(20)", Zl}}
                       + lettered("TEXT(5)", "Wage ", Zl) + lettered("TEXT(5)", "Deduction ", Zl)
                       + lettered("CURRENCY", "Max Deduction ")},
    };
    return tables;
}

// Table names in list order, used both for the expected objects list and to count the rows of
// every table.
QStringList names(const std::vector<Table>& tables)
{
    QStringList result;
    for (const Table& table : tables)
        result << table.name;
    return result;
}

// The width of a TEXT(n) type, or 0 for any other type.
int textWidth(const QString& type)
{
    // Any type not starting with "TEXT(" has no width, and the caller then skips the width checks.
    if (!type.startsWith("TEXT("))
        return 0;
    // mid(5, size - 6) takes what lies between "TEXT(" and the closing parenthesis: for
    // "TEXT(40)", size 8, it reads 2 characters from index 5, giving 40.
    return type.mid(5, type.size() - 6).toInt();
}

// A value each column type accepts, used both to fill the required columns beside the probed one
// and as the first probe of every column.
QVariant validValue(const Column& column)
{
    // MEMO TEXT is tested by itself because it does not start with "TEXT"; DATETIME TEXT does not
    // either, so it reaches its own case below.
    if (column.type.startsWith("TEXT") || column.type == "MEMO TEXT")
        return "x";
    if (column.type == "DATETIME TEXT")
        return "2024-01-31";
    if (column.type == "FLOAT")
        return 1.5;
    if (column.type == "CURRENCY")
        return qlonglong(12500);
    // INTEGER, SMALLINT and BOOLEAN all get 1, which is also the other Yes/No value beside the 0
    // probed later.
    return 1;
}

// Text lists compare as std::string, so a failure shows them readably.
using Lines = std::vector<std::string>;

// Converts to std::string so that gtest prints both sides in full when a comparison fails.
Lines lines(const QStringList& list)
{
    Lines result;
    for (const QString& item : list)
        result.push_back(item.toStdString());
    return result;
}

// The rows of a query, one line each, fields joined by "|", no value shown as "null".
Lines rows(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    Lines result;
    auto r = Db::exec(db, sql, values);
    // A failed query is reported here and yields no lines instead of stopping the calling test.
    EXPECT_TRUE(r) << r.error().message().toStdString();
    if (!r)
        return result;
    while (r.value().next()) {
        QStringList fields;
        for (int i = 0; i < r.value().record().count(); ++i)
            fields << (r.value().isNull(i) ? "null" : r.value().value(i).toString());
        result.push_back(fields.join('|').toStdString());
    }
    return result;
}

// Each test gets a fresh temporary folder through m_dir, and every opened book uses the one
// connection name that TearDown closes.
class SchemaTest : public ::testing::Test {
protected:
    void TearDown() override { Db::close(Connection); }

    // Paths are taken relative to the temporary folder, so tests never touch a real book.
    QString file(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    // Lists everything left in the temporary folder, files and folders alike, so that stray
    // journals, locks or build files show up.
    Lines entries() const
    {
        return lines(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
    }

    // Runs a creator on a file in the temporary folder and opens the result under the shared
    // connection. A failure is reported and an invalid QSqlDatabase returned, so the later queries
    // fail as well.
    QSqlDatabase create(const QString& name, Result<void> (*creator)(const QString&))
    {
        auto created = creator(file(name));
        EXPECT_TRUE(created) << created.error().message().toStdString();
        auto db = Db::open(file(name), Connection);
        EXPECT_TRUE(db);
        return db ? db.value() : QSqlDatabase();
    }
    QSqlDatabase general() { return create("General.mdb", CreateGeneralDb); }
    QSqlDatabase others() { return create("Others.mdb", CreateOthersDb); }

    // Tries to add one row holding `value` in `column` and valid values in the required columns,
    // and takes it back; `whileThere` runs while the row is in the table.
    bool accepts(const QSqlDatabase& db, const Table& table, const Column& column, const QVariant& value,
                 const std::function<void()>& whileThere = {})
    {
        QStringList columns;
        QVariantList values;
        for (const Column& other : table.columns) {
            // Every other required column gets a valid value, so only the probed column decides
            // whether the insert succeeds. The probed column is left out here even when required,
            // so it appears only once.
            if ((other.flags & Req) && other.name != column.name) {
                columns << Db::bracket(other.name);
                values << validValue(other);
            }
        }
        columns << Db::bracket(column.name);
        values << value;
        // The savepoint lets each probe be undone, so the table is empty again for the next probe
        // and unique indexes never see rows from earlier probes.
        EXPECT_TRUE(Db::exec(db, "SAVEPOINT probe"));
        const QString sql =
            QString("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(Db::bracket(table.name), columns.join(", "), QStringList(values.size(), "?").join(", "));
        const bool inserted = Db::exec(db, sql, values).ok();
        // whileThere sees the inserted row before it is rolled back, e.g. to read back how a value
        // was stored.
        if (inserted && whileThere)
            whileThere();
        // ROLLBACK TO undoes the insert but leaves the savepoint open, and RELEASE then ends it.
        EXPECT_TRUE(Db::exec(db, "ROLLBACK TO probe"));
        EXPECT_TRUE(Db::exec(db, "RELEASE probe"));
        return inserted;
    }

    // Checks every table's columns (names, order, declared types, NOT NULL, no default) and the
    // rules each column enforces: widths and the empty text for text, a value for required
    // columns, 0 or 1 for Yes/No, text kept as text in memos.
    void checkTables(const QSqlDatabase& db, const std::vector<Table>& tables)
    {
        // Foreign keys are off while probing, so child rows can be inserted with parent keys that
        // do not exist; they are turned back on at the end.
        ASSERT_TRUE(Db::exec(db, "PRAGMA foreign_keys = OFF"));
        for (const Table& table : tables) {
            SCOPED_TRACE(table.name.toStdString());
            const Lines actual =
                rows(db, "SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?) ORDER BY cid",
                     {table.name});
            QStringList expected;
            for (const Column& column : table.columns)
                expected
                    << QString("%1|%2|%3|null").arg(column.name, column.type).arg(column.flags & Req ? 1 : 0);
            EXPECT_EQ(actual, lines(expected));

            for (const Column& column : table.columns) {
                SCOPED_TRACE(column.name.toStdString());
                const bool required = column.flags & Req;
                EXPECT_TRUE(accepts(db, table, column, validValue(column)));
                // NULL is accepted exactly when the column lacks Req.
                EXPECT_EQ(accepts(db, table, column, QVariant()), !required);
                if (const int width = textWidth(column.type)) {
                    // The longest allowed text is filled with é, a letter taking two bytes in
                    // UTF-8, so the width must be counted in characters, not bytes; one character
                    // more must be refused.
                    EXPECT_TRUE(accepts(db, table, column, QString(width, QChar(0xE9))));
                    EXPECT_FALSE(accepts(db, table, column, QString(width + 1, 'x')));
                    // The empty text follows Zl, while a single blank is accepted in every text
                    // column, so the rule has to tell empty apart from blank.
                    EXPECT_EQ(accepts(db, table, column, QString("")), bool(column.flags & Zl));
                    EXPECT_TRUE(accepts(db, table, column, QString(" ")));
                } else if (column.type == "BOOLEAN") {
                    EXPECT_TRUE(accepts(db, table, column, 0));
                    // 1 was already accepted as the valid value, so 0 and 1 pass while 2 must be
                    // refused.
                    EXPECT_FALSE(accepts(db, table, column, 2));
                } else if (column.type == "MEMO TEXT") {
                    // The memo gets "0123", which looks like a number; read back before the
                    // rollback, it must still be the text 0123 and not the integer 123.
                    EXPECT_TRUE(accepts(db, table, column, "0123", [&] {
                        EXPECT_EQ(
                            rows(db,
                                 QString("SELECT typeof(%1), %1 FROM %2 WHERE rowid = last_insert_rowid()")
                                     .arg(Db::bracket(column.name), Db::bracket(table.name))),
                            Lines{"text|0123"});
                    }));
                }
            }
        }
        ASSERT_TRUE(Db::exec(db, "PRAGMA foreign_keys = ON"));
    }

    // Every open in these tests uses this one connection name, so a second open replaces the first
    // and one close in TearDown is enough.
    static inline const QString Connection = "schema-test";
    QTemporaryDir m_dir;
};

// Lists tables and views as "table Name" or "view Name" in creation order (rowid), in the same
// form that typed() builds for the expected list.
const QString ObjectsSql =
    "SELECT type || ' ' || name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY rowid";
const QString IndexesSql =
    "SELECT m.name || ' on ' || m.tbl_name || ' (' || group_concat(i.name) || ')' || "
    "(SELECT CASE WHEN x.\"unique\" THEN ' unique' ELSE '' END FROM pragma_index_list(m.tbl_name) x "
    " WHERE x.name = m.name) "
    "FROM sqlite_master m, pragma_index_info(m.name) i WHERE m.type = 'index' "
    "GROUP BY m.name ORDER BY m.rowid";

// Prefixes each name with its object type, e.g. "view MaxJNumber", to match ObjectsSql's lines.
QStringList typed(const QString& type, const QStringList& names)
{
    QStringList result;
    for (const QString& name : names)
        result << type + " " + name;
    return result;
}

// ---- General.mdb ----

TEST_F(SchemaTest, GeneralHoldsItsTablesIndexesAndQueriesInOrder)
{
    QSqlDatabase db = general();
    // All the tables come first, in list order, then the two views.
    EXPECT_EQ(rows(db, ObjectsSql), lines(typed("table", names(generalTables()))
                                          + typed("view", {"MaxJNumber", "PostableAccounts"})));
    EXPECT_EQ(rows(db, IndexesSql),
              (Lines{"GLNumber on Chart (Account Number) unique",
                     "TempChart Index on TempChart (Account Number) unique",
                     "AccountID on Journal (Account Number)",
                     "AccountDate on Journal (Account Number,Transaction Date,Debit,Credit)",
                     "Journal Entry Number on Journal (Entry Number)",
                     "CenterAccountDate on Journal (Costcenter,Account Number,Transaction Date,Debit,Credit)",
                     "CheckNumber on Journal (Check Number,Account Number)",
                     "ModuleNameDate on Journal (Module,Description,Transaction Date)",
                     "CostCentID on Cost Center (ID) unique", "BankNumber on Bank (Account Number)",
                     "BankCode on BankEntries (Account Number)"}));
}

TEST_F(SchemaTest, GeneralColumnsAndTheirRules)
{
    // Runs the full column and rule checks of checkTables over every General.mdb table.
    checkTables(general(), generalTables());
}

TEST_F(SchemaTest, GeneralStartsEmptyButForOneSettingsRowThatReadsNo)
{
    QSqlDatabase db = general();
    for (const QString& table : names(generalTables()))
        EXPECT_EQ(Db::scalar(db, "SELECT count(*) FROM " + Db::bracket(table))->toInt(),
                  table == "System" ? 1 : 0)
            << table.toStdString();
    // The single seeded System row: its four BOOLEAN columns read 0 and all fourteen others null.
    EXPECT_EQ(rows(db, "SELECT * FROM [System]"),
              Lines{"null|null|null|null|null|0|0|0|null|null|null|null|null|null|0|null|null|null"});
}

TEST_F(SchemaTest, MaxJNumberGivesNoValueOnAnEmptyJournalAndTheHighestEntryAfter)
{
    QSqlDatabase db = general();
    // Even on an empty Journal the view gives one row, whose only column, jNum, is NULL.
    auto empty = Db::exec(db, "SELECT * FROM [MaxJNumber]");
    ASSERT_TRUE(empty);
    ASSERT_TRUE(empty.value().next());
    EXPECT_EQ(empty.value().record().fieldName(0), "jNum");
    EXPECT_TRUE(empty.value().isNull(0));
    EXPECT_FALSE(empty.value().next());

    // 70000 goes in twice and smaller entries come after it, so the view must give the maximum
    // rather than the last entry or a count.
    for (int entry : {70000, 3, 70000, 17})
        ASSERT_TRUE(Db::exec(db,
                             "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date]) "
                             "VALUES (?, '1000', '2024-01-31')",
                             {entry}));
    // JNum finds the column named jNum because SQLite matches column names without letter case.
    EXPECT_EQ(rows(db, "SELECT JNum FROM [MaxJNumber]"), Lines{"70000"});
}

TEST_F(SchemaTest, PostableAccountsListsRAndLAccountsInNumberOrderWithEveryChartColumn)
{
    QSqlDatabase db = general();
    const QString insert =
        "INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Number/Name]) "
        "VALUES (?, 'Name', ?, 'A', ?)";
    // H and T must be left out while L, lower-case l and R are listed, and the insertion order
    // differs from the expected output, so the view sorts by account number.
    for (const auto& [number, code] :
         {std::pair{"5000", "R"}, {"1000", "H"}, {"4000", "l"}, {"2000", "L"}, {"3000", "T"}})
        ASSERT_TRUE(Db::exec(db, insert, {number, code, QString(number) + " - Name"}));
    EXPECT_EQ(rows(db, "SELECT [Account Number], [Code] FROM [PostableAccounts]"),
              (Lines{"2000|L", "4000|l", "5000|R"}));
    // A column added to Chart afterwards must appear in the view too, so the view's columns follow
    // Chart's current columns.
    ASSERT_TRUE(Db::exec(db, "ALTER TABLE [Chart] ADD COLUMN [Note] TEXT(1)"));
    EXPECT_EQ(lines(Db::columns(db, "PostableAccounts")), lines(Db::columns(db, "Chart")));
}

TEST_F(SchemaTest, GeneralUniqueIndexesCompareTextWithoutLetterCase)
{
    QSqlDatabase db = general();
    const QString account =
        "INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Number/Name]) "
        "VALUES (?, 'Cash', 'R', 'A', 'x')";
    ASSERT_TRUE(Db::exec(db, account, {"A100"}));
    // "a100" clashes with "A100" in the unique GLNumber index because that index compares text
    // without letter case.
    EXPECT_FALSE(Db::exec(db, account, {"a100"}));
    const QString line = "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date]) "
                         "VALUES (1, 'A100', '2024-01-31')";
    ASSERT_TRUE(Db::exec(db, line));
    // No Journal index is unique, so the same line can go in twice.
    EXPECT_TRUE(Db::exec(db, line));

    const QString center = "INSERT INTO [Cost Center] ([ID], [Name]) VALUES (?, 'Center')";
    // A single blank is an ID of its own: it clashes only with a second blank, never with other
    // text.
    ASSERT_TRUE(Db::exec(db, center, {" "}));
    ASSERT_TRUE(Db::exec(db, center, {"ab"}));
    EXPECT_FALSE(Db::exec(db, center, {"AB"}));
    EXPECT_FALSE(Db::exec(db, center, {" "}));
}

// ---- Others.mdb ----

TEST_F(SchemaTest, OthersHoldsItsTablesIndexesQueriesAndRelationsInOrder)
{
    QSqlDatabase db = others();
    // All the tables come first, in list order, then the five views in this order.
    EXPECT_EQ(rows(db, ObjectsSql), lines(typed("table", names(othersTables()))
                                          + typed("view", {"MaxCNumber", "ReceivableList", "MaxVNumber",
                                                           "PayableList", "MaxPNumber"})));
    EXPECT_EQ(rows(db, IndexesSql),
              (Lines{"Vendors Primary on Vendors (ID) unique", "VendorName on Vendors (Company Name)",
                     "VendorInvoice on Payables (Vendor ID,Invoice Number)",
                     "Customers Primary on Customers (ID) unique", "CustomerName on Customers (Company Name)",
                     "Invoice Primary on Invoice (Invoice Number) unique", "CustID on Invoice (Customer ID)",
                     "InvoiceDraft on Invoice (Invoice Number)", "InvoiceOpen on Invoice (Customer ID)",
                     "InvNum on Payments (Invoice Number)",
                     "DetailsInvoiceNumber on Invoice Details (Invoice Number)",
                     "Payroll Primary on Payroll (ID) unique"}));
    // One line per foreign key: child table, column, parent table and key, then the update and
    // delete actions. Updates take NO ACTION and deletes CASCADE, which the OthersData tests
    // exercise.
    EXPECT_EQ(rows(db, "SELECT m.name, f.\"from\", f.\"table\", f.\"to\", f.on_update, f.on_delete "
                       "FROM sqlite_master m, pragma_foreign_key_list(m.name) f ORDER BY m.rowid"),
              (Lines{"Payables|Vendor ID|Vendors|ID|NO ACTION|CASCADE",
                     "Invoice|Customer ID|Customers|ID|NO ACTION|CASCADE",
                     "Invoice Details|Invoice Number|Invoice|Invoice Number|NO ACTION|CASCADE"}));
}

TEST_F(SchemaTest, OthersColumnsAndTheirRules)
{
    // Runs the same column and rule checks over every Others.mdb table.
    checkTables(others(), othersTables());
}

TEST_F(SchemaTest, OthersStartsWithTheDefaultItemAndAnEmptySettingsRow)
{
    QSqlDatabase db = others();
    for (const QString& table : names(othersTables())) {
        // Only System and Sales Items start with a row; every other table starts empty.
        const int seeded = table == "System" || table == "Sales Items" ? 1 : 0;
        EXPECT_EQ(Db::scalar(db, "SELECT count(*) FROM " + Db::bracket(table))->toInt(), seeded)
            << table.toStdString();
    }
    // The seeded item has only its description; Price, Unit and Revenue Account stay null.
    EXPECT_EQ(rows(db, "SELECT * FROM [Sales Items]"), Lines{"Default Item|null|null|null"});
    // System has 30 columns (three settings, Check Number, Province, Employer Number and three
    // lettered groups of eight), and every one starts null.
    EXPECT_EQ(rows(db, "SELECT * FROM [System]"), Lines{QStringList(30, "null").join('|').toStdString()});
    for (const auto& [view, column] :
         {std::pair{"MaxCNumber", "CNum"}, {"MaxVNumber", "VNum"}, {"MaxPNumber", "PNum"}}) {
        // Each Max view has exactly one column and, while its table is empty, gives one null row.
        EXPECT_EQ(lines(Db::columns(db, view)), Lines{column});
        EXPECT_EQ(rows(db, QString("SELECT * FROM [%1]").arg(view)), Lines{"null"});
    }
}

// Seeds one vendor with two payables, two customers with four invoices whose balances are
// positive, negative, zero and NULL, and detail lines for invoices 100, 101 and 103.
class OthersData : public SchemaTest {
protected:
    void SetUp() override
    {
        // SchemaTest's create opens the book under the shared connection, and db keeps that handle
        // for every test of this fixture.
        db = others();
        for (const char* sql : {
                 "INSERT INTO [Vendors] ([ID], [Company Name]) VALUES (1, 'Hymnals Inc')",
                 "INSERT INTO [Payables] ([Vendor ID], [Invoice Number], [Balance]) VALUES (1, 'H-1', 0), "
                 "(1, 'H-2', 990000)",
                 "INSERT INTO [Customers] ([ID], [Company Name]) VALUES (1, 'Zeta Hall'), (2, 'alpha Choir')",
                 "INSERT INTO [Invoice] ([Customer ID], [Invoice Number], [Balance]) VALUES "
                 "(1, 100, 500000), (2, 101, -200000), (2, 102, 0), (1, 103, NULL)",
                 "INSERT INTO [Invoice Details] ([Item ID], [Invoice Number]) "
                 "VALUES (1, 100), (2, 100), (1, 101), (1, 103)",
             })
            ASSERT_TRUE(Db::exec(db, sql)) << sql;
    }
    void TearDown() override
    {
        // The handle is dropped first, so the connection is no longer in use when the base
        // TearDown closes it.
        db = QSqlDatabase();
        SchemaTest::TearDown();
    }
    int count(const QString& table)
    {
        return Db::scalar(db, "SELECT count(*) FROM " + Db::bracket(table))->toInt();
    }

    QSqlDatabase db;
};

TEST_F(OthersData, RowsReferringToNothingAreRefusedAndReferredKeysCannotChange)
{
    // Vendor 2, customer 3 and invoice 200 do not exist; invoice 100 already exists under the
    // unique primary index; customer 1 and invoice 101 are referred to by other rows, so their
    // keys cannot change.
    for (const char* sql : {
             "INSERT INTO [Payables] ([Vendor ID]) VALUES (2)",
             "INSERT INTO [Invoice] ([Customer ID], [Invoice Number]) VALUES (3, 200)",
             "INSERT INTO [Invoice Details] ([Item ID], [Invoice Number]) VALUES (1, 200)",
             "INSERT INTO [Invoice] ([Customer ID], [Invoice Number]) VALUES (1, 100)",
             "UPDATE [Customers] SET [ID] = 7 WHERE [ID] = 1",
             "UPDATE [Invoice] SET [Invoice Number] = 300 WHERE [Invoice Number] = 101",
         })
        EXPECT_FALSE(Db::exec(db, sql)) << sql;
    // Payments has no foreign key, so an invoice number found nowhere else is still accepted.
    EXPECT_TRUE(Db::exec(db, "INSERT INTO [Payments] ([Invoice Number]) VALUES (999)"));
}

TEST_F(OthersData, DeletingAVendorOrCustomerDeletesItsInvoicesAndTheirLines)
{
    // Customer 1 owns invoices 100 and 103; deleting it cascades to both and to their detail
    // lines, leaving only invoice 101's one line.
    ASSERT_TRUE(Db::exec(db, "DELETE FROM [Customers] WHERE [ID] = 1"));
    EXPECT_EQ(rows(db, "SELECT [Invoice Number] FROM [Invoice] ORDER BY 1"), (Lines{"101", "102"}));
    EXPECT_EQ(rows(db, "SELECT [Invoice Number] FROM [Invoice Details]"), Lines{"101"});
    // Deleting every vendor clears Payables through the cascade, while the customer left from
    // above stays.
    ASSERT_TRUE(Db::exec(db, "DELETE FROM [Vendors]"));
    EXPECT_EQ(count("Payables"), 0);
    EXPECT_EQ(count("Customers"), 1);
}

TEST_F(OthersData, OpenItemListsLeaveOutZeroAndEmptyBalancesAndSortByName)
{
    QStringList invoiceColumns{"Company Name"};
    invoiceColumns += Db::columns(db, "Invoice");
    // ReceivableList's columns are Company Name followed by every Invoice column, in Invoice's
    // order.
    EXPECT_EQ(lines(Db::columns(db, "ReceivableList")), lines(invoiceColumns));
    // Invoices 102 (zero) and 103 (NULL) are left out, while 101's negative balance stays. "alpha
    // Choir" sorts before "Zeta Hall", so names are compared without letter case.
    EXPECT_EQ(rows(db, "SELECT [Company Name], [Invoice Number], [Balance] FROM [ReceivableList]"),
              (Lines{"alpha Choir|101|-200000", "Zeta Hall|100|500000"}));

    QStringList payableColumns{"Company Name"};
    payableColumns += Db::columns(db, "Payables");
    EXPECT_EQ(lines(Db::columns(db, "PayableList")), lines(payableColumns));
    // H-1 has a zero balance and is left out.
    EXPECT_EQ(rows(db, "SELECT [Company Name], [Invoice Number] FROM [PayableList]"),
              Lines{"Hymnals Inc|H-2"});
    // MaxCNumber gives the highest customer ID, 2.
    EXPECT_EQ(rows(db, "SELECT * FROM [MaxCNumber]"), Lines{"2"});
}

// ---- Creation, all or nothing ----

using Creator = Result<void> (*)(const QString&);
// Each book's file name with its creator, so the creation tests run once for each book.
const std::pair<const char*, Creator> Creators[] = {{"General.mdb", CreateGeneralDb},
                                                    {"Others.mdb", CreateOthersDb}};

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    // ASSERT in a void helper ends only this helper; the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // An absent or unreadable file reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(SchemaTest, CreationLeavesOnlyTheNewFile)
{
    for (const auto& [name, creator] : Creators) {
        auto r = creator(file(name));
        EXPECT_TRUE(r) << name << ": " << r.error().message().toStdString();
    }
    // Only the two books remain: no build file, journal or lock is left beside them.
    EXPECT_EQ(entries(), (Lines{"General.mdb", "Others.mdb"}));
}

TEST_F(SchemaTest, AnExistingFileInAnyLetterCaseIsNeverOverwritten)
{
    for (const auto& [name, creator] : Creators) {
        SCOPED_TRACE(name);
        // The existing file is made in lower case and both spellings are asked for; each must be
        // refused with a message naming the existing lower-case file, even where file names keep
        // letter case.
        const QString lower = QString(name).toLower();
        writeFile(file(lower), "books of record");
        for (const QString& asked : {lower, QString(name)}) {
            auto r = creator(file(asked));
            ASSERT_FALSE(r);
            EXPECT_TRUE(r.error().message().contains(file(lower))) << r.error().message().toStdString();
        }
        // The existing file's content is untouched by either refused attempt.
        EXPECT_EQ(readFile(file(lower)).toStdString(), "books of record");
    }
    EXPECT_EQ(entries(), (Lines{"general.mdb", "others.mdb"}));
}

TEST_F(SchemaTest, AMissingFolderIsNamedAndNothingIsMade)
{
    const QString folder = file("gone");
    for (const auto& [name, creator] : Creators) {
        auto r = creator(QDir(folder).filePath(name));
        ASSERT_FALSE(r);
        // The folder is named with native separators in the message.
        EXPECT_TRUE(r.error().message().contains(QDir::toNativeSeparators(folder)))
            << r.error().message().toStdString();
    }
    // Nothing at all is made, not even the folder.
    EXPECT_EQ(entries(), Lines{});
}

TEST_F(SchemaTest, WhatAnInterruptedCreationLeftIsRemovedBeforeCreatingAgain)
{
    for (const auto& [name, creator] : Creators) {
        SCOPED_TRACE(name);
        // A creation killed half-way: a begun database file, its journal and its stale lock.
        const QString temporary = DatabaseBuildPath(file(name));
        {
            // A real SQLite database holding one table, so the creator finds a begun book and not
            // a foreign file.
            auto begun = Db::create(temporary, "begun");
            ASSERT_TRUE(begun);
            ASSERT_TRUE(Db::exec(begun.value(), "CREATE TABLE [Chart] ([Account Number] TEXT(5))"));
        }
        // The connection is closed before creating again, so the begun file is not held open.
        Db::close("begun");
        writeFile(temporary + "-journal", QByteArray(512, 'j'));
        auto r = creator(file(name));
        // The left-overs must not stop creation; they are removed first.
        ASSERT_TRUE(r) << r.error().message().toStdString();
        EXPECT_FALSE(QFile::exists(temporary));
        EXPECT_FALSE(QFile::exists(temporary + "-journal"));
        // No lock file may remain once creation has finished either.
        EXPECT_FALSE(QFile::exists(temporary + ".lock"));
    }
    EXPECT_EQ(entries(), (Lines{"General.mdb", "Others.mdb"}));
}

TEST_F(SchemaTest, AWorkFileNotOursOrACreationUnderWayIsLeftAlone)
{
    for (const auto& [name, creator] : Creators) {
        SCOPED_TRACE(name);
        const QString temporary = DatabaseBuildPath(file(name));
        // A build file that is not a SQLite database is not taken for left-over work: creation is
        // refused and the file left as it was.
        writeFile(temporary, "another program's file");
        auto r = creator(file(name));
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(), "The file '" + temporary + "' already exists.");
        EXPECT_EQ(readFile(temporary).toStdString(), "another program's file");

        // Another copy of the program is building the file right now.
        ASSERT_TRUE(QFile::remove(temporary));
        // The 16 bytes are the standard SQLite header text with its closing zero byte, and the
        // held lock marks the build as under way, so this file too must be left alone.
        writeFile(temporary, QByteArray("SQLite format 3", 16));
        QLockFile underWay(temporary + ".lock");
        ASSERT_TRUE(underWay.tryLock(0));
        r = creator(file(name));
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(),
                  "The file '" + file(name) + "' is being created by another program. Try again later.");
        EXPECT_TRUE(QFile::exists(temporary));
        // The book itself must not appear while another build holds the lock.
        EXPECT_FALSE(QFile::exists(file(name)));
    }
}

// A symbolic link in a book's place, pointing nowhere or at a file, is refused by name: the new
// book would otherwise be made wherever the link points.
TEST_F(SchemaTest, ALinkInTheBooksPlaceIsRefusedDanglingOrNot)
{
    ASSERT_TRUE(QDir().mkdir(file("elsewhere")));
    for (const auto& [name, creator] : Creators) {
        SCOPED_TRACE(name);
        const QString target = QDir(file("elsewhere")).filePath(name);
        // The target does not exist yet, so the link dangles; creating through it would make the
        // book at the target.
        ASSERT_TRUE(QFile::link(target, file(name)));
        auto r = creator(file(name));
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(),
                  "The file '" + file(name) + "' is a symbolic link: a new book is not created through it.");
        // Nothing was written through the dangling link.
        EXPECT_FALSE(QFile::exists(target));
        writeFile(target, "somebody's file");
        r = creator(file(name));
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(),
                  "The file '" + file(name) + "' is a symbolic link: a new book is not created through it.");
        // The file behind the link keeps its content.
        EXPECT_EQ(readFile(target).toStdString(), "somebody's file");
        ASSERT_TRUE(QFile::remove(target));
        ASSERT_TRUE(QFile::remove(file(name)));

        // The work file's name taken by a link is refused the same way.
        const QString temporary = DatabaseBuildPath(file(name));
        // The link now takes the work file's name while the book's own name is free.
        ASSERT_TRUE(QFile::link(target, temporary));
        r = creator(file(name));
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message(),
                  "The file '" + temporary + "' is a symbolic link: a new book is not created through it.");
        EXPECT_FALSE(QFile::exists(target));
        ASSERT_TRUE(QFile::remove(temporary));
    }
}

TEST_F(SchemaTest, AFailureWhileBuildingLeavesNoFile)
{
    // The last statement is incomplete SQL, so building fails after a table and a row were already
    // written; the test then requires that nothing is left.
    auto r = CreateDatabaseFile(file("General.mdb"),
                                {"CREATE TABLE [Chart] ([Account Number] TEXT(5))",
                                 "INSERT INTO [Chart] VALUES ('1000')", "CREATE VIEW [Broken] AS"});
    ASSERT_FALSE(r);
    EXPECT_EQ(entries(), Lines{});
}

TEST_F(SchemaTest, AFolderThatCannotBeWrittenLeavesNoFile)
{
    const QString folder = file("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    // Read and search only, for the owner: files can no longer be made inside.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // A user who writes into read-only folders anyway would make this test say nothing. The probe
    // file is then removed and the permissions put back, so the temporary folder can still be
    // deleted.
    const bool stillWritable = QFile(QDir(folder).filePath("probe")).open(QIODevice::WriteOnly);
    if (stillWritable) {
        QFile::remove(QDir(folder).filePath("probe"));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    std::vector<bool> created;
    for (const auto& [name, creator] : Creators)
        created.push_back(creator(QDir(folder).filePath(name)).ok());
    // The listing is taken before the permissions are restored, while the folder is still as the
    // creators found it.
    const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Permissions are put back before the checks so the temporary folder can be removed whatever
    // the outcome.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Both creators must report failure, and the listing above must be empty.
    EXPECT_EQ(created, (std::vector<bool>{false, false}));
    EXPECT_EQ(lines(left), Lines{});
}

} // namespace
