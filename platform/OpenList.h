#pragma once

class QComboBox;
class QObject;
class QWidget;

// The dropped list of a picker, the same in every window of the program (install):
//
// - The list shows highlighted what Enter would take: the row the picker holds, or none when it
//   holds none; Down then highlights the first row. A picker that must hold a row
//   (setTakesFirstRow) opens on its first row when it holds none.
// - Enter takes the highlighted row, as a click on it does, and closes the list. With no row
//   highlighted the picker keeps its value (a center box left empty stays the main ledger): the
//   list closes and the key is then the picker's own Enter.
// - Tab and Shift+Tab take the highlighted row by the same rule, close the list and move the
//   focus on or back from the picker, as from the picker itself, unless the choice has moved the
//   focus on already.
// - Esc closes the list and changes nothing.
// - A list stays in its window: it is dropped only in the window that has the keyboard (the
//   active window, and inside a window area the active subwindow), and it closes when another
//   window is activated. The picker itself keeps to this, whoever asks (PickerCombo).
//
// The data picker (DataCombo) and the module window go on with their own Enter after the rule:
// there one Enter chooses and moves on.
namespace OpenList {

// Starts the rule for every picker of the program; once is enough, more do no harm.
void install();

// The picker whose dropped list `watched` is (the list, its viewport or the frame that holds
// it); null for anything else.
QComboBox* owner(QObject* watched);

// A picker that must hold a row: its list opens on the first row when it holds none, so that
// Enter takes it.
void setTakesFirstRow(QComboBox* picker, bool takes);

// The row highlighted in the open list of `picker` becomes its choice, as a click on it makes
// it (a row it holds already is not chosen again). False when no row is highlighted; the picker
// then keeps its value.
bool takeHighlighted(QComboBox* picker);

// Whether `picker` stands in the window that has the keyboard: the active window (none when no
// window of the program is active), and inside a window area its active subwindow (or none is
// active).
bool inActiveWindow(const QWidget* picker);

// Opens the list of `picker` as it is entered, unless its window does not have the keyboard. While a mouse
// button is held (the click that gave it the focus, on the picker or elsewhere) the list opens once the
// button is released: opened before, the release would close it again.
void dropDown(QComboBox* picker);

} // namespace OpenList
