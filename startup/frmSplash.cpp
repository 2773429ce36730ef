/*
 * Builds the start-up splash as a frameless window that stays on top and is centred, then paints
 * it: a vertical gradient from dark red to darker red, with the program's name in large bold
 * italic and a smaller subtitle below it.
 */
#include "startup/frmSplash.h"

#include "platform/Twips.h"
#include "startup/CommonRoutines.h"

#include <QLinearGradient>
#include <QPainter>

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("frmSplash");
    // Showing without activating leaves the keyboard focus where it is while start-up goes on
    // behind the splash.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(twipsToPixels(7485), twipsToPixels(4830));
    CenterForm(this);
}

void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x80, 0, 0));
    sky.setColorAt(1, QColor(0x30, 0, 0));
    p.fillRect(rect(), sky);
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(36);
    title.setBold(true);
    title.setItalic(true);
    p.setFont(title);
    // The title's box stops a quarter of the height short of the bottom, so its text centres an
    // eighth of the height above the middle; the subtitle's box starts a third down, so it centres
    // a sixth below. With a height of 300, the title centres at 112 and the subtitle at 200.
    p.drawText(rect().adjusted(0, 0, 0, -height() / 4), Qt::AlignCenter, "Tolvane");
    QFont sub = font();
    sub.setPointSize(12);
    p.setFont(sub);
    p.drawText(rect().adjusted(0, height() / 3, 0, 0), Qt::AlignCenter, "Accounting System");
}
