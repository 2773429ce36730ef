/*
 * Tests the statement side of the bulk tools without any window. It covers typed text converted by
 * a column's declared type, criteria described and validated the way the builder does, WHERE
 * clauses built with bound values, and BulkStatements' count, delete, update, cell write and
 * append calls on test books. The helper one builds a single-condition criterion typed from the
 * real column, and most tests pass it to where or to a BulkStatements call. The fixture seeds nine
 * vendors and three payables. Later tests add accounts, journal entries, fiscal years and older
 * files under past/ as append sources. Every refusal case checks the message or its number and
 * then reads the rows back to prove nothing was written.
 */
#include "utilities/BulkStatements.h"
#include "platform/Database.h"
#include "platform/UserRights.h"
#include "resources/StringTable.h"
#include "support/TestBook.h"
#include "utilities/Criterion.h"
#include "utilities/FieldConversion.h"

#include <QDate>
#include <functional>

using FieldConversion::FieldType;

namespace {

// A criterion of one condition; `end` only for a range.
Criterion one(const QSqlDatabase& db, const QString& table, const QString& field, CriterionOperator op,
              const QString& start, const QString& end = {})
{
    Criterion c;
    // The field's declared type is read from the table itself, so the condition converts the typed
    // text the way the column would store it. An unknown field fails the test here.
    const auto f = FieldConversion::field(db, table, field);
    EXPECT_TRUE(f) << field.toStdString();
    c.first.choose(f->name, f->type);
    // The operator is chosen before the start value because setStart's checks depend on it. For
    // example, an empty start on a text field is refused for Greater but read as Null otherwise.
    c.first.chooseOperator(op);
    EXPECT_TRUE(c.first.setStart(start)) << start.toStdString();
    // Only a range takes an end. For every other operator the end argument is ignored.
    if (op == CriterionOperator::Between) {
        EXPECT_TRUE(c.first.setEnd(end)) << end.toStdString();
    }
    return c;
}

int messageOf(const Error& e)
{
    // Only the error's message number is compared, so a case can name its refusal without its
    // text.
    return e.number.value;
}

} // namespace

TEST(FieldConversion, ConvertsTypedTextByDeclaredType)
{
    struct Case {
        QString declared;
        QString typed;
        QVariant stored; // null with a message number: refused
        // A refusal of 0 means the text must convert. A refusal of -1 means it must be refused,
        // with any number accepted. A positive value is the number the error must carry.
        int refusal = 0;
    };
    // SMALLINT takes 32767 but not 40000, which is past its 16-bit range. INTEGER takes 70000 but
    // not 2147483648, one past the signed 32-bit maximum. Currency drops the comma and is stored
    // scaled by 10000: 1,000.50 becomes 10005000. Dates are stored as year-month-day, and 2/30 is
    // refused as no real date. Text and memo keep quotes and SQL punctuation exactly as typed.
    const Case cases[] = {
        {"SMALLINT", "32767", qint64(32767)},
        {"SMALLINT", "40000", {}, -1},
        {"SMALLINT", "7 OR 1<>2", {}, -1},
        {"INTEGER", "70000", qint64(70000)},
        {"INTEGER", "2147483648", {}, -1},
        {"CURRENCY", "1,000.50", qint64(10005000)},
        {"CURRENCY", "ten", {}, 237},
        {"DATETIME", "3/15/2003", "2003-03-15"},
        {"DATETIME", "2/30/2003", {}, 387},
        {"BOOLEAN", "tRuE", 1},
        {"BOOLEAN", "FALSE", 0},
        {"BOOLEAN", "Yes", {}, 618},
        {"TEXT(40)", "x\" OR \"a\"=\"a", "x\" OR \"a\"=\"a"},
        {"MEMO TEXT", "'); DELETE FROM [Vendors]; --", "'); DELETE FROM [Vendors]; --"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.declared + " " + c.typed).toStdString());
        // typeOf maps the declared column text to a field type. toStored then gives either the
        // value to bind or an error.
        const auto stored = FieldConversion::toStored(FieldConversion::typeOf(c.declared), c.typed);
        if (c.refusal == 0) {
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->toString(), c.stored.toString());
        } else {
            ASSERT_FALSE(stored);
            if (c.refusal > 0) {
                EXPECT_EQ(messageOf(stored.error()), c.refusal);
            }
            // Every refusal here, whatever its number, is of kind InvalidInput.
            EXPECT_EQ(stored.error().kind, ErrorKind::InvalidInput);
        }
    }
}

TEST(Criterion, DescribesTheConditionsAsTheBuilderShowsThem)
{
    Criterion c;
    c.first.choose("Balance", FieldType::Currency);
    c.first.chooseOperator(CriterionOperator::Greater);
    ASSERT_TRUE(c.first.setStart("100"));
    EXPECT_EQ(c.description(), "It consists of those whose Balance is greater than 100.");

    // Setting a relation adds the second condition to the description after "; and".
    c.relation = CriterionRelation::And;
    c.second.choose("Due", FieldType::DateTime);
    c.second.chooseOperator(CriterionOperator::Between);
    ASSERT_TRUE(c.second.setStart("1/1/2001"));
    // A range stays incomplete until its end is accepted.
    EXPECT_FALSE(c.second.complete);
    ASSERT_TRUE(c.second.setEnd("12/31/2001"));
    EXPECT_EQ(c.description(),
              "It consists of those whose Balance is greater than 100; and whose Due is between "
              "1/1/2001 and 12/31/2001.");
    // Relation None drops the second condition from the description, although the condition itself
    // stays set.
    c.relation = CriterionRelation::None;
    EXPECT_EQ(c.description(), "It consists of those whose Balance is greater than 100.");

    // Choosing a new field resets the operator chosen before. Greater with an empty start on text
    // is refused in the next test, yet here the empty start is accepted and reads as Null.
    c.first.choose("Name", FieldType::Text);
    ASSERT_TRUE(c.first.setStart(""));
    EXPECT_EQ(c.description(), "It consists of those whose Name is Null.");
}

