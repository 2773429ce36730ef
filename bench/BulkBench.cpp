// Times the table browser and the bulk tools on a book of a large journal, offscreen: the
// browser's first page with its count, a heading click on Description, a bulk edit of rows chosen
// by a criterion and a bulk append from another file of entries the book does not hold yet
// (each round appends entries of its own, so every round adds the same number of new lines to
// the book). Prints one line per figure,
// "name value unit", each the median of its rounds in seconds.
// Usage: bulk_bench [journal lines] [rows changed] [rounds]

#include "BenchBook.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/UserRights.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "utilities/BulkStatements.h"
#include "utilities/window/TableBrowseForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void print(const char* name, std::vector<double> values)
{
    std::printf("%s %.3f s\n", name, Bench::median(std::move(values)));
}

void enter(QWidget* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(target, &press);
    QApplication::processEvents();
}

// The rows of the journal whose entry number lies from `first` to `last`.
Criterion entries(qint64 first, qint64 last)
{
    Criterion c;
    c.first.choose("Entry Number", FieldConversion::FieldType::Long);
    c.first.chooseOperator(CriterionOperator::Between);
    Bench::check("criterion start", c.first.setStart(QString::number(first)));
    Bench::check("criterion end", c.first.setEnd(QString::number(last)));
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    Bench::Application app(argc, argv);
    const int journalLines = Bench::argument(argc, argv, 1, 1000000);
    const int changed = Bench::argument(argc, argv, 2, 100000);
    const int rounds = Bench::argument(argc, argv, 3, 5);
    UserLevel = 0;
    UserPermission = 0;

    Bench::Book book;
    QElapsedTimer timer;
    timer.start();
    const QStringList chart{"1010|Checking|A", "4100|Offerings|R"};
    const auto account = [](int i) { return QString(i % 2 == 0 ? "1010" : "4100"); };
    Bench::fillGeneral(chart, journalLines, account);
    // The older file the append copies from: for each round, `changed` lines (rounded up to whole
    // two-line entries) of entries numbered after the book's last, which the journal refuses to
    // take twice.
    const int entriesPerRound = (changed + 1) / 2;
    const int firstNewEntry = (journalLines + 1) / 2 + 1;
    const QString older = QDir(book.path()).filePath("older/General.mdb");
    QDir().mkpath(QFileInfo(older).absolutePath());
    Bench::check("older book", CreateGeneralDb(older));
    Bench::withFile(older, "older", [&](const QSqlDatabase& db) {
        Bench::addAccounts(db, chart);
        Bench::fillJournal(db, 2 * entriesPerRound * rounds, account, firstNewEntry);
    });
    std::printf("book: %d journal lines, %d lines in the older file, built in %.1f s\n", journalLines,
                2 * entriesPerRound * rounds, timer.elapsed() / 1000.0);

    std::vector<double> opening;
    std::vector<double> sorting;
    for (int round = 0; round <= rounds; ++round) {
        auto* browser = new TableBrowseForm;
        browser->resize(1200, 800);
        browser->show();
        QApplication::setActiveWindow(browser);
        auto* files = browser->findChild<QListWidget*>("List1");
        auto* tables = browser->findChild<QListWidget*>("List2");
        files->setCurrentRow(0);
        enter(files);
        const auto journal = tables->findItems("Journal", Qt::MatchExactly);
        if (journal.isEmpty())
            Bench::fail("browse", "the table list holds no Journal");
        tables->setCurrentItem(journal.first());
        timer.restart();
        enter(tables);
        browser->repaint();
        const double opened = timer.nsecsElapsed() / 1e9;
        if (browser->recordCount() != journalLines)
            Bench::fail("browse", QString("the browser counted %1 records").arg(browser->recordCount()));
        auto* grid = browser->findChild<DataGrid*>("DBGrid1");
        timer.restart();
        emit grid->horizontalHeader()->sectionClicked(3); // Description
        browser->repaint();
        const double sorted = timer.nsecsElapsed() / 1e9;
        opening.push_back(opened * 1000);
        if (round > 0)
            sorting.push_back(sorted);
        delete browser;
    }
    Bench::printOpenTimes("browser_", opening);
    print("browser_sort_s", sorting);

    auto general = Db::open(GeneralDbPath(), "BenchBulk");
    if (!general)
        Bench::fail("open general", general.error().message());
    std::vector<double> editing;
    const Criterion chosen = entries(1, changed / 2);
    for (int round = 0; round < rounds; ++round) {
        timer.restart();
        auto edited = BulkStatements::updateField(*general, "Journal", "Description",
                                                  QString("Edited %1").arg(round), chosen);
        editing.push_back(timer.nsecsElapsed() / 1e9);
        if (!edited)
            Bench::fail("bulk edit", edited.error().message());
        if (*edited != changed)
            Bench::fail("bulk edit", QString("%1 rows changed").arg(*edited));
    }
    print("bulk_edit_s", editing);

    std::vector<double> appending;
    for (int round = 0; round < rounds; ++round) {
        const qint64 first = firstNewEntry + qint64(round) * entriesPerRound;
        const Criterion slice = entries(first, first + entriesPerRound - 1);
        timer.restart();
        auto appended = BulkStatements::appendRows(*general, "Journal", older, "Journal", slice);
        appending.push_back(timer.nsecsElapsed() / 1e9);
        if (!appended)
            Bench::fail("bulk append", appended.error().message());
        if (*appended != 2 * entriesPerRound)
            Bench::fail("bulk append", QString("%1 rows appended").arg(*appended));
    }
    print("bulk_append_s", appending);
    return 0;
}
