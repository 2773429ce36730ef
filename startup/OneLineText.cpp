#include "startup/OneLineText.h"

#include "platform/ApplicationFilter.h"
#include "platform/TextRules.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace {

// Strips the dropped characters, the lines of a pasted text joined by blanks, then lets the box's
// own validator (if any) judge the rest.
class OneLineValidator : public QValidator {
public:
    OneLineValidator(const QValidator* own, QObject* parent) : QValidator(parent), m_own(own) {}

    State validate(QString& input, int& pos) const override
    {
        input = TextRules::withoutControlCharacters(input, &pos);
        return m_own ? m_own->validate(input, pos) : Acceptable;
    }

    void fixup(QString& input) const override
    {
        if (m_own)
            m_own->fixup(input);
    }

private:
    QPointer<const QValidator> m_own;
};

// Puts the stripping validator in front of whatever validator the box has now. It is looked at
// again whenever the box can take text (polish, focus, a drag), so a validator set later is
// wrapped too.
void cover(QLineEdit* box)
{
    const QValidator* current = box->validator();
    if (dynamic_cast<const OneLineValidator*>(current))
        return;
    box->setValidator(new OneLineValidator(current, box));
}

class OneLineTextFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::FocusIn:
        case QEvent::DragEnter:
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                cover(box);
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

QString withoutControlCharacters(const QString& text)
{
    return TextRules::withoutControlCharacters(text);
}

void installOneLineTextFilter()
{
    ApplicationFilter::installOnce<OneLineTextFilter>();
}
