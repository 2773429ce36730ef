#include "startup/KeyPreview.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

class KeyPreviewFilter : public QObject {
public:
    KeyPreviewFilter(QWidget* form, std::function<bool(QWidget*, QKeyEvent*)> handler)
        : QObject(form), m_form(form), m_handler(std::move(handler))
    {
        watch(form);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                watch(child);
        } else if (event->type() == QEvent::KeyPress) {
            // A message box or dialog opened over the form is a child of it, but its keys are
            // its own: Esc there answers the box, it does not close the form behind it. A form
            // inside the main window (a child window) shares the main window's.
            auto* target = qobject_cast<QWidget*>(watched);
            if (target && target->window() == m_form->window())
                return m_handler(target, static_cast<QKeyEvent*>(event));
        }
        return false;
    }

private:
    void watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            watch(child);
    }

    QWidget* m_form;
    std::function<bool(QWidget*, QKeyEvent*)> m_handler;
};

} // namespace

void installKeyPreview(QWidget* form, std::function<bool(QWidget*, QKeyEvent*)> handler)
{
    new KeyPreviewFilter(form, std::move(handler));
}
