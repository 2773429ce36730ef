/*
 * Tests report preparation against a seeded parish ledger. Each test builds a ReportRequest
 * through the fixture's request() and hands it to prepare(). It then checks either the returned
 * message or what preparation left behind: the ReportJob in the fixture's job (layout file name,
 * numbered formulas, data files) and the rows of the TempChart work table. A returned message
 * means the request was refused; no message means the report is ready to print. Later tests check
 * that readers, damaged books and past-year folders change only the work tables, and that printing
 * twice gives the same result.
 */
#include "ParishReports.h"

#include "ledger/ReportPreparation.h"
#include "platform/Database.h"
#include "platform/MessageBoxStyle.h"
#include "platform/UserRights.h"
#include "platform/WriteAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Collects the texts of formula slots 0 to 8, the nine slots these tests use, so two jobs can be
// compared as one list.
QStringList formulas(const ReportJob& job)
{
    QStringList texts;
    for (int i = 0; i <= 8; ++i)
        texts << job.formula(i).text();
    return texts;
}

QStringList dataFiles(const ReportJob& job)
{
    // Slot 0 is the current ledger's file and slot 1 the past-year work file, which these tests
    // expect to be empty unless a past year is shown.
    return {job.dataFile(0), job.dataFile(1)};
}

} // namespace

class ReportPreparationTest : public ParishReportsTest {
protected:
    // Checks every field of a refusal; focus defaults to empty, so a call without it asserts that
    // no control gets the focus.
    void expectMessage(const std::optional<ReportMessage>& message, const QString& text, Severity severity,
                       const QString& title, const QString& focus = {})
    {
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text, text);
        EXPECT_EQ(message->severity, severity);
        EXPECT_EQ(message->title, title);
        EXPECT_EQ(message->focus, focus);
    }
    QSqlDatabase past(const QString& folder)
    {
        // Opens the past year's General.mdb read-only under its own connection name; on failure
        // the expectation records it and an invalid QSqlDatabase is returned, so the caller's
        // query fails instead of crashing.
        auto opened = Db::open(QDir(folder).filePath("General.mdb"), "pastcheck", Db::Access::ReadOnly);
        EXPECT_TRUE(opened);
        return opened ? opened.value() : QSqlDatabase();
    }
    void ready(const ReportRequest& r)
    {
        // The streamed text is evaluated only when the assertion fails, that is when a message
        // exists, so an empty optional is never dereferenced.
        const auto message = prepare(r);
        ASSERT_FALSE(message) << message->text.toStdString();
    }
};

TEST_F(ReportPreparationTest, InputsToCorrectStopThePrintBeforeAnythingIsComputed)
{
    // A stray row put into TempChart first shows, by its absence afterwards, that even a request
    // refused for naming no report leaves the work table empty.
    run(db(), "INSERT INTO [TempChart] ([Account Number]) VALUES ('x')");
    expectMessage(prepare(request(-1, "6/30/2003")), "Select a report to print.", Severity::Notice,
                  "Reports");
    EXPECT_TRUE(tempChartAccounts(db()).isEmpty());

    // Each refusal names the box to return to: txtReport(0) is the start or single date,
    // txtReport(1) the end date, dbcReport(0) the ledger account. Missing inputs are a Notice,
    // invalid ones a Failure.
    expectMessage(prepare(request(IncomeStatementReport, "1/1/2003", "")), "Specify an ending date.",
                  Severity::Notice, "Reports", "txtReport(1)");
    expectMessage(prepare(request(LedgerReport, "1/1/2003", "6/30/2003")), "There is no account selected.",
                  Severity::Failure, "Ledger", "dbcReport(0)");
    // June has 30 days, so 6/31/2003 is no date even though each part is a number.
    expectMessage(prepare(request(BalanceSheetReport, "6/31/2003")), "Enter a valid date.", Severity::Failure,
                  "Reports", "txtReport(0)");
    expectMessage(prepare(request(JournalReport, "1/1/2003", "June 31")), "Enter a valid date.",
                  Severity::Failure, "Reports", "txtReport(1)");

    ReportRequest past = request(BalanceSheetReport, "6/30/2003");
    past.show = ShowOption::PastYear;
    past.pastYear = "02";
    past.pastFolder = seedParishPastYear();
    // A two-digit year is refused before the folder is looked at, with the focus on the year box
    // txtReport(2).
    expectMessage(prepare(past), "'02' is not a year of four digits.", Severity::Failure, "Reports",
                  "txtReport(2)");
    past.pastYear = "2002";
    past.pastFolder = path("nowhere");
    // With a four-digit year the folder is checked next; path("nowhere") holds no General.mdb, and
    // the message shows it with native separators and puts the focus on txtReport(3).
    expectMessage(prepare(past),
                  "The folder '" + QDir::toNativeSeparators(path("nowhere"))
                      + "' holds no General.mdb with the general ledger's tables.",
                  Severity::Failure, "Reports", "txtReport(3)");
    // After all these refusals no balance was computed and no layout file was chosen.
    EXPECT_EQ(chartAmount("1900", "Balance"), "null");
    EXPECT_TRUE(job.reportFileName().isEmpty());
}

