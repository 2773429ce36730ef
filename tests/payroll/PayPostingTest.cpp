/*
 * Tests posting a pay into the journal of the general file and into the employee records of the
 * other file. Each test fills a request with an employee's defaults through pay(), posts it with
 * PayPosting::post, and reads back the journal rows, the employee's year-to-date columns and the
 * check counters of both files. Refusals are checked to leave both files unchanged. When a check
 * number has already been used on the bank, post returns without writing until the request lists
 * that check as confirmed.
 */
#include "PayrollBook.h"

#include "payroll/PayPosting.h"
#include "payroll/PayrollRecords.h"
#include "platform/UserRights.h"

using namespace Payroll;

class PayPostingTest : public PayrollBook {
protected:
    void SetUp() override
    {
        PayrollBook::SetUp();
        addWalkEmployees();
    }

    // A pay of employee `id` filled with its defaults, dated `date`.
    PayPosting::Request pay(qint32 id, const QString& check = "301", const QString& date = "12/15/2026")
    {
        auto employee = readEmployee(others(), id);
        EXPECT_TRUE(employee && employee.value());
        auto settings = readSettings(others());
        EXPECT_TRUE(settings);
        PayPosting::Request r;
        r.othersDb = others();
        r.generalDbPath = generalPath();
        r.employeeId = id;
        // fillPay is called with false, as when the tab first fills a pay, and then the date and
        // check number are written over its defaults.
        fillPay(r.boxes, *employee.value(), settings.value(), false);
        r.boxes.text[PayDateBox] = date;
        r.checkNumber = check;
        r.costCenter = " ";
        return r;
    }

    PayPosting::Outcome post(const PayPosting::Request& r)
    {
        auto posted = PayPosting::post(r);
        EXPECT_TRUE(posted) << (posted ? std::string() : posted.error().message().toStdString());
        // A failed post is reported and an empty Outcome is returned, so the test can go on
        // checking the files.
        return posted ? posted.value() : PayPosting::Outcome{};
    }

    QStringList journal()
    {
        // Rows come in the order they were inserted, and the listed columns come back as
        // two-decimal figures.
        return rows(
            generalDb(),
            "SELECT [Entry Number], [Account Number], [Transaction Date], [Description], [Debit], [Credit], "
            "[Check Number], [Module] FROM [Journal] ORDER BY rowid",
            {"Debit", "Credit"});
    }
    QStringList employee(int id)
    {
        return rows(others(),
                    "SELECT [YTD Salary], [YTD Other], [YTD Tax], [YTD Deduction 1], [YTD Deduction 3], "
                    "[YTD NetPay], [Vacation Owed], [Vacation Paid], [Last Pay] FROM [Payroll] WHERE [ID] = "
                        + QString::number(id),
                    {"YTD Salary", "YTD Other", "YTD Tax", "YTD Deduction 1", "YTD Deduction 3", "YTD NetPay",
                     "Vacation Owed", "Vacation Paid"});
    }
    QStringList counters()
    {
        // The general file's counter comes first, then the other file's.
        return rows(generalDb(), "SELECT [Check Number] FROM [System]")
               + rows(others(), "SELECT [Check Number] FROM [System]");
    }
};

// Ada: 2,400.00; tax 10 % 240.00; pension 5 % 120.00 and its premium 120.00; union 12.00.
TEST_F(PayPostingTest, OnePayPostsBalancedRowsAndAddsToTheYearToDate)
{
    const PayPosting::Outcome outcome = post(pay(1));
    EXPECT_EQ(outcome.entryNumber, 1);
    // Debits are wages of 2,400.00 and the premium of 120.00, totalling 2,520.00. Credits are tax
    // 240.00, pension plus premium 240.00 on 2310, union 12.00 and net 2,028.00 on the bank, also
    // 2,520.00, where the net is 2,400.00 − 240.00 − 120.00 − 12.00.
    EXPECT_EQ(journal(), (QStringList{
                             "1|5100|2026-12-15|Ada Byron|2400.00|null|null|W",
                             "1|5300|2026-12-15|Ada Byron|120.00|null|null|W",
                             "1|2200|2026-12-15|Ada Byron|null|240.00|null|W",
                             "1|2310|2026-12-15|Ada Byron|null|240.00|null|W",
                             "1|2330|2026-12-15|Ada Byron|null|12.00|null|W",
                             "1|1010|2026-12-15|Ada Byron|null|2028.00|301|W",
                         }));
    // Vacation at 4 per cent of the wages.
    EXPECT_EQ(employee(1), QStringList{"2400.00|0.00|240.00|120.00|12.00|2028.00|96.00|0.00|2026-12-15"});
    // Check 301 on the ledger's bank moves the general counter to 302, and the other file's
    // counter stays at 200.
    EXPECT_EQ(counters(), (QStringList{"302", "200"}));
}

