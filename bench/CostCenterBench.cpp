// Times one cost center's balance sheet computed from a generated book of 1,000 accounts,
// 20 cost centers and 1,000,000 journal lines spread over them (the counts can be given), first
// without and then with the statistics of ANALYZE in the file, and the opening of the
// cost-center window on that book and the entering of each of its tabs. Prints one "name value
// unit" line per figure.
//
//   costcenter_bench [folder] [journal lines] [accounts] [centers]

#include "BenchBook.h"
#include "costcenters/CenterReports.h"
#include "costcenters/CenterTables.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "shell/MDIForm1.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "startup/Startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString Connection = "bench";

void fail(const QString& what, const Error& error)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(what), qPrintable(error.message()));
    std::exit(1);
}

void run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    if (auto r = Db::exec(db, sql, values); !r)
        fail(sql, r.error());
}

// The `i`th account of the chart, 0 <= i < accounts.
QString accountNumber(qint64 i, int accounts)
{
    // Assets, liabilities, revenues and expenses in about equal parts, five digits each.
    const int group = int(i * 4 / accounts);
    static const int firsts[] = {10000, 20000, 40000, 50000};
    return QString::number(firsts[group] + 1 + i);
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    MessageBoxScript::install();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QStringList args = app.arguments();
    const QString folder = args.value(1, QDir::temp().filePath("costcenter_bench"));
    const int lines = args.value(2, "1000000").toInt();
    const int accounts = args.value(3, "1000").toInt();
    const int centers = args.value(4, "20").toInt();
    QDir(folder).removeRecursively();
    QDir().mkpath(QDir(folder).filePath("sample"));
    setProgramFolder(folder);
    if (!QFile::copy(TOLVANE_ACCSYS_TEMPLATE, QDir(folder).filePath("Accsys.mdb")))
        fail("program folder", Error::fromText("cannot copy the system database"));
    {
        // The cost-center option is on, so the main window offers the module.
        auto system = Db::open(QDir(folder).filePath("Accsys.mdb"), "bench-system");
        if (!system)
            fail("system database", system.error());
        run(system.value(), "UPDATE [System] SET [CostCenter] = 1");
    }
    Db::close("bench-system");
    if (auto r = OpenSystemDatabase(); !r)
        fail("system database", r.error());
    if (auto r = SettleDataLocation(); !r)
        fail("data folder", r.error());
    const QString path = GeneralDbPath();
    if (auto created = CreateGeneralDb(path); !created)
        fail("create", created.error());
    QSqlDatabase db = [&] {
        auto opened = Db::open(path, Connection);
        if (!opened)
            fail("open", opened.error());
        return opened.value();
    }();
    run(db, "PRAGMA synchronous = OFF");

    QElapsedTimer timer;
    timer.start();
    {
        Db::Transaction t(db);
        const char* const types = "ALRE";
        for (int i = 0; i < accounts; ++i) {
            const QString number = accountNumber(i, accounts);
            const QString type = QString(types[i * 4 / accounts]);
            run(db,
                "INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Opening], "
                "[Number/Name]) "
                "VALUES (?, ?, 'R', ?, 0, ?)",
                {number, "Account " + number, type, number + " - Account " + number});
        }
        run(db,
            "INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Number/Name]) VALUES "
            "('19999', 'Total Assets', 'T', 'A', '19999 - Total Assets'), "
            "('30001', 'Retained Earnings', 'R', 'O', '30001 - Retained Earnings'), "
            "('30002', 'Current Earnings', 'R', 'O', '30002 - Current Earnings'), "
            "('39999', 'Total Liabilities and Funds', 'X', 'O', '39999 - Total')");
        run(db, "UPDATE [System] SET [Current Earnings] = '30002', [Retained Earnings] = '30001'");
        if (!t.commit())
            fail("chart", Error::fromText("commit"));
    }
    for (int c = 1; c <= centers; ++c) {
        const QString id = QString("%1").arg(c, 3, 10, QChar('0'));
        if (auto r = CenterTables::createCenter(db, {id, "Center " + id, "C"}, QDate(2003, 1, 1)); !r)
            fail("center", r.error());
    }
    {
        Db::Transaction t(db);
        QSqlQuery q(db);
        q.prepare(
            "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Description], "
            "[Debit], [Credit], [Costcenter], [Module]) VALUES (?, ?, ?, 'Line', ?, ?, ?, 'G')");
        for (int i = 0; i < lines; ++i) {
            const bool debit = i % 2 == 0;
            const QVariant amount = Currency::fromCents(100 + i % 9000).toVariant();
            q.bindValue(0, i / 2 + 1);
            // Spread over the chart's accounts; 64-bit, so no line falls outside the chart.
            q.bindValue(1, accountNumber(qint64(i) * 7919 % accounts, accounts));
            q.bindValue(2, QDate(2003, 1, 1).addDays((i / 2) % 365).toString(Qt::ISODate));
            q.bindValue(3, debit ? amount : QVariant(QMetaType(QMetaType::LongLong)));
            q.bindValue(4, debit ? QVariant(QMetaType(QMetaType::LongLong)) : amount);
            q.bindValue(5, QString("%1").arg((i / 2) % centers + 1, 3, 10, QChar('0')));
            if (!q.exec())
                fail("journal", Error::fromText(q.lastError().text()));
        }
        if (!t.commit())
            fail("journal", Error::fromText("commit"));
    }
    auto outside = Db::scalar(db, "SELECT count(*) FROM [Journal] WHERE [Account Number] NOT IN "
                                  "(SELECT [Account Number] FROM [Chart])");
    if (!outside || outside.value().toLongLong() != 0)
        fail("journal", Error::fromText("lines on accounts outside the chart"));
    std::printf("journal_lines %d lines\naccounts %d accounts\ncenters %d centers\nbook_made %lld ms\n",
                lines, accounts, centers, timer.elapsed());

    ReportContext context;
    context.currentFile = path;
    context.fiscalStart = QDate(2003, 1, 1);
    // The median of three rounds, so a cold cache does not decide the figure.
    auto centerBalanceSheet = [&](const char* name) {
        std::vector<qint64> times;
        for (int round = 1; round <= 3; ++round) {
            ReportJob job;
            CenterReportRequest request;
            request.report = BalanceSheetReport;
            request.from = "12/31/2003";
            request.currentCenter = "007";
            request.centerName = "Center 007";
            ChooseCenterReport(job, request.report, request.centerName, request.currentCenter);
            timer.restart();
            if (auto message = PrepareCenterReport(db, request, context, job))
                fail("balance sheet", Error::fromText(message->text));
            times.push_back(timer.nsecsElapsed());
        }
        std::sort(times.begin(), times.end());
        std::printf("%s %.1f ms\n", name, times[1] / 1e6);
    };
    centerBalanceSheet("center_balance_sheet_without_statistics");
    // A user's tool, or the engine's own optimize, may leave statistics in the file one day.
    run(db, "ANALYZE");
    centerBalanceSheet("center_balance_sheet_with_statistics");
    auto total = Db::scalar(db, "SELECT [Balance] FROM [TempChart] WHERE [Account Number] = '19999'");
    std::printf("center_007_total_assets %s currency\n",
                qPrintable(Currency::fromVariant(total.value()).format().remove(',')));
    // The connection is closed with no handle of it left.
    db = QSqlDatabase();
    Db::close(Connection);

    MDIForm1* main = Bench::showMainWindow();
    Bench::timeModuleOpens(main, 1, 3);
    Bench::timeTabEntries(main, 1, 3);
    delete main;
    return 0;
}
