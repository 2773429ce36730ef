/*
 * Tests of the bank reports and registers. prepare fills a ReportJob from a PrintChoice, the job
 * makes a document as of a date, and each document is read back one column at a time by field or
 * formula name. The fixture fills two banks and then uses Statement::move with month 11 to put
 * check 99, check 500 and the deposit of 200 on the November statement, leaving the rest
 * outstanding. The tests check the balances, reconciliation, month statement, outstanding list,
 * monthly and comparison reports, and the loans and investments registers.
 */
#include "TwoBanksBook.h"

#include "banks/BankImport.h"
#include "banks/BankReports.h"
#include "banks/LoansRegister.h"
#include "banks/Statement.h"
#include "platform/Database.h"
#include "platform/ReportLayout.h"

#include <QDir>

using namespace BankReports;

// Account 1010: opening 5000, checks 99 (250) and 100 (984.50), deposits 200 and 40; check 99
// and the deposit of 200 cleared in November. 1020 is a second bank with one check in November.
class BankPrintTest : public TwoBanksBook {
protected:
    void SetUp() override
    {
        TwoBanksBook::SetUp();
        fillTwoBanks(R"(First "Quoted" Bank)");
        // A failed assertion inside fillTwoBanks only returns from that helper, so SetUp checks
        // for a fatal failure before it moves any item.
        if (HasFatalFailure())
            return;
        for (const char* where : {"[Check Number] = '99'", "[Check Number] = '500'"})
            move(where, Statement::OutstandingChecks);
        // The deposit of 200 is found by its stored amount in ten-thousandths.
        move("Debit = 2000000", Statement::OutstandingDeposits);
    }
    void move(const QString& where, Statement::List list)
    {
        const qint64 id =
            Db::scalar(generalDb(), "SELECT rowid FROM BankEntries WHERE " + where).value().toLongLong();
        ASSERT_TRUE(Statement::move(generalDb(), list, id, 11).ok());
    }
    ReportDocument print(PrintChoice choice)
    {
        choice.account = "1010";
        // Reports are read from the program's Reports folder, and the general and monthly paths
        // both point at the one test file.
        choice.reportsFolder = QDir(programDir()).filePath("Reports");
        choice.generalDbPath = generalPath();
        choice.monthlyDbPath = generalPath();
        ReportJob job;
        auto prepared = prepare(job, choice);
        EXPECT_TRUE(prepared.ok());
        // The document is made as of 1 December 2026. A failure returns an empty document, so the
        // column checks fail instead of reading nothing.
        auto document = job.prepare(QDate(2026, 12, 1));
        EXPECT_TRUE(document.ok()) << document.error().message().toStdString();
        return document.ok() ? document.value() : ReportDocument{};
    }
};

TEST_F(BankPrintTest, BalancesAndTheStatementPrintFiguresFromTheJournal)
{
    PrintChoice choice;
    choice.report = Balances;
    const ReportDocument balances = print(choice);
    // Checks total 250 + 984.50 = 1234.50 and deposits 200 + 40 = 240, so 5000 + 240 − 1234.50 =
    // 4005.50.
    EXPECT_EQ(column(balances, "{Bank.Balance}"), QStringList{"$4,005.50"});

    choice.report = Reconciliation;
    auto sums = outstandingSums(generalDb(), "1010");
    // 4005.50 plus the uncashed check of 984.50 makes 4990.00; less the uncredited deposit of 40,
    // printed as −40.00, the statement reads 4950.00.
    const auto figures = statementFigures(Currency::fromCents(400550), sums.value());
    choice.uncashed = figures.uncashed;
    choice.uncredited = figures.uncredited;
    const ReportDocument statement = print(choice);
    EXPECT_EQ(column(statement, "@Uncashed"), QStringList{"984.50"});
    EXPECT_EQ(column(statement, "@Uncredited"), QStringList{"-40.00"});
    EXPECT_EQ(column(statement, "{Bank.Statement}"), QStringList{"$4,950.00"});

    // Nothing outstanding reaches the report as 0.
    choice.uncashed = Currency();
    choice.uncredited = Currency();
    // An empty Currency, meaning nothing is outstanding, prints as 0.00.
    EXPECT_EQ(column(print(choice), "@Uncashed"), QStringList{"0.00"});
}