TEST_F(ReportPreparationTest, BalanceSheetMatchesTheHandComputation)
{
    ReportRequest r = request(BalanceSheetReport, "6/30/2003");
    r.cents = true;
    ready(r);
    // The cents option selects layout 30 for the balance sheet, against 0 without cents.
    EXPECT_EQ(job.reportFileName(), "GENERA30.RPT");
    EXPECT_EQ(dataFiles(job), (QStringList{generalPath(), QString()}));
    // A plain balance sheet leaves slot 3 and slots 5 to 8 empty; slot 4 gives the single date as
    // "As of".
    EXPECT_EQ(
        formulas(job),
        (QStringList{"Name= \"St. Anne's Parish\"", "Address= \"12 Church Street, Springfield, IL   62701\"",
                     "PrintingDate= PrintDate", "", "SubTitle= \"As of June 30, 2003\"", "", "", "", ""}));
    // The expected figures add up as totals of their lines: 1900 = 1090 + 1100 = 6499.50 + 2000.00
    // = 8499.50, 5990 = 4900 - 5900 = 3850.00 - 1950.50 = 1899.50, which is also 3200, and 3900 =
    // 2900 + 3800 = 7600.00 + 899.50 = 8499.50. Heading rows with code H are left out of this
    // query.
    EXPECT_EQ(rows(db(), "SELECT [Account Number], [Balance] FROM [TempChart] WHERE [Code] <> 'H' ORDER BY 1",
                   {"Balance"}),
              (QStringList{"1010|6499.50", "1020|0.00", "1090|6499.50", "1100|2000.00", "1900|8499.50",
                           "2100|7600.00", "2900|7600.00", "3100|-1000.00", "3200|1899.50", "3800|899.50",
                           "3900|8499.50", "4100|3600.00", "4200|250.00", "4900|3850.00", "5100|1800.00",
                           "5200|150.50", "5900|1950.50", "5990|1899.50"}));
    // All 23 accounts, headings included, are in the work table, not only those with balances.
    EXPECT_EQ(tempChartAccounts(db()).size(), 23);

    // Preparing again on the same fixture replaces the job's layout file rather than keeping the
    // earlier one.
    r.cents = false;
    ready(r);
    EXPECT_EQ(job.reportFileName(), "GENERA0.RPT");
}

TEST_F(ReportPreparationTest, CodeBoxesChooseTheRowsOfTheStatement)
{
    // Each case sets the three code boxes and lists which accounts starting with 1 end up in
    // TempChart; 1900 stays in every case, and only the case with all three boxes set keeps 1020.
    const struct {
        bool rs, l, h;
        QStringList rows;
    } cases[] = {
        {true, true, true, {"1000", "1010", "1020", "1090", "1100", "1900"}},
        {true, true, false, {"1010", "1090", "1100", "1900"}},
        {true, false, true, {"1000", "1090", "1100", "1900"}},
        {true, false, false, {"1090", "1100", "1900"}},
        {false, true, true, {"1000", "1900"}},
        {false, false, false, {"1900"}},
    };
    for (const auto& c : cases) {
        ReportRequest r = request(BalanceSheetReport, "6/30/2003");
        r.rsCodes = c.rs;
        r.lCodes = c.l;
        r.hCodes = c.h;
        ready(r);
        // The filter keeps only account numbers beginning with 1, so the other blocks stay out of
        // the comparison; the streamed flags name the failing case.
        EXPECT_EQ(tempChartAccounts(db()).filter(QRegularExpression("^1")), c.rows) << c.rs << c.l << c.h;
    }
}

