#include "ledger/LedgerMessages.h"
#include "ledger/window/GeneralReportPrint.h"

#include "platform/MessageBox.h"
#include "platform/ReportRender.h"
#include "platform/Twips.h"
#include "resources/StringTable.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

// The hourglass for as long as the command runs; gone before any message shows.
class Hourglass {
public:
    Hourglass() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~Hourglass() { restore(); }
    void restore()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

// The preview's size is kept in 16 bits of twips; a larger screen gets the largest size that fits.
int twipsOf(int pixels)
{
    return int(std::min(pixelsToTwips(pixels), 32767.0));
}

} // namespace

QString PrintGeneralReport(const QSqlDatabase& generalDb, const ReportRequest& request, ReportJob& job)
{
    Hourglass hourglass;
    const std::optional<ReportMessage> message =
        PrepareGeneralReport(generalDb, request, ReportContextFromSystem(), job);
    if (message) {
        hourglass.restore();
        MsgBox(message->text, iconFor(message->severity), message->title);
        if (!message->thenRun)
            return message->focus;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        job.setWindowHeight(twipsOf(screen->size().height()));
        job.setWindowWidth(twipsOf(screen->size().width()));
    }
    hourglass.restore();
    if (auto run = runReport(job); !run)
        MsgBox(run.error().message(), vbCritical, LoadResString(LedgerText::Reports));
    return QString();
}
