/*
 * Tests the payroll reports against a book of three employees, with a temporary staging folder for
 * the reports to write into. payAll posts every employee's default pay for one date through
 * PayPosting, and choice builds a report request that points at the book's databases and its
 * Reports folder. print then prepares that request into a ReportDocument. The tests post pays,
 * print, and read fields by name; the stub test instead builds a check report from one employee's
 * pay directly.
 */
#include "PayrollBook.h"

#include "payroll/PayPosting.h"
#include "payroll/PayStub.h"
#include "payroll/PayrollReports.h"
#include "platform/ReportLayout.h"
#include "shell/CheckPrint.h"

#include <QDir>

using namespace Payroll;

class PayrollReportsTest : public PayrollBook {
protected:
    void SetUp() override
    {
        PayrollBook::SetUp();
        addWalkEmployees();
        // The Choice built by choice() stages into this folder, so setup stops here if it could
        // not be made.
        ASSERT_TRUE(m_staging.isValid());
    }

    // Posts each employee's pay with its defaults on `date`, checks from `check` on.
    void payAll(const QString& date, int check)
    {
        // Check numbers go up by one for each employee in ID order: from 301, IDs 1, 2 and 3 get
        // 301, 302 and 303, which is why Eve (ID 3) shows 303 and, after the run from 304, 306.
        for (qint32 id = 1; id <= 3; ++id) {
            auto employee = readEmployee(others(), id);
            auto settings = readSettings(others());
            PayPosting::Request r;
            r.othersDb = others();
            r.generalDbPath = generalPath();
            r.employeeId = id;
            fillPay(r.boxes, *employee.value(), settings.value(), false);
            // Set after fillPay so that the given date replaces the one the defaults filled in.
            r.boxes.text[PayDateBox] = date;
            r.checkNumber = QString::number(check++);
            r.costCenter = " ";
            auto posted = PayPosting::post(r);
            ASSERT_TRUE(posted && posted.value().written());
        }
    }

    PayrollReports::Choice choice(PayrollReports::Report report)
    {
        PayrollReports::Choice c;
        c.report = report;
        c.letterhead = false;
        c.reportsFolder = path("Reports");
        c.othersDbPath = othersPath();
        c.generalDbPath = generalPath();
        c.stagingFolder = m_staging.path();
        return c;
    }

    ReportDocument print(const PayrollReports::Choice& c)
    {
        ReportJob job;
        auto prepared = PayrollReports::prepare(job, c);
        // error() is read only when preparing failed; on success the message is empty.
        EXPECT_TRUE(prepared) << (prepared ? std::string() : prepared.error().message().toStdString());
        // Prepared as of 2026-12-31, the later of the two pay dates the tests post.
        auto document = job.prepare(QDate(2026, 12, 31));
        EXPECT_TRUE(document) << (document ? std::string() : document.error().message().toStdString());
        // On failure an empty document comes back, so callers still have something to read; the
        // failure has already been recorded above.
        return document ? document.value() : ReportDocument{};
    }

    QTemporaryDir m_staging;
};

// After two pay dates: Eve's year to date by hand, 4,000.00 + 2 × 2,000.00 salary, union
// 24.00 + 6.00 + 0.00 (the maximum of 30.00 reached), and her two net pays, 1,694.00 and
// 1,700.00 (tax 200.00 and pension 100.00 only).
TEST_F(PayrollReportsTest, OneEmployeeStagesPrivatelyWithTypedYearToDate)
{
    payAll("12/15/2026", 301);
    payAll("12/31/2026", 304);
    const int scratchpad = count(systemDb(), "Scratchpad");
    PayrollReports::Choice c = choice(PayrollReports::Report::OneEmployee);
    c.employeeId = 3;
    const ReportDocument document = print(c);
    EXPECT_EQ(column(document, "{PayLines.Credit}"), (QStringList{"1,694.00", "1,700.00"}));
    EXPECT_EQ(column(document, "{PayLines.Check Number}"), (QStringList{"303", "306"}));
    EXPECT_EQ(column(document, "@Employee"), QStringList{"Fox, Eve"});
    EXPECT_EQ(column(document, "@YTDSalary"), QStringList{"8,000.00"});
    EXPECT_EQ(column(document, "@YTDWithheld"), QStringList{"400.00"});
    EXPECT_EQ(column(document, "@Deduction3"), QStringList{"Union Dues Payable"});
    EXPECT_EQ(column(document, "@YTDDed3"), QStringList{"30.00"});
    EXPECT_EQ(count(systemDb(), "Scratchpad"), scratchpad);

    // A name that reads like a formula stays a name.
    run(others(), "UPDATE [Payroll] SET [Last Name] = 'O''Neil\" + {x}' WHERE [ID] = 3");
    EXPECT_EQ(column(print(c), "@Employee"), QStringList{"O'Neil\" + {x}, Eve"});
}

