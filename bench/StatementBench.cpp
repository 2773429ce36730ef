// Times the balance sheet and the income statement computed from a generated book of
// 1,000 accounts and 1,000,000 journal lines (both counts can be given), prints the figures
// and leaves the book in the folder it names, so other tools can check the same book. Beside
// each statement it times the same journal sums run on the engine's own library with the same
// parallelism (one connection per part, the same account ranges), and prints both as
// "name value unit" lines with their ratio.
//
//   statement_bench [folder] [journal lines] [accounts]
//   statement_bench --measure <folder>/General.mdb      times a book made before

#include "bench/PeakMemory.h"
#include "journal/JournalSums.h"
#include "journal/StatementBalances.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "startup/GeneralSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <thread>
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

struct ChartLine {
    QString number, name, code, type;
};

// The chart: headings, postable accounts of every type, subtotals, totals and computed lines,
// with `accounts` postable accounts in all.
QVector<ChartLine> makeChart(int accounts)
{
    QVector<ChartLine> chart;
    const struct {
        int first;
        const char* type;
        const char* title;
        int share; // of 1000
    } groups[] = {
        {10000, "A", "ASSETS", 300},   {20000, "L", "LIABILITIES", 150}, {30000, "O", "EQUITY", 0},
        {40000, "R", "REVENUES", 200}, {50000, "E", "EXPENSES", 350},
    };
    int left = accounts - 2; // two equity accounts: retained and current earnings
    for (const auto& g : groups) {
        const QString type = g.type;
        chart.push_back({QString::number(g.first), g.title, "H", type});
        int count = g.share * (accounts - 2) / 1000;
        if (g.first == 50000)
            count = left;
        left -= count;
        if (g.first == 30000) {
            chart.push_back({"30100", "Retained Earnings", "R", type});
            chart.push_back({"30200", "Current Earnings", "R", type});
        }
        // Blocks of ten: eight L accounts and their subtotal, then two R accounts.
        int number = g.first + 100;
        for (int i = 0; i < count; ++i) {
            const bool left = i % 10 < 8;
            chart.push_back(
                {QString::number(number), QString("Account %1").arg(number), left ? "L" : "R", type});
            number += 5;
            if (i % 10 == 7 || (left && i == count - 1)) {
                chart.push_back({QString::number(number), "Subtotal", "S", type});
                number += 5;
            }
        }
        chart.push_back({QString::number(g.first + 9980), QString("Total ") + g.title, "T", type});
        if (g.first == 30000)
            chart.push_back({"39990", "Total Liabilities and Equity", "X", type});
        if (g.first == 50000)
            chart.push_back({"59990", "Net Income", "X", type});
    }
    return chart;
}

void makeBook(const QSqlDatabase& db, int lines, int accounts)
{
    run(db, "BEGIN");
    QSqlQuery insert(db);
    insert.prepare("INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Opening], "
                   "[Number/Name]) VALUES (?, ?, ?, ?, ?, ?)");
    run(db, "CREATE TEMP TABLE [Postable] (k INTEGER PRIMARY KEY, number TEXT)");
    int postable = 0;
    for (const ChartLine& line : makeChart(accounts)) {
        const bool posts = line.code == "R" || line.code == "L";
        insert.addBindValue(line.number);
        insert.addBindValue(line.name);
        insert.addBindValue(line.code);
        insert.addBindValue(line.type);
        insert.addBindValue(posts ? Currency::fromUnits(0).toVariant() : QVariant());
        insert.addBindValue((line.number + " - " + line.name).left(38));
        if (!insert.exec())
            fail("chart", Error::fromText(line.number));
        if (posts && line.number != "30200")
            run(db, "INSERT INTO [Postable] VALUES (?, ?)", {postable++, line.number});
    }
    run(db, "UPDATE [System] SET [Current Earnings] = '30200', [Retained Earnings] = '30100'");
    // Balanced entries of two lines, posted in date order over the year 2003 as a year of
    // posting would add them (the indexes grow as they do in use); amounts from 1.00 to 999.99
    // on accounts spread by a hash of the entry number.
    run(db,
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
        "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Description], "
        "[Debit], "
        "[Credit], [Check Number], [Costcenter], [Module]) "
        "SELECT i / 2 + 1, p.number, date('2003-01-01', '+' || ((i / 2) * 365 / (? / 2 + 1)) || ' days'), "
        " 'Entry', CASE WHEN i % 2 = 0 THEN (100 + (i / 2) * 2654435761 % 99900) * 100 END,"
        " CASE WHEN i % 2 = 1 THEN (100 + (i / 2) * 2654435761 % 99900) * 100 END, '', ' ', 'G' "
        "FROM n JOIN [Postable] p ON p.k = ((i / 2) * 2246822519 + (i % 2) * 3266489917) % 1000003 % ?",
        {lines, lines, postable});
    run(db, "COMMIT");
}

