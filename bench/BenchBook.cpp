/*
 * Shared machinery for the benchmark programs. It builds an offscreen application whose message
 * boxes are scripted, and a throw-away program folder with a fresh general book. It fills books
 * with chart accounts and balanced journal lines, and times window openings, tab switches and disk
 * flushes. Every helper that meets an error calls fail, which prints to stderr and exits with
 * status 1, so no figure is printed after a failure. Times are taken with QElapsedTimer and
 * reduced to medians, with the first of rounds + 1 runs kept apart as the first-in-process case.
 */
#include "BenchBook.h"
#include "FlushCount.h"

#include "app/ModuleRegistration.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "startup/Startup.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace Bench {

Detail::OffscreenPlatform::OffscreenPlatform()
{
    // This constructor runs as a base built before QApplication, so the variable is set before the
    // application reads it. A value the user already set is left alone.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Flush counting and the message box script are installed as the application is made, before
    // any window exists.
    countFlushes();
    MessageBoxScript::install();
}

int argument(int argc, char** argv, int index, int fallback)
{
    // atoi gives 0 for text that is not a number, so such an argument becomes 0, not the fallback.
    return argc > index ? std::atoi(argv[index]) : fallback;
}

void fail(const QString& what, const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(what), qPrintable(text));
    // exit ends the process at once, so no destructor of a local object on the stack runs after a
    // failure.
    std::exit(1);
}

void check(const QString& what, const Result<void>& result)
{
    if (!result)
        fail(what, result.error().message());
}

void exec(QSqlQuery& query, const char* what)
{
    if (!query.exec())
        fail(what, query.lastError().text());
}

void run(const QSqlDatabase& db, const QString& sql, const QString& what)
{
    if (auto r = Db::exec(db, sql); !r)
        fail(what, r.error().message());
}

void withFile(const QString& path, const QString& name, const std::function<void(const QSqlDatabase&)>& work)
{
    const QString connection = "bench-" + name;
    {
        auto db = Db::open(path, connection);
        if (!db)
            fail("open " + name, db.error().message());
        work(db.value());
    }
    Db::close(connection);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // Takes the upper median: for an even count it is the higher of the two middle values, so
    // {1,2,3,4} gives 3. The parameter is a copy, so the caller's order is kept.
    return values[values.size() / 2];
}

Book::Book()
{
    // The program folder points at the temporary directory before the system database is copied
    // there from the template and opened. The data location and general book are then set up in
    // that order.
    setProgramFolder(m_dir.path());
    if (!QFile::copy(TOLVANE_ACCSYS_TEMPLATE, QDir(m_dir.path()).filePath("Accsys.mdb")))
        fail("program folder", "cannot copy the system database");
    QDir(m_dir.path()).mkpath("sample");
    check("system database", OpenSystemDatabase());
    check("data folder", SettleDataLocation());
    check("general book", CreateGeneralDb(GeneralDbPath()));
    // The first start leaves a fiscal year, without which nothing posts: the first the dates know,
    // so that no line a benchmark posts lies before it.
    check("fiscal year", SystemRs().update({{"Fiscal Start", "1900-01-01"}, {"Fiscal End", "1900-12-31"}}));
}

void addAccounts(const QSqlDatabase& db, const QStringList& accounts)
{
    for (const QString& account : accounts) {
        // Each string must hold three fields. For example, "1010|Checking|A" gives number 1010,
        // name Checking, type A and Number/Name "1010 - Checking"; Code is always 'L' and Opening
        // 0.
        const QStringList fields = account.split('|');
        auto r = Db::exec(db,
                          "INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Opening], "
                          "[Number/Name]) VALUES (?, ?, 'L', ?, 0, ?)",
                          {fields[0], fields[1], fields[2], fields[0] + " - " + fields[1]});
        if (!r)
            fail("chart", r.error().message());
    }
}

void fillJournal(const QSqlDatabase& db, int lines, const std::function<QString(int line)>& account,
                 int firstEntry)
{
    Db::Transaction transaction(db);
    QSqlQuery insert(db);
    insert.prepare(
        "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Description], "
        "[Debit], [Credit], [Check Number], [Costcenter], [Module]) VALUES (?, ?, ?, ?, ?, ?, NULL, ' ', "
        "'G')");
    const QDate start(2024, 1, 1);
    for (int i = 0; i < lines; ++i) {
        const bool debit = i % 2 == 0;
        insert.bindValue(0, i / 2 + firstEntry);
        insert.bindValue(1, account(i));
        // Entry k (counted from 0) is dated k % 700 days after the start, so the 701st entry falls
        // on the start day again.
        insert.bindValue(2, start.addDays((i / 2) % 700).toString(Qt::ISODate));
        insert.bindValue(3, QString("Entry %1").arg(i / 2 + firstEntry));
        insert.bindValue(4, debit ? QVariant(qlonglong(125000)) : QVariant());
        insert.bindValue(5, debit ? QVariant() : QVariant(qlonglong(125000)));
        if (!insert.exec())
            fail("fill journal", insert.lastError().text());
    }
    // This check runs before the commit, so the benchmark ends on a stray account before anything
    // is committed.
    auto outside = Db::scalar(db, "SELECT count(*) FROM [Journal] WHERE [Account Number] NOT IN "
                                  "(SELECT [Account Number] FROM [Chart])");
    if (!outside || outside.value().toLongLong() != 0)
        fail("fill journal", "lines on accounts that are not in the chart");
    check("commit journal", transaction.commit());
}