TEST_F(PayPostingTest, WagesRoundedOnceBalanceAndNegativesGoToTheOtherSide)
{
    run(others(), "UPDATE [Payroll] SET [Vacation Rate] = 4 WHERE [ID] = 2");
    PayPosting::Request r = pay(2, "");
    r.boxes.text[RateBox] = "14.15";
    r.boxes.text[HoursBox] = "7.5";
    r.boxes.text[OvertimeHoursBox] = "0";
    r.boxes.text[OtherIncomeBox] = "-50.00";
    r.boxes.text[TaxBox] = "0";
    r.boxes.text[size_t(employeeBox(1))] = "0";
    r.boxes.text[size_t(premiumBox(1))] = "0";
    r.boxes.text[size_t(employeeBox(3))] = "0";
    post(r);
    // 14.15 × 7.5 = 106.125 is 106.13 on both sides; other income of -50.00 is a credit.
    EXPECT_EQ(journal(), (QStringList{
                             "1|5100|2026-12-15|Carl Diaz|106.13|null|null|W",
                             "1|5200|2026-12-15|Carl Diaz|null|50.00|null|W",
                             "1|1010|2026-12-15|Carl Diaz|null|56.13|null|W",
                         }));
    // No check: no counter moves; a negative other income leaves YTD Other; vacation 4.25.
    EXPECT_EQ(counters(), (QStringList{"301", "200"}));
    // Vacation is 4 % of 106.13 = 4.2452, rounded to 4.25, and the net is 106.13 − 50.00 = 56.13.
    EXPECT_EQ(employee(2), QStringList{"106.13|0.00|0.00|0.00|0.00|56.13|4.25|0.00|2026-12-15"});
}

TEST_F(PayPostingTest, EachRefusalLeavesBothFilesUnchanged)
{
    struct Case {
        const char* name;
        std::function<void(PayPosting::Request&)> change;
        QString message;
    };
    const Case cases[] = {
        {"no pay date", [](PayPosting::Request& r) { r.boxes.text[PayDateBox] = " "; }, "Enter a pay date."},
        {"a date that is no date", [](PayPosting::Request& r) { r.boxes.text[PayDateBox] = "13/45/2026"; },
         "Enter a valid date."},
        {"a bad box", [](PayPosting::Request& r) { r.boxes.text[size_t(employeeBox(3))] = "12..5"; },
         "Enter a currency value."},
        // A line without an account is named with the box to fill. Each of these cases empties the
        // account of a line before those emptied by the cases above it.
        {"no bank account", [this](PayPosting::Request&) { setLedgerSetting("Bank", ""); },
         "The NET PAY line has no account. Fill in Bank Account on the Configure tab. Nothing was posted."},
        {"no tax payable account", [this](PayPosting::Request&) { setPayrollSetting("Tax Payable", " "); },
         "The Tax Withheld line has no account. Fill in Federal Tax Payable on the Configure tab. Nothing "
         "was posted."},
        {"no employer premium account",
         [this](PayPosting::Request&) { setPayrollSetting("Employer Premium", ""); },
         "The Employer Premium line has no account. Fill in Employer Premium on the Configure tab. "
         "Nothing was posted."},
        {"other income without an Other GL account",
         [this](PayPosting::Request& r) {
             run(others(), "UPDATE [Payroll] SET [Other GL] = NULL");
             r.boxes.text[OtherIncomeBox] = "50.00";
         },
         "The Other Income line has no account. Fill in Other GL on the Employee tab. Nothing was posted."},
        {"an empty wage account",
         [this](PayPosting::Request&) { run(others(), "UPDATE [Payroll] SET [Wage Type] = NULL"); },
         "The Salary line has no account. Fill in Wage GL on the Employee tab. Nothing was posted."},
        {"a missing employee",
         [this](PayPosting::Request&) { run(others(), "DELETE FROM [Payroll] WHERE [ID] = 1"); },
         PayPosting::employeeMissingText(1)},
    };
    for (const Case& c : cases) {
        PayPosting::Request r = pay(1);
        c.change(r);
        // The snapshot is taken after change has run, so only what post does is compared, not the
        // case's own edits to the files.
        const QStringList before = employee(1) + counters();
        auto posted = PayPosting::post(r);
        ASSERT_FALSE(posted) << c.name;
        EXPECT_EQ(posted.error().message(), c.message) << c.name;
        EXPECT_EQ(count(generalDb(), "Journal"), 0) << c.name;
        EXPECT_EQ(employee(1) + counters(), before) << c.name;
    }
}

TEST_F(PayPostingTest, APayPastTheRangeIsRefusedNotWrappedAround)
{
    // 922,337,203,685.48 × 2,000 hours wrapped around to a pay of 4.84.
    for (const auto& [rate, hours] : {std::pair{"922,337,203,685.48", "2000"}, {"5,000,000,000,000", "1000"}}) {
        PayPosting::Request r = pay(2, "");
        r.boxes.text[RateBox] = rate;
        r.boxes.text[HoursBox] = hours;
        // Both requests carry no check number, so any counter change would have come from the
        // refused post.
        const QStringList before = employee(2) + counters();
        auto posted = PayPosting::post(r);
        ASSERT_FALSE(posted) << rate;
        EXPECT_EQ(posted.error().message(), "The line total is too large.");
        EXPECT_EQ(count(generalDb(), "Journal"), 0);
        EXPECT_EQ(employee(2) + counters(), before);
    }
}

