#pragma once

#include <QString>
#include <QVector>

// The system's one message box. `buttons` adds one button set, one icon and one default
// button, as the values below; the result is the button pressed.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// An empty title shows the program's name.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());

struct MessageBoxCall {
    QString text;
    int buttons = 0;
    QString title;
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
} // namespace MessageBoxScript
