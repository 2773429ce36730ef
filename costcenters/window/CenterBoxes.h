#pragma once

#include <QDate>

class QKeyEvent;
class QLineEdit;
class QWidget;

// The typing and leaving rules that the text boxes of the cost-center window share.
namespace CenterBoxes {

// Whether the key types into a box (a printable character or Backspace), as opposed to a key
// that moves, closes or commands.
bool typesCharacter(const QKeyEvent* event);

// Types the key into `box`: with the caret at the start of the box (and nothing selected) the
// box is emptied first and the character is upper-cased; elsewhere it is typed unchanged.
void typeAtStart(QLineEdit* box, const QKeyEvent* event);

// Whether `date` lies in the fiscal year of the system settings, both ends included.
bool inFiscalYear(QDate date);

// Whether a control that loses or gets the focus for `reason` is being left or reached by the
// user (and not because a dialog, a list or another window took the focus or gave it back).
bool leftByUser(int reason);

// Opens the special-character picker on `box`, modally; the focus goes back to the box.
void openSpecialChar(QLineEdit* box);

// A tab that shows no toolbar keeps Tab and Shift+Tab among its own controls: Tab from its last
// control goes round to the first, Shift+Tab from the first to the last, and never to the
// window's hidden box, which shows nothing. True when the key moved the focus so; for the
// tab's `focusNextPrevChild`.
bool goRound(QWidget* tab, bool next);

} // namespace CenterBoxes