TEST_F(PayPostingTest, ThePayrollBankKeepsItsOwnCounterAndAsksForAUsedCheck)
{
    // Payroll bank equal to the ledger's: the ledger's counter.
    setPayrollSetting("Payroll Bank", "1010");
    post(pay(1, "000305"));
    // Leading zeros are dropped, so check 000305 takes the ledger counter to 306.
    EXPECT_EQ(counters(), (QStringList{"306", "200"}));

    // Another bank: its own counter, and the check numbers of that bank.
    setPayrollSetting("Payroll Bank", "1020");
    post(pay(2, "200"));
    // A bank other than the ledger's uses the other file's counter, which moves from 200 to 201,
    // and the bank line carries the check number.
    EXPECT_EQ(counters(), (QStringList{"306", "201"}));
    EXPECT_EQ(rows(generalDb(),
                   "SELECT [Account Number], [Check Number] FROM [Journal] WHERE [Check Number] = '200'"),
              QStringList{"1020|200"});

    // Check 200 again on 1020: nothing written until the user agrees.
    PayPosting::Request again = pay(3, "200");
    auto asked = PayPosting::post(again);
    ASSERT_TRUE(asked);
    // post succeeds without writing and names the bank and the checks already used on it. Employee
    // 3's last pay has not moved.
    EXPECT_FALSE(asked.value().written());
    EXPECT_EQ(asked.value().bankAccount, "1020");
    EXPECT_EQ(asked.value().checksInUse, QStringList{"200"});
    EXPECT_EQ(rows(others(), "SELECT [Last Pay] FROM [Payroll] WHERE [ID] = 3"), QStringList{"2026-11-30"});
    // Listing those checks as confirmed lets the same request write.
    again.confirmedChecks = asked.value().checksInUse;
    EXPECT_TRUE(post(again).written());
    EXPECT_EQ(rows(others(), "SELECT [Last Pay] FROM [Payroll] WHERE [ID] = 3"), QStringList{"2026-12-15"});
}

TEST_F(PayPostingTest, AReadOnlyUserPostsNothing)
{
    UserPermission = 1;
    auto posted = PayPosting::post(pay(1));
    // The permission is put back before the assertions, because a failing ASSERT returns at once
    // and would otherwise leave the global set.
    UserPermission = 0;
    ASSERT_FALSE(posted);
    EXPECT_EQ(posted.error().kind, ErrorKind::ReadOnly);
    EXPECT_EQ(count(generalDb(), "Journal"), 0);
}

// An employee is paid once for a date, whichever pay came first: the books are asked as the pay
// is posted, and a check about to be printed is refused in the words of the check. A pay dated
// back leaves the last pay where it was, and its date stays paid. Another employee of the same
// name is no reason to refuse: the journal cannot tell whose pay it holds.
TEST_F(PayPostingTest, AnEmployeeIsPaidOnceForADate)
{
    post(pay(1, "301", "12/17/2026"));
    post(pay(1, "302", "12/10/2026"));
    // The pay dated back is posted, but Last Pay keeps the later date.
    EXPECT_EQ(rows(others(), "SELECT [Last Pay] FROM [Payroll] WHERE [ID] = 1"), QStringList{"2026-12-17"});

    const QStringList before = employee(1) + counters() + rows(generalDb(), "SELECT count(*) FROM [Journal]");
    for (const QString& date : QStringList{"12/17/2026", "12/10/2026"}) {
        auto again = PayPosting::post(pay(1, "304", date));
        ASSERT_FALSE(again) << date.toStdString();
        EXPECT_EQ(again.error().message(), "Ada Byron is paid for " + date + " already. Nothing was posted.");
        PayPosting::Request r = pay(1, "", date);
        // checkPostable is the test made before a check is printed. It takes the pay that readPay
        // reads from the boxes, which succeeds here.
        auto tried = PayPosting::checkPostable(r, readPay(r.boxes).value());
        ASSERT_FALSE(tried) << date.toStdString();
        EXPECT_EQ(tried.error().message(), "Ada Byron is paid for " + date
                                               + " already: a check printed now could not be posted. "
                                                 "Nothing was posted.");
    }
    EXPECT_EQ(employee(1) + counters() + rows(generalDb(), "SELECT count(*) FROM [Journal]"), before);

    addEmployee(4, "Byron", "Ada", {{"Wage Type", "5100"}, {"Salary", "100"}});
    // Employee 4 has the same name under its own id and can be paid for a date already paid to
    // employee 1.
    EXPECT_TRUE(post(pay(4, "304", "12/17/2026")).written());
}