TEST_F(PayrollReportsTest, ListAndAllEmployeesPrintEveryEmployee)
{
    payAll("12/15/2026", 301);
    // Every employee gets the same SSN, so the list's SSN column is checked only for its count.
    run(others(), "UPDATE [Payroll] SET [SSN] = '123-45-678'");
    PayrollReports::Choice list = choice(PayrollReports::Report::List);
    list.ssn = true;
    const ReportDocument names = print(list);
    EXPECT_EQ(column(names, "@Employee"), (QStringList{"Byron, Ada", "Diaz, Carl", "Fox, Eve"}));
    EXPECT_EQ(column(names, "@SSN").size(), 3);
    const ReportDocument all = print(choice(PayrollReports::Report::AllEmployees));
    // After one pay date each employee's year-to-date net is that pay's net, in list order: Ada
    // 2,028.00, Carl 573.48, Eve 1,694.00.
    EXPECT_EQ(column(all, "{Payroll.YTD NetPay}"), (QStringList{"2,028.00", "573.48", "1,694.00"}));
    EXPECT_EQ(column(all, "@Deduction1"),
              (QStringList{"Pension Payable", "Pension Payable", "Pension Payable"}));
}

TEST_F(PayrollReportsTest, TheStubPrintsOnThePayCheck)
{
    auto employee = readEmployee(others(), 3);
    Settings settings = readSettings(others()).value();
    ASSERT_TRUE(readDeductionNames(generalDb(), settings));
    PayBoxes b;
    fillPay(b, *employee.value(), settings, false);
    auto pay = readPay(b);
    ASSERT_TRUE(pay);
    CheckFields fields;
    fields.type = 3;
    fields.checkNumber = "301";
    fields.amount = netPayText(pay.value().totals.net);
    fields.payee = "Eve Fox";
    fields.items =
        PayStub::items(PayStub::rows(*employee.value(), settings, pay.value(), b, QDate(2026, 12, 15)));
    ReportJob job;
    auto set = setCheckReport(job, fields);
    ASSERT_TRUE(set) << set.error().message().toStdString();
    job.setReportFileName(QDir(path("Reports")).filePath("check3.rpt"));
    auto document = job.prepare();
    ASSERT_TRUE(document) << document.error().message().toStdString();
    QStringList stub;
    // Reads stub rows 0 to 4 as "item|amount|year to date", with "-" for any field the page lacks.
    for (int w = 0; w < 5; ++w) {
        const ReportPage& page = document.value().pages.first();
        stub << page.textOf(QString("@Item%1").arg(w)).value_or("-") + "|"
                    + page.textOf(QString("@Amount%1").arg(w)).value_or("-") + "|"
                    + page.textOf(QString("@YTD%1").arg(w)).value_or("-");
    }
    // Eve's stub year to date includes her earlier pay: gross 4,000.00 + 2,000.00 = 6,000.00, and
    // union 24.00 + 6.00 = 30.00.
    EXPECT_EQ(stub, (QStringList{"GROSS PAY|2,000.00|6,000.00", "Tax Withheld|200.00|200.00",
                                 "Pension Payable|100.00|100.00", "Union Dues Payable|6.00|30.00",
                                 "NET PAY|1,694.00|5,670.00"}));
}
