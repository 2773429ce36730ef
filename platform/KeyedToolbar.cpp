/*
 * Makes a toolbar's buttons reachable by Tab and pressable by Enter: reachByTab gives each button
 * Tab focus and puts one shared filter on it, which turns Return or keypad Enter on the focused
 * button into a click.
 */
#include "platform/KeyedToolbar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>

namespace {

// Enter on a focused toolbar button presses it; Space already does.
class EnterPresses : public QObject {
public:
    static EnterPresses* instance()
    {
        // One filter for the whole program, parented to the application object so it lives as long
        // as the application does.
        static auto* filter = [] {
            auto* f = new EnterPresses;
            f->setParent(qApp);
            return f;
        }();
        return filter;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QToolButton*>(watched);
        if (!button || !button->hasFocus() || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (button->isEnabled())
            button->click();
        // Enter on the focused button is consumed whether or not it clicks, so it never travels on
        // to the toolbar or window.
        return true;
    }
};

} // namespace

void KeyedToolbar::reachByTab(QToolBar* toolbar)
{
    toolbar->setFocusPolicy(Qt::ClickFocus);
    for (QAction* action : toolbar->actions()) {
        QWidget* button = toolbar->widgetForAction(action);
        if (!button)
            continue;
        button->setFocusPolicy(Qt::TabFocus);
        // Removing before installing leaves a single filter per button when reachByTab runs again
        // on the same toolbar.
        button->removeEventFilter(EnterPresses::instance());
        button->installEventFilter(EnterPresses::instance());
    }
}
