#pragma once

#include <QString>

// What the core hands a window to put to the user, as data. The window chooses the box's buttons
// and icon; the core never does.

// A question answered yes or no: the text and the title (empty for the program's name).
struct Question {
    QString text;
    QString title;
};

// How grave a message is: a plain statement, a notice, a warning or a failure.
enum class Severity { Plain, Notice, Warning, Failure };
