#include "platform/Database.h"
#include "support/TestBook.h"
#include "utilities/BulkStatements.h"
#include "utilities/ChartClose.h"
#include "utilities/Criterion.h"
#include "utilities/FieldConversion.h"
#include "utilities/Yearend.h"

#include <QDir>
#include <functional>

namespace {

// A small book whose chart each path of the data tools must keep: the bank 1010 (opening
// 25,000.00, lines), retained earnings 3100 (opening 37,200.00) and current earnings 3200 that
// System names, offerings 4100 with lines, hall rentals 4200 that a sales item names, the tax
// payable 2300 that the payroll settings name, a loan 1500, rent 5100 with a stored balance, and
// two accounts nothing holds: the heading 1000 and the spare 5200.
class ChartKeptTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        openSystem();
        addAccounts({"1000|Assets|H", "1010|Bank|L|A|25000", "1500|Roof Loan|L|A", "2300|Tax Payable|L|L",
                     "3100|Retained Earnings|L|O|37200", "3200|Current Earnings|L|O", "4100|Offerings|R|R",
                     "4200|Hall Rentals|R|R", "5100|Rent|R|E", "5200|Spare|R|E"});
        run(generalDb(), "UPDATE [Chart] SET [Balance] = 500000 WHERE [Account Number] = '5100'");
        setEarningsAccounts("3200", "3100");
        setLedgerSetting("Bank", "1010");
        postEntry("2025-03-01", "1010", "4100", "100");
        addLoan("1500", "Diocese");
        createOthers();
        addSalesItem("Hall rental", "300", {}, "4200");
        setPayrollSetting("Tax Payable", "2300");
    }

    Criterion where(const QSqlDatabase& db, const QString& table, const QString& field, const QString& value)
    {
        Criterion c;
        const auto f = FieldConversion::field(db, table, field);
        EXPECT_TRUE(f) << field.toStdString();
        c.first.choose(f->name, f->type);
        c.first.chooseOperator(CriterionOperator::Equal);
        EXPECT_TRUE(c.first.setStart(value));
        return c;
    }
    qint64 rowOf(const QSqlDatabase& db, const QString& table, const QString& condition)
    {
        return Db::scalar(db, "SELECT rowid FROM " + Db::bracket(table) + " WHERE " + condition)
            ->toLongLong();
    }
    // What the tools must leave as it was when they refuse.
    QStringList books()
    {
        return rows(generalDb(), "SELECT [Account Number], [Code], [Opening] FROM [Chart] ORDER BY 1",
                    {"Opening"})
               + rows(generalDb(), "SELECT [Bank], [Retained Earnings], [Current Earnings] FROM [System]")
               + rows(othersDb(), "SELECT [Revenue Account] FROM [Sales Items]")
               + rows(othersDb(), "SELECT [Tax Payable] FROM [System]");
    }
};

// A change a tool must refuse, with the refusal's text.
struct Refused {
    const char* what;
    std::function<Result<qint64>()> change;
    QString refusal;
};

// Each change is refused with its text and leaves `state` as it was.
void expectRefused(const std::vector<Refused>& cases, const std::function<QStringList()>& state)
{
    const QStringList before = state();
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        auto done = c.change();
        ASSERT_FALSE(done);
        EXPECT_EQ(done.error().message(), c.refusal);
        EXPECT_EQ(state(), before);
    }
}

template <typename T> Result<qint64> changed(const Result<T>& r)
{
    if (!r)
        return r.error();
    return 1;
}

} // namespace