struct Figures {
    qint64 rows = 0;
    Currency assets, liabilitiesAndEquity, earnings, currentEarnings;
};

Figures readFigures(const QSqlDatabase& db)
{
    Figures f;
    auto value = [&](const QString& number) {
        auto r = Db::scalar(db, "SELECT [Balance] FROM [Chart] WHERE [Account Number] = ?", {number});
        return r ? Currency::fromVariant(r.value()) : Currency();
    };
    f.rows = Db::scalar(db, "SELECT count(*) FROM [Chart]")->toLongLong();
    f.assets = value("19980");
    f.liabilitiesAndEquity = value("39990");
    f.earnings = value("59990");
    f.currentEarnings = value("30200");
    return f;
}

double timeComputation(const QSqlDatabase& db, int report, const StatementPeriod& period,
                       const EarningsAccounts& earnings, int runs, double& first)
{
    QVector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (auto r = ComputeStatementBalances(db, report, period, earnings); !r)
            fail("compute", r.error());
        times << timer.nsecsElapsed() / 1e9;
    }
    first = times.first();
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The journal sums alone, on one connection and split into parts as the computation does.
void timeSums(const QSqlDatabase& db, const StatementPeriod& period)
{
    for (int parts : {1, 0}) {
        QVector<double> times;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer timer;
            timer.start();
            if (auto r = SumJournal(db, period, parts); !r)
                fail("sums", r.error());
            times << timer.nsecsElapsed() / 1e9;
        }
        std::sort(times.begin(), times.end());
        std::printf("  journal sums %s: median %.3f s\n",
                    parts == 1 ? "on one connection"
                               : "as computed (split by account on up to 4 connections)",
                    times[times.size() / 2]);
    }
}

