#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The shared dialogs the general-ledger window opens on its boxes. Each places itself at the
// main window's top and left plus the box's, plus the offsets `y` and `x` (twips), plus the tab
// control's and the frame's places when given, and is shown modally.
namespace GeneralDialogs
{

// The calendar on a date box; the chosen day is written into the box.
void openCalendar(QLineEdit* box, double y, double x, QWidget* tabForm, QWidget* frameForm);
// The calculator on an amount box; its display is written into the box when it closes.
void openCalculator(QLineEdit* box, double y, double x, QWidget* tabForm, QWidget* frameForm);
// The New/Edit/Delete chooser: 1 New, 2 Edit, 3 Delete, 0 when cancelled.
int askNewEditDelete();

// The last dialog asked for, so that tests can see what a button opened and where.
struct Request {
    QString dialog; // "Calendar", "Calculator", "AddEdit"
    QString box;    // the box's object name
    double y = 0;
    double x = 0;
    QString frame; // the frame's object name, empty for none
};
const Request& lastRequest();
void clearLastRequest();

} // namespace GeneralDialogs
