/*
 * Checks how the bank reports fill the BankMonthly table for account 1010. yearSums gathers each
 * month's debit and credit sums over the fiscal year from a start date; monthlyRows, budgetRows or
 * pastYearRows turn those sums into rows; writeMonthly stores the rows, and monthly() reads them
 * back in order. Past-year figures come from a copy of the books in a folder, which PastYearFiles
 * reads without changing it. checkYear's bounds on a typed year are tested on their own.
 */
#include "support/TestBook.h"

#include "banks/BankReports.h"
#include "banks/PastYearFiles.h"
#include "platform/Database.h"
#include "startup/FiscalYear.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using namespace BankReports;

// A fiscal year from October 2026 to September 2027. Account 1010: October receipts 300,
// expenditures 100; December only expenditures 50; lines of September 2026 (last year) and
// October 2027 (next year) lie outside and do not count.
class MonthlyReportsTest : public TestBook {
protected:
    // First day of the fiscal year, passed to yearSums and to PastYearFiles.
    const QDate start{2026, 10, 1};
    void SetUp() override
    {
        TestBook::SetUp();
        addAccount("1010", "R", {}, "1000");
        debit("2026-10-02", "1010", "300");
        // A check posts a credit to 1010, so October's 100 and December's 50 come out as
        // expenditures.
        check("2026-10-20", "1010", "100", "1");
        check("2026-12-01", "1010", "50", "2");
        debit("2026-09-30", "1010", "7000");
        debit("2027-10-01", "1010", "9000");
    }
    // Returns the rows in the order writeMonthly wrote them, with Debit, Credit and Balance as
    // amounts with two places and empty cells as null.
    QStringList monthly() const
    {
        return rows(generalDb(),
                    "SELECT Month, Code, Debit, Credit, Balance, Type FROM BankMonthly ORDER BY rowid",
                    {"Debit", "Credit", "Balance"});
    }
};

TEST_F(MonthlyReportsTest, MonthlyRowsRunOverTheFiscalYearOnly)
{
    auto sums = yearSums(generalDb(), "1010", start);
    ASSERT_TRUE(sums.ok());
    ASSERT_TRUE(writeMonthly(generalDb(), monthlyRows(Currency::fromUnits(1000), sums.value(), 10)).ok());
    const QStringList r = monthly();
    // There is one opening row and then twelve months. October runs 1000 + 300 - 100 = 1200 and
    // December 1200 - 50 = 1150. A month without lines, such as November or September, shows 0.00
    // rather than a balance carried forward, and the 7000 and 9000 outside the year are left out.
    ASSERT_EQ(r.size(), 13);
    EXPECT_EQ(r[0], "        Opening|null|null|null|1000.00|null");
    EXPECT_EQ(r[1], "October|null|300.00|100.00|1200.00|null");
    EXPECT_EQ(r[2], "November|null|null|null|0.00|null");
    EXPECT_EQ(r[3], "December|null|null|50.00|1150.00|null");
    EXPECT_EQ(r[12], "September|null|null|null|0.00|null");
}

TEST_F(MonthlyReportsTest, BudgetRowsComparePerFiscalMonth)
{
    auto sums = yearSums(generalDb(), "1010", start);
    std::array<std::optional<Currency>, 12> receipts{};
    std::array<std::optional<Currency>, 12> expenses{};
    receipts[0] = Currency::fromUnits(1000);
    expenses[0] = Currency::fromUnits(80);
    // Each month gets two rows, receipts typed D and then expenditures typed E, each pairing this
    // year's sum with its budget: October holds 300 against 1000, then 100 against 80. D rows are
    // coded 0 to 11 and E rows 12 to 23, so September's E row, the last, is coded 23.
    ASSERT_TRUE(writeMonthly(generalDb(), budgetRows(sums.value(), receipts, expenses, 10)).ok());
    const QStringList r = monthly();
    ASSERT_EQ(r.size(), 24);
    EXPECT_EQ(r[0], "October|0|300.00|1000.00|null|D");
    EXPECT_EQ(r[1], "October|12|100.00|80.00|null|E");
    EXPECT_EQ(r[23], "September|23|null|null|null|E");

    // Receipts take the percentage of the budget, expenditures of this year's amount.
    EXPECT_EQ(comparisonCells(Currency::fromUnits(1000), Currency::fromUnits(900), true),
              (std::array<QString, 4>{"1,000.00", "900.00", "100.00", "10.0"}));
    EXPECT_EQ(comparisonCells(Currency::fromUnits(1000), Currency::fromUnits(800), false),
              (std::array<QString, 4>{"1,000.00", "800.00", "200.00", "25.0"}));
    // 1 / 200 = 0.5 percent is shown as .5, with no leading zero.
    EXPECT_EQ(comparisonCells(Currency::fromUnits(200), Currency::fromUnits(199), true)[3], ".5");
    // Without a budget, only the actual amount is shown.
    EXPECT_EQ(comparisonCells(Currency(), Currency::fromUnits(5), true),
              (std::array<QString, 4>{"", "5.00", "", ""}));
}