TEST(Criterion, RefusesValuesAndRangesTheFieldCannotTake)
{
    struct Case {
        FieldType type;
        CriterionOperator op;
        QString start;
        QString end; // a range's end; refusal checked on the step that refuses
        int refusal;
    };
    // Reversed ranges are refused for numbers, amounts and dates alike (706). A range without an
    // end is refused on the end step (705). An unreadable date is refused on the start step (387).
    const Case cases[] = {
        {FieldType::Text, CriterionOperator::Greater, "", "", 717},
        {FieldType::Long, CriterionOperator::Between, "10", "9", 706},
        {FieldType::Currency, CriterionOperator::Between, "10", "9", 706},
        {FieldType::DateTime, CriterionOperator::Between, "12/31/2001", "1/1/2001", 706},
        {FieldType::Long, CriterionOperator::Between, "10", "", 705},
        {FieldType::DateTime, CriterionOperator::Equal, "tomorrow", "", 387},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.start.toStdString() + " " + t.end.toStdString());
        Condition c;
        c.choose("F", t.type);
        c.chooseOperator(t.op);
        auto start = c.setStart(t.start);
        // refused holds the start's result. The end's result replaces it only when a range's start
        // was accepted, so each case checks the step that actually fails.
        Result<void> refused = start;
        if (start && t.op == CriterionOperator::Between)
            refused = c.setEnd(t.end);
        ASSERT_FALSE(refused);
        EXPECT_EQ(messageOf(refused.error()), t.refusal);
        // Whichever step refused, the condition must stay incomplete.
        EXPECT_FALSE(c.complete);
    }
    Condition none;
    // A condition with no field chosen refuses any start.
    EXPECT_EQ(messageOf(none.setStart("5").error()), 714);

    // Currency ranges compare as amounts, not as text; a Long range past 16 bits is fine.
    Condition amount;
    amount.choose("Credit Line", FieldType::Currency);
    amount.chooseOperator(CriterionOperator::Between);
    // As text, "10" sorts before "9", so a text comparison would call 9 to 10 reversed. As
    // amounts, the range is in order.
    ASSERT_TRUE(amount.setStart("9"));
    EXPECT_TRUE(amount.setEnd("10"));
    Condition range;
    range.choose("ID", FieldType::Long);
    range.chooseOperator(CriterionOperator::Between);
    ASSERT_TRUE(range.setStart("40000"));
    EXPECT_TRUE(range.setEnd("70000"));
}

class BulkStatementsTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        for (int id = 1; id <= 4; ++id)
            addVendor(id, QString("Vendor %1").arg(id));
        // Credit Line is ID times 10000000 in stored units. With the currency scale of 10000,
        // vendor 1 holds 1000.00 and vendors 2 to 4 hold 2000.00 to 4000.00. Vendors 5 to 9 are
        // added after this update, which does not touch them.
        run(othersDb(), "UPDATE [Vendors] SET [Credit Line] = [ID] * 10000000, [Phone] = 'P' || [ID]");
        // Vendors 5 to 9 are named with a closing bracket, quotes, the LIKE wildcards % and _, and
        // statement text, for the matching tests.
        addVendor(5, "]");
        addVendor(6, "x\" OR \"a\"=\"a");
        addVendor(7, "%");
        addVendor(8, "_");
        addVendor(9, "'); DELETE FROM [Vendors]; --");
        // Vendor 1 owns A-1 and A-2, and vendor 2 owns B-1. The dates straddle the start of 2024
        // for the date tests.
        addPayable(1, "A-1", "2023-05-01", "100");
        addPayable(1, "A-2", "2024-02-01", "200");
        addPayable(2, "B-1", "2023-12-31", "300");
    }
};

TEST_F(BulkStatementsTest, HostileTextMatchesOnlyRowsHoldingThatLiteralText)
{
    for (const QString& text : {QString("]"), QString("x\" OR \"a\"=\"a"), QString("%"), QString("_"),
                                QString("'); DELETE FROM [Vendors]; --")}) {
        SCOPED_TRACE(text.toStdString());
        // where returns SQL with placeholders plus a separate list of values, which boundRows
        // binds. Each hostile name must therefore match only the row holding it.
        auto clause = where(othersDb(), "Vendors",
                            one(othersDb(), "Vendors", "Company Name", CriterionOperator::Equal, text));
        ASSERT_TRUE(clause);
        const QStringList names = boundRows(
            othersDb(), "SELECT [Company Name] FROM [Vendors] WHERE " + clause->sql, clause->values);
        EXPECT_EQ(names, QStringList{text});
    }
    // All nine vendors remain, so none of the names ran as a statement.
    EXPECT_EQ(count(othersDb(), "Vendors"), 9);

    Criterion c;
    c.first.choose("ID", FieldType::Integer);
    // A non-number for an integer field is refused at setStart. The condition stays incomplete,
    // and where refuses the whole criterion.
    EXPECT_FALSE(c.first.setStart("7 OR 1<>2"));
    EXPECT_FALSE(where(othersDb(), "Vendors", c));
    // A field name holding brackets and SQL is refused by where, even though its start value is
    // valid.
    c.first.choose("ID] = 1 OR [ID", FieldType::Integer);
    ASSERT_TRUE(c.first.setStart("1"));
    EXPECT_FALSE(where(othersDb(), "Vendors", c));
}

