/*
 * Shows a report job page by page while a worker thread lays it out. The thread's page sink packs
 * each page into compressed bytes under the mutex and posts pagesArrived to the dialog's thread.
 * That call shows the first page once it exists and refreshes the buttons and the page label.
 * Pages are unpacked only when shown or asked for through page(). Closing the dialog sets the
 * cancel flag, which the sink turns into an error that stops the layout, and the destructor waits
 * for the thread before deleting it.
 */
#include "platform/ReportPreview.h"

#include "platform/MessageBox.h"
#include "platform/ReportRender.h"

#include <QDataStream>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Writes the texts and then the lines, each list after its count, with the enums as qint8;
// unpackPage must read the same fields in the same order. Compression level 1 favours speed over
// size, since every page passes through here on the layout thread.
QByteArray packPage(const ReportPage& page)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(page.texts.size());
    for (const PlacedText& t : page.texts)
        out << t.rect << t.text << qint8(t.align) << t.family << t.size << t.bold << t.italic << t.source
            << qint8(t.fit);
    out << qint32(page.lines.size());
    for (const PlacedLine& l : page.lines)
        out << l.rect << l.box;
    return qCompress(bytes, 1);
}

// Reading stops at the first stream error, so damaged bytes give a page holding only the items
// read before the error.
ReportPage unpackPage(const QByteArray& packed)
{
    ReportPage page;
    QDataStream in(qUncompress(packed));
    qint32 count = 0;
    in >> count;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        PlacedText t;
        qint8 align = 0;
        qint8 fit = 0;
        in >> t.rect >> t.text >> align >> t.family >> t.size >> t.bold >> t.italic >> t.source >> fit;
        t.align = ReportItem::Align(align);
        t.fit = PlacedText::Fit(fit);
        page.texts.append(t);
    }
    in >> count;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        PlacedLine l;
        in >> l.rect >> l.box;
        page.lines.append(l);
    }
    return page;
}

} // namespace

// One page, as large as the window allows, on white paper.
class ReportPageView : public QWidget {
public:
    explicit ReportPageView(QWidget* parent) : QWidget(parent)
    {
        // The gray background shows around the white paper that paintEvent draws.
        setMinimumSize(200, 260);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::gray);
        setPalette(p);
    }

    void setPage(const ReportPage& page, const QSizeF& size)
    {
        m_page = page;
        m_size = size;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_size.isEmpty())
            return;
        QPainter painter(this);
        // The paper keeps its proportions and fits the widget less 10 pixels on each side. For
        // example, a 12240 by 15840 twip page in a 900 by 1000 widget takes min(880/12240,
        // 980/15840), about 0.0619 pixels per twip.
        const double scale = std::min((width() - 20) / m_size.width(), (height() - 20) / m_size.height());
        const QSizeF paper = m_size * scale;
        const QPointF origin((width() - paper.width()) / 2, (height() - paper.height()) / 2);
        painter.fillRect(QRectF(origin, paper), Qt::white);
        painter.translate(origin);
        // The page is painted at the screen's resolution and scaled to the paper shown.
        const double dotsPerTwip = logicalDpiX() / 1440.0;
        // paintReportPage multiplies twips by dotsPerTwip, so dividing the scale by it leaves
        // twips times scale, which is the paper's pixels.
        painter.scale(scale / dotsPerTwip, scale / dotsPerTwip);
        painter.setRenderHint(QPainter::Antialiasing);
        paintReportPage(painter, m_page, dotsPerTwip);
    }

private:
    ReportPage m_page;
    QSizeF m_size;
};

ReportPreview::ReportPreview(const ReportJob& job, QWidget* parent) : QDialog(parent), m_job(job)
{
    createControls();
    // The layout runs on this thread. It touches the page list and the error only under m_mutex,
    // the flags only through atomics, and the dialog only through queued calls.
    m_thread = QThread::create([this]() {
        auto document = m_job.prepare(
            QDate::currentDate(),
            [this](const ReportDocument& d, const ReportPage& p) {
                // Once the dialog is closing, this error ends the layout at the next page, so the
                // destructor's wait is short; it is not stored, since m_cancel is checked again
                // below.
                if (m_cancel)
                    return Result<void>(Error::fromText("The preview was closed."));
                const QByteArray packed = packPage(p);
                {
                    QMutexLocker lock(&m_mutex);
                    // The page size is taken with the first page, and showPage reads it under the
                    // same lock.
                    if (m_pages.isEmpty())
                        m_pageSize = d.pageSize;
                    m_pages.append(packed);
                }
                QMetaObject::invokeMethod(this, &ReportPreview::pagesArrived, Qt::QueuedConnection);
                return Result<void>();
            },
            reportTextLines);
        if (!document && !m_cancel) {
            QMutexLocker lock(&m_mutex);
            m_error = document.error().message();
        }
        // Set after any error is stored, so a finished layout's error is already in place when
        // updateControls reads it; the queued call below then drops the "+" and settles the Print
        // button.
        m_finished = true;
        QMetaObject::invokeMethod(this, &ReportPreview::pagesArrived, Qt::QueuedConnection);
    });
    m_thread->start();
}

