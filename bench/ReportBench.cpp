// Times the ledger report of every postable account on a book made by statement_bench: the
// first page of June laid out, June's first page shown in the preview, all of June's pages and
// all of the year's pages, each in a process of its own so that its peak memory is its own. The
// pages are laid out as they print, their growing texts measured in their fonts.
//
//   report_bench <folder>/General.mdb
//   report_bench --run first|preview|june|year <folder>/General.mdb      one measurement

#include "bench/PeakMemory.h"
#include "ledger/ReportPreparation.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/ReportPreview.h"
#include "platform/ReportRender.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <cstdio>

namespace {

// Name of the one database connection: measure opens the book under it, and main closes it only
// after measure has returned, once the handle in measure is gone.
const QString Connection = "bench";

// Prints to stderr and returns 1, so a caller can return its result as the exit code.
int fail(const QString& what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    return 1;
}

// One measurement in the current process. Any part other than "year" covers June; any part other
// than "preview" lays the pages out; any part other than "first" lays out every page. An unknown
// part therefore runs as "june" does.
int measure(const QString& part, const QString& path)
{
    auto db = Db::open(path, Connection);
    if (!db)
        return fail(db.error().message());
    // The report runs from the lowest to the highest postable account number, taken as text from
    // the chart rows coded R or L.
    const QString first =
        Db::scalar(db.value(), "SELECT min([Account Number]) FROM [Chart] WHERE [Code] IN ('R', 'L')")
            ->toString();
    const QString last =
        Db::scalar(db.value(), "SELECT max([Account Number]) FROM [Chart] WHERE [Code] IN ('R', 'L')")
            ->toString();
    ReportRequest request;
    request.report = LedgerReport;
    request.from = part == "year" ? "1/1/2003" : "6/1/2003";
    request.to = part == "year" ? "12/31/2003" : "6/30/2003";
    request.ledgerFromText = first;
    request.ledgerFromAccount = first;
    request.ledgerToText = last;
    request.ledgerToAccount = last;
    const ReportContext context{path, QDate(2003, 1, 1), Organisation{"Bench", "", "", "", ""}};

    QElapsedTimer timer;
    // The timer is started once, so every later reading is cumulative. The layout and display
    // times include the preparation time.
    timer.start();
    ReportJob job;
    if (auto message = PrepareGeneralReport(db.value(), request, context, job))
        return fail(message->text);
    const double prepared = timer.nsecsElapsed() / 1e9;
    if (part == "preview") {
        ReportPreview preview(job);
        preview.show();
        // Waits for the first page, or for the end of the preview if no page comes. The 10 ms
        // limit makes the loop check both conditions again at least that often.
        while (preview.currentPage() < 0 && !preview.finished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        // Runs the events still pending before the time is read, so the page counts as shown only
        // after they are handled.
        QCoreApplication::processEvents();
        const double shown = timer.nsecsElapsed() / 1e9;
        while (!preview.finished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QCoreApplication::processEvents();
        std::printf("%-7s first page shown after %.3f s (ledger preparation %.3f s); all %d pages kept after "
                    "%.3f s, peak memory %ld KB\n",
                    qPrintable(part), shown, prepared, preview.pageCount(), timer.nsecsElapsed() / 1e9,
                    peakMemoryKb());
        return 0;
    }
    int pages = 0;
    int lines = 0;
    const bool firstOnly = part == "first";
    // The callback counts the pages and the texts on each page. For "first" it returns an error
    // after the first page, which stops the layout there.
    auto document = job.prepare(
        QDate(2004, 1, 5),
        [&](const ReportDocument&, const ReportPage& page) -> Result<void> {
            ++pages;
            lines += page.texts.size();
            if (firstOnly)
                return Error::fromText("first page");
            return {};
        },
        reportTextLines);
    const double laidOut = timer.nsecsElapsed() / 1e9;
    // An error is the expected stop only when "first" ended after exactly one page. Any other
    // error is a real failure.
    if (!document && !(firstOnly && pages == 1))
        return fail(document.error().message());
    std::printf("%-7s %6d pages %9d texts  ledger preparation %.3f s, total %.3f s, peak memory %ld KB\n",
                qPrintable(part), pages, lines, prepared, laidOut, peakMemoryKb());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Defaults to the offscreen platform so the bench runs without a display, while an explicit
    // setting is kept. A QApplication is created because the preview is a widget.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setProgramFolder(TOLVANE_PROGRAM_DIR);
    const QStringList args = app.arguments();
    // Child mode takes exactly four arguments: the program, --run, the part and the book.
    if (args.size() == 4 && args[1] == "--run") {
        const int result = measure(args[2], args[3]);
        Db::close(Connection);
        return result;
    }
    if (args.size() != 2)
        return fail("report_bench <folder>/General.mdb   (a book made by statement_bench)");
    // Each part runs in a child process of its own with its output forwarded, and each child is
    // waited for without a timeout. The loop stops at the first child that fails or exits nonzero,
    // and returns 1.
    for (const QString part : {"first", "preview", "june", "year"}) {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(), {"--run", part, args[1]});
        if (!run.waitForFinished(-1) || run.exitCode() != 0)
            return 1;
    }
    return 0;
}