TEST_F(BulkStatementsTest, EachOperatorComparesByTheFieldsType)
{
    struct Case {
        QString field;
        CriterionOperator op;
        QString start;
        QString end;
        QStringList invoices;
    };
    // NotEqual 200.00 equals 200 as an amount, so A-2 is left out. Less 1,000 accepts the comma.
    // Date Between 12/31/2023 and 2/1/2024 keeps both ends, where B-1 and A-2 fall. Greater a-1
    // returns A-2 and B-1 but not A-1, so text compares without regard to case. An empty Check
    // Number matches every row for Equal and none for NotEqual.
    const Case cases[] = {
        {"Amount", CriterionOperator::Equal, "200", {}, {"A-2"}},
        {"Amount", CriterionOperator::NotEqual, "200.00", {}, {"A-1", "B-1"}},
        {"Amount", CriterionOperator::GreaterOrEqual, "200", {}, {"A-2", "B-1"}},
        {"Amount", CriterionOperator::LessOrEqual, "200", {}, {"A-1", "A-2"}},
        {"Amount", CriterionOperator::Greater, "99.99", {}, {"A-1", "A-2", "B-1"}},
        {"Amount", CriterionOperator::Less, "1,000", {}, {"A-1", "A-2", "B-1"}},
        {"Amount", CriterionOperator::Between, "150", "300", {"A-2", "B-1"}},
        {"Date", CriterionOperator::Less, "1/1/2024", {}, {"A-1", "B-1"}},
        {"Date", CriterionOperator::Between, "12/31/2023", "2/1/2024", {"A-2", "B-1"}},
        {"Vendor ID", CriterionOperator::Equal, "2", {}, {"B-1"}},
        {"Invoice Number", CriterionOperator::Greater, "a-1", {}, {"A-2", "B-1"}},
        {"Check Number", CriterionOperator::Equal, "", {}, {"A-1", "A-2", "B-1"}},
        {"Check Number", CriterionOperator::NotEqual, "", {}, {}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.field.toStdString() + " " + t.start.toStdString());
        auto clause =
            where(othersDb(), "Payables", one(othersDb(), "Payables", t.field, t.op, t.start, t.end));
        ASSERT_TRUE(clause);
        EXPECT_EQ(boundRows(othersDb(),
                            "SELECT [Invoice Number] FROM [Payables] WHERE " + clause->sql + " ORDER BY 1",
                            clause->values),
                  t.invoices);
    }

    // OR joins ID below 3 with the name %. The percent sign matches only vendor 7's literal name,
    // not every name, giving vendors 1, 2 and 7.
    Criterion both = one(othersDb(), "Vendors", "ID", CriterionOperator::Less, "3");
    both.relation = CriterionRelation::Or;
    both.second.choose("Company Name", FieldType::Text);
    ASSERT_TRUE(both.second.setStart("%"));
    auto clause = where(othersDb(), "Vendors", both);
    ASSERT_TRUE(clause);
    EXPECT_EQ(boundRows(othersDb(), "SELECT [ID] FROM [Vendors] WHERE " + clause->sql + " ORDER BY 1",
                        clause->values),
              (QStringList{"1", "2", "7"}));
}

TEST_F(BulkStatementsTest, DeleteAndEditCountTheRowsTheyChange)
{
    // A-1 (2023-05-01) and B-1 (2023-12-31) lie before 2024. count and deleteRows therefore agree
    // on 2, leaving only A-2.
    const auto before2024 = one(othersDb(), "Payables", "Date", CriterionOperator::Less, "1/1/2024");
    EXPECT_EQ(*BulkStatements::count(othersDb(), "Payables", before2024), 2);
    auto deleted = BulkStatements::deleteRows(othersDb(), "Payables", before2024);
    ASSERT_TRUE(deleted) << deleted.error().message().toStdString();
    EXPECT_EQ(*deleted, 2);
    EXPECT_EQ(rows(othersDb(), "SELECT [Invoice Number] FROM [Payables]"), QStringList{"A-2"});

    // Greater than 1,000.00 takes vendors 2 to 4 (2000.00 to 4000.00). Vendor 1's 1000.00 is not
    // greater, and vendors 5 to 9 got no credit line in SetUp. The field is named in lower case,
    // terms, yet Terms is updated.
    const auto above1000 = one(othersDb(), "Vendors", "Credit Line", CriterionOperator::Greater, "1,000.00");
    auto edited = BulkStatements::updateField(othersDb(), "Vendors", "terms", "Net 30", above1000);
    ASSERT_TRUE(edited) << edited.error().message().toStdString();
    EXPECT_EQ(*edited, 3);
    EXPECT_EQ(rows(othersDb(), "SELECT [ID] FROM [Vendors] WHERE [Terms] = 'Net 30' ORDER BY 1"),
              (QStringList{"2", "3", "4"}));

    // Deleting a vendor takes its payables.
    auto vendor = BulkStatements::deleteRows(othersDb(), "Vendors",
                                             one(othersDb(), "Vendors", "ID", CriterionOperator::Equal, "1"));
    ASSERT_TRUE(vendor);
    EXPECT_EQ(*vendor, 1);
    EXPECT_EQ(count(othersDb(), "Payables"), 0);

    // With no criterion, every row is updated: the eight vendors left after vendor 1 went.
    auto all = BulkStatements::updateField(othersDb(), "Vendors", "Phone", "", std::nullopt);
    ASSERT_TRUE(all);
    EXPECT_EQ(*all, 8);
}

