#pragma once

#include "platform/Result.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <vector>

class MDIForm1;
class QSqlQuery;
class QWidget;

// The large books the window and posting benchmarks time, and what every benchmark reports with.
namespace Bench {

namespace Detail {
// Chooses the offscreen platform unless QT_QPA_PLATFORM names another; a base of Application so
// that it runs before the application is made.
struct OffscreenPlatform {
    OffscreenPlatform();
};
} // namespace Detail

// The application a window benchmark runs in: offscreen unless QT_QPA_PLATFORM names another
// platform, with message boxes answered by the script instead of shown.
class Application : private Detail::OffscreenPlatform, public QApplication {
public:
    Application(int& argc, char** argv);
};

// The whole number the command line gives at `index`, or `fallback` where it gives none.
int argument(int argc, char** argv, int index, int fallback);

// Prints what failed and ends the benchmark.
[[noreturn]] void fail(const QString& what, const QString& text);
void check(const QString& what, const Result<void>& result);
double median(std::vector<double> values);

// A program folder in a temporary directory with the system database, the sample data folder
// and an empty General.mdb, as a first start leaves them (the program set to the fiscal year
// 1/1/1900 - 12/31/1900, before which no date lies); the benchmark ends when one cannot be made.
class Book {
public:
    Book();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Runs a prepared statement; a failure ends the benchmark, naming `what`.
void exec(QSqlQuery& query, const char* what);
// Runs one statement; a failure ends the benchmark, naming `what`.
void run(const QSqlDatabase& db, const QString& sql, const QString& what);
// Opens the database file `path` as connection "bench-<name>", runs `work` on it and closes it
// again; a file that cannot be opened ends the benchmark ("open <name>").
void withFile(const QString& path, const QString& name, const std::function<void(const QSqlDatabase&)>& work);

// Adds postable accounts to the chart, each given as "number|name|type".
void addAccounts(const QSqlDatabase& db, const QStringList& accounts);

// Writes `lines` journal lines as balanced two-line entries of 125.00, numbered from
// `firstEntry` and dated from 2024-01-01 over 700 days, in one transaction: line i is on
// `account(i)`, the even lines debits and the odd ones credits. Every account must be in the chart
// already; a line on another account ends the benchmark, so no figure comes from a book the
// program could not have written.
void fillJournal(const QSqlDatabase& db, int lines, const std::function<QString(int line)>& account,
                 int firstEntry = 1);

// Fills the book's General.mdb: adds `accounts` to the chart (as addAccounts), writes `lines`
// journal lines on them (as fillJournal) and then runs `settings` on [System] where it is given.
void fillGeneral(const QStringList& accounts, int lines, const std::function<QString(int line)>& account,
                 const QString& settings = {});

// The processor time the calling thread has used, in ms: on a machine shared with other work it
// tells what the program itself spent where the time on the clock also holds the waits.
double threadCpuMs();

// The median time of one write of a page to a file in `folder` made durable (fdatasync): a
// posting's commit waits for several such flushes, so its time follows the disk's.
double diskFlushMs(const QString& folder);

// The main window, shown with the module windows registered, for an administrator.
MDIForm1* showMainWindow();
// Closes a module window and lets it go.
void closeModuleWindow(QWidget* window);

// The times a module window takes to open, as the user waits for it: made, loaded, shown
// maximised in the main window and painted.
struct OpenTimes {
    double first = 0;  // the first opening in the process, ms
    double repeat = 0; // the median of the openings after it, ms
};
// Opens module `index` (as the main window's RunModule) `rounds` + 1 times, closing it after
// each, and prints "<prefix>first_open_ms" and "<prefix>repeat_open_ms". `opened`, where given,
// checks each opened window (and may fail the benchmark); it is not timed.
OpenTimes timeModuleOpens(MDIForm1* main, int index, int rounds, const QString& prefix = {},
                          const std::function<void(QWidget* window)>& opened = {});
// Prints the two figures as timeModuleOpens does, for a window opened another way.
void printOpenTimes(const QString& prefix, const std::vector<double>& times);

// Opens module `index` `rounds` + 1 times and enters each of its enabled tabs after the first,
// each from the first, as the user clicks its tab: the switch until the tab's page is painted.
// Prints "<prefix>enter_<tab>_tab_ms" per tab (the tab's caption in lower case, blanks as
// underscores), the median of the rounds after the first (the first makes what a process makes
// once).
void timeTabEntries(MDIForm1* main, int index, int rounds, const QString& prefix = {});

} // namespace Bench
