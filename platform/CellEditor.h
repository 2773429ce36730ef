#pragma once

class QAbstractItemDelegate;
class QAbstractItemView;
class QWidget;

// A grid cell being typed into, the same in every grid of the program (install): when its window
// loses the keys (to another window of the program or of the desktop, the Help window, the menu
// bar, a question, a notice or a dialog), the cell's editor stays open with its text, caret and
// selection as the user left them. The keys come back to it with the window, and what is typed
// next goes on from there. (The grid itself would close the editor, and the next key typed on the
// grid would start a new figure.)
//
// Lost to another window (the Help among them), the figure typed so far is stored. Lost to a
// question, a notice, a dialog or the menu bar, which are done with before anything else is done,
// it is not: it is stored as the cell is left, as it would be without them, and Esc still takes it
// back; a window that closes stores it (storeAndClose). So a message shown while a figure is being
// stored (its refusal) stores nothing more.
namespace CellEditor {

// Starts the rule for every grid of the program; once is enough, more do no harm.
void install();

// The delegate of the grid cell whose open editor `editor` is, null for any other control.
QAbstractItemDelegate* delegateOf(QWidget* editor);

// Whether the current cell of `grid` has its editor open: a figure stored from it as its window
// lost the keys is still being typed, and whatever would close the editor (reading the grid's rows
// again, moving the keys on) waits until the user leaves the cell.
bool isOpenIn(const QAbstractItemView* grid);

// Stores what was typed into the cell whose editor `editor` is, and closes the editor: a window
// closing keeps the figure typed into its grid. Nothing for any other control.
void storeAndClose(QWidget* editor);

} // namespace CellEditor
