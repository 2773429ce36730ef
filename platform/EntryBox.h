#pragma once

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

// The typing rules of a record box: entering it selects its text, so the first key typed
// replaces a proposed value; Enter moves on as Tab does; a numeric box takes only Backspace and
// "+", ",", "-", ".", "/" and the digits (the numeric set) and drops anything else.
class EntryBox : public QObject {
public:
    enum Kind { Text, Numeric };

    static void install(QLineEdit* box, Kind kind = Text)
    {
        auto* rules = new EntryBox(kind, box);
        rules->setObjectName(kind == Numeric ? QStringLiteral("NumericEntry") : QStringLiteral("TextEntry"));
        box->installEventFilter(rules);
    }

    // Whether `box` takes only the numeric set (an amount, a rate, a date).
    static bool numeric(const QLineEdit* box)
    {
        return box->findChild<QObject*>(QStringLiteral("NumericEntry"), Qt::FindDirectChildrenOnly) != nullptr;
    }

    static bool inNumericSet(QChar c) { return c.unicode() >= 43 && c.unicode() <= 57; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The rules watch their own box only. A box that is being destroyed is no longer a
        // QLineEdit (its focus leaves from ~QWidget), and the cast then finds nothing to rule.
        if (watched != parent())
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box)
            return false;
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
            return false;
        }
        if (event->type() != QEvent::KeyPress || box->isReadOnly())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(box, &tab);
            return true;
        }
        if (m_kind == Numeric && !key->text().isEmpty() && key->text().at(0).isPrint()
            && !(key->modifiers() & Qt::ControlModifier) && !inNumericSet(key->text().at(0)))
            return true;
        return false;
    }

private:
    EntryBox(Kind kind, QObject* parent) : QObject(parent), m_kind(kind) {}
    Kind m_kind;
};