TEST_F(BankPrintTest, TheMonthsStatementListsOnlyTheCurrentAccountsItems)
{
    PrintChoice choice;
    choice.report = StatementPrint;
    choice.statementMonth = 11;
    const ReportDocument document = print(choice);
    // Only 1010's November items are listed, check 99 and the deposit of 200; the other bank's
    // check 500 is left out.
    EXPECT_EQ(column(document, "{BankEntries.Amount}"), (QStringList{"250.00", "200.00"}));
    EXPECT_EQ(column(document, "@Title"), QStringList{"November Bank Statement"});

    // Month 0 matches no statement, so the list is empty.
    choice.statementMonth = 0;
    EXPECT_TRUE(column(print(choice), "{BankEntries.Amount}").isEmpty());

    choice.report = Outstanding;
    // What was not cleared is outstanding: check 100 and the deposit of 40.
    EXPECT_EQ(column(print(choice), "{Items.Amount}"), (QStringList{"984.50", "40.00"}));
}

TEST_F(BankPrintTest, MonthlyAndComparisonReportsPrintTheirRowsWithTypedNames)
{
    // Sums for the fiscal year beginning in October 2026 are turned into monthly rows with the
    // opening of 5000 and start month 10, then written to BankMonthly, where the report reads
    // them.
    auto sums = yearSums(generalDb(), "1010", QDate(2026, 10, 1));
    ASSERT_TRUE(writeMonthly(generalDb(), monthlyRows(Currency::fromUnits(5000), sums.value(), 10)).ok());
    PrintChoice choice;
    choice.report = Monthly;
    choice.bankName = R"(First "Quoted" Bank)";
    choice.bankAccount = "12-34";
    const ReportDocument monthly = print(choice);
    // The quoted bank name prints intact, followed by the account number.
    EXPECT_EQ(column(monthly, "@BankName"), QStringList{R"(First "Quoted" Bank     Account: 12-34)"});
    EXPECT_EQ(column(monthly, "{BankMonthly.Balance}"), (QStringList{"5,000.00", "4,005.50"}));

    std::array<std::optional<Currency>, 12> receipts{};
    std::array<std::optional<Currency>, 12> expenses{};
    // With start month 10, index 1 is November. A budget of 300 against November's receipts of 240
    // leaves a variance of 60, which is 20.0% of the budget.
    receipts[1] = Currency::fromUnits(300);
    ASSERT_TRUE(writeMonthly(generalDb(), budgetRows(sums.value(), receipts, expenses, 10)).ok());
    choice.report = BudgetYear;
    const ReportDocument budget = print(choice);
    // For the budget comparison, the past-year heading reads "Budget".
    EXPECT_EQ(column(budget, "@PastYear"), QStringList{"Budget"});
    EXPECT_EQ(column(budget, "{BankMonthly.Variance}"), QStringList{"60.00"});
    EXPECT_EQ(column(budget, "{BankMonthly.Percent}"), QStringList{"20.0"});
    // Receipts come first, then expenditures, as the preview's grids stand.
    EXPECT_EQ(column(budget, "{BankMonthly.Kind}"), (QStringList{"Receipts", "Expenditures"}));
}

// Both comparisons (past year and budget) print landscape under the title "Bank Transactions:
// Comparison", their page number ending at the right margin: 15,840 twips less 1,080.
TEST_F(BankPrintTest, ComparisonsPrintTheirTitleAndThePageNumberAtTheRightMargin)
{
    auto sums = yearSums(generalDb(), "1010", QDate(2026, 10, 1));
    std::array<std::optional<Currency>, 12> receipts{};
    std::array<std::optional<Currency>, 12> expenses{};
    ASSERT_TRUE(writeMonthly(generalDb(), budgetRows(sums.value(), receipts, expenses, 10)).ok());
    // Both comparisons are checked on the same budget rows and with a past year of 2025.
    for (const Option option : {PastYear, BudgetYear}) {
        SCOPED_TRACE(int(option));
        PrintChoice choice;
        choice.report = option;
        choice.pastYear = "2025";
        const ReportDocument comparison = print(choice);
        ASSERT_EQ(comparison.pages.size(), 1);
        const ReportPage& page = comparison.pages[0];
        EXPECT_EQ(page.textOf("@Title"), "Bank Transactions: Comparison");
        // A width of 15840 twips is 11 inches at 1440 twips to the inch, so the page is landscape.
        EXPECT_EQ(comparison.pageSize.width(), 15840);
        const auto number = std::find_if(page.texts.cbegin(), page.texts.cend(),
                                         [](const PlacedText& t) { return t.source == "page-number"; });
        ASSERT_NE(number, page.texts.cend());
        EXPECT_EQ(number->text, "Page 1");
        EXPECT_EQ(number->align, ReportItem::Align::Right);
        // The page number ends at the right margin of 1080 twips, which is three quarters of an
        // inch.
        EXPECT_EQ(number->rect.right(), 15840 - 1080);
    }
}

