#pragma once

class QChar;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QString;
class QObject;
class QWidget;

// How the text boxes of a window behave, written once for every window that asks for it.
//
// - A box entered by key or click while it holds a value (a proposed amount, date, number or
//   text) has its whole text selected, so that the first character typed replaces it. A click
//   that drags a selection keeps that selection; a caret moved by a key before typing keeps its
//   place, so typing inserts there.
// - A box that has the focus when a notice closes is entered again by the same rule, its text
//   selected whole, where the notice refused what the box holds: it was shown as a key moved on
//   from the box or took its value (Enter, Tab, Shift+Tab, Up, Down, PageUp, PageDown). After
//   any other message (a question, the error of a command reached by a menu key, a function key
//   or a click) the box is as it was left, its caret and selection included.
// - Enter on a focused button presses it.
// - Tab into a set of option buttons gives the focus to the one chosen, so that the arrow keys
//   choose the option they move to.
// - A picker (a drop-down list) that has the focus shows it in the selection's colours; a check
//   box or option button that has it shows its focus frame, however the focus reached it (by
//   Tab, by Enter moving on or by a click).
// - Inside an editable box (a grid cell's editor included) the standard editing keys select
//   all, copy, cut, paste and undo, except where a window's menu gives the key a command of its
//   own (the main window's Ctrl+A, C, V, X and Z): there the box copies, cuts and pastes on
//   Ctrl+Insert, Shift+Delete and Shift+Insert and through its own menu.
//
// In every window of the program, whether it asked for the rules above or not (install):
// - A picker's dropped list shows highlighted what Enter takes, and Tab leaves it (OpenList).
// - Tab and Shift+Tab leave every grid, at once or after walking its cells (GridTab).
// - A grid cell being typed into keeps its figure and its editor as its window loses the keys
//   (CellEditor).
// - A box that something takes the keys from for a moment (a menu opened by a click or by its
//   key, a box's own menu, a dropped list, the menu bar, or another window: the Help, the
//   calculator, the calendar, another program) gets them back as it was left (BoxAsLeft): its
//   caret and selection, whatever its window does as the box gets the focus again, so that the
//   next key goes on from there.
// - Select all, copy, cut, paste and undo pressed in a box (takesEditingKeys) go to the box
//   alone, never to a rule of its window or tab on the keys typed there (a menu's shortcut
//   takes its key before the box sees it).
// - A control that loses the focus because its window loses the activation to a message box
//   (MessageShown) is not left, and one that gets it back as the message closes is not
//   entered; no window's or box's own rule on leaving or entering it runs then. So a refused
//   value shows its message once: the check does not run again as the message takes the focus,
//   nor as it gives the focus back.
namespace BoxBehaviour {

// Starts the rules for every window of the program; once is enough, more do no harm.
void install();

// Held while a message box is shown and while it gives the activation back: the focus taken
// from a control and given back to it then is no leaving or entering of the control.
class MessageShown {
public:
    // `notice`: a message with OK alone.
    explicit MessageShown(bool notice);
    ~MessageShown();
    MessageShown(const MessageShown&) = delete;
    MessageShown& operator=(const MessageShown&) = delete;
};
// How many message boxes have been shown since the program started, and how many of them were
// notices: a rule that must know what came meanwhile compares two counts.
struct MessagesShown {
    unsigned messages = 0;
    unsigned notices = 0;
};
MessagesShown messagesShownSoFar();

// Gives the boxes inside `window` the behaviour above, and its pickers, check boxes and option
// buttons (made by then) the focus mark; a box marked by `keepCaret` keeps its caret.
void applyTo(QWidget* window);
// The boxes inside `window` (text boxes, pickers, spin boxes and text areas, made by then) are
// never laid out smaller than their own size: they grow with the window, but a window too small
// for them scrolls or narrows its grids and lists instead. A picker sized by its contents keeps
// to the size its contents ask for now; a text box keeps the width of its longest text, up to a
// name's (ControlBuilders::ShownWhole), or where its texts have no length the least width it was
// given, or else its size hint.
void keepBoxesWhole(QWidget* window);
// A box that keeps whatever caret and selection its window gives it (a box that only holds the
// focus, for instance).
void keepCaret(QLineEdit* box);

// A box that holds an e-mail address (or a folder, a program) keeps every letter as typed,
// whatever rule its window capitalises the letters typed into its other boxes by:
// `keepLettersAsTyped` marks it once, as the window makes it, and the capitalising rules of the
// windows that hold such boxes (record tabs, bank tabs, the system information) pass each letter
// through `typedCase`.
void keepLettersAsTyped(QLineEdit* box);
// `c` as it goes into `box`: upper-cased where `capitalise` says so, unless the box keeps its
// letters as typed.
QChar typedCase(const QLineEdit* box, QChar c, bool capitalise);

// Whether `control` is a box the user types into: an editable line edit, text edit or spin box,
// or the editable field of a picker.
bool editsText(const QWidget* control);
// Select all, copy, cut, paste and undo.
bool isEditingKey(const QKeyEvent* key);
// Whether the editing keys pressed in `control` are its own and no command's: a box that shows
// text, read-only or not (one that only holds the focus excepted), a grid cell's editor, a spin
// box or the editable field of a picker. In a read-only box select all and copy work and the
// other three do nothing.
bool takesEditingKeys(const QWidget* control);

// Whether the user's last key moved on from a box or took its value (above): a notice shown
// then refuses what the box holds.
bool lastInputTakesValue();
// The box that has the focus is entered again: its whole text selected. Run when a notice that
// refused what the box holds gives the focus back.
void reenterFocusedBox();

// Whether the first character typed in `box` replaces its whole text: it was entered and nothing
// has been typed, moved or selected in it since.
bool typingReplaces(const QLineEdit* box);
// `box` has the keys back as its window is given them again, after the window's own moves of the
// focus meanwhile: the first character typed replaces its whole text only where `replaces` says
// so (typingReplaces as the window lost the keys); otherwise it goes on from the caret.
void giveBack(QLineEdit* box, bool replaces);

// Writes into `box` a value the user chose for it in a dialog (a day of the calendar, the
// calculator's result, a special character): it counts as the user's own change, as typing does,
// so whoever watches the box for what the user keyed (textEdited) hears of it and no question on
// leaving passes it over.
void setChosenText(QLineEdit* box, const QString& text);
// The same for a memo: the text a dialog chose for it counts as typed, though the dialog held the
// focus as it was written.
void setChosenText(QPlainTextEdit* memo, const QString& text);
// Whether `memo` is being given a text the user chose for it in a dialog, as setChosenText
// writes it.
bool receivesChosenText(const QWidget* memo);

} // namespace BoxBehaviour