TEST_F(ReportPreparationTest, IncomeStatementBudgetsSetFactorAndPeriod)
{
    ReportRequest r = request(IncomeStatementReport, "3/1/2003", "6/30/2003");
    r.show = ShowOption::Budget;
    r.budgetPeriod = QuarterlyBudget;
    // Slot 5 is set before preparing, to show that preparation leaves it as the caller put it.
    job.setFormula(5, ReportFormula::apostrophed("Left", "1"));
    ready(r);
    // A quarterly budget on the income statement selects layout 41.
    EXPECT_EQ(job.reportFileName(), "GENERA41.RPT");
    EXPECT_EQ(job.formula(4).text(), "SubTitle= \"From March 1, 2003 To June 30, 2003\"");
    // March 1 to June 30 inclusive is 31 + 30 + 31 + 30 days, and 122 / 365 = 0.33424 rounds to
    // 0.3342.
    EXPECT_EQ(job.formula(6).text(), "BudgetFactor= 0.3342"); // 122 days
    // The budget covers the quarters of March to June.
    EXPECT_EQ(job.formula(7).text(), "Quarter= '1st Quarter to 2nd Quarter'");
    EXPECT_EQ(job.formula(5).text(), "Left= '1'"); // not the print's to set
    EXPECT_EQ(chartAmount("5990", "Balance"), "-850.50");
    EXPECT_EQ(chartAmount("4100", "Entries"), "1100.00");

    r.budgetPeriod = MonthlyBudget;
    ready(r);
    // A monthly budget gives layout 51, and slot 7 names the months by number, 3 to 6.
    EXPECT_EQ(job.reportFileName(), "GENERA51.RPT");
    EXPECT_EQ(job.formula(7).text(), "nMonth= '3 to 6'");

    // The balance sheet's budget period runs from the fiscal start to its date.
    r = request(BalanceSheetReport, "12/31/2003");
    r.show = ShowOption::Budget;
    ready(r);
    // A yearly budget on the balance sheet uses layout 10; January 1 to December 31, 2003 is 365
    // days, so the factor is exactly 1, and slot 7 stays empty.
    EXPECT_EQ(job.reportFileName(), "GENERA10.RPT");
    EXPECT_EQ(job.formula(6).text(), "BudgetFactor= 1");
    EXPECT_EQ(job.formula(7).text(), "");
}

TEST_F(ReportPreparationTest, PastYearIsComputedInAWorkFileOfItsOwnWithBalancesOnly)
{
    ReportRequest r = request(BalanceSheetReport, "6/30/2003");
    r.show = ShowOption::PastYear;
    r.pastYear = "2002";
    r.pastFolder = seedParishPastYear();
    ready(r);
    // A past-year balance sheet is layout 20, with the year's title in slot 6.
    EXPECT_EQ(job.reportFileName(), "GENERA20.RPT");
    EXPECT_EQ(job.formula(6).text(), "PastYearTitle= '2002'");
    const QString pastFile = QDir(r.pastFolder).filePath("General.mdb");
    EXPECT_EQ(job.dataFile(0), generalPath());
    // The past year is computed into a separate work file named in slot 1, not into the past
    // year's own General.mdb.
    EXPECT_NE(job.dataFile(1), pastFile);
    // The current year is still computed alongside: 1900 matches the plain balance sheet.
    EXPECT_EQ(chartAmount("1900", "Balance"), "8499.50");

    // Opened read-only under its own connection name to inspect what preparation wrote.
    auto work = Db::open(job.dataFile(1), "workcheck", Db::Access::ReadOnly);
    ASSERT_TRUE(work);
    // 30 June 2002: 4000 + 500 - 200 in the bank, earnings 300; the heading has no balance.
    EXPECT_EQ(
        rows(work.value(), "SELECT [Account Number], [Balance] FROM [TempChart] ORDER BY 1", {"Balance"}),
        (QStringList{"1010|4300.00", "1900|4300.00", "3100|4000.00", "3200|300.00", "3900|4300.00",
                     "4100|500.00", "5100|200.00"}));
    // The past year's own work table is not touched.
    EXPECT_EQ(rows(past(r.pastFolder), "SELECT [Account Number] FROM [TempChart]"), QStringList{"old"});
}