TEST_F(BulkStatementsTest, ARefusedRowRollsTheWholeChangeBack)
{
    // The vendor names fit 40 characters until the appended text makes the longest too long.
    auto edited =
        BulkStatements::updateField(othersDb(), "Vendors", "Company Name", QString(41, 'x'), std::nullopt);
    // The update is refused as a whole. All four Vendor names are still in place, so no row kept a
    // partial change.
    ASSERT_FALSE(edited);
    EXPECT_EQ(rows(othersDb(), "SELECT count(*) FROM [Vendors] WHERE [Company Name] LIKE 'Vendor%'"),
              QStringList{"4"});

    // Emptying ID is refused, and no vendor's ID became null.
    auto noValue = BulkStatements::updateField(othersDb(), "Vendors", "ID", "", std::nullopt);
    ASSERT_FALSE(noValue);
    EXPECT_EQ(rows(othersDb(), "SELECT count(*) FROM [Vendors] WHERE [ID] IS NULL"), QStringList{"0"});

    // A delete from system, named in lower case, is refused with the text systemRowText gives.
    // System keeps its one row.
    auto system = BulkStatements::deleteRows(othersDb(), "system", std::nullopt);
    ASSERT_FALSE(system);
    EXPECT_EQ(system.error().text, BulkStatements::systemRowText());
    EXPECT_EQ(count(othersDb(), "System"), 1);
}

// What the engine refuses is told in the system's words, naming the field and its limit or the
// value in use, whichever tool made the change: never the engine's own text.
TEST_F(BulkStatementsTest, RefusalsNameTheFieldAndTheValueInTheSystemsWords)
{
    const QString older = path("past/Others.mdb");
    QDir().mkpath(path("past"));
    execOn(older, "CREATE TABLE [Vendors] ([ID] SMALLINT, [Company Name] TEXT, [Terms] TEXT)");
    // The older Vendors hold a free ID 601 and an ID 3 already taken in the open file. Appending
    // it must fail on 3 and leave 601 out too.
    execOn(older, "INSERT INTO [Vendors] VALUES (601, 'New Supply', 'Net 10'), (3, 'Third Again', 'Net 10')");
    execOn(older, "CREATE TABLE [Long] ([ID] SMALLINT, [Company Name] TEXT, [Terms] TEXT)");
    // The older Long table has one fitting row and one whose Terms is 31 characters, one past the
    // 30 the message names.
    execOn(older, "INSERT INTO [Long] VALUES (701, 'Fine', 'Net 10'), (702, 'Fine too', '" + QString(31, 'n') + "')");
    // The rowid of vendor 2 is what the cell writes address, since writeCell takes a row and not a
    // criterion.
    const qint64 vendor2 =
        rows(othersDb(), "SELECT rowid FROM [Vendors] WHERE [ID] = 2").value(0).toLongLong();
    const auto id2 = one(othersDb(), "Vendors", "ID", CriterionOperator::Equal, "2");

    struct Case {
        const char* tool;
        std::function<Result<void>()> change;
        QString message;
        ErrorKind kind;
    };
    // done keeps only success or the error, so count-returning calls fit the single Result<void>
    // case type.
    const auto done = [](auto result) -> Result<void> {
        if (!result)
            return result.error();
        return {};
    };
    const Case cases[] = {
        {"bulk edit, text too long",
         [&] { return done(BulkStatements::updateField(othersDb(), "Vendors", "Terms", QString(31, 't'), id2)); },
         "Terms holds at most 30 characters; \"" + QString(31, 't') + "\" is longer.", ErrorKind::InvalidInput},
        {"bulk edit, key in use",
         [&] { return done(BulkStatements::updateField(othersDb(), "Vendors", "ID", "3", id2)); },
         "ID 3 is already in use.", ErrorKind::Conflict},
        {"bulk edit, required field emptied",
         [&] { return done(BulkStatements::updateField(othersDb(), "Vendors", "Company Name", "", id2)); },
         "Company Name is empty.", ErrorKind::InvalidInput},
        {"table browser, key in use",
         [&] { return done(BulkStatements::writeCell(othersDb(), "Vendors", vendor2, "ID", "4")); },
         "ID 4 is already in use.", ErrorKind::Conflict},
        {"table browser, text too long",
         [&] { return done(BulkStatements::writeCell(othersDb(), "Vendors", vendor2, "Company Name", QString(41, 'c'))); },
         "Company Name holds at most 40 characters; \"" + QString(41, 'c') + "\" is longer.",
         ErrorKind::InvalidInput},
        {"bulk append, key in use",
         [&] { return done(BulkStatements::appendRows(othersDb(), "Vendors", older, "Vendors", std::nullopt)); },
         "ID 3 is already in use.", ErrorKind::Conflict},
        {"bulk append, text too long",
         [&] { return done(BulkStatements::appendRows(othersDb(), "Vendors", older, "Long", std::nullopt)); },
         "Terms holds at most 30 characters; \"" + QString(31, 'n') + "\" is longer.", ErrorKind::InvalidInput},
    };
    // Every case is checked against this one snapshot of all Vendors rows. Each refused change
    // must leave the table exactly as it was, including appends whose other source row would fit.
    const QStringList before = rows(othersDb(), "SELECT [ID], [Company Name], [Terms] FROM [Vendors] ORDER BY rowid");
    for (const Case& c : cases) {
        const Result<void> changed = c.change();
        ASSERT_FALSE(changed) << c.tool;
        EXPECT_EQ(changed.error().message(), c.message) << c.tool;
        EXPECT_EQ(changed.error().kind, c.kind) << c.tool;
        EXPECT_EQ(rows(othersDb(), "SELECT [ID], [Company Name], [Terms] FROM [Vendors] ORDER BY rowid"), before)
            << c.tool;
    }
}

