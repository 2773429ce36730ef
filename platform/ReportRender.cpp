#include "platform/ReportRender.h"

#include "platform/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace
{

struct Script {
    bool installed = false;
    QVector<ReportRun> runs;
};

Script& script()
{
    static Script s;
    return s;
}

QPageLayout pageLayout(const ReportDocument& document)
{
    const QSizeF inches = document.pageSize / 1440.0;
    const QPageSize size(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

Qt::Alignment alignment(ReportItem::Align align)
{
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

void paintPage(QPainter& painter, const ReportPage& page, double dotsPerTwip)
{
    const auto scaled = [dotsPerTwip](const QRectF& r) {
        return QRectF(r.x() * dotsPerTwip, r.y() * dotsPerTwip, r.width() * dotsPerTwip,
                      r.height() * dotsPerTwip);
    };
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, 15 * dotsPerTwip)); // one pixel at 96 dpi
    painter.setPen(pen);
    for (const PlacedLine& line : page.lines) {
        const QRectF r = scaled(line.rect);
        if (line.box)
            painter.drawRect(r);
        else
            painter.drawLine(r.topLeft(), r.topRight());
    }
    for (const PlacedText& text : page.texts) {
        QFont font = text.family.isEmpty() ? QApplication::font() : QFont(text.family);
        font.setPointSizeF(text.size);
        font.setBold(text.bold);
        font.setItalic(text.italic);
        painter.setFont(font);
        const QRectF r = scaled(text.rect);
        painter.save();
        painter.setClipRect(r.adjusted(-1, -1, 1, 1));
        painter.drawText(r, int(alignment(text.align)) | Qt::TextSingleLine, text.text);
        painter.restore();
    }
}

Result<void> toPrinter(const ReportDocument& document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(document.title);
    return paintReport(document, printer);
}

Result<void> toPreview(const ReportDocument& document, const ReportJob& job)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(document.title);
    printer.setPageLayout(pageLayout(document));
    QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
    preview.setWindowTitle(document.title);
    if (job.windowWidth() > 0 && job.windowHeight() > 0)
        preview.resize(twipsToPixels(job.windowWidth()), twipsToPixels(job.windowHeight()));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&document](QPrinter* p) { paintReport(document, *p); });
    preview.exec();
    return {};
}

} // namespace

Result<void> paintReport(const ReportDocument& document, QPagedPaintDevice& device)
{
    device.setPageLayout(pageLayout(document));
    QPainter painter;
    if (!painter.begin(&device))
        return Error::fromText("The report cannot be printed: the printer or file cannot be opened.");
    painter.setRenderHint(QPainter::Antialiasing);
    const double dotsPerTwip = device.logicalDpiX() / 1440.0;
    for (int i = 0; i < document.pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return Error::fromText("The report cannot be printed: a new page cannot be started.");
        }
        paintPage(painter, document.pages[i], dotsPerTwip);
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

Result<void> runReport(const ReportJob& job)
{
    auto document = job.prepare();
    if (!document)
        return document.error();
    Result<void> result;
    if (job.destination() == ReportJob::Destination::File)
        result = writeReportPdf(document.value(), job.printFileName());
    else if (!script().installed)
        result = job.destination() == ReportJob::Destination::Printer ? toPrinter(document.value())
                                                                      : toPreview(document.value(), job);
    if (result && script().installed)
        script().runs.append({job, document.value()});
    return result;
}

namespace ReportScript
{

void install()
{
    script().installed = true;
    script().runs.clear();
}

void uninstall()
{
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
    return script().runs;
}

} // namespace ReportScript
