#pragma once

#include "payroll/PayComputation.h"
#include "platform/Database.h"
#include "startup/OthersSchema.h"
#include "support/TestBook.h"

#include <QSqlDatabase>

// A test book (`Book`: TestBook, or a window test) with its system open, a small payroll chart
// and settings, and Others.mdb open as "OthersDb" as the payroll window has it:
//
//   1010 Bank (the ledger's bank, next check 301), 1020 Payroll Bank (asset),
//   2200 Tax Payable, 2310 Pension Payable, 2330 Union Dues Payable (liabilities),
//   5100 Wages, 5200 Other Income, 5300 Employer Premiums (expenses).
//
// The payroll settings: premiums to 5300, tax to 2200, slot A the pension (2310) and slot C the
// union (2330, yearly maximum 30.00); the payroll bank is empty (the ledger's) and the payroll's
// own counter 200.
template <typename Book> class PayrollBookOn : public Book {
protected:
    void SetUp() override
    {
        Book::SetUp();
        this->openSystem();
        this->addAccounts({"1010|Bank|L|A", "1020|Payroll Bank|L|A", "2200|Tax Payable|L|L",
                           "2310|Pension Payable|L|L", "2330|Union Dues Payable|L|L", "5100|Wages|L|E",
                           "5200|Other Income|L|E", "5300|Employer Premiums|L|E"});
        this->setLedgerSetting("Bank", "1010");
        this->setLedgerSetting("Check Number", "301");
        this->createOthers();
        ASSERT_TRUE(PrepareOthersDb(this->othersPath()).ok());
        this->setPayrollSetting("Employer Premium", "5300");
        this->setPayrollSetting("Tax Payable", "2200");
        this->setPayrollSetting("Deduction A", "2310");
        this->setPayrollSetting("Deduction C", "2330");
        this->setPayrollSetting("Max Deduction C", "30");
        this->setPayrollSetting("Check Number", "200");
        ASSERT_TRUE(Db::open(this->othersPath(), "OthersDb").ok());
    }

    void TearDown() override
    {
        Db::close("OthersDb");
        Book::TearDown();
    }

    QSqlDatabase others() const { return QSqlDatabase::database("OthersDb", false); }

    // The three employees of the walk: Ada Byron salaried 2,400.00 with a pension of 5 %; Carl
    // Diaz hourly 16.40 × 37.5 h and 3 h overtime at 24.60, pension 5 %; Eve Fox salaried
    // 2,000.00 with 24.00 of union dues already this year. Union dues of 12.00 for all; wages
    // to 5100, other income to 5200; tax 10 %.
    void addWalkEmployees()
    {
        const QVariantHash common{{"Wage Type", "5100"}, {"Other GL", "5200"},    {"Tax", "10%"},
                                  {"Deduction 1", "5%"}, {"Employer Ded1", "5%"}, {"Deduction 3", "12.00"},
                                  {"Employer Ded3", "0"}};
        QVariantHash ada = common;
        ada.insert({{"Salary", "2400"}, {"Vacation Rate", 4.0}});
        this->addEmployee(1, "Byron", "Ada", ada);
        QVariantHash carl = common;
        carl.insert(
            {{"Hourly Rate", "16.40"}, {"Hours", 37.5}, {"Overtime Rate", "24.60"}, {"Overtime Hours", 3.0}});
        this->addEmployee(2, "Diaz", "Carl", carl);
        QVariantHash eve = common;
        eve.insert({{"Salary", "2000"},
                    {"YTD Deduction 3", "24"},
                    {"YTD Salary", "4000"},
                    {"Last Pay", "2026-11-30"}});
        this->addEmployee(3, "Fox", "Eve", eve);
    }
};

using PayrollBook = PayrollBookOn<TestBook>;
