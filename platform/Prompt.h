#pragma once

#include <QString>

// What the core hands a window to put to the user, as data. The window chooses the box's buttons
// and icon; the core never does.

// A question answered yes or no: the text and the title (empty for the program's name), and the
// list it is about, shown scrolled beneath the text (empty for none), so that the question stays
// short however long the list.
struct Question {
    QString text;
    QString title;
    QString details{};
};

// The answer to a question put with Yes, No and Cancel.
enum class Answer { Yes, No, Cancel };

// How grave a message is: a plain statement, a notice, a warning or a failure.
enum class Severity { Plain, Notice, Warning, Failure };
