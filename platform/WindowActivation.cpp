#include "platform/WindowActivation.h"

#include "platform/ApplicationFilter.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace WindowActivation {
namespace {

bool takesKeyboard(const QWidget* w)
{
    return w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)
           && !w->testAttribute(Qt::WA_ShowWithoutActivating);
}

class Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowDeactivate)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !takesKeyboard(w))
            return false;
        if (type == QEvent::Show) {
            if (!QApplication::activeWindow())
                w->activateWindow();
        } else if (type == QEvent::WindowDeactivate) {
            // A window that hides loses the keyboard within its hiding, before it is hidden; one
            // that loses it because the user turned to another program does not hide then.
            m_closing = w;
            QTimer::singleShot(0, this, [this] { m_closing = nullptr; });
        } else if (m_closing == w) {
            m_closing = nullptr;
            QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
            if (owner && owner->isVisible() && !QApplication::activeWindow())
                owner->activateWindow();
        }
        return false;
    }

private:
    QPointer<QWidget> m_closing;
};

} // namespace

void install()
{
    ApplicationFilter::installOnce<Filter>();
}

} // namespace WindowActivation
