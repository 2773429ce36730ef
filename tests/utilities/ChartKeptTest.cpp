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

    struct Case {
        const char* what;
        std::function<Result<qint64>()> change;
        QString refusal;
    };
    const Case refused[] = {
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
             return changed(BulkStatements::deleteRow(general, "Chart",
                                                      rowOf(general, "Chart", "[Account Number] = '2300'")));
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
             return BulkStatements::updateField(general, "Chart", "Account Number", "3150", chart("3100"));
         },
         "Account 3100 has an opening balance: its number cannot be changed."},
        {"retained earnings set to an account the chart lacks",
         [&] {
             return BulkStatements::updateField(general, "System", "Retained Earnings", "9999", std::nullopt);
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
         [&] { return BulkStatements::updateField(others, "System", "Tax Payable", "9999", std::nullopt); },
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
    };
    const QStringList before = books();
    const int items = count(others, "Sales Items");
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        auto done = c.change();
        ASSERT_FALSE(done);
        EXPECT_EQ(done.error().message(), c.refusal);
        EXPECT_EQ(books(), before);
        EXPECT_EQ(count(others, "Sales Items"), items);
    }

    // What keeps the rules still runs: an account nothing holds goes or changes its code, a
    // setting takes a postable account or is left unset.
    EXPECT_EQ(*BulkStatements::updateField(general, "Chart", "Code", "H", chart("5200")), 1);
    EXPECT_EQ(*BulkStatements::deleteRows(general, "Chart", chart("5200")), 1);
    EXPECT_EQ(*BulkStatements::updateField(others, "Sales Items", "Revenue Account", "4100", std::nullopt),
              items);
    EXPECT_EQ(*BulkStatements::updateField(others, "System", "Tax Payable", "", std::nullopt), 1);
    EXPECT_EQ(*BulkStatements::deleteRows(general, "Chart", chart("2300")), 1);
}

// The year is not closed into an earnings account that the chart it closes lacks: nothing is
// copied or written, whether the main chart or a cost center's ledger lacks it.
TEST_F(ChartKeptTest, YearendRefusesWhileAnEarningsAccountIsMissingFromAChartItCloses)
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
    };
    const Case cases[] = {
        {"retained earnings not in the chart", "3900",
         "The Retained Earnings Account 3900 is not in Chart: the year cannot be closed."},
        {"current earnings not in the center's ledger", "3100",
         "The Current Earnings Account 3200 is not in Cost01: the year cannot be closed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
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
// an entry already there.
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

    struct Case {
        const char* what;
        std::function<Result<qint64>()> change;
        QString refusal;
    };
    const Case refused[] = {
        {"every line given entry number 1",
         [&] { return BulkStatements::updateField(general, "Monthly", "Entry Number", "1", std::nullopt); },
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
    };
    const QStringList before = rows(general, lines, {"Debit", "Credit"});
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        auto done = c.change();
        ASSERT_FALSE(done);
        EXPECT_EQ(done.error().message(), c.refusal);
        EXPECT_EQ(rows(general, lines, {"Debit", "Credit"}), before);
    }

    // A whole entry may take a free number, and go whole.
    EXPECT_EQ(*BulkStatements::updateField(general, "Monthly", "Entry Number", "7", entry("2")), 2);
    EXPECT_EQ(*BulkStatements::deleteRows(general, "Monthly", entry("7")), 2);
}