TEST_F(BulkStatementsTest, JournalChangesKeepEveryEntryBalanced)
{
    addAccounts({"1010|Checking|A", "4100|Offerings|R"});
    postEntry("2003-01-05", "1010", "4100", "100");
    postEntry("2003-01-06", "1010", "4100", "250");
    const QSqlDatabase db = generalDb();
    const QString sums = "SELECT [Entry Number], sum([Debit]), sum([Credit]) FROM [Journal] GROUP BY 1";
    // These are the per-entry debit and credit sums before any change. Each refused case must
    // leave them identical.
    const QStringList before = rows(db, sums);

    struct Case {
        const char* what;
        std::function<Result<qint64>()> change;
        int refusal;
    };
    // Each refusal either unbalances an entry or exceeds the amount limit. The unbalancing changes
    // are a debit changed to 101, a debit line moved to entry 9, a lone credit line deleted, and
    // an amount carrying half a cent.
    const Case cases[] = {
        {"a debit changed",
         [&] {
             return BulkStatements::updateField(
                 db, "Journal", "Debit", "101",
                 one(db, "Journal", "Entry Number", CriterionOperator::Equal, "1"));
         },
         349},
        {"a line split off into an entry of its own",
         [&] {
             return BulkStatements::updateField(db, "Journal", "Entry Number", "9",
                                                one(db, "Journal", "Debit", CriterionOperator::Equal, "100"));
         },
         349},
        {"a line beyond the limit",
         [&] {
             return BulkStatements::updateField(db, "Journal", "Debit", "1,000,000,000,000.00", std::nullopt);
         },
         462},
        {"one line of an entry deleted",
         [&] {
             return BulkStatements::deleteRows(db, "Journal",
                                               one(db, "Journal", "Credit", CriterionOperator::Equal, "250"));
         },
         349},
        {"an amount not in cents",
         [&] {
             return BulkStatements::updateField(
                 db, "Journal", "Debit", "100.005",
                 one(db, "Journal", "Entry Number", CriterionOperator::Equal, "1"));
         },
         349},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto changed = c.change();
        ASSERT_FALSE(changed);
        EXPECT_EQ(messageOf(changed.error()), c.refusal);
        EXPECT_EQ(rows(db, sums), before);
    }

    // A whole entry may go, and a description may change on every line.
    auto whole = BulkStatements::deleteRows(
        db, "Journal", one(db, "Journal", "Entry Number", CriterionOperator::Equal, "2"));
    // Entry 2 goes with both its lines, leaving entry 1's two lines for the description change.
    ASSERT_TRUE(whole);
    EXPECT_EQ(*whole, 2);
    EXPECT_EQ(*BulkStatements::updateField(db, "Journal", "Description", "Gift", std::nullopt), 2);
}

