#pragma once

#include "platform/ReportJob.h"
#include "platform/Result.h"

#include <QVector>

#include <QFont>
#include <QRectF>

class QPagedPaintDevice;
class QPaintDevice;

// How a placed text is drawn on `device` (in device pixels), always within its rectangle, the
// column the layout gave it: in its own font when it fits; else in a smaller one, down to two
// thirds of its size; and when even that is too wide, a text is cut at the column's edge, or
// wrapped onto the lines of its rectangle and the last of them cut, and a number or a date (never
// cut) is drawn as small as it must be.
struct DrawnText {
    struct Line {
        QRectF rect;
        QString text;
    };
    QFont font;
    QRectF rect; // the column
    QVector<Line> lines;
};
DrawnText fitReportText(const PlacedText& text, const QPaintDevice& device);

// The lines a text takes wrapped to its rectangle's width in its own size, as a PDF file draws
// it: the measure a report's growing texts are laid out by (ReportTextMeasure).
int reportTextLines(const PlacedText& text);

class QPainter;

// Paints one page at `dotsPerTwip` device dots to the twip.
void paintReportPage(QPainter& painter, const ReportPage& page, double dotsPerTwip);
// Passes the report gate (ReportGate), then prepares the job and paints each page on `device` as
// soon as it is laid out. Runs on the program's main thread.
Result<void> printReport(const ReportJob& job, QPagedPaintDevice& device);
// Paints laid-out pages on a printer or a PDF writer, page by page, at the device's resolution.
Result<void> paintReport(const ReportDocument& document, QPagedPaintDevice& device);
// Writes the pages to a PDF file.
Result<void> writeReportPdf(const ReportDocument& document, const QString& path);

// Runs a job: shows its pages in a modal preview (sized by
// the job's window size) that shows the first page as soon as it is laid out, sends them to the
// default printer, or writes them to the job's PDF file. Nothing is painted when the preparation fails; the
// error comes back for the window to show with its own title. The report gate (ReportGate) is
// passed first, on the program's main thread, before the preview's worker prepares a page: a
// copy that no longer follows the books follows them and the report is refused.
Result<void> runReport(const ReportJob& job);
// Sizes the job's window to the primary screen (none without one) and runs it as runReport does.
Result<void> runReportScreenSized(ReportJob& job);

// The report gate as the first step of a print command, before it reads its boxes or works out a
// figure for its report: the dates it would read may be of a year the books left, and the figures
// it would store be worked out for it. False once the refusal is shown, titled `title` (with the
// information icon when the copy followed, as a conflict; with the exclamation when the check
// itself failed): the copy now follows the books, the window shows the dates of their year, and
// the command reads and prints nothing.
bool passReportGate(const QString& title);

// Runs a job as runReport does and tells whether its pages reached the printer or the file: a
// preview counts only when its pages were printed from it, so one closed without printing gives
// false. For what must not count as done unless it was printed (a check).
Result<bool> runReportPrinted(const ReportJob& job);

// In tests, runs end without a person: while the script is installed, a report sent to the
// preview or the printer is laid out and recorded, not shown or printed. A report for a PDF file
// is written and recorded too.
struct ReportRun {
    ReportJob job;
    ReportDocument document;
};

namespace ReportScript {
void install();
void uninstall();
bool installed();
void clear();
const QVector<ReportRun>& runs();
// Whether a preview that the script runs counts as printed from it, as when a person presses
// Print in the preview (true), or as closed without printing (false). True at install.
void setPreviewPrinted(bool printed);
} // namespace ReportScript