TEST_F(ReportPreparationTest, LedgerComputesStartingBalancesOfItsAccountRange)
{
    ReportRequest r = request(LedgerReport, "3/1/2003", "6/30/2003");
    r.ledgerFromText = "1010 - Checking";
    r.ledgerFromAccount = "1010";
    r.ledgerToText = "2100 - Roof Loan";
    r.ledgerToAccount = "2100";
    ready(r);
    // The ledger report uses layout 4, whatever its range.
    EXPECT_EQ(job.reportFileName(), "GENERA4.RPT");
    EXPECT_EQ(job.formula(3).text(), "Title= \"Ledger Account 1010 To 2100\"");
    EXPECT_EQ(job.groupSelectionFormula().text(),
              "{TempChart.Code} in 'RL' and ({TempChart.Account Number} >= '1010' and "
              "{TempChart.Account Number} <= '2100')");
    // Slots 7 and 8 carry the period as Date(year, month, day), while the selection formula
    // compares ISO date texts.
    EXPECT_EQ(job.formula(7).text(), "StartDate= Date(2003, 3, 1)");
    EXPECT_EQ(job.formula(8).text(), "EndDate= Date(2003, 6, 30)");
    EXPECT_EQ(job.selectionFormula().text(),
              "{Ledger.DateFrom} >= '2003-03-01' and {Ledger.DateTo} <= '2003-06-30'");
    // Starting balances are as of the From date, March 1; 4100, beyond the To account 2100, is
    // given none.
    EXPECT_EQ(chartAmount("1010", "Starting"), "7750.00");
    EXPECT_EQ(chartAmount("2100", "Starting"), "8000.00");
    EXPECT_EQ(chartAmount("4100", "Starting"), "null");
    EXPECT_EQ(tempChartAccounts(db()).size(), 23);

    // Without a To account the range is the From account alone.
    r.ledgerToText.clear();
    r.ledgerToAccount.clear();
    ready(r);
    EXPECT_EQ(job.formula(3).text(), "Title= \"Ledger Account 1010\"");
    EXPECT_EQ(job.groupSelectionFormula().text(),
              "{TempChart.Code} in 'RL' and {TempChart.Account Number} = '1010'");
}

// A From account after the To account is refused in words that say so: nothing is computed and
// nothing is printed.
TEST_F(ReportPreparationTest, LedgerRangeFromAfterToIsRefusedAndNothingIsPrinted)
{
    ReportRequest r = request(LedgerReport, "3/1/2003", "6/30/2003");
    r.ledgerFromText = "1010 - Checking";
    r.ledgerFromAccount = "1010";
    r.ledgerToText = "2100 - Roof Loan";
    r.ledgerToAccount = "2100";
    // A valid range is prepared first, so a computed starting balance exists to compare against.
    ready(r);
    const QString before = chartAmount("1010", "Starting");
    r.ledgerFromText = "3100 - Retained Earnings";
    r.ledgerFromAccount = "3100";
    // Moving From to 3100, past the To account 2100, turns the range backwards.
    const auto message = prepare(r);
    ASSERT_TRUE(message);
    expectMessage(message, "The From account 3100 lies after the To account 2100.", Severity::Notice, "Ledger",
                  "dbcReport(0)");
    // thenRun stays false, so the refusal does not go on to print.
    EXPECT_FALSE(message->thenRun);
    EXPECT_EQ(chartAmount("1010", "Starting"), before);
    // The refused request leaves TempChart with no accounts.
    EXPECT_TRUE(tempChartAccounts(db()).isEmpty());
}

TEST_F(ReportPreparationTest, JournalAndReceiptsAndExpenditures)
{
    // The journal uses layout 5, with its dates in slots 7 and 8.
    ready(request(JournalReport, "2/1/2003", "2/28/2003"));
    EXPECT_EQ(job.reportFileName(), "GENERA5.RPT");
    EXPECT_EQ(job.formula(7).text(), "StartDate= Date(2003, 2, 1)");
    EXPECT_EQ(job.formula(8).text(), "EndDate= Date(2003, 2, 28)");
    EXPECT_EQ(tempChartAccounts(db()).size(), 23);

    // Both reports share layout 6 and build the same rows; ordering by Entries gives the rows in
    // the listed order.
    for (int report : {ReceiptsExpendituresReport, ChanceryReport}) {
        ready(request(report, "3/1/2003", "3/31/2003"));
        EXPECT_EQ(job.reportFileName(), "GENERA6.RPT");
        EXPECT_EQ(rows(db(),
                       "SELECT [Legend], [Account Number], [Balance] FROM [TempChart] ORDER BY [Entries]",
                       {"Balance"}),
                  (QStringList{"B|1010|1450.50", "E|5100|900.00", "E|5200|150.50", "G|2100|400.00"}));
    }
}