// Every bulk tool and the table browser refuse, before writing and naming the account, to delete
// an account with an opening or a balance or that the journal, a record or a setting names, to
// hide such an account's figures under a code other than R or L, and to set an account column of
// either file to an account the chart lacks or that takes no postings.
TEST_F(ChartKeptTest, DataToolsKeepTheChartsRules)
{
    const QSqlDatabase general = generalDb();
    const QSqlDatabase others = othersDb();
    const QString older = path("past/Others.mdb");
    QDir().mkpath(path("past"));
    execOn(older,
           "CREATE TABLE [Sales Items] ([Description] TEXT, [Price] CURRENCY, [Revenue Account] TEXT)");
    execOn(older, "INSERT INTO [Sales Items] VALUES ('Candles', 50000, '9999')");
    const auto chart = [&](const QString& account) {
        return where(general, "Chart", "Account Number", account);
    };

    const int items = count(others, "Sales Items");
    expectRefused(
        {
            {"the whole chart deleted",
             [&] { return BulkStatements::deleteRows(general, "Chart", std::nullopt); },
             "Account 1010 has an opening balance: it cannot be deleted."},
            {"retained earnings deleted",
             [&] { return BulkStatements::deleteRows(general, "Chart", chart("3100")); },
             "Account 3100 has an opening balance: it cannot be deleted."},
            {"current earnings deleted",
             [&] { return BulkStatements::deleteRows(general, "Chart", chart("3200")); },
             "Account 3200 is still used in System: it cannot be deleted."},
            {"an account with a balance deleted",
             [&] { return BulkStatements::deleteRows(general, "Chart", chart("5100")); },
             "Account 5100 has a balance: it cannot be deleted."},
            {"a loan's account deleted",
             [&] { return BulkStatements::deleteRows(general, "Chart", chart("1500")); },
             "Account 1500 is still used in Loans: it cannot be deleted."},
            {"the payroll tax account deleted in the table browser",
             [&] {
                 return changed(BulkStatements::deleteRow(
                     general, "Chart", rowOf(general, "Chart", "[Account Number] = '2300'")));
             },
             "Account 2300 is still used in System of Others.mdb: it cannot be deleted."},
            {"the bank made a heading",
             [&] { return BulkStatements::updateField(general, "Chart", "Code", "H", chart("1010")); },
             "Account 1010 has an opening balance: its code can only be R or L."},
            {"an account with lines made a total",
             [&] { return BulkStatements::updateField(general, "Chart", "Code", "t", chart("4100")); },
             "Account 4100 is still used in Journal: its code can only be R or L."},
            {"retained earnings renumbered",
             [&] {
                 return BulkStatements::updateField(general, "Chart", "Account Number", "3150",
                                                    chart("3100"));
             },
             "Account 3100 has an opening balance: its number cannot be changed."},
            {"retained earnings set to an account the chart lacks",
             [&] {
                 return BulkStatements::updateField(general, "System", "Retained Earnings", "9999",
                                                    std::nullopt);
             },
             "Account 9999 is not in the chart of accounts."},
            {"the bank setting set to a heading",
             [&] { return BulkStatements::updateField(general, "System", "Bank", "1000", std::nullopt); },
             "Account 1000 is not a postable account of the chart of accounts."},
            {"every sales item's revenue account set to one the chart lacks",
             [&] {
                 return BulkStatements::updateField(others, "Sales Items", "Revenue Account", "9999",
                                                    std::nullopt);
             },
             "Account 9999 is not in the chart of accounts."},
            {"the payroll tax account set to one the chart lacks",
             [&] {
                 return BulkStatements::updateField(others, "System", "Tax Payable", "9999", std::nullopt);
             },
             "Account 9999 is not in the chart of accounts."},
            {"a sales item's revenue account typed in the table browser",
             [&] {
                 return changed(BulkStatements::writeCell(
                     others, "Sales Items", rowOf(others, "Sales Items", "1"), "Revenue Account", "9999"));
             },
             "Account 9999 is not in the chart of accounts."},
            {"sales items appended on an account the chart lacks",
             [&] {
                 return BulkStatements::appendRows(others, "Sales Items", older, "Sales Items", std::nullopt);
             },
             "Account 9999 is not in the chart of accounts."},
        },
        [&] { return books() << QString::number(count(others, "Sales Items")); });

    // What keeps the rules still runs: an account nothing holds goes or changes its code, a
    // setting takes a postable account or is left unset.
    EXPECT_EQ(*BulkStatements::updateField(general, "Chart", "Code", "H", chart("5200")), 1);
    EXPECT_EQ(*BulkStatements::deleteRows(general, "Chart", chart("5200")), 1);
    EXPECT_EQ(*BulkStatements::updateField(others, "Sales Items", "Revenue Account", "4100", std::nullopt),
              items);
    EXPECT_EQ(*BulkStatements::updateField(others, "System", "Tax Payable", "", std::nullopt), 1);
    EXPECT_EQ(*BulkStatements::deleteRows(general, "Chart", chart("2300")), 1);
}

