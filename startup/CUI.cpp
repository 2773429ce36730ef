#include "startup/CUI.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>

CUI FocusHighlighter;

namespace {

// Gives a highlighted box its plain colours back as the focus leaves it for another control,
// whatever its window does at that moment: a window that ends an entry leaves its add or edit
// mode first and then sends the focus to its hidden box, where its own handler no longer
// restores the box. A list dropped or a dialog opened over the box, another window taking the
// keys and the menu bar taking them leave it highlighted, its caret and selection as they were.
class PlainOnLeaving : public QObject {
public:
    static constexpr const char* Name = "plainOnLeaving";

    explicit PlainOnLeaving(QLineEdit* box) : QObject(box)
    {
        setObjectName(Name);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
                && reason != Qt::MenuBarFocusReason)
                FocusHighlighter.onLostFocus(static_cast<QWidget*>(watched));
        }
        return false;
    }
};

} // namespace

void CUI::onGotFocus()
{
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box)
        return;
    if (!box->findChild<QObject*>(PlainOnLeaving::Name, Qt::FindDirectChildrenOnly))
        new PlainOnLeaving(box);
    box->setSelection(0, int(box->text().size()));
    QPalette p = box->palette();
    p.setColor(QPalette::Text, Qt::yellow);
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Highlight));
    box->setPalette(p);
}

void CUI::onLostFocus(QWidget* txt)
{
    auto* box = qobject_cast<QLineEdit*>(txt);
    if (!box)
        return;
    // A menu or a list dropped over the box, or the menu bar holding the keys, leaves it as it
    // is: the focus comes back to it with its caret and selection as they were.
    if (QApplication::activePopupWidget() || qobject_cast<QMenuBar*>(QApplication::focusWidget()))
        return;
    QPalette p = box->palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    box->setPalette(p);
    box->setCursorPosition(0);
    box->deselect();
}