TEST_F(ReportPreparationTest, FailedComputationShowsItsOwnMessageAndIsNotPrinted)
{
    // A null first argument leaves the current earnings account unset, as the expected message
    // says; the step's own text comes through with its line break and an empty title.
    setEarningsAccounts(QVariant(), "3100");
    expectMessage(prepare(request(BalanceSheetReport, "6/30/2003")),
                  "Current Earnings Account is not set\nin the General Integration Accounts",
                  Severity::Notice, "");
    // Nothing is chosen to print and no balance was written.
    EXPECT_TRUE(job.reportFileName().isEmpty());
    EXPECT_EQ(chartAmount("1900", "Balance"), "null");

    // The income statement has no earnings step.
    ready(request(IncomeStatementReport, "1/1/2003", "6/30/2003"));
}

TEST_F(ReportPreparationTest, PrintingTwiceGivesTheSameReport)
{
    const ReportRequest r = request(BalanceSheetReport, "6/30/2003");
    ready(r);
    // A copy is kept so the second preparation cannot alter what is compared.
    const ReportJob first = job;
    // SELECT * compares every column, so the second run must rebuild the work table rather than
    // add to it.
    const QStringList firstRows = rows(db(), "SELECT * FROM [TempChart] ORDER BY [Account Number]");
    ready(r);
    EXPECT_EQ(formulas(job), formulas(first));
    EXPECT_EQ(job.reportFileName(), first.reportFileName());
    EXPECT_EQ(rows(db(), "SELECT * FROM [TempChart] ORDER BY [Account Number]"), firstRows);
}

namespace {

// Every report of the tab, as a user prints it; the statements also beside the past year.
std::vector<ReportRequest> everyReport(const QString& pastFolder)
{
    std::vector<ReportRequest> requests;
    // Pushes a request and returns a pointer to it; each pointer is used before the next add,
    // because push_back may reallocate the vector and move earlier elements.
    auto add = [&](int report, const QString& from, const QString& to = {}) {
        ReportRequest r;
        r.report = report;
        r.from = from;
        r.to = to;
        requests.push_back(r);
        return &requests.back();
    };
    add(BalanceSheetReport, "6/30/2003");
    add(IncomeStatementReport, "1/1/2003", "6/30/2003");
    add(ReceiptsExpendituresReport, "3/1/2003", "3/31/2003");
    add(ChartOfAccountsReport, "6/30/2003");
    ReportRequest* ledger = add(LedgerReport, "3/1/2003", "6/30/2003");
    ledger->ledgerFromText = "1010 - Checking";
    ledger->ledgerFromAccount = "1010";
    ledger->ledgerToText = "5200 - Utilities";
    ledger->ledgerToAccount = "5200";
    add(JournalReport, "2/1/2003", "2/28/2003");
    add(ChanceryReport, "3/1/2003", "3/31/2003");
    // Then a budget balance sheet, plus both statements beside the past year.
    add(BalanceSheetReport, "6/30/2003")->show = ShowOption::Budget;
    for (int report : {BalanceSheetReport, IncomeStatementReport}) {
        ReportRequest* r = add(report, "1/1/2003", "6/30/2003");
        r->show = ShowOption::PastYear;
        r->pastYear = "2002";
        r->pastFolder = pastFolder;
    }
    return requests;
}

QByteArray bytesOf(const QString& file)
{
    // Compares raw bytes before and after, so even a change that no query would show counts as a
    // write.
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
}

Result<void> damagedBooks()
{
    // Installed as the soundness check so that write access sees the books as damaged.
    return Error::fromText("The books are damaged.");
}

} // namespace

