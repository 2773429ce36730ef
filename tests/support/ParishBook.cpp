/*
 * Seeds test books with fixed data: a parish chart and journal around 2003, a separate past year's
 * General.mdb written with raw SQL, and a book that touches every module (chart, bank, cost
 * center, payroll, receivables). The seeds go through TestBook's helpers, except
 * seedParishPastYear, which opens its own connection to a file in a folder of its own.
 */
#include "support/TestBook.h"

#include "platform/Database.h"
#include "startup/GeneralSchema.h"
#include "startup/OthersSchema.h"

#include <QDir>

void TestBook::seedParishBook()
{
    // Each row is number, code, type, opening and name; the opening is currency text for amount(),
    // and "null" leaves it empty.
    const struct {
        const char* number;
        const char* code;
        const char* type;
        const char* opening;
        const char* name;
    } chart[] = {
        {"1000", "H", "A", "null", "ASSETS"},
        {"1010", "L", "A", "5000", "Checking"},
        {"1020", "L", "A", "0", "Petty Cash"},
        {"1090", "S", "A", "null", "Total Cash"},
        {"1100", "R", "A", "2000", "Investments"},
        {"1900", "T", "A", "null", "Total Assets"},
        {"2000", "H", "L", "null", "LIABILITIES"},
        {"2100", "R", "L", "8000", "Roof Loan"},
        {"2900", "T", "L", "null", "Total Liabilities"},
        {"3000", "H", "O", "null", "FUND BALANCES"},
        {"3100", "R", "O", "-1000", "Retained Earnings"},
        {"3200", "R", "O", "0", "Current Earnings"},
        {"3800", "T", "O", "null", "Total Fund Balances"},
        {"3900", "X", "O", "null", "Total Liabilities and Funds"},
        {"4000", "H", "R", "null", "REVENUES"},
        {"4100", "R", "R", "0", "Offerings"},
        {"4200", "R", "R", "0", "Hall Rentals"},
        {"4900", "T", "R", "null", "Total Revenues"},
        {"5000", "H", "E", "null", "EXPENSES"},
        {"5100", "R", "E", "0", "Salaries"},
        {"5200", "R", "E", "0", "Utilities"},
        {"5900", "T", "E", "null", "Total Expenses"},
        {"5990", "X", "E", "null", "Excess of Revenues"},
    };
    for (const auto& row : chart)
        addAccount(row.number, row.code, row.type, row.opening, row.name);
    // Ten two-line entries, debit account first and credit account second with the same amount on
    // both, so each entry balances.
    postEntry("2002-12-28", "1100", "4100", "999"); // the year before
    postEntry("2003-01-15", "1010", "4100", "1200");
    postEntry("2003-02-15", "1010", "4100", "1300");
    postEntry("2003-02-20", "1010", "4200", "250");
    postEntry("2003-03-01", "5100", "1010", "900");
    postEntry("2003-03-15", "5200", "1010", "150.50");
    postEntry("2003-03-31", "2100", "1010", "400");
    postEntry("2003-04-10", "1010", "4100", "1100");
    postEntry("2003-05-05", "5100", "1010", "900");
    postEntry("2003-07-01", "1010", "4100", "5"); // after 30 June
    // 3200 becomes the current earnings account and 3100 the retained earnings account.
    setEarningsAccounts("3200", "3100");
}

