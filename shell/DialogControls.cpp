#include "shell/DialogControls.h"

#include "platform/Twips.h"
#include "shell/DialogPlacement.h"

#include <QPushButton>
#include <QAbstractButton>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

namespace
{

QPointF twipsOf(const QPoint& pixels)
{
    return {pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y())};
}

std::optional<QPointF> containerTwips(const QWidget* container)
{
    if (!container)
        return std::nullopt;
    return twipsOf(container->pos());
}

} // namespace

void placeTwips(QWidget* control, double left, double top, double width, double height)
{
    control->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                         twipsToPixels(height));
}

QPushButton* taggedButton(QWidget* parent, const char* name, const char* tag, double left, double top,
                          double width, double height)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty("Tag", tag);
    placeTwips(button, left, top, width, height);
    return button;
}

void fixSizeTwips(QWidget* dialog, double width, double height)
{
    dialog->setFixedSize(twipsToPixels(width), twipsToPixels(height));
}

void previewKeys(QWidget* window, QObject* filter)
{
    for (QWidget* control : window->findChildren<QWidget*>())
        control->installEventFilter(filter);
}

void clearOption(QAbstractButton* option)
{
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(exclusive);
}

void placeBelowBox(QWidget* dialog, QWidget* ParentForm, QWidget* txt, int Y, int X, QWidget* TabForm,
                   QWidget* FrameForm)
{
    QPoint parentPixels;
    if (ParentForm)
        parentPixels = ParentForm->isWindow() ? ParentForm->frameGeometry().topLeft()
                                              : ParentForm->mapToGlobal(QPoint());
    const QPointF twips = anchoredPosition(twipsOf(parentPixels), txt ? twipsOf(txt->pos()) : QPointF(), Y, X,
                                           containerTwips(TabForm), containerTwips(FrameForm));

    QScreen* screen = QGuiApplication::screenAt(QPoint(twipsToPixels(twips.x()), twipsToPixels(twips.y())));
    if (!screen && ParentForm)
        screen = ParentForm->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QSizeF size(pixelsToTwips(dialog->width()), pixelsToTwips(dialog->height()));
    dialog->move(screen ? keepOnScreen(twips, size, screen->availableGeometry())
                        : QPoint(twipsToPixels(twips.x()), twipsToPixels(twips.y())));
}

ClickPanel::ClickPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
}

void ClickPanel::setSunken(bool sunken)
{
    setFrameShadow(sunken ? QFrame::Sunken : QFrame::Raised);
}

void ClickPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

void ClickPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    emit released();
    if (inside)
        emit clicked();
}

void ClickPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