// A user who may only read, and books found damaged, print every report while every table but
// the report's work table keeps its rows; the past year's file is only ever read, by anyone.
TEST_F(ReportPreparationTest, ReadersAndDamagedBooksChangeNothingButTempChart)
{
    const QString pastFolder = seedParishPastYear();
    const QString pastFile = QDir(pastFolder).filePath("General.mdb");
    const QByteArray pastBytes = bytesOf(pastFile);
    // Every table but TempChart, listed once from sqlite_master before any print.
    const QStringList tables =
        rows(db(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'TempChart' "
                   "ORDER BY name");
    // Dumps every row of each table in rowid order, so any insert, delete or change shows as a
    // difference.
    auto books = [&] {
        QStringList all;
        for (const QString& table : tables)
            all << table << rows(db(), "SELECT * FROM " + Db::bracket(table) + " ORDER BY rowid");
        return all;
    };
    const QStringList before = books();
    struct Case {
        const char* who;
        int permission;
        bool damaged;
        bool booksKept;
    };
    // The reader case sets UserPermission to 1; the damaged-books case keeps permission 0 but
    // installs the failing check; the writer case expects the books to differ after its prints.
    const Case cases[] = {
        {"reader", 1, false, true},
        {"damaged books", 0, true, true},
        {"writer", 0, false, false},
    };
    for (const Case& c : cases) {
        UserPermission = qint16(c.permission);
        // nullptr removes any check for the cases that need none.
        WriteAccess::setSoundnessCheck(c.damaged ? damagedBooks : nullptr);
        for (const ReportRequest& r : everyReport(pastFolder)) {
            const auto message = prepare(r);
            // In each case every report must be prepared without a message.
            ASSERT_FALSE(message) << c.who << " " << r.report << ": " << message->text.toStdString();
            // The past year's file stays byte for byte the same after every report, whoever
            // prints.
            EXPECT_EQ(bytesOf(pastFile), pastBytes) << c.who << " " << r.report;
            if (c.booksKept) {
                EXPECT_EQ(books(), before) << c.who << " " << r.report;
            }
        }
        // For the writer the books must have changed at least once across all the reports.
        if (!c.booksKept) {
            EXPECT_NE(books(), before) << c.who;
        }
    }
    // The global permission and the check are reset so later tests start as a writer with no
    // check.
    WriteAccess::setSoundnessCheck(nullptr);
    UserPermission = 0;
}

TEST_F(ReportPreparationTest, AReaderGetsTheFiguresAWriterGets)
{
    const QString pastFolder = seedParishPastYear();
    // Gathers the current ledger's TempChart and, when a past-year work file is named, its
    // TempChart too.
    auto workTables = [&] {
        QStringList all = rows(db(), "SELECT * FROM [TempChart] ORDER BY [Account Number], [Entries]");
        if (!job.dataFile(1).isEmpty()) {
            {
                auto work = Db::open(job.dataFile(1), "workcheck", Db::Access::ReadOnly);
                EXPECT_TRUE(work);
                all << rows(work.value(), "SELECT * FROM [TempChart] ORDER BY [Account Number]");
            }
            Db::close("workcheck");
        }
        return all;
    };
    // For each report a reader prepares first and the writer second; equal work tables show that
    // read-only access changes no figure.
    for (const ReportRequest& r : everyReport(pastFolder)) {
        UserPermission = 1;
        ASSERT_FALSE(prepare(r));
        const QStringList read = workTables();
        UserPermission = 0;
        ASSERT_FALSE(prepare(r));
        EXPECT_EQ(workTables(), read) << r.report;
    }
}

// An older past year's file (no report columns, no version) is read as it is, never upgraded.
TEST_F(ReportPreparationTest, AnOlderPastYearFileIsReadAsItIs)
{
    ReportRequest r = request(BalanceSheetReport, "6/30/2003");
    r.show = ShowOption::PastYear;
    r.pastYear = "2002";
    r.pastFolder = seedParishPastYear();
    const QString pastFile = QDir(r.pastFolder).filePath("General.mdb");
    // Dropping the index and the Credit and Debit columns, and setting user_version to 0, makes
    // the past file look older; its bytes are captured only after these changes.
    execOn(pastFile, "DROP INDEX [TempChart Index]");
    execOn(pastFile, "ALTER TABLE [Chart] DROP COLUMN [Credit]");
    execOn(pastFile, "ALTER TABLE [Chart] DROP COLUMN [Debit]");
    execOn(pastFile, "PRAGMA user_version = 0");
    const QByteArray pastBytes = bytesOf(pastFile);
    ready(r);
    // The older file is read without being upgraded.
    EXPECT_EQ(bytesOf(pastFile), pastBytes);
    auto work = Db::open(job.dataFile(1), "workcheck", Db::Access::ReadOnly);
    ASSERT_TRUE(work);
    // Its 1010 balance is still 4000 + 500 - 200 = 4300.00, as for the unaltered file.
    EXPECT_EQ(
        rows(work.value(), "SELECT [Balance] FROM [TempChart] WHERE [Account Number] = '1010'", {"Balance"}),
        QStringList{"4300.00"});
}