ReportPreview::~ReportPreview()
{
    // The sink sees the flag at the next page and stops the layout; the wait keeps the thread from
    // using the dialog after it is gone.
    m_cancel = true;
    m_thread->wait();
    delete m_thread;
}

void ReportPreview::createControls()
{
    // The title the pages print: the Title formula the job set, else the one the definition
    // gives itself; a report without a Title formula is captioned with the definition's title.
    auto definition = ReportDefinition::read(m_job.reportPath());
    QString title = definition ? definition->title : m_job.reportFileName();
    std::optional<ReportFormula> printed;
    if (definition) {
        if (const int at = definition->formulaIndex(QStringLiteral("Title")); at >= 0)
            printed = definition->formulas[at];
    }
    // A Title formula from the job replaces the definition's, matched without regard to case; when
    // several match, the last one wins.
    for (const ReportFormula& formula : m_job.formulas()) {
        if (formula.name().compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0)
            printed = formula;
    }
    // Only a formula that reads no fields can be evaluated here, against an empty row; a value
    // that is not text, or is blank, leaves the caption as it was.
    if (printed && printed->fields().isEmpty()) {
        const auto value = printed->evaluate(ReportRow(), QDate::currentDate());
        if (value && value->kind() == ReportValue::Kind::Text && !value->textValue().trimmed().isEmpty())
            title = value->textValue();
    }
    setWindowTitle(title);
    m_view = new ReportPageView(this);
    m_pageLabel = new QLabel(this);
    m_first = new QPushButton(tr("First"), this);
    m_previous = new QPushButton(tr("Previous"), this);
    m_next = new QPushButton(tr("Next"), this);
    m_last = new QPushButton(tr("Last"), this);
    m_print = new QPushButton(tr("Print..."), this);
    auto* close = new QPushButton(tr("Close"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_first, m_previous, m_next, m_last})
        buttons->addWidget(b);
    buttons->addWidget(m_pageLabel, 1, Qt::AlignCenter);
    buttons->addWidget(m_print);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);
    // showPage ignores out-of-range indices, so these buttons need no bounds of their own.
    connect(m_first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_current - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_current + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(m_print, &QPushButton::clicked, this, &ReportPreview::print);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The preview opens with the focus on Print..., so Enter prints; the page buttons are
    // disabled until their pages arrive and cannot hold it.
    m_print->setDefault(true);
    m_print->setFocus(Qt::OtherFocusReason);
    resize(900, 1000);
    updateControls();
}

int ReportPreview::pageCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_pages.size();
}

Result<void> ReportPreview::error() const
{
    QMutexLocker lock(&m_mutex);
    if (m_error.isEmpty())
        return {};
    return Error::fromText(m_error);
}

// The page is unpacked while the lock is held, so the layout thread waits to append while a page
// is decoded.
ReportPage ReportPreview::page(int index) const
{
    QMutexLocker lock(&m_mutex);
    return index >= 0 && index < m_pages.size() ? unpackPage(m_pages[index]) : ReportPage();
}

void ReportPreview::showPage(int index)
{
    // This also ignores a page that is not laid out yet.
    if (index < 0 || index >= pageCount())
        return;
    m_current = index;
    QSizeF size;
    {
        QMutexLocker lock(&m_mutex);
        size = m_pageSize;
    }
    m_view->setPage(page(index), size);
    updateControls();
}

void ReportPreview::pagesArrived()
{
    // Only the first arrival changes the page shown; later arrivals only update the count and the
    // buttons.
    if (m_current < 0 && pageCount() > 0)
        showPage(0);
    updateControls();
}

void ReportPreview::updateControls()
{
    const int count = pageCount();
    QString text = count == 0 ? QString() : tr("Page %1 of %2").arg(m_current + 1).arg(count);
    // While the layout runs, a "+" marks the count as still growing, as in "Page 3 of 120+".
    if (!m_finished && count > 0)
        text += "+";
    m_pageLabel->setText(text);
    m_first->setEnabled(m_current > 0);
    m_previous->setEnabled(m_current > 0);
    m_next->setEnabled(m_current + 1 < count);
    m_last->setEnabled(m_current + 1 < count);
    // Printing lays the report out anew, so it need not wait for the preview's pages; a report
    // whose layout failed is not printed.
    m_print->setEnabled(!m_finished || error());
}

void ReportPreview::print()
{
    // Printing uses the job, not this dialog's pages: printReport checks the gate and lays the
    // report out again on this thread.
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (auto done = printReport(m_job, printer); !done) {
        MsgBox(done.error().message(), vbCritical);
        return;
    }
    // Set only when the print dialog was accepted and every page reached the printer; toPreview
    // returns this flag.
    m_printed = true;
}