// The charts of the cost centers keep the chart's rules under every bulk tool and the table browser,
// and so do the columns that name an account: a center's account with a figure of the center, lines
// of the center or a setting naming it stays; a center's ledger names only accounts of the chart;
// a chart's Type takes only a type the statements know; a line of a center names an account of the
// center's ledger; the employees' wage account, a bank's, a loan's and an investment's take only
// a postable account, and the wage account keeps its account in the chart.
TEST_F(ChartKeptTest, CentersChartsAndAccountColumnsKeepTheChartsRules)
{
    const QSqlDatabase general = generalDb();
    const QSqlDatabase others = othersDb();
    addCostCenter(" ", "Main");
    addCostCenterWithChart("01", "School", {"4200"});
    run(general, "UPDATE [Cost01] SET [Opening] = NULL, [Balance] = NULL");
    run(general, "UPDATE [Cost01] SET [Opening] = 9500000 WHERE [Account Number] = '1010'");
    run(general, "UPDATE [Cost01] SET [Opening] = 1000000 WHERE [Account Number] = '1500'");
    addJournalLine({9, "2025-04-01", "1010", "60", "null", "01"});
    addJournalLine({9, "2025-04-01", "4100", "null", "60", "01"});
    postEntry("2025-05-01", "5100", "1010", "5");
    postEntry("2025-05-02", "1010", "4200", "30");
    addBank("1010");
    addEmployee(1, "Brennan", "Kathleen", {{"Wage Type", "5200"}});
    const QString older = path("past/General.mdb");
    QDir().mkpath(path("past"));
    execOn(older, "CREATE TABLE [Cost01] ([Account Number] TEXT, [Account Name] TEXT, [Code] TEXT, "
                  "[Type] TEXT, [Number/Name] TEXT)");
    execOn(older, "INSERT INTO [Cost01] VALUES ('4200', 'Hall Rentals', 'R', 'Z', '4200 - Hall Rentals')");
    const auto in = [&](const QString& table, const QString& account) {
        return where(general, table, "Account Number", account);
    };

    const auto state = [&] {
        return rows(general, "SELECT * FROM [Cost01] ORDER BY rowid", {"Opening"})
               + rows(general, "SELECT [Account Number], [Code], [Type] FROM [Chart] ORDER BY 1")
               + rows(general, "SELECT [Account Number], [Costcenter] FROM [Journal] ORDER BY rowid")
               + rows(general,
                      "SELECT [Account Number] FROM [Bank] UNION ALL SELECT [Account Number] FROM [Loans]")
               + rows(others, "SELECT [Wage Type] FROM [Payroll]");
    };
    expectRefused(
        {
            {"the center's whole chart deleted",
             [&] { return BulkStatements::deleteRows(general, "Cost01", std::nullopt); },
             "Account 1010 has an opening balance: it cannot be deleted."},
            {"an account with the center's lines deleted in the table browser",
             [&] {
                 return changed(BulkStatements::deleteRow(
                     general, "Cost01", rowOf(general, "Cost01", "[Account Number] = '4100'")));
             },
             "Account 4100 is still used in Journal: it cannot be deleted."},
            {"the center's retained earnings made a heading",
             [&] {
                 return BulkStatements::updateField(general, "Cost01", "Code", "H", in("Cost01", "3100"));
             },
             "Account 3100 is still used in System: its code can only be R or L."},
            {"a chart account a center gives an opening deleted",
             [&] { return BulkStatements::deleteRows(general, "Chart", in("Chart", "1500")); },
             "Account 1500 has an opening balance in Cost01: it cannot be deleted."},
            {"a center's account renumbered to one the chart lacks",
             [&] {
                 return BulkStatements::updateField(general, "Cost01", "Account Number", "9999",
                                                    in("Cost01", "1000"));
             },
             "Account 9999 is not in the chart of accounts."},
            {"a bank account of type Z",
             [&] { return BulkStatements::updateField(general, "Chart", "Type", "Z", in("Chart", "1010")); },
             "Type Z is not an account type: it can only be A, L, O, R or E."},
            {"a center's type typed in the table browser",
             [&] {
                 return changed(BulkStatements::writeCell(
                     general, "Cost01", rowOf(general, "Cost01", "[Account Number] = '5100'"), "Type", "q"));
             },
             "Type q is not an account type: it can only be A, L, O, R or E."},
            {"a center's rows appended with a type the statements do not know",
             [&] { return BulkStatements::appendRows(general, "Cost01", older, "Cost01", std::nullopt); },
             "Type Z is not an account type: it can only be A, L, O, R or E."},
            {"the center's lines put on an account its ledger lacks",
             [&] {
                 return BulkStatements::updateField(general, "Journal", "Account Number", "4200",
                                                    where(general, "Journal", "Costcenter", "01"));
             },
             "Account 4200 is not in the ledger of cost center 01."},
            {"main-ledger lines moved onto the center",
             [&] {
                 return BulkStatements::updateField(general, "Journal", "Costcenter", "01",
                                                    where(general, "Journal", "Entry Number", "11"));
             },
             "Account 4200 is not in the ledger of cost center 01."},
            {"the wage account set to one the chart lacks",
             [&] {
                 return BulkStatements::updateField(others, "Payroll", "Wage Type", "9999", std::nullopt);
             },
             "Account 9999 is not in the chart of accounts."},
            {"the wage account set to a heading",
             [&] {
                 return BulkStatements::updateField(others, "Payroll", "Wage Type", "1000", std::nullopt);
             },
             "Account 1000 is not a postable account of the chart of accounts."},
            {"the wage account deleted from the chart",
             [&] { return BulkStatements::deleteRows(general, "Chart", in("Chart", "5200")); },
             "Account 5200 is still used in Payroll: it cannot be deleted."},
            {"a bank tied to a heading",
             [&] {
                 return BulkStatements::updateField(general, "Bank", "Account Number", "1000", std::nullopt);
             },
             "Account 1000 is not a postable account of the chart of accounts."},
            {"a loan tied to a heading in the table browser",
             [&] {
                 return changed(BulkStatements::writeCell(general, "Loans", rowOf(general, "Loans", "1"),
                                                          "Account Number", "1000"));
             },
             "Account 1000 is not a postable account of the chart of accounts."},
        },
        state);

    // What keeps the rules still runs: an account only the main ledger's lines name leaves the
    // center, a known type is taken in either case, the wage account takes a postable account.
    EXPECT_EQ(*BulkStatements::deleteRows(general, "Cost01", in("Cost01", "5100")), 1);
    EXPECT_EQ(*BulkStatements::updateField(general, "Chart", "Type", "e", in("Chart", "5200")), 1);
    EXPECT_EQ(*BulkStatements::updateField(others, "Payroll", "Wage Type", "5100", std::nullopt), 1);
}

