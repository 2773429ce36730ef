#pragma once

#include <QPointer>
#include <QString>

class QLineEdit;
class QObject;

// A box as the user left it when something took the keys from it for a moment (a menu or a list
// dropped over it, the menu bar, another window of the program or of the desktop: the Help, the
// calculator, the calendar, another program, another module window): its text, caret and
// selection, and whether the first character typed would have replaced its whole text then.
//
// The rules of a window on a box getting the keys back may select its whole text (a highlight on
// entering); the box is put back once they have run, so that what is typed next goes on from
// where it was left, in every window alike. A text changed meanwhile (the calculator's result,
// a day chosen in the calendar, a menu's command) is not a text left: the window's rules stand.
struct BoxAsLeft {
    QPointer<QLineEdit> box;
    QString text;
    int selectionStart = -1;
    int selectionLength = 0;
    int cursor = 0;
    bool typingReplaces = false;

    // The box `control` is, or whose field it is (an editable picker); empty for any other control.
    static BoxAsLeft of(QObject* control);
    // Whether this is what `control` (the box, or its editable picker) was left as.
    bool isOf(const QObject* control) const;
    // Puts the caret and selection back when the box has the keys and its text is as left.
    void putBack() const;
};
