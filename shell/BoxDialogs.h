#pragma once

class QLineEdit;
class QWidget;

// The shared dialogs a module window opens on its boxes, each shown modally: placed at the main
// window's top and left plus the box's, plus the offsets `y` and `x` (twips), plus the tab
// control's and the frame's places when given.
namespace BoxDialogs {

// The calendar writes the chosen day into the box, the calculator its display.
void openCalendar(QLineEdit* box, int y, int x, QWidget* tabForm, QWidget* frameForm);
void openCalculator(QLineEdit* box, int y, int x, QWidget* tabForm, QWidget* frameForm);
// The New/Edit/Delete chooser: 1 New, 2 Edit, 3 Delete, 0 when cancelled.
int askNewEditDelete(QWidget* owner);

} // namespace BoxDialogs
