#pragma once

#include "platform/MessageBoxStyle.h"
#include "platform/Prompt.h"

#include <QString>
#include <QVector>
#include <functional>

// The system's one message box. `buttons` adds one button set, one icon and one default
// button (MsgBoxStyle); the result is the button pressed (MsgBoxResult).
// An empty title shows the program's name. `details`, a list the message is about, is shown
// beneath the prompt in a read-only box of a few lines that scrolls, so that the message fits
// the screen however long the list.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString(),
           const QString& details = QString());

// A question with Yes, No and Cancel and the question icon, answered.
Answer askYesNoCancel(const QString& prompt, const QString& title);

// The icon of a message of `severity`: none, information, exclamation or critical.
constexpr int iconFor(Severity severity)
{
    switch (severity) {
    case Severity::Notice:
        return vbInformation;
    case Severity::Warning:
        return vbExclamation;
    case Severity::Failure:
        return vbCritical;
    case Severity::Plain:
        break;
    }
    return vbOKOnly;
}

struct MessageBoxCall {
    QString text;
    int buttons = 0;
    QString title;
    QString details{};
};

// In tests, answers message boxes instead of a person and records every call.
// While installed, MsgBox shows nothing: it records the call and returns the next queued
// answer, or the box's default button when none is queued.
namespace MessageBoxScript {
void install();
void uninstall();
bool installed();
void answer(int result); // queue one answer
void clear();            // forget calls and queued answers
const QVector<MessageBoxCall>& calls();
// Runs `look` once, as the next box shows and before it is answered: what stands behind a box.
void onNextBox(std::function<void()> look);
} // namespace MessageBoxScript