// The chart and the journal stay whole whatever tool changes them: an account still named by a
// journal line (or another table) neither goes nor changes its number, no line is put on an
// account the chart lacks or into another entry. A refused change writes nothing.
TEST_F(BulkStatementsTest, BulkChangesKeepTheChartAndTheEntriesWhole)
{
    // Account 5100 is named by no row, 4200 only by a sales item, and 1010 and 4100 by the
    // journal.
    addAccounts({"1010|Checking|L", "1020|Savings|L", "4100|Offerings|R", "4200|Sales|R", "5100|Spare|L"});
    postEntry("2003-01-05", "1010", "4100", "100");
    postEntry("2003-01-06", "1010", "4100", "250");
    addSalesItem("Candles", "5", {}, "4200");
    const QString older = path("past/General.mdb");
    QDir().mkpath(path("past"));
    execOn(older, "CREATE TABLE [Journal] ([Entry Number] INTEGER, [Account Number] TEXT, "
                  "[Transaction Date] TEXT, [Debit] CURRENCY, [Credit] CURRENCY)");
    // The older journal holds entry 2, whose number the open journal already uses; entry 7, on an
    // account 9999 the chart lacks; and entry 8, which is free and on known accounts.
    execOn(older, "INSERT INTO [Journal] VALUES (2, '1010', '2002-12-01', 50000, NULL), "
                  "(2, '4100', '2002-12-01', NULL, 50000), (7, '1020', '2002-12-02', 70000, NULL), "
                  "(7, '9999', '2002-12-02', NULL, 70000), (8, '1020', '2002-12-03', 80000, NULL), "
                  "(8, '4100', '2002-12-03', NULL, 80000)");
    const QSqlDatabase db = generalDb();
    const auto entry = [&](const QString& number) {
        return one(db, "Journal", "Entry Number", CriterionOperator::Equal, number);
    };
    const auto account = [&](const QString& number) {
        return one(db, "Chart", "Account Number", CriterionOperator::Equal, number);
    };
    // sourceEntry picks older rows by entry number, declaring the field Long instead of reading
    // its type through one.
    const auto sourceEntry = [](const QString& number) {
        Criterion c;
        c.first.choose("Entry Number", FieldType::Long);
        EXPECT_TRUE(c.first.setStart(number));
        return c;
    };
    const QString lines =
        "SELECT [Entry Number], [Account Number], [Debit], [Credit] FROM [Journal] ORDER BY rowid";
    const QString chart = "SELECT [Account Number] FROM [Chart] ORDER BY 1";

    struct Case {
        const char* what;
        std::function<Result<qint64>()> change;
        QString refusal;
    };
    const Case refused[] = {
        {"the whole chart deleted", [&] { return BulkStatements::deleteRows(db, "Chart", std::nullopt); },
         "Account 1010 is still used in Journal: it cannot be deleted."},
        {"an account a sales item names deleted",
         [&] { return BulkStatements::deleteRows(db, "Chart", account("4200")); },
         "Account 4200 is still used in Sales Items: it cannot be deleted."},
        {"an account deleted in the table browser",
         [&]() -> Result<qint64> {
             auto rowid = Db::scalar(db, "SELECT rowid FROM [Chart] WHERE [Account Number] = '4100'");
             auto deleted = BulkStatements::deleteRow(db, "Chart", rowid->toLongLong());
             if (!deleted)
                 return deleted.error();
             return 1;
         },
         "Account 4100 is still used in Journal: it cannot be deleted."},
        {"an account in use renumbered",
         [&] { return BulkStatements::updateField(db, "Chart", "Account Number", "1011", account("1010")); },
         "Account 1010 is still used in Journal: its number cannot be changed."},
        {"journal lines put on an account the chart lacks",
         [&] { return BulkStatements::updateField(db, "Journal", "Account Number", "9999", entry("1")); },
         "Account 9999 is not in the chart of accounts."},
        {"an entry moved into another",
         [&] { return BulkStatements::updateField(db, "Journal", "Entry Number", "2", entry("1")); },
         "Journal lines cannot be moved into another entry."},
        {"every line given one new entry number",
         [&] { return BulkStatements::updateField(db, "Journal", "Entry Number", "5", std::nullopt); },
         "Journal lines cannot be moved into another entry."},
        {"an older entry appended onto one of the same number",
         [&] { return BulkStatements::appendRows(db, "Journal", older, "Journal", sourceEntry("2")); },
         "Entry 2 is already in the journal: lines cannot be appended to it."},
        {"lines appended on an account the chart lacks",
         [&] { return BulkStatements::appendRows(db, "Journal", older, "Journal", sourceEntry("7")); },
         "Account 9999 is not in the chart of accounts."},
    };
    const QStringList linesBefore = rows(db, lines);
    const QStringList chartBefore = rows(db, chart);
    // Both the journal lines and the chart must read back unchanged after every refusal.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        auto changed = c.change();
        ASSERT_FALSE(changed);
        EXPECT_EQ(changed.error().message(), c.refusal);
        EXPECT_EQ(rows(db, lines), linesBefore);
        EXPECT_EQ(rows(db, chart), chartBefore);
    }

    // What keeps them whole still runs: an account no row names goes, a whole entry takes a free
    // number, and an older entry of a free number with known accounts is appended.
    EXPECT_EQ(*BulkStatements::deleteRows(db, "Chart", account("5100")), 1);
    // Entry 1 takes the free number 7 with both its lines. Those two lines then move to account
    // 1020, which is in the chart.
    EXPECT_EQ(*BulkStatements::updateField(db, "Journal", "Entry Number", "7", entry("1")), 2);
    EXPECT_EQ(*BulkStatements::updateField(db, "Journal", "Account Number", "1020", entry("7")), 2);
    // Older entry 8 fits because its number is free and 1020 and 4100 are in the chart. Entries 2,
    // 7 and 8 remain.
    auto appended = BulkStatements::appendRows(db, "Journal", older, "Journal", sourceEntry("8"));
    ASSERT_TRUE(appended) << appended.error().message().toStdString();
    EXPECT_EQ(*appended, 2);
    EXPECT_EQ(rows(db, "SELECT DISTINCT [Entry Number] FROM [Journal] ORDER BY 1"),
              (QStringList{"2", "7", "8"}));
}

