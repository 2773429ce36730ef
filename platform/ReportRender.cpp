/*
 * Turns laid-out report pages into output on a printer, a PDF writer or the preview's widget.
 * fitReportText fits every text to its column, and reportTextLines counts the lines of growing
 * texts at the PDF resolution. runReportPrinted checks the report gate, then streams a job page by
 * page through PagePainter to a PDF file or the printer, or opens a ReportPreview. While the
 * ReportScript functions have installed the shared Script state, each job is instead laid out
 * whole, written to its PDF file when that is its destination, and recorded with its document.
 */
#include "platform/ReportRender.h"

#include "platform/MessageBox.h"
#include "platform/ReportGate.h"
#include "platform/ReportPreview.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextLayout>

namespace {

// Shared by every scripted run: whether scripting is on, what a preview run reports as printed,
// and each job recorded with its document.
struct Script {
    bool installed = false;
    bool previewPrinted = true;
    QVector<ReportRun> runs;
};

Script& script()
{
    static Script s;
    return s;
}

QPageLayout pageLayout(const ReportDocument& document)
{
    // Twips become inches at 1440 to the inch, so 12240 by 15840 twips is an 8.5 by 11 inch page.
    // ExactMatch keeps that size rather than a nearby standard one, and with no margins twip 0,0
    // is the paper's corner.
    const QSizeF inches = document.pageSize / 1440.0;
    const QPageSize size(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

Qt::Alignment alignment(ReportItem::Align align)
{
    // Every alignment centres the text vertically in its rectangle; Left, and any value outside
    // the three, falls through to the left.
    switch (align) {
    case ReportItem::Align::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case ReportItem::Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ReportItem::Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QFont fontOf(const PlacedText& text, double size)
{
    // A text without a family uses the application's font, at the size passed in, which is smaller
    // than the text's own when it is being shrunk.
    QFont font = text.family.isEmpty() ? QApplication::font() : QFont(text.family);
    font.setPointSizeF(size);
    font.setBold(text.bold);
    font.setItalic(text.italic);
    return font;
}

} // namespace

void paintReportPage(QPainter& painter, const ReportPage& page, double dotsPerTwip)
{
    // Converts a rectangle from twips to the painter's device dots.
    const auto scaled = [dotsPerTwip](const QRectF& r) {
        return QRectF(r.x() * dotsPerTwip, r.y() * dotsPerTwip, r.width() * dotsPerTwip,
                      r.height() * dotsPerTwip);
    };
    QPen pen(Qt::black);
    // The pen is 12.5 dots wide at 1200 dpi and never thinner than one dot.
    pen.setWidthF(std::max(1.0, 15 * dotsPerTwip)); // one pixel at 96 dpi
    painter.setPen(pen);
    for (const PlacedLine& line : page.lines) {
        const QRectF r = scaled(line.rect);
        // A box draws its whole rectangle; a rule draws only its top edge, since its height is
        // zero.
        if (line.box)
            painter.drawRect(r);
        else
            painter.drawLine(r.topLeft(), r.topRight());
    }
    for (const PlacedText& text : page.texts) {
        if (text.text.isEmpty())
            continue;
        // fitReportText returns the font and the lines already in device dots, so they are drawn
        // as given, one line per rectangle.
        const DrawnText drawn = fitReportText(text, *painter.device());
        painter.setFont(drawn.font);
        for (const DrawnText::Line& line : drawn.lines)
            painter.drawText(line.rect, int(alignment(text.align)) | Qt::TextSingleLine, line.text);
    }
}

namespace {

// Paints pages on a device one by one as the layout hands them over.
class PagePainter {
public:
    explicit PagePainter(QPagedPaintDevice& device) : m_device(device) {}
    // Ends painting still under way, as when the layout stopped with an error before finish.
    ~PagePainter()
    {
        if (m_painter.isActive())
            m_painter.end();
    }

    Result<void> page(const ReportDocument& document, const ReportPage& page)
    {
        // The first page begins painting. The title and this document's page size go onto the
        // device before begin, so the first page already has that size; each later page starts a
        // new device page first.
        if (!m_painter.isActive()) {
            if (auto* pdf = dynamic_cast<QPdfWriter*>(&m_device))
                pdf->setTitle(document.title);
            else if (auto* printer = dynamic_cast<QPrinter*>(&m_device))
                printer->setDocName(document.title);
            m_device.setPageLayout(pageLayout(document));
            if (!m_painter.begin(&m_device))
                return Error::fromText("The report cannot be printed: the printer or file cannot be opened.");
            m_painter.setRenderHint(QPainter::Antialiasing);
        } else if (!m_device.newPage()) {
            return Error::fromText("The report cannot be printed: a new page cannot be started.");
        }
        paintReportPage(m_painter, page, m_device.logicalDpiX() / 1440.0);
        return {};
    }

    Result<void> finish()
    {
        // When no page ever arrived, the painter never began and there is nothing to end.
        if (m_painter.isActive() && !m_painter.end())
            return Error::fromText("The report cannot be printed: the output cannot be finished.");
        return {};
    }

private:
    QPagedPaintDevice& m_device;
    QPainter m_painter;
};

} // namespace

namespace {

// Prepares the job and paints each page on `device` as soon as it is laid out; the gate was passed.
Result<void> paintPrepared(const ReportJob& job, QPagedPaintDevice& device)
{
    // Each page is painted from the sink, so a sink error (a device that cannot open or start a
    // page) stops the layout and comes back as the document's error.
    PagePainter painter(device);
    auto document = job.prepare(
        QDate::currentDate(),
        [&painter](const ReportDocument& d, const ReportPage& p) { return painter.page(d, p); },
        reportTextLines);
    if (!document)
        return document.error();
    return painter.finish();
}

} // namespace

Result<void> printReport(const ReportJob& job, QPagedPaintDevice& device)
{
    if (auto followed = ReportGate::check(); !followed)
        return followed.error();
    return paintPrepared(job, device);
}

bool passReportGate(const QString& title)
{
    auto followed = ReportGate::check();
    if (!followed)
        MsgBox(followed.error().message(),
               followed.error().kind == ErrorKind::Conflict ? vbInformation : vbExclamation, title);
    return followed.ok();
}

namespace {

Result<void> toPrinter(const ReportJob& job)
{
    // No print dialog is shown: the QPrinter prints as constructed, at high resolution and
    // covering the whole paper.
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    return paintPrepared(job, printer);
}

Result<void> toPdf(const ReportJob& job)
{
    const QString path = job.printFileName();
    if (path.isEmpty())
        return Error::fromText("The report has no file to be written to.");
    {
        // The writer lives only in this block, so the file is closed before it is checked below.
        QPdfWriter writer(path);
        // 1200 dots to the inch matches the image reportTextLines measures on, so growing texts
        // wrap into the lines the layout counted.
        writer.setResolution(1200);
        writer.setCreator(QApplication::applicationName());
        if (auto r = paintPrepared(job, writer); !r)
            return r;
    }
    // A missing or empty file counts as a failure even when painting reported none.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        return Error::fromText(
            QString("The file '%1' cannot be written.").arg(QDir::toNativeSeparators(path)));
    return {};
}

// Whether the pages were printed from the preview before it closed.
Result<bool> toPreview(const ReportJob& job)
{
    ReportPreview preview(job, QApplication::activeWindow());
    // Every preview takes the screen unless its job asks for a size of its own.
    if (job.windowWidth() > 0 && job.windowHeight() > 0)
        preview.resize(twipsToPixels(job.windowWidth()), twipsToPixels(job.windowHeight()));
    else if (const QScreen* screen = QApplication::primaryScreen())
        preview.resize(screen->availableGeometry().size());
    // exec blocks until the dialog closes; the dialog's destructor then stops its layout thread
    // and waits for it.
    preview.exec();
    // A layout error wins over the printed flag; closing the preview early stores no error.
    if (auto shown = preview.error(); !shown)
        return shown.error();
    return preview.printed();
}

} // namespace

namespace {

// The longest start of `text` that `metrics` draws within `width`, without blanks at its end.
QString cutToWidth(const QString& text, const QFontMetricsF& metrics, double width)
{
    int length = text.size();
    // Characters are dropped from the end until the rest fits; nothing is left when not even the
    // first character fits.
    while (length > 0 && metrics.horizontalAdvance(text.left(length)) > width)
        --length;
    // Drops a high surrogate left without its low half, so a character outside the basic plane is
    // never split.
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
        --length;
    QString cut = text.left(length);
    while (!cut.isEmpty() && cut.back().isSpace())
        cut.chop(1);
    return cut;
}

// The lines of `text` broken at blanks (or anywhere in a word too long for a line) to `width`.
QStringList wrapToWidth(const QString& text, const QFont& font, const QPaintDevice& device, double width)
{
    // The device makes the layout measure in its own dots; QTextLayout takes it as non-const.
    QTextLayout layout(text, font, const_cast<QPaintDevice*>(&device));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Each line loses the blanks it was broken at.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

namespace {

// A text in its font and the width of its column, in hundredths of a point and whole twips.
struct MeasuredText {
    QString text;
    QString family;
    // Point size times 100, so 10.5 points is 1050.
    int size = 0;
    // Bold adds 1 and italic 2, so bold italic is 3.
    int style = 0;
    // The column's width, rounded to whole twips.
    int width = 0;
    bool operator==(const MeasuredText&) const = default;
};

size_t qHash(const MeasuredText& m, size_t seed = 0)
{
    return qHashMulti(seed, m.text, m.family, m.size, m.style, m.width);
}

} // namespace

int reportTextLines(const PlacedText& text)
{
    // Texts repeat (an account's name on each of its lines, a recurring description): a thread
    // counts the lines of each text once for its font and column, keeping a bounded number.
    thread_local QHash<MeasuredText, int> counted;
    // Two texts share an entry only when text, family, size to a hundredth of a point, style and
    // rounded width all match.
    const MeasuredText key{text.text, text.family, qRound(text.size * 100),
                           int(text.bold) + 2 * int(text.italic), qRound(text.rect.width())};
    if (const auto known = counted.constFind(key); known != counted.cend())
        return known.value();
    // When the cache is full it is dropped whole, and counting starts over.
    if (counted.size() >= 20000)
        counted.clear();

    // Measured as the PDF files are drawn, at 1200 dots to the inch.
    thread_local QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 1200 / 0.0254 is about 47244 dots per meter, which is 1200 to the inch.
        image.setDotsPerMeterX(qRound(1200 / 0.0254));
        image.setDotsPerMeterY(qRound(1200 / 0.0254));
        return image;
    }();
    // About 0.833 dots per twip.
    const double dotsPerTwip = device.logicalDpiX() / 1440.0;
    // Counted at the text's own size, before any shrinking fitReportText may do.
    const QFont font = fontOf(text, text.size);
    const double width = text.rect.width() * dotsPerTwip;
    // Most texts fit their column: one line, without laying the text out in lines.
    const int lines = QFontMetricsF(font, &device).horizontalAdvance(text.text) <= width
                          ? 1
                          : int(wrapToWidth(text.text, font, device, width).size());
    counted.insert(key, lines);
    return lines;
}

DrawnText fitReportText(const PlacedText& text, const QPaintDevice& device)
{
    const double dotsPerTwip = device.logicalDpiX() / 1440.0;
    const QRectF column(text.rect.x() * dotsPerTwip, text.rect.y() * dotsPerTwip,
                        text.rect.width() * dotsPerTwip, text.rect.height() * dotsPerTwip);
    const auto metricsAt = [&](double size) {
        return QFontMetricsF(fontOf(text, size), const_cast<QPaintDevice*>(&device));
    };
    // A text may shrink to two thirds of its size (12 points to 8) before it is cut or, when
    // Whole, shrunk further.
    const double smallest = text.size * 2 / 3;
    // From here on the column is in device dots, and drawn starts at the text's own size.
    DrawnText drawn{fontOf(text, text.size), column, {}};

    if (text.fit == PlacedText::Fit::Wrap) {
        // As many lines as the rectangle holds, from its top, in the largest size they take.
        for (double size = text.size;; size = std::max(smallest, size - 0.1)) {
            const QFontMetricsF metrics = metricsAt(size);
            const double spacing = metrics.lineSpacing();
            // room is how many whole lines the rectangle holds, at least one; the 0.01 keeps a
            // height of exactly three line spacings from rounding down to two.
            const int room = std::max(1, int(column.height() / spacing + 0.01));
            QStringList lines = wrapToWidth(text.text, fontOf(text, size), device, column.width());
            if (lines.size() > room && size > smallest)
                continue;
            if (lines.size() > room) {
                // The last line takes what is left of the text, cut at the edge.
                const QString rest = lines.mid(room - 1).join(' ');
                // For example, with room 3 and five lines, lines one and two stay, and lines three
                // to five are joined and cut to the width as the third line.
                lines = lines.mid(0, room - 1) << cutToWidth(rest, metrics, column.width());
            }
            drawn.font = fontOf(text, size);
            for (int i = 0; i < lines.size(); ++i)
                drawn.lines.append(
                    {QRectF(column.left(), column.top() + i * spacing, column.width(), spacing), lines[i]});
            return drawn;
        }
    }

    double size = text.size;
    // Shrinks by 0.1 point while the text is too wide, but not below smallest.
    while (size - 0.1 >= smallest && metricsAt(size).horizontalAdvance(text.text) > column.width())
        size -= 0.1;
    if (text.fit == PlacedText::Fit::Whole) {
        // A number is drawn whole however small it must be.
        while (size > 0.2 && metricsAt(size).horizontalAdvance(text.text) > column.width())
            size -= 0.1;
    }
    drawn.font = fontOf(text, size);
    const QFontMetricsF metrics = metricsAt(size);
    // One line fills the whole column, centred vertically; a text still too wide is cut at the
    // edge.
    drawn.lines.append({column, metrics.horizontalAdvance(text.text) > column.width()
                                    ? cutToWidth(text.text, metrics, column.width())
                                    : text.text});
    return drawn;
}

Result<void> paintReport(const ReportDocument& document, QPagedPaintDevice& device)
{
    // The whole document goes onto one painter. The page size is set before begin, and a device
    // page is started before each page after the first.
    device.setPageLayout(pageLayout(document));
    QPainter painter;
    if (!painter.begin(&device))
        return Error::fromText("The report cannot be printed: the printer or file cannot be opened.");
    painter.setRenderHint(QPainter::Antialiasing);
    const double dotsPerTwip = device.logicalDpiX() / 1440.0;
    for (int i = 0; i < document.pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            // The painter is ended so the device is released before the error returns.
            painter.end();
            return Error::fromText("The report cannot be printed: a new page cannot be started.");
        }
        paintReportPage(painter, document.pages[i], dotsPerTwip);
    }
    if (!painter.end())
        return Error::fromText("The report cannot be printed: the output cannot be finished.");
    return {};
}

Result<void> writeReportPdf(const ReportDocument& document, const QString& path)
{
    if (path.isEmpty())
        return Error::fromText("The report has no file to be written to.");
    {
        // Like toPdf, but for pages already laid out; the writer's block closes the file before
        // the check below.
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setTitle(document.title);
        writer.setCreator(QApplication::applicationName());
        auto r = paintReport(document, writer);
        if (!r)
            return r;
    }
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        return Error::fromText(
            QString("The file '%1' cannot be written.").arg(QDir::toNativeSeparators(path)));
    return {};
}

Result<bool> runReportPrinted(const ReportJob& job)
{
    // Here, on the thread that owns the program's settings, before a worker lays out a page.
    if (auto followed = ReportGate::check(); !followed)
        return followed.error();
    // Outside a script the job goes straight to its destination; true means the pages reached the
    // file or the printer, or were printed from the preview.
    if (!script().installed) {
        // A file or a printer takes the pages as they are laid out; a preview needs them all.
        if (job.destination() == ReportJob::Destination::File) {
            if (auto written = toPdf(job); !written)
                return written.error();
            return true;
        }
        if (job.destination() == ReportJob::Destination::Printer) {
            if (auto printed = toPrinter(job); !printed)
                return printed.error();
            return true;
        }
        return toPreview(job);
    }
    // A scripted run lays the whole report out with no sink, so the document keeps every page, and
    // nothing goes to a printer or a preview.
    auto document = job.prepare(QDate::currentDate(), {}, reportTextLines);
    if (!document)
        return document.error();
    if (job.destination() == ReportJob::Destination::File) {
        if (auto written = writeReportPdf(document.value(), job.printFileName()); !written)
            return written.error();
    }
    script().runs.append({job, document.value()});
    // A File or Printer run reports true; a preview reports the flag setPreviewPrinted last set,
    // which is true unless changed.
    return job.destination() != ReportJob::Destination::Preview || script().previewPrinted;
}

Result<void> runReport(const ReportJob& job)
{
    // Drops whether the pages were printed and keeps only the error.
    if (auto run = runReportPrinted(job); !run)
        return run.error();
    return {};
}

Result<void> runReportScreenSized(ReportJob& job)
{
    const QSize screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->size() : QSize();
    // Screen pixels times 15 give twips at 96 dpi. With no screen the size is zero, and toPreview
    // then leaves the dialog's size as it is.
    job.setWindowHeight(screen.height() * 15);
    job.setWindowWidth(screen.width() * 15);
    return runReport(job);
}

namespace ReportScript {

void install()
{
    // Starts a scripted session: previews report printed, and no run from before is kept.
    script().installed = true;
    script().previewPrinted = true;
    script().runs.clear();
}

void uninstall()
{
    // previewPrinted stays as it was until the next install resets it.
    script().installed = false;
    script().runs.clear();
}

bool installed()
{
    return script().installed;
}

void clear()
{
    script().runs.clear();
}

const QVector<ReportRun>& runs()
{
    // The runs stay in the shared state, so a later run, clear, install or uninstall changes what
    // the reference shows.
    return script().runs;
}

void setPreviewPrinted(bool printed)
{
    script().previewPrinted = printed;
}

} // namespace ReportScript