// A cost center's row goes, or takes another ID, only when nothing of the center would be lost:
// the bulk delete and edit and the table browser refuse a center whose ledger holds an opening or
// whose ID lines carry, drop the ledger table of a center that goes and carry the table over to
// a center's new ID, so no table is left without its center.
TEST_F(ChartKeptTest, CentersKeepTheirLedgersUnderTheDataTools)
{
    const QSqlDatabase general = generalDb();
    addCostCenter(" ", "Main");
    addCostCenterWithChart("01", "School");
    for (const QString id : {"02", "03", "04"}) {
        addCostCenterWithChart(id, "Spare " + id);
        run(general, "UPDATE " + Db::bracket("Cost" + id) + " SET [Opening] = NULL, [Balance] = NULL");
    }
    run(general, "INSERT INTO [Monthly] ([Entry Number], [Account Number], [Transaction Date], [Debit], "
                 "[Costcenter]) VALUES (1, '5100', '2025-08-01', 10000, '02')");
    const auto center = [&](const QString& id) { return where(general, "Cost Center", "ID", id); };
    const auto state = [&] {
        return rows(general, "SELECT [ID] FROM [Cost Center] ORDER BY 1")
               + rows(general, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'Cost%' "
                               "ORDER BY 1");
    };
    expectRefused(
        {
            {"every center deleted",
             [&] { return BulkStatements::deleteRows(general, "Cost Center", std::nullopt); },
             "Cost center 01 has an opening balance on account 1010: it cannot be deleted."},
            {"a center with recurring lines deleted in the table browser",
             [&] {
                 return changed(BulkStatements::deleteRow(general, "Cost Center",
                                                          rowOf(general, "Cost Center", "[ID] = '02'")));
             },
             "Cost center 02 is still used in Monthly: it cannot be deleted."},
            {"a center with an opening given another ID",
             [&] { return BulkStatements::updateField(general, "Cost Center", "ID", "09", center("01")); },
             "Cost center 01 has an opening balance on account 1010: its ID cannot be changed."},
            {"a center given an ID that names no table",
             [&] {
                 return changed(BulkStatements::writeCell(
                     general, "Cost Center", rowOf(general, "Cost Center", "[ID] = '04'"), "ID", "A"));
             },
             "'A' is no cost center ID: it cannot name a ledger table."},
        },
        state);

    EXPECT_EQ(*BulkStatements::deleteRows(general, "Cost Center", center("03")), 1);
    EXPECT_EQ(*BulkStatements::updateField(general, "Cost Center", "ID", "05", center("04")), 1);
    // A row without a table that becomes a center gets one, as a new center does.
    ASSERT_TRUE(BulkStatements::writeCell(general, "Cost Center", rowOf(general, "Cost Center", "[ID] = ' '"),
                                          "ID", "06"));
    EXPECT_EQ(state(), QStringList({"01", "02", "05", "06", "Cost Center", "Cost01", "Cost02", "Cost05", "Cost06"}));
    EXPECT_EQ(count(general, "Cost05"), count(general, "Chart"));
    EXPECT_EQ(count(general, "Cost06"), count(general, "Chart"));
}

