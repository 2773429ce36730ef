#include "PayrollBook.h"

#include "payroll/PayPosting.h"
#include "payroll/PayStub.h"
#include "payroll/YearReset.h"
#include "platform/UserRights.h"

using namespace Payroll;

namespace {

QStringList texts(const QVector<PayStub::Row>& rows)
{
    QStringList result;
    for (const PayStub::Row& row : rows)
        result << row.text + "|" + row.amount.formatPlain() + "|" + row.yearToDate.formatPlain();
    return result;
}

} // namespace

// Gross 1,000.00, tax 150.00, deduction 1 20.00, deduction 3 0.00; stored YTD Salary 4,000.00,
// YTD Tax 600.00, deduction 1 80.00, deduction 3 none.
TEST(PayStub, RowsOfAPayAndOfAPayPrintedAgainAfterPosting)
{
    Settings settings;
    settings.deductionAccount[0] = "2310";
    settings.deductionAccount[2] = "2330";
    settings.deductionName[0] = "Pension Payable";
    settings.deductionName[2] = "Union Dues Payable";
    Employee e;
    e.ytdSalary = Currency::fromUnits(4000);
    e.ytdTax = Currency::fromUnits(600);
    e.ytdDeduction[0] = Currency::fromUnits(80);
    e.lastPay = QDate(2026, 11, 30);
    PayBoxes b;
    b.setLayout(false, settings);
    b.text.fill("0");
    b.text[RateBox] = "1000";
    b.text[TaxBox] = "150";
    b.text[size_t(employeeBox(1))] = "20";
    auto pay = readPay(b);
    ASSERT_TRUE(pay);
    const QStringList expected{"GROSS PAY|1000.00|5000.00", "Tax Withheld|150.00|750.00",
                               "Pension Payable|20.00|100.00", "NET PAY|830.00|4150.00", " |0.00|0.00"};
    EXPECT_EQ(texts(PayStub::rows(e, settings, pay.value(), b, QDate(2026, 12, 15))), expected);

    // Posted on that date: the stored totals hold the pay already and it counts once.
    e.ytdSalary = Currency::fromUnits(5000);
    e.ytdTax = Currency::fromUnits(750);
    e.ytdDeduction[0] = Currency::fromUnits(100);
    e.lastPay = QDate(2026, 12, 15);
    EXPECT_EQ(texts(PayStub::rows(e, settings, pay.value(), b, QDate(2026, 12, 15))), expected);

    // A deduction with nothing this pay but something this year keeps its row.
    e.ytdDeduction[2] = Currency::fromUnits(50);
    const QStringList withUnion = texts(PayStub::rows(e, settings, pay.value(), b, QDate(2026, 12, 15)));
    EXPECT_EQ(withUnion[3], "Union Dues Payable|0.00|50.00");
    EXPECT_EQ(withUnion[4], "NET PAY|830.00|4100.00");
}

class YearResetTest : public PayrollBook {};

// Ada was never paid and carries totals from an old file, Carl is paid in the new year already,
// Eve last in the old one: Ada and Eve start the year from zero, Carl keeps his new-year pay.
TEST_F(YearResetTest, AsksAtTheFirstPayOfANewYearAndClearsEveryoneNotPaidInIt)
{
    addWalkEmployees(); // Eve: last pay 2026-11-30, YTD Salary 4,000.00
    run(others(), "UPDATE [Payroll] SET [YTD Salary] = 1000000, [YTD Tax] = 50000, [Vacation Owed] = 20000, "
                  "[Last Pay] = '2027-01-02' WHERE [ID] = 2");
    run(others(), "UPDATE [Payroll] SET [YTD Salary] = 3000000, [YTD Deduction 3] = 300000, [Last Pay] = NULL "
                  "WHERE [ID] = 1");
    auto eve = readEmployee(others(), 3);
    ASSERT_TRUE(eve && eve.value());
    EXPECT_TRUE(YearReset::asks(*eve.value(), QDate(2027, 1, 2)));
    EXPECT_FALSE(YearReset::asks(*eve.value(), QDate(2026, 12, 15)));
    auto ada = readEmployee(others(), 1); // no last pay
    EXPECT_FALSE(YearReset::asks(*ada.value(), QDate(2027, 1, 2)));
    EXPECT_EQ(
        YearReset::question(),
        "You have specified a new Calendar Year.  If you proceed, the Year-to-Date totals in all employee "
        "records will be reset to zero.\nProceed?");

    UserPermission = 1;
    auto refused = YearReset::reset(others(), QDate(2027, 1, 2));
    UserPermission = 0;
    ASSERT_FALSE(refused);

    auto done = YearReset::reset(others(), QDate(2027, 1, 2));
    ASSERT_TRUE(done);
    EXPECT_EQ(done.value(), 2);
    EXPECT_EQ(rows(others(),
                   "SELECT [ID], [YTD Salary], [YTD Tax], [YTD Deduction 3], [Vacation Owed] FROM [Payroll]",
                   {"YTD Salary", "YTD Tax", "YTD Deduction 3", "Vacation Owed"}),
              (QStringList{"1|0.00|0.00|0.00|null", "2|100.00|5.00|null|2.00", "3|0.00|0.00|0.00|null"}));
}

// Others.mdb of version 5: `Vacation Rate` as a fraction and two deductions' year-to-date as
// floating point. Opening it makes the rates percentages and the amounts currency in place.
TEST_F(YearResetTest, OlderFilesGetPercentRatesAndCurrencyDeductions)
{
    Db::close("OthersDb");
    const QString file = othersPath();
    execOn(file, "DROP TABLE [Payroll]");
    QString create = OthersSchema().table("Payroll").create;
    create.replace("[YTD Deduction 1] CURRENCY", "[YTD Deduction 1] FLOAT");
    create.replace("[YTD Deduction 5] CURRENCY", "[YTD Deduction 5] FLOAT");
    execOn(file, create);
    execOn(file,
           "INSERT INTO [Payroll] ([ID], [Last Name], [Vacation Rate], [YTD Deduction 1], [YTD Deduction 5]) "
           "VALUES (1, 'Byron', 0.04, 24.5, NULL), (2, 'Diaz', 6, 0.125, 3)");
    execOn(file, "PRAGMA user_version = 5");
    ASSERT_TRUE(PrepareOthersDb(file).ok());
    ASSERT_TRUE(Db::open(file, "OthersDb").ok());
    EXPECT_EQ(rows(others(),
                   "SELECT [ID], [Vacation Rate], [YTD Deduction 1], [YTD Deduction 5] FROM [Payroll]",
                   {"YTD Deduction 1", "YTD Deduction 5"}),
              (QStringList{"1|4|24.50|null", "2|6|0.13|3.00"}));
    const QStringList columns = Db::columns(others(), "Payroll");
    EXPECT_EQ(columns.indexOf("YTD Deduction 1"), 41);
    EXPECT_EQ(columns.indexOf("YTD Deduction 5"), 45);
    EXPECT_EQ(rows(others(), "SELECT type FROM pragma_table_info('Payroll') WHERE name = 'YTD Deduction 5'"),
              QStringList{"CURRENCY"});
}