// No tool puts a line of the journal before the books' fiscal year, where no statement counts it:
// each refuses with the journal writer's own words and writes nothing, as the posting does.
TEST_F(BulkStatementsTest, JournalChangesKeepTheBooksYear)
{
    addAccounts({"1010|Checking|L", "4100|Offerings|R"});
    setBooksYear("2026-01-01", "2026-12-31");
    postEntry("2026-02-01", "1010", "4100", "80");
    const QString older = path("past/General.mdb");
    QDir().mkpath(path("past"));
    execOn(older, "CREATE TABLE [Journal] ([Entry Number] INTEGER, [Account Number] TEXT, "
                  "[Transaction Date] TEXT, [Debit] CURRENCY, [Credit] CURRENCY)");
    // Older entry 8 falls on the year's first day, and entry 9 on 2025-12-28, three days before
    // it.
    execOn(older, "INSERT INTO [Journal] VALUES (8, '1010', '2026-01-01', 50000, NULL), "
                  "(8, '4100', '2026-01-01', NULL, 50000), (9, '1010', '2025-12-28', 70000, NULL), "
                  "(9, '4100', '2025-12-28', NULL, 70000)");
    const QSqlDatabase db = generalDb();
    // The first journal line's rowid is the cell that the table browser case writes.
    const qint64 line = rows(db, "SELECT min(rowid) FROM [Journal]").value(0).toLongLong();
    const auto sourceEntry = [](const QString& number) {
        Criterion c;
        c.first.choose("Entry Number", FieldType::Long);
        EXPECT_TRUE(c.first.setStart(number));
        return c;
    };
    const auto done = [](auto result) -> Result<void> {
        if (!result)
            return result.error();
        return {};
    };
    const QString lines = "SELECT [Entry Number], [Transaction Date], [Debit], [Credit] FROM [Journal] ORDER BY rowid";
    const QStringList before = rows(db, lines);

    // Each tool must refuse with the same message, which names the date and the year in
    // month/day/year form.
    const std::pair<const char*, std::function<Result<void>()>> refused[] = {
        {"bulk edit",
         [&] { return done(BulkStatements::updateField(db, "Journal", "Transaction Date", "12/28/2025", std::nullopt)); }},
        {"table browser",
         [&] { return done(BulkStatements::writeCell(db, "Journal", line, "Transaction Date", "12/28/2025")); }},
        {"bulk append",
         [&] { return done(BulkStatements::appendRows(db, "Journal", older, "Journal", std::nullopt)); }},
    };
    for (const auto& [tool, change] : refused) {
        const Result<void> changed = change();
        ASSERT_FALSE(changed) << tool;
        EXPECT_EQ(changed.error().message(),
                  "The date 12/28/2025 lies before the fiscal year 1/1/2026 - 12/31/2026.")
            << tool;
        EXPECT_EQ(rows(db, lines), before) << tool;
    }

    // The year's first day is in the year.
    EXPECT_EQ(*BulkStatements::updateField(db, "Journal", "Transaction Date", "1/1/2026", std::nullopt), 2);
    // Appending entry 8 alone passes. The whole older journal was refused above only because entry
    // 9 falls before the year.
    auto appended = BulkStatements::appendRows(db, "Journal", older, "Journal", sourceEntry("8"));
    ASSERT_TRUE(appended) << appended.error().message().toStdString();
    EXPECT_EQ(*appended, 2);

    // Books with no fiscal year, or with one of 74 years, take no change of their lines at all,
    // whatever the column or the date: the words say where the year is set.
    const std::pair<const char*, std::function<Result<void>()>> writes[] = {
        {"bulk edit of the date",
         [&] {
             return done(
                 BulkStatements::updateField(db, "Journal", "Transaction Date", "3/1/2026", std::nullopt));
         }},
        {"bulk edit of the description",
         [&] {
             return done(BulkStatements::updateField(db, "Journal", "Description", "Gift", std::nullopt));
         }},
        {"table browser",
         [&] {
             return done(BulkStatements::writeCell(db, "Journal", line, "Transaction Date", "3/1/2026"));
         }},
        {"bulk append",
         [&] { return done(BulkStatements::appendRows(db, "Journal", older, "Journal", sourceEntry("8"))); }},
    };
    const struct {
        const char* start;
        const char* end;
        QString said;
    } years[] = {
        {"", "",
         "The books have no fiscal year: enter its Fiscal Year Start and Fiscal Year End in the Main System "
         "Information."},
        {"2026-07-01", "2100-06-30",
         "The fiscal year 7/1/2026 - 6/30/2100 is longer than 18 months: correct its Fiscal Year End in the "
         "Main System Information."},
    };
    // kept snapshots the lines after the two accepted changes. It is the baseline for both year
    // cases.
    const QStringList kept = rows(db, lines);
    openSystem();
    for (const auto& year : years) {
        // Each pass sets the books' year and the program's year to the same dates before every
        // tool is tried.
        setBooksYear(year.start, year.end);
        setProgramYear(year.start, year.end);
        for (const auto& [tool, change] : writes) {
            const Result<void> changed = change();
            ASSERT_FALSE(changed) << tool;
            EXPECT_EQ(changed.error().message(), year.said) << tool;
            EXPECT_EQ(rows(db, lines), kept) << tool;
        }
    }
}

// A cost center comes with its own ledger table, whichever path makes it: an appended center gets
// the table the Cost Center window's New makes, or its row is refused and nothing is appended.
TEST_F(BulkStatementsTest, AnAppendedCenterGetsItsLedgerTableOrIsRefused)
{
    addAccounts({"1010|Checking|L|A|2000", "4100|Offerings|R|R|0"});
    // Cost08 exists in advance, so the older center 08 finds its ledger table's name already
    // taken.
    run(generalDb(), "CREATE TABLE [Cost08] ([Account Number] TEXT)");
    const QString older = path("past/General.mdb");
    QDir().mkpath(path("past"));
    execOn(older, "CREATE TABLE [Cost Center] ([ID] TEXT, [Name] TEXT, [Type] TEXT)");
    // Of the older centers, 07 is accepted, A cannot name a ledger table, and 08 collides with
    // Cost08.
    execOn(older, "INSERT INTO [Cost Center] VALUES ('07', 'Youth', 'C'), ('A', 'Choir', 'C'), ('08', 'Hall', 'J')");
    const auto id = [](const QString& text) {
        Criterion c;
        c.first.choose("ID", FieldType::Text);
        EXPECT_TRUE(c.first.setStart(text));
        return c;
    };
    const QSqlDatabase db = generalDb();

    auto appended = BulkStatements::appendRows(db, "Cost Center", older, "Cost Center", id("07"));
    ASSERT_TRUE(appended) << appended.error().message().toStdString();
    EXPECT_EQ(*appended, 1);
    // The new Cost07 gets one row per chart account, each with a zero opening.
    EXPECT_EQ(rows(db, "SELECT [Account Number], [Opening] FROM [Cost07] ORDER BY 1", {"Opening"}),
              (QStringList{"1010|0.00", "4100|0.00"}));

    const std::pair<QString, QString> refused[] = {
        {"A", "'A' is no cost center ID: it cannot name a ledger table."},
        {"08", "Cost08 is already a table of the file: 08 cannot name another center's ledger."},
    };
    for (const auto& [center, refusal] : refused) {
        auto refusedAppend = BulkStatements::appendRows(db, "Cost Center", older, "Cost Center", id(center));
        ASSERT_FALSE(refusedAppend) << center.toStdString();
        EXPECT_EQ(refusedAppend.error().message(), refusal);
    }
    // Only 07 was appended. The refused 08 left the existing Cost08 with its one column.
    EXPECT_EQ(rows(db, "SELECT [ID] FROM [Cost Center] ORDER BY 1"), QStringList{"07"});
    EXPECT_EQ(Db::columns(db, "Cost08"), QStringList{"Account Number"});
}