QString TestBook::seedParishPastYear()
{
    const QString folder = path("past");
    QDir().mkpath(folder);
    // EXPECT rather than ASSERT, as a fatal gtest assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(CreateGeneralDb(QDir(folder).filePath("General.mdb")));
    // The new book is unmarked, its fiscal start and end set to null, like the books createGeneral
    // makes.
    unmarkBooks(QDir(folder).filePath("General.mdb"));
    const QString connection = "TestBook-PastYear";
    {
        auto past = Db::open(QDir(folder).filePath("General.mdb"), connection);
        EXPECT_TRUE(past);
        // Amounts are written as stored integers, not through amount(); each of the three entries
        // debits and credits the same stored value.
        const QStringList statements = {
            "INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Opening], "
            "[Number/Name]) VALUES "
            "('1000', 'ASSETS', 'H', 'A', NULL, '1000 - ASSETS'),"
            "('1010', 'Checking', 'L', 'A', 40000000, '1010 - Checking'),"
            "('1900', 'Total Assets', 'T', 'A', NULL, '1900 - Total Assets'),"
            "('3100', 'Retained Earnings', 'R', 'O', 40000000, '3100 - Retained Earnings'),"
            "('3200', 'Current Earnings', 'R', 'O', 0, '3200 - Current Earnings'),"
            "('3900', 'Total Liabilities and Funds', 'X', 'O', NULL, '3900 - Total'),"
            "('4100', 'Offerings', 'R', 'R', 0, '4100 - Offerings'),"
            "('5100', 'Salaries', 'R', 'E', 0, '5100 - Salaries')",
            "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Debit], [Credit]) "
            "VALUES "
            "(1, '1010', '2002-02-01', 5000000, NULL), (1, '4100', '2002-02-01', NULL, 5000000),"
            "(2, '5100', '2002-06-30', 2000000, NULL), (2, '1010', '2002-06-30', NULL, 2000000),"
            "(3, '1010', '2002-07-01', 770000, NULL), (3, '4100', '2002-07-01', NULL, 770000)",
            "INSERT INTO [TempChart] ([Account Number]) VALUES ('old')",
        };
        for (const QString& sql : statements)
            EXPECT_TRUE(Db::exec(past.value(), sql));
    }
    Db::close(connection);
    return folder;
}

void TestBook::seedEveryModule()
{
    // Rows are number|name|code|type|opening; a row without an opening gets none.
    addAccounts({"1010|Checking Account|L|A|5000", "1020|Payroll Bank|L|A", "1200|Accounts Receivable|L|A",
                 "2100|Roof Loan|L|L|8000", "2200|Tax Payable|L|L", "2310|Pension Payable|L|L",
                 "2000|Accounts Payable|L|L", "4100|Offerings|R|R", "5100|Wages|L|E"});
    // The program's fiscal year is set to calendar 2025, and the CostCenter and Receivable
    // settings to 1.
    setSetting("Fiscal Start", "2025-01-01");
    setSetting("Fiscal End", "2025-12-31");
    setSetting("CostCenter", 1);
    setSetting("Receivable", 1);
    setLedgerSetting("Bank", "1010");
    setLedgerSetting("Receivable", "1200");
    setLedgerSetting("Payable", "2000");
    addBank("1010", "First National Bank");
    addCostCenter("01", "Youth Group Ministries");
    postEntry("2025-03-02", "1010", "4100", "1234.56");
    check("2025-03-05", "1010", "45.50", "23456789");
    // Others must exist and be prepared before payroll settings, employees, customers and sales
    // items are written into it.
    createOthers();
    EXPECT_TRUE(PrepareOthersDb(othersPath()).ok());
    setPayrollSetting("Tax Payable", "2200");
    setPayrollSetting("Deduction A", "2310");
    setPayrollSetting("Max Deduction A", "1250");
    // Salary is passed as text; addEmployee turns it into an amount only if the Payroll column is
    // declared CURRENCY.
    addEmployee(1, "Byron", "Ada", {{"Salary", "2400"}, {"Wage Type", "5100"}});
    addCustomer(1, "Acme Church Supply");
    // Sales items already in the new Others book get 4100 as revenue account before the evening
    // rental is added.
    run(othersDb(), "UPDATE [Sales Items] SET [Revenue Account] = '4100'");
    addSalesItem("Hall rental, evening", "150", "Evening", "4100");
    // No balance is given, so the invoice's balance equals its amount of 300.
    addInvoice(1, 1001, "2025-03-01", "300");
}
