// Times opening the general-ledger window on a large book: the window is made, loaded, shown
// maximised in the main window and has painted the posted-journal list, offscreen; then the
// entering of each of its tabs. Prints one "name value unit" line per figure, the openings on the
// clock and in processor time of the window's thread.
// Usage: general_window_bench [journal lines] [accounts] [rounds]

#include "BenchBook.h"
#include "ledger/window/frmGeneral.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "shell/MDIForm1.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QString accountNumber(int i)
{
    return QString::number(1000 + i * 8);
}

// The code of the `i`th account of the chart: mostly postable, with headings and totals.
char codeOf(int i)
{
    const char codes[10] = {'H', 'L', 'L', 'R', 'R', 'R', 'L', 'R', 'S', 'T'};
    return codes[i % 10];
}

// A chart of `accounts` accounts, mostly postable, with headings and totals among them.
void fillChart(const QSqlDatabase& db, int accounts)
{
    QSqlQuery insert(db);
    insert.prepare("INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Opening], "
                   "[Number/Name]) VALUES (?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < accounts; ++i) {
        const QString number = accountNumber(i);
        const QString name = QString("Account %1").arg(i);
        insert.bindValue(0, number);
        insert.bindValue(1, name);
        insert.bindValue(2, QString(QChar(codeOf(i))));
        insert.bindValue(3, QString(number[0] < '2'   ? "A"
                                    : number[0] < '3' ? "L"
                                    : number[0] < '4' ? "O"
                                                      : "E"));
        insert.bindValue(4, qlonglong(10000) * i);
        insert.bindValue(5, number + " - " + name);
        if (!insert.exec())
            Bench::fail("fill chart", insert.lastError().text());
    }
}

} // namespace

int main(int argc, char** argv)
{
    Bench::Application app(argc, argv);
    const int journalLines = Bench::argument(argc, argv, 1, 1000000);
    const int accounts = Bench::argument(argc, argv, 2, 1000);
    const int rounds = Bench::argument(argc, argv, 3, 10);

    Bench::Book book;
    QElapsedTimer timer;
    timer.start();
    {
        auto opened = Db::open(GeneralDbPath(), "bench-fill");
        if (!opened)
            Bench::fail("open book", opened.error().message());
        const QSqlDatabase db = opened.value();
        Db::Transaction transaction(db);
        fillChart(db, accounts);
        Bench::check("commit chart", transaction.commit());
        // The lines fall on the chart's postable accounts; 64-bit, so the spread never wraps.
        std::vector<int> postable;
        for (int i = 0; i < accounts; ++i) {
            if (codeOf(i) == 'L' || codeOf(i) == 'R')
                postable.push_back(i);
        }
        Bench::fillJournal(db, journalLines, [&postable](int i) {
            return accountNumber(postable[size_t(qint64(i) * 7 % qint64(postable.size()))]);
        });
    }
    Db::close("bench-fill");
    std::printf("journal_lines %d lines\naccounts %d accounts\nbook_made %.1f s\n", journalLines, accounts,
                timer.elapsed() / 1000.0);

    MDIForm1* main = Bench::showMainWindow();
    std::vector<double> times, cpuTimes, allTimes;
    for (int round = 0; round <= rounds; ++round) {
        timer.restart();
        double cpu = Bench::threadCpuMs();
        main->RunModule(0);
        auto* window = qobject_cast<frmGeneral*>(main->moduleWindow(0));
        if (!window)
            Bench::fail("open window", "the window did not open");
        auto* list = window->findChild<QTableView*>("DBGrid2");
        list->repaint();
        QApplication::processEvents();
        const double ms = timer.nsecsElapsed() / 1e6;
        cpu = Bench::threadCpuMs() - cpu;
        allTimes.push_back(ms);
        if (list->model()->rowCount() == 0)
            Bench::fail("journal list", "the list shows no line");
        if (round == 0) {
            std::printf("general_window_first_open %.1f ms\ngeneral_window_first_open_cpu %.1f ms\n"
                        "journal_list_rows_read %d rows\n",
                        ms, cpu, list->model()->rowCount());
        } else {
            times.push_back(ms);
            cpuTimes.push_back(cpu);
        }
        if (round == rounds) {
            // Reading further down the list, and a heading click on a column without an index.
            timer.restart();
            double cpu = Bench::threadCpuMs();
            for (int page = 0; page < 100; ++page)
                list->model()->fetchMore({});
            std::printf("journal_list_100_more_pages %.1f ms\njournal_list_100_more_pages_cpu %.1f ms\n",
                        timer.nsecsElapsed() / 1e6, Bench::threadCpuMs() - cpu);
            timer.restart();
            emit list->horizontalHeader()->sectionClicked(2);
            QApplication::processEvents();
            std::printf("journal_list_sorted_by_remarks %.1f ms\n", timer.nsecsElapsed() / 1e6);
        }
        Bench::closeModuleWindow(window);
    }
    std::printf("general_window_open_median %.1f ms\ngeneral_window_open_max %.1f ms\n"
                "general_window_open_cpu_median %.1f ms\n",
                Bench::median(times), *std::max_element(times.begin(), times.end()), Bench::median(cpuTimes));
    Bench::printOpenTimes({}, allTimes);
    Bench::timeTabEntries(main, 0, rounds);
    if (!MessageBoxScript::calls().isEmpty())
        std::printf("messages shown: %s\n", qPrintable(MessageBoxScript::calls().first().text));
    delete main;
    return 0;
}