TEST_F(BulkStatementsTest, AppendCopiesTheSharedColumnsByName)
{
    // An older file whose Vendors hold fewer columns, in another order.
    const QString older = path("past/Others.mdb");
    QDir().mkpath(path("past"));
    execOn(older,
           "CREATE TABLE [Vendors] ([Phone] TEXT(20), [Company Name] TEXT(40), [ID] SMALLINT, [Old] TEXT)");
    execOn(
        older,
        "INSERT INTO [Vendors] VALUES ('555-0100', 'Old Supply', 501, 'x'), ('555-0101', 'Older', 400, 'y'), "
        "('555-0102', 'Oldest', 502, 'z')");
    execOn(older, "CREATE TABLE [Users] ([Name] TEXT)");

    // Built and called at once: ID above 500 picks 501 and 502 and skips 400.
    const auto above500 = [&] {
        Criterion c;
        c.first.choose("ID", FieldType::Integer);
        c.first.chooseOperator(CriterionOperator::Greater);
        EXPECT_TRUE(c.first.setStart("500"));
        return c;
    }();
    EXPECT_EQ(*BulkStatements::countSource(older, "Vendors", above500, "Others.mdb"), 2);
    auto appended = BulkStatements::appendRows(othersDb(), "Vendors", older, "Vendors", above500);
    ASSERT_TRUE(appended) << appended.error().message().toStdString();
    EXPECT_EQ(*appended, 2);
    // Columns are matched by name, not position, so Phone, Company Name and ID land in their own
    // columns despite the older order.
    EXPECT_EQ(
        rows(othersDb(), "SELECT [ID], [Company Name], [Phone] FROM [Vendors] WHERE [ID] > 500 ORDER BY 1"),
        (QStringList{"501|Old Supply|555-0100", "502|Oldest|555-0102"}));

    // A second run breaks the unique ID: nothing of it stays.
    EXPECT_FALSE(BulkStatements::appendRows(othersDb(), "Vendors", older, "Vendors", std::nullopt));
    // The nine seeded vendors plus the two appended make 11.
    EXPECT_EQ(count(othersDb(), "Vendors"), 11);

    // Appending from Users is refused, as is the source named ACCSYS.MDB. checkAppendSource
    // refuses that name in lower case too, while accepting the older file.
    EXPECT_FALSE(BulkStatements::appendRows(othersDb(), "Vendors", older, "Users", std::nullopt));
    EXPECT_FALSE(
        BulkStatements::appendRows(othersDb(), "Vendors", path("ACCSYS.MDB"), "Vendors", std::nullopt));
    EXPECT_FALSE(BulkStatements::checkAppendSource(path("accsys.mdb")));
    EXPECT_TRUE(BulkStatements::checkAppendSource(older));
}

TEST_F(BulkStatementsTest, OnlyAnAdministratorWhoMayWriteChangesRows)
{
    // Level 3 with permission 0, and level 0 with permission 1, are each refused for delete,
    // update and append.
    for (auto [level, permission] : {std::pair{3, 0}, std::pair{0, 1}}) {
        UserLevel = level;
        UserPermission = permission;
        EXPECT_FALSE(BulkStatements::deleteRows(othersDb(), "Vendors", std::nullopt));
        EXPECT_FALSE(BulkStatements::updateField(othersDb(), "Vendors", "Terms", "Net 30", std::nullopt));
        EXPECT_FALSE(
            BulkStatements::appendRows(othersDb(), "Vendors", othersPath(), "Vendors", std::nullopt));
    }
    // All nine vendors still have no Terms, so no refused update wrote anything.
    EXPECT_EQ(rows(othersDb(), "SELECT count(*) FROM [Vendors] WHERE [Terms] IS NULL"), QStringList{"9"});
}

TEST_F(BulkStatementsTest, TablesLeaveOutViewsAndTheEnginesOwn)
{
    // A view is created so the test can check that tables leaves it out.
    run(othersDb(), "CREATE VIEW [VendorNames] AS SELECT [Company Name] FROM [Vendors]");
    const QStringList offered = BulkStatements::tables(othersDb());
    EXPECT_TRUE(offered.contains("Vendors"));
    EXPECT_TRUE(offered.contains("System"));
    EXPECT_FALSE(offered.contains("VendorNames"));
    for (const QString& name : offered)
        EXPECT_FALSE(name.startsWith("sqlite_")) << name.toStdString();
    // System is offered by tables but not by appendTables.
    EXPECT_FALSE(BulkStatements::appendTables(othersDb()).contains("System"));
}