// Last year's copy: opening 400, October 2025 receipts 60; its own lines of October 2026 are
// outside its fiscal year.
TEST_F(MonthlyReportsTest, PastYearReadsTheCopyBoundToItsYearAndLeavesItUnchanged)
{
    const QString folder = path("sample/2025");
    QDir().mkpath(folder);
    // The copy starts as the current books and then gets its own journal and opening for 1010;
    // 600000 and 4000000 read back as 60.00 and 400.00.
    ASSERT_TRUE(QFile::copy(generalPath(), folder + "/General.mdb"));
    const QString past = folder + "/General.mdb";
    execOn(past, "DELETE FROM Journal");
    execOn(past, "INSERT INTO Journal ([Entry Number], [Account Number], [Transaction Date], Debit) "
                 "VALUES (1, '1010', '2025-10-09', 600000), (2, '1010', '2026-10-09', 990000)");
    execOn(past, "INSERT INTO Bank ([Account Number], Opening) VALUES ('1010', 4000000)");
    // Takes a SHA-256 of the whole file before and after the read, to show that reading leaves the
    // copy's bytes as they were.
    auto hash = [&] {
        QFile f(past);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray before = hash();

    // The year proposed is the one before the fiscal year that starts in October 2026.
    EXPECT_EQ(PastYearFiles::proposedYear(start), 2025);
    // The copy carries no year yet and is taken as 2025. Only its 2025-10-09 line counts, so
    // October's debit is 60 and November has none.
    auto figures = PastYearFiles::read(folder, "1010", start, 2025, generalPath());
    ASSERT_TRUE(figures.ok()) << figures.error().message().toStdString();
    EXPECT_EQ(figures->opening, Currency::fromUnits(400));
    EXPECT_EQ(figures->sums[0].debit, Currency::fromUnits(60));
    EXPECT_FALSE(figures->sums[1].debit.has_value());
    EXPECT_EQ(hash(), before);

    auto sums = yearSums(generalDb(), "1010", start);
    // Each month gets three rows: A for receipts this year against last year, B for expenditures,
    // C for balances, coded 0-11, 12-23 and 24-35. October's C row holds 1200 against 400 + 60 =
    // 460. December's C row is the ninth, code 26, with 1150 against 460.
    ASSERT_TRUE(writeMonthly(generalDb(), pastYearRows(Currency::fromUnits(1000), sums.value(),
                                                       figures->opening, figures->sums, 10))
                    .ok());
    const QStringList r = monthly();
    ASSERT_EQ(r.size(), 36);
    EXPECT_EQ(r[0], "October|0|300.00|60.00|null|A");
    EXPECT_EQ(r[1], "October|12|100.00|null|null|B");
    EXPECT_EQ(r[2], "October|24|1200.00|460.00|null|C");
    EXPECT_EQ(r[8], "December|26|1150.00|460.00|null|C");

    // A folder that was never made gives no figures.
    EXPECT_FALSE(PastYearFiles::read(path("sample/1999"), "1010", start, 1999, generalPath()).ok());

    // A copy that carries its year is read as that year, and refused as any other.
    ASSERT_TRUE(FiscalYears::markBooksFile(past, {QDate(2025, 10, 1), QDate(2026, 9, 30)}).ok());
    EXPECT_TRUE(PastYearFiles::read(folder, "1010", start, 2025, generalPath()).ok());
    auto other = PastYearFiles::read(folder, "1010", start, 2024, generalPath());
    ASSERT_FALSE(other.ok());
    EXPECT_EQ(other.error().message(), "The books in " + QDir::toNativeSeparators(folder)
                                           + " are of the fiscal year 10/1/2025 - 9/30/2026, not of 2024. "
                                             "Name the folder of the past year's files.");
}

TEST(PastYearFiles, YearsFrom1000To3000AreAccepted)
{
    // Both bounds, 1000 and 3000, are accepted. The numbers just outside them, letters, an empty
    // text and five digits are each refused with the same text.
    for (const char* good : {"1000", "3000", "2025"})
        EXPECT_TRUE(PastYearFiles::checkYear(good).ok()) << good;
    for (const char* bad : {"999", "3001", "abc", "", "99999"}) {
        auto refused = PastYearFiles::checkYear(bad);
        ASSERT_FALSE(refused.ok()) << bad;
        EXPECT_EQ(refused.error().text, "Invalid Year.");
    }
}
