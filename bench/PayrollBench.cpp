// Times the payroll window's heavy paths on a large book, offscreen: opening the window, entering
// each of its tabs, filling one employee's pay on the Wages tab, posting one pay, and a whole pay
// run (every employee filled and posted). Prints one line per figure, "name value unit", medians
// in milliseconds.
// Usage: payroll_bench [employees] [journal lines] [rounds]

#include "BenchBook.h"
#include "bench/FlushCount.h"
#include "payroll/PayPosting.h"
#include "payroll/PayrollRecords.h"
#include "payroll/window/WagesTab.h"
#include "payroll/window/frmPayroll.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "shell/MDIForm1.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Employees, every other one salaried, with a tax percentage and two deductions; the settings
// pay from the ledger's bank with a pension slot of 5 % and a union slot with a yearly maximum.
void fillPayroll(const QSqlDatabase& db, int employees)
{
    QSqlQuery employee(db);
    employee.prepare(
        "INSERT INTO [Payroll] ([ID], [Last Name], [First Name], [Wage Type], [Other GL], [Salary], "
        "[Hourly Rate], [Hours], [Overtime Rate], [Overtime Hours], [Tax], [Deduction 1], "
        "[Employer Ded1], [Deduction 3], [Employer Ded3], [Vacation Rate], [YTD Salary], "
        "[YTD Deduction 3]) VALUES (?, ?, ?, '5100', '5200', ?, 164000, 37.5, 246000, 3, '10%', "
        "'5%', '5%', '12.00', '0', 4, 0, 0)");
    for (int e = 1; e <= employees; ++e) {
        employee.bindValue(0, e);
        employee.bindValue(1, QString("Employee %1").arg(e, 6, 10, QChar('0')));
        employee.bindValue(2, QString("Pat"));
        employee.bindValue(3, e % 2 == 0 ? QVariant(qlonglong(24000000)) : QVariant());
        Bench::exec(employee, "fill employees");
    }
    Bench::run(
        db,
        "UPDATE [System] SET [Employer Premium] = '5300', [Tax Payable] = '2200', [Deduction A] = '2310', "
        "[Deduction C] = '2330', [Max Deduction C] = 300000",
        "payroll settings");
}

void print(const char* name, double value)
{
    std::printf("%s %.2f ms\n", name, value);
}

} // namespace

int main(int argc, char** argv)
{
    Bench::Application app(argc, argv);
    const int employees = Bench::argument(argc, argv, 1, 500);
    const int journalLines = Bench::argument(argc, argv, 2, 200000);
    const int rounds = Bench::argument(argc, argv, 3, 10);

    Bench::Book book;
    Bench::check("others book", CreateOthersDb(OthersDbPath()));
    QElapsedTimer timer;
    timer.start();
    Bench::fillGeneral(
        {"1010|Bank|A", "2200|Tax Payable|L", "2310|Pension Payable|L", "2330|Union Dues|L", "5100|Wages|E",
         "5200|Other Income|E", "5300|Employer Premiums|E"},
        journalLines, [](int i) { return QString(i % 2 == 0 ? "5100" : "1010"); },
        "UPDATE [System] SET [Bank] = '1010', [Check Number] = '1001'");
    Bench::withFile(OthersDbPath(), "others", [&](const QSqlDatabase& others) {
        Db::Transaction transaction(others);
        fillPayroll(others, employees);
        Bench::check("commit others", transaction.commit());
    });
    std::printf("book: %d employees, %d journal lines, built in %.1f s\n", employees, journalLines,
                timer.elapsed() / 1000.0);

    MDIForm1* main = Bench::showMainWindow();
    Bench::timeModuleOpens(main, 3, rounds);
    Bench::timeTabEntries(main, 3, rounds);

    main->RunModule(3);
    auto* window = qobject_cast<frmPayroll*>(main->moduleWindow(3));
    if (!window)
        Bench::fail("open window", "the window did not open");
    window->tabControl()->setCurrentIndex(1);
    QApplication::processEvents();
    WagesTab* wages = window->wagesTab();
    std::vector<double> filling;
    for (int round = 0; round < rounds * 10; ++round) {
        timer.restart();
        wages->chooseEmployee(round % employees);
        filling.push_back(timer.nsecsElapsed() / 1e6);
    }
    print("fill_pay_ms", Bench::median(filling));

    // Posting: the core gate with the window's connection, one pay per employee and date.
    QSqlDatabase others = window->othersDb();
    auto settings = Payroll::readSettings(others);
    if (!settings)
        Bench::fail("settings", settings.error().message());
    auto post = [&](qint32 id, const QString& date, int check) {
        auto employee = Payroll::readEmployee(others, id);
        if (!employee || !employee.value())
            Bench::fail("employee", employee ? QString("missing") : employee.error().message());
        PayPosting::Request r;
        r.othersDb = others;
        r.generalDbPath = GeneralDbPath();
        r.employeeId = id;
        Payroll::fillPay(r.boxes, *employee.value(), settings.value(), false);
        r.boxes.text[Payroll::PayDateBox] = date;
        r.checkNumber = QString::number(check);
        r.costCenter = " ";
        auto posted = PayPosting::post(r);
        if (!posted || !posted.value().written())
            Bench::fail("post", posted ? QString("check in use") : posted.error().message());
    };
    int check = 1001;
    std::vector<double> posting;
    std::vector<long long> flushes;
    for (int round = 0; round < rounds * 3; ++round) {
        timer.restart();
        const long long flushesBefore = Bench::flushes();
        post(1 + round % employees, "2026-01-09", check++);
        posting.push_back(timer.nsecsElapsed() / 1e6);
        flushes.push_back(Bench::flushes() - flushesBefore);
    }
    print("post_pay_ms", Bench::median(posting));
    Bench::printFlushes("flushes_per_post", flushes);

    timer.restart();
    for (int e = 0; e < employees; ++e) {
        wages->chooseEmployee(e);
        post(e + 1, "2026-01-23", check++);
    }
    print("pay_run_ms", timer.nsecsElapsed() / 1e6);
    print("disk_flush_ms", Bench::diskFlushMs(QFileInfo(OthersDbPath()).absolutePath()));
    // The window closes its connection with no handle of it left here.
    others = QSqlDatabase();
    Bench::closeModuleWindow(window);
    return 0;
}