// The journal sums of `period` as the engine's library alone runs them: as many parts as the
// computation takes (or `onlyParts` where given: 1 is the best single query on one connection),
// each on a read-only connection of its own opened for the run, over the same account ranges.
// Seconds, median of `runs`.
double rawSums(const QString& path, const StatementPeriod& period, int runs, int onlyParts = 0)
{
    auto db = Db::open(path, "bench-raw-setup", Db::Access::ReadOnly);
    if (!db)
        fail("open", db.error());
    const qint64 lines = Db::scalar(db.value(), "SELECT max(rowid) FROM [Journal]")->toLongLong();
    const int parts = onlyParts > 0 ? onlyParts
                                    : int(std::clamp<qint64>(lines / 100000, 1,
                                                             std::min(QThread::idealThreadCount(), 4)));
    QStringList numbers;
    {
        auto q =
            Db::exec(db.value(), "SELECT [Account Number] FROM [Chart] WHERE [Code] = 'R' OR [Code] = 'L' "
                                 "ORDER BY [Account Number]");
        while (q && q.value().next())
            numbers << q.value().value(0).toString();
    }
    db = QSqlDatabase();
    Db::close("bench-raw-setup");
    // The ranges' lower bounds; the first part starts at the first account.
    QStringList bounds{QString()};
    for (int i = 1; i < parts; ++i)
        bounds << numbers[numbers.size() * i / parts];
    const bool samePeriod = period.start == period.fiscalStart;
    const QByteArray sql =
        samePeriod
            ? QByteArray("SELECT [Account Number], SUM([Debit]), SUM([Credit]) FROM [Journal] "
                         "WHERE [Transaction Date] >= ?1 AND [Transaction Date] < ?2")
            : QByteArray("SELECT [Account Number], SUM(CASE WHEN [Transaction Date] >= ?3 THEN [Debit] END),"
                         " SUM(CASE WHEN [Transaction Date] >= ?3 THEN [Credit] END),"
                         " SUM(CASE WHEN [Transaction Date] >= ?4 THEN [Debit] END),"
                         " SUM(CASE WHEN [Transaction Date] >= ?4 THEN [Credit] END) FROM [Journal] "
                         "WHERE [Transaction Date] >= ?1 AND [Transaction Date] < ?2");
    const QByteArray from = std::min(period.start, period.fiscalStart).toString(Qt::ISODate).toUtf8();
    const QByteArray to = period.end.addDays(1).toString(Qt::ISODate).toUtf8();
    const QByteArray periodStart = period.start.toString(Qt::ISODate).toUtf8();
    const QByteArray fiscalStart = period.fiscalStart.toString(Qt::ISODate).toUtf8();
    const QByteArray file = path.toUtf8();
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        std::vector<std::thread> threads;
        for (int part = 0; part < parts; ++part) {
            threads.emplace_back([&, part] {
                // A part's range is narrowed only where it has a bound, as the program's is.
                QByteArray partSql = sql;
                if (part > 0)
                    partSql += " AND [Account Number] >= ?5";
                if (part + 1 < parts)
                    partSql += " AND [Account Number] < ?6";
                partSql += " GROUP BY [Account Number]";
                sqlite3* raw = nullptr;
                sqlite3_stmt* stmt = nullptr;
                if (sqlite3_open_v2(file.constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
                    || sqlite3_prepare_v2(raw, partSql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                    fail("raw sums", Error::fromText(sqlite3_errmsg(raw)));
                sqlite3_bind_text(stmt, 1, from.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_text(stmt, 2, to.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_text(stmt, 3, periodStart.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_text(stmt, 4, fiscalStart.constData(), -1, SQLITE_STATIC);
                const QByteArray low = bounds[part].toUtf8();
                const QByteArray high = part + 1 < parts ? bounds[part + 1].toUtf8() : QByteArray();
                sqlite3_bind_text(stmt, 5, low.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(stmt, 6, high.constData(), -1, SQLITE_TRANSIENT);
                qint64 sum = 0;
                while (sqlite3_step(stmt) == SQLITE_ROW)
                    sum += sqlite3_column_int64(stmt, 1);
                sqlite3_finalize(stmt);
                sqlite3_close(raw);
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int measure(const QString& path)
{
    auto db = Db::open(path, Connection);
    if (!db)
        fail("open", db.error());
    const QDate fiscalStart(2003, 1, 1);
    auto earnings = ReadEarningsAccounts(db.value());
    if (!earnings)
        fail("earnings", earnings.error());
    const qint64 lines = Db::scalar(db.value(), "SELECT count(*) FROM [Journal]")->toLongLong();
    const qint64 postable =
        Db::scalar(db.value(), "SELECT count(*) FROM [Chart] WHERE [Code] IN ('R', 'L')")->toLongLong();
    std::printf("Journal lines %lld, postable accounts %lld, processors %d\n", lines, postable,
                QThread::idealThreadCount());
    const long memoryBefore = peakMemoryKb();
    const int runs = 7;
    double first = 0;
    const StatementPeriod year = CurrentStatementPeriod(QDate(2003, 12, 31), {}, fiscalStart);
    const double balanceSheet = timeComputation(db.value(), 0, year, earnings.value(), runs, first);
    const double firstBalanceSheet = first;
    const Figures bs = readFigures(db.value());
    std::printf("Balance sheet as of 12/31/2003: first run %.3f s, median of %d runs %.3f s\n", first, runs,
                balanceSheet);
    const double rawBalanceSheet = rawSums(path, year, runs);
    const double oneQueryBalanceSheet = rawSums(path, year, runs, 1);
    std::printf("balance_sheet_first %.4f s\nbalance_sheet %.4f s\nbalance_sheet_raw_sqlite %.4f s\n"
                "balance_sheet_single_query_sqlite %.4f s\nbalance_sheet_ratio %.2f x\n",
                first, balanceSheet, rawBalanceSheet, oneQueryBalanceSheet, balanceSheet / rawBalanceSheet);
    std::printf("  chart rows %lld; total assets %s; total liabilities and equity %s; current earnings %s\n",
                bs.rows, qPrintable(bs.assets.format()), qPrintable(bs.liabilitiesAndEquity.format()),
                qPrintable(bs.currentEarnings.format()));
    timeSums(db.value(), year);
    const StatementPeriod quarter =
        CurrentStatementPeriod(QDate(2003, 4, 1), QDate(2003, 6, 30), fiscalStart);
    const double incomeStatement = timeComputation(db.value(), 1, quarter, earnings.value(), runs, first);
    const Figures is = readFigures(db.value());
    std::printf("Income statement 4/1/2003 to 6/30/2003: first run %.3f s, median of %d runs %.3f s\n", first,
                runs, incomeStatement);
    const double rawIncomeStatement = rawSums(path, quarter, runs);
    const double oneQueryIncomeStatement = rawSums(path, quarter, runs, 1);
    std::printf("income_statement %.4f s\nincome_statement_raw_sqlite %.4f s\n"
                "income_statement_single_query_sqlite %.4f s\nincome_statement_ratio %.2f x\n",
                incomeStatement, rawIncomeStatement, oneQueryIncomeStatement, incomeStatement / rawIncomeStatement);
    std::printf("  net income of the period %s\n", qPrintable(is.earnings.format()));
    timeSums(db.value(), quarter);
    // What the computations add is the page cache of each reading connection (2 MB at most) and
    // one entry per account; the journal itself is streamed through the index.
    std::printf("Peak memory: %ld KB before the computations, %ld KB after\n", memoryBefore, peakMemoryKb());
    std::printf("Target: under 0.300 s each: %s\n",
                balanceSheet < 0.3 && incomeStatement < 0.3 ? "met" : "NOT met");
    std::printf("Target: the first balance sheet of the process under 0.100 s: %s\n",
                firstBalanceSheet < 0.1 ? "met" : "NOT met");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStringList args = app.arguments();
    // "--measure <General.mdb>": time an existing book in a process of its own.
    if (args.size() == 3 && args[1] == "--measure") {
        const int result = measure(args[2]);
        Db::close(Connection);
        return result;
    }
    const QString folder = args.size() > 1 ? args[1] : QDir::temp().filePath("tolvane-statement-bench");
    const int lines = args.size() > 2 ? args[2].toInt() : 1000000;
    const int accounts = args.size() > 3 ? args[3].toInt() : 1000;
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath("General.mdb");
    QFile::remove(path);

    std::printf("Book: %s\n", qPrintable(QDir::toNativeSeparators(path)));
    QElapsedTimer timer;
    timer.start();
    if (auto r = CreateGeneralDb(path); !r)
        fail("create", r.error());
    {
        auto db = Db::open(path, Connection);
        if (!db)
            fail("open", db.error());
        // A large page cache while the book is made; the measuring process has the program's own.
        run(db.value(), "PRAGMA cache_size = -262144");
        makeBook(db.value(), lines, accounts);
    }
    Db::close(Connection);
    std::printf("Generated %d journal lines on %d postable accounts in %.1f s\n", lines, accounts,
                timer.nsecsElapsed() / 1e9);
    std::fflush(stdout);

    // The computations run in a fresh process, so its memory is theirs alone.
    QProcess measuring;
    measuring.setProcessChannelMode(QProcess::ForwardedChannels);
    measuring.start(QCoreApplication::applicationFilePath(), {"--measure", path});
    if (!measuring.waitForFinished(-1) || measuring.exitCode() != 0)
        return 1;
    std::printf("The book stays in %s\n", qPrintable(QDir::toNativeSeparators(folder)));
    return 0;
}
