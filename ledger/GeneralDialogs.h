#pragma once

#include "ledger/JournalSort.h"

class QLineEdit;
class QWidget;

// The shared dialogs the general-ledger window opens, each shown modally.
namespace GeneralDialogs {

// The calendar and the calculator on a box: placed at the main window's top and left plus the
// box's, plus the offsets `y` and `x` (twips), plus the tab control's and the frame's places when
// given. The calendar writes the chosen day into the box, the calculator its display.
void openCalendar(QLineEdit* box, int y, int x, QWidget* tabForm, QWidget* frameForm);
void openCalculator(QLineEdit* box, int y, int x, QWidget* tabForm, QWidget* frameForm);
// The New/Edit/Delete chooser: 1 New, 2 Edit, 3 Delete, 0 when cancelled.
int askNewEditDelete(QWidget* owner);
// The journal sort dialog's choice (entry number, descending, when cancelled).
JournalSort::Choice askJournalSort(QWidget* owner);

} // namespace GeneralDialogs