// The registers print every row with its figures from the chart and the journal, whatever the
// rows store (a reader's window stores nothing); a row whose account left the chart prints what
// it stores. Loan on 2100: 1000 + 500 - 200; investment on 1100: 1000 + 500 - 200.
TEST_F(BankPrintTest, RegistersPrintTheirFiguresFromTheChartAndTheJournal)
{
    // Each register row takes its opening from the chart: 1000 for 2100, 0 for 2200 and 1000 for
    // 1100.
    addAccount("2100", "R", {}, "1000");
    addAccount("2200", "R", {}, "0");
    addAccount("1100", "R", {}, "1000");
    addLoan("2100", "Roof");
    addLoan("2200", "Organ");
    // 2900 is in no chart, so its row prints the 1.00, 2.00 and 3.00 it stores in ten-thousandths.
    run(generalDb(), "INSERT INTO [Loans] ([Account Number], [Name], [Opening], [Additions], [Payments], "
                     "[Balance]) VALUES ('2900', 'Gone', 10000, 20000, 0, 30000)");
    run(generalDb(), "INSERT INTO [Investments] ([Account Number], [Name], [Balance]) VALUES ('1100', 'Bonds', 0)");
    credit("2026-11-10", "2100", "500");
    debit("2026-11-11", "2100", "200");
    credit("2026-11-12", "2200", "600");
    debit("2026-11-13", "1100", "500");
    credit("2026-11-14", "1100", "200");
    // Each register is prepared for the organisation given and made as of 1 December 2026.
    const auto print = [this](LoansRegister::Register reg, const Organisation& organisation) {
        ReportJob job;
        LoansRegister::prepareReport(job, reg, organisation, QDir(programDir()).filePath("Reports"), generalPath());
        auto document = job.prepare(QDate(2026, 12, 1));
        EXPECT_TRUE(document.ok()) << document.error().message().toStdString();
        return document.ok() ? document.value() : ReportDocument{};
    };
    const ReportDocument loans = print(LoansRegister::Register::Loans, {"Parish", "", "Town", "ST", "123"});
    // Roof on 2100 is 1000 + 500 credited − 200 debited = 1300, and Organ on 2200 is 0 + 600.
    EXPECT_EQ(column(loans, "{Loans.Opening}"), (QStringList{"1,000.00", "0.00", "1.00"}));
    EXPECT_EQ(column(loans, "{Loans.Additions}"), (QStringList{"500.00", "600.00", "2.00"}));
    EXPECT_EQ(column(loans, "{Loans.Payments}"), (QStringList{"200.00", "0.00", "0.00"}));
    EXPECT_EQ(column(loans, "{Loans.Balance}"), (QStringList{"1,300.00", "600.00", "3.00"}));
    // The address line prints the organisation's third to fifth fields as "Town, ST   123".
    EXPECT_EQ(column(loans, "@Address"), QStringList{"Town, ST   123"});

    const ReportDocument investments = print(LoansRegister::Register::Investments, {});
    // An investment reads the journal the other way: the debit of 500 is an addition and the
    // credit of 200 a withdrawal, so 1000 + 500 − 200 = 1300.
    EXPECT_EQ(column(investments, "{Investments.Additions}"), QStringList{"500.00"});
    EXPECT_EQ(column(investments, "{Investments.Withdrawals}"), QStringList{"200.00"});
    EXPECT_EQ(column(investments, "{Investments.Balance}"), QStringList{"1,300.00"});
    // Printing stored nothing: the two rows with accounts in the chart keep null balances, and the
    // 2900 row keeps its 3.00.
    EXPECT_EQ(rows(generalDb(), "SELECT [Balance] FROM [Loans] ORDER BY rowid", {"Balance"}),
              (QStringList{"null", "null", "3.00"}));
}