void fillGeneral(const QStringList& accounts, int lines, const std::function<QString(int line)>& account,
                 const QString& settings)
{
    withFile(GeneralDbPath(), "general", [&](const QSqlDatabase& general) {
        addAccounts(general, accounts);
        fillJournal(general, lines, account);
        if (!settings.isEmpty())
            run(general, settings, "settings");
    });
}

double threadCpuMs()
{
    timespec now{};
    // Counts only this thread's CPU time, folding seconds and nanoseconds into one millisecond
    // figure.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double diskFlushMs(const QString& folder)
{
    const QByteArray file = QDir(folder).filePath("flush-probe").toLocal8Bit();
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        fail("disk flush", "cannot make a probe file in " + folder);
    const QByteArray page(4096, 'x');
    std::vector<double> times;
    QElapsedTimer timer;
    // Makes 21 timed writes of one 4096-byte page at offset 0, each followed by fdatasync. The
    // median is the 11th time in order, so a few slow flushes don't move it.
    for (int i = 0; i < 21; ++i) {
        timer.restart();
        if (::pwrite(fd, page.constData(), page.size(), 0) != page.size() || ::fdatasync(fd) != 0)
            fail("disk flush", "cannot write the probe file");
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    ::close(fd);
    ::unlink(file.constData());
    return median(times);
}

MDIForm1* showMainWindow()
{
    registerModuleWindows();
    auto* main = new MDIForm1;
    main->resize(1280, 900);
    main->show();
    QApplication::setActiveWindow(main);
    UserLevel = 0;
    return main;
}

void closeModuleWindow(QWidget* window)
{
    // The module window sits in a QMdiSubWindow. Closing that and then delivering pending
    // DeferredDelete events destroys the window before the next opening, so each round starts from
    // nothing.
    qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void printOpenTimes(const QString& prefix, const std::vector<double>& times)
{
    if (times.empty())
        fail("open window", "no opening was timed");
    // first_open is the first element. repeat_open is the median of the rest, or the first again
    // when only one opening was timed.
    std::printf("%sfirst_open_ms %.1f ms\n%srepeat_open_ms %.1f ms\n", qPrintable(prefix), times.front(),
                qPrintable(prefix),
                times.size() > 1 ? median({times.begin() + 1, times.end()}) : times.front());
    std::fflush(stdout);
}

OpenTimes timeModuleOpens(MDIForm1* main, int index, int rounds, const QString& prefix,
                          const std::function<void(QWidget* window)>& opened)
{
    std::vector<double> times;
    for (int round = 0; round <= rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        main->RunModule(index);
        QWidget* window = main->moduleWindow(index);
        if (!window)
            fail("open window", QString("module %1 did not open").arg(index));
        window->repaint();
        QApplication::processEvents();
        times.push_back(timer.nsecsElapsed() / 1e6);
        // The callback runs after the time is taken, so whatever it checks adds nothing to the
        // figure.
        if (opened)
            opened(window);
        closeModuleWindow(window);
    }
    printOpenTimes(prefix, times);
    return {times.front(), times.size() > 1 ? median({times.begin() + 1, times.end()}) : times.front()};
}

void timeTabEntries(MDIForm1* main, int index, int rounds, const QString& prefix)
{
    QStringList names;
    std::vector<std::vector<double>> times;
    for (int round = 0; round <= rounds; ++round) {
        main->RunModule(index);
        auto* window = qobject_cast<ModuleWindow*>(main->moduleWindow(index));
        if (!window)
            fail("open window", QString("module %1 did not open").arg(index));
        QApplication::processEvents();
        QTabWidget* tabs = window->tabControl();
        // Tab names are read once, on the first opening. A disabled tab keeps an empty name so
        // that name t-1 still matches tab t.
        if (names.isEmpty()) {
            for (int t = 1; t < tabs->count(); ++t) {
                if (tabs->isTabEnabled(t))
                    names << tabs->tabText(t).remove('&').trimmed().toLower().replace(' ', '_');
                else
                    names << QString();
            }
            times.resize(size_t(names.size()));
        }
        for (int t = 1; t < tabs->count(); ++t) {
            if (names[t - 1].isEmpty())
                continue;
            // Each timed switch starts from tab 0, whichever tab was current before.
            tabs->setCurrentIndex(0);
            QApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            tabs->setCurrentIndex(t);
            window->repaint();
            QApplication::processEvents();
            // Round 0 runs but is not recorded, since it pays the one-time costs; each median
            // covers rounds 1 to rounds.
            if (round > 0)
                times[size_t(t - 1)].push_back(timer.nsecsElapsed() / 1e6);
            if (tabs->currentIndex() != t)
                fail("enter tab", names[t - 1] + " was not entered");
        }
        closeModuleWindow(window);
    }
    for (qsizetype t = 0; t < names.size(); ++t) {
        if (!names[t].isEmpty() && !times[size_t(t)].empty())
            std::printf("%senter_%s_tab_ms %.1f ms\n", qPrintable(prefix), qPrintable(names[t]),
                        median(times[size_t(t)]));
    }
    std::fflush(stdout);
}

} // namespace Bench