// The year is not closed into an earnings account that the chart it closes lacks, or whose row
// there carries no figures: nothing is copied or written, whether the main chart or a cost
// center's ledger is at fault.
TEST_F(ChartKeptTest, YearendRefusesWhileAChartItClosesCannotTakeTheEarnings)
{
    setSetting("Fiscal Start", "2025-01-01");
    setSetting("Fiscal End", "2025-12-31");
    addCostCenter(" ", "Main");
    addCostCenter("01", "Youth");
    run(generalDb(), "INSERT INTO [Cost01] SELECT * FROM [Chart] WHERE [Account Number] <> '3200'");
    const auto year = Yearend::fiscalYear();
    ASSERT_TRUE(year);
    Yearend::Options options;
    options.folder = path("sample/closed");

    struct Case {
        const char* what;
        QString retained;
        QString refusal;
        QString before = {};
    };
    const Case cases[] = {
        {"retained earnings not in the chart", "3900",
         "The Retained Earnings Account 3900 is not in Chart: the year cannot be closed."},
        {"current earnings not in the center's ledger", "3100",
         "The Current Earnings Account 3200 is not in Cost01: the year cannot be closed."},
        {"the center's retained earnings made a heading", "3100",
         "The Retained Earnings Account 3100 of Cost01 cannot carry figures (code H): the year cannot be "
         "closed.",
         "INSERT INTO [Cost01] SELECT * FROM [Chart] WHERE [Account Number] = '3200'; "
         "UPDATE [Cost01] SET [Code] = 'H', [Opening] = 10000000 WHERE [Account Number] = '3100'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& sql : c.before.split("; ", Qt::SkipEmptyParts))
            run(generalDb(), sql);
        setLedgerSetting("Retained Earnings", c.retained);
        const QByteArray generalBefore = TestFiles::bytes(generalPath());
        auto closed = Yearend::close(options, year.value(), sampleDir());
        ASSERT_FALSE(closed);
        EXPECT_EQ(closed.error().message(), c.refusal);
        EXPECT_EQ(TestFiles::bytes(generalPath()), generalBefore);
        EXPECT_FALSE(QFileInfo::exists(options.folder + "/General.mdb"));
    }
}

// The recurring entries keep the journal's rules under every bulk tool: no line moves into another
// entry, every entry still balances, every line names a postable account, nothing is appended to
// an entry already there, and an entry's lines keep one date, since it is posted only whole.
TEST_F(ChartKeptTest, RecurringEntriesKeepTheJournalsRules)
{
    const QSqlDatabase general = generalDb();
    const auto monthly = [&](qint64 entry, const QString& account, const char* debit, const char* credit,
                             const QString& remark) {
        run(general,
            "INSERT INTO [Monthly] ([Entry Number], [Account Number], [Transaction Date], [Description], "
            "[Debit], [Credit], [Costcenter], [Module]) VALUES (?, ?, '2025-07-01', ?, ?, ?, ' ', 'M')",
            {entry, account, remark, amount(debit), amount(credit)});
    };
    monthly(1, "5100", "500", "null", "Rent");
    monthly(1, "1010", "null", "500", "Rent");
    monthly(2, "1010", "100", "null", "Hall");
    monthly(2, "4100", "null", "100", "Hall");
    const QString older = path("past/General.mdb");
    QDir().mkpath(path("past"));
    execOn(older, "CREATE TABLE [Monthly] ([Entry Number] INTEGER, [Account Number] TEXT, "
                  "[Transaction Date] TEXT, [Debit] CURRENCY, [Credit] CURRENCY)");
    execOn(older, "INSERT INTO [Monthly] VALUES (2, '1010', '2025-07-01', 10000, NULL), "
                  "(2, '4100', '2025-07-01', NULL, 10000)");
    const auto entry = [&](const QString& number) {
        return where(general, "Monthly", "Entry Number", number);
    };
    const QString lines =
        "SELECT [Entry Number], [Account Number], [Debit], [Credit] FROM [Monthly] ORDER BY rowid";

    expectRefused(
        {
            {"every line given entry number 1",
             [&] {
                 return BulkStatements::updateField(general, "Monthly", "Entry Number", "1", std::nullopt);
             },
             "Recurring entry lines cannot be moved into another entry."},
            {"every debit set to 5",
             [&] { return BulkStatements::updateField(general, "Monthly", "Debit", "5", std::nullopt); },
             "Entries are not in balance!"},
            {"one line of an entry deleted in the table browser",
             [&] {
                 return changed(BulkStatements::deleteRow(
                     general, "Monthly", rowOf(general, "Monthly", "[Account Number] = '5100'")));
             },
             "Entries are not in balance!"},
            {"lines put on an account the chart lacks",
             [&] {
                 return BulkStatements::updateField(general, "Monthly", "Account Number", "9999", entry("1"));
             },
             "Account 9999 is not in the chart of accounts."},
            {"lines put on a heading",
             [&] {
                 return BulkStatements::updateField(general, "Monthly", "Account Number", "1000", entry("1"));
             },
             "Account 1000 is not a postable account of the chart of accounts."},
            {"an older entry appended onto one of the same number",
             [&] { return BulkStatements::appendRows(general, "Monthly", older, "Monthly", std::nullopt); },
             "Recurring entry 2 already exists: lines cannot be appended to it."},
            {"one line of an entry given another date",
             [&] {
                 return BulkStatements::updateField(general, "Monthly", "Transaction Date", "2025-08-01",
                                                    where(general, "Monthly", "Account Number", "5100"));
             },
             "The lines of recurring entry 1 would carry different dates: a recurring entry is posted "
             "whole, on one date."},
            {"a line's date typed in the table browser",
             [&] {
                 return changed(BulkStatements::writeCell(
                     general, "Monthly", rowOf(general, "Monthly", "[Account Number] = '4100'"),
                     "Transaction Date", "2025-07-02"));
             },
             "The lines of recurring entry 2 would carry different dates: a recurring entry is posted "
             "whole, on one date."},
        },
        [&] {
            return rows(general, lines, {"Debit", "Credit"});
        });

    // A whole entry may take another date, or a free number, and go whole.
    EXPECT_EQ(*BulkStatements::updateField(general, "Monthly", "Transaction Date", "2025-08-01", entry("1")),
              2);
    EXPECT_EQ(*BulkStatements::updateField(general, "Monthly", "Entry Number", "7", entry("2")), 2);
    EXPECT_EQ(*BulkStatements::deleteRows(general, "Monthly", entry("7")), 2);
}
