#include "platform/ButtonKey.h"

#include "platform/ApplicationFilter.h"
#include "platform/BoxBehaviour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QShortcutEvent>

namespace {

// A button's own Alt key, as the toolkit delivers it to the button: it takes the keys and is
// pressed by the rule below instead of at once.
class AltKeyRule : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // Two buttons of one window underlining the same letter take turns as the toolkit does.
        if (!button || static_cast<QShortcutEvent*>(event)->isAmbiguous() || !button->isEnabled()
            || button->focusPolicy() == Qt::NoFocus)
            return false;
        button->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        ButtonKey::press(button);
        return true;
    }
};

} // namespace

namespace ButtonKey {

void install()
{
    ApplicationFilter::installOnce<AltKeyRule>();
}

void press(QAbstractButton* button)
{
    const QPointer<QAbstractButton> pressed = button;
    const QPointer<QWidget> left = QApplication::focusWidget();
    const BoxBehaviour::MessagesShown before = BoxBehaviour::messagesShownSoFar();
    if (button->focusPolicy() != Qt::NoFocus)
        button->setFocus(Qt::ShortcutFocusReason);
    // A rule of the control left may have closed the button's window.
    if (!pressed)
        return;
    // Decided once the rules that run after the focus has settled have run as well (a refusal
    // that gives the keys back a moment later, a data tool's box checked then); the button looks
    // pressed meanwhile, as under a key.
    if (pressed->isEnabled())
        pressed->setDown(true);
    QMetaObject::invokeMethod(
        pressed.data(),
        [button = pressed, left, before] {
            if (!button)
                return;
            button->setDown(false);
            if (!button->isEnabled() || !button->isVisible())
                return;
            const BoxBehaviour::MessagesShown now = BoxBehaviour::messagesShownSoFar();
            QWidget* focus = QApplication::focusWidget();
            const bool noticed = now.notices != before.notices;
            const bool keptByLeft = left && left != button && focus == left;
            const bool answeredAway = focus != button && now.messages != before.messages;
            if (!noticed && !keptByLeft && !answeredAway)
                button->click();
        },
        Qt::QueuedConnection);
}

} // namespace ButtonKey
