/*
 * Opens the calendar, the calculator and the New/Edit/Delete chooser modally, placing the first
 * two against the main window found from the box.
 */
#include "shell/BoxDialogs.h"

#include "shell/AddEditForm.h"
#include "shell/CalendarForm.h"
#include "shell/MDIForm1.h"
#include "shell/frmCalculator.h"

#include <QLineEdit>

namespace BoxDialogs {

namespace {

// The main window the dialogs place themselves against.
QWidget* mainWindow(QWidget* box)
{
    // The nearest MDIForm1 among the box's ancestors; failing that, the box's top-level window,
    // and no widget for a null box.
    for (QWidget* w = box; w; w = w->parentWidget()) {
        if (qobject_cast<MDIForm1*>(w))
            return w;
    }
    return box ? box->window() : nullptr;
}

} // namespace

void openCalendar(QLineEdit* box, int y, int x, QWidget* tabForm, QWidget* frameForm)
{
    CalendarForm::OpenCalendar(mainWindow(box), box, y, x, tabForm, frameForm)->exec();
}

void openCalculator(QLineEdit* box, int y, int x, QWidget* tabForm, QWidget* frameForm)
{
    frmCalculator::OpenForm(mainWindow(box), box, y, x, tabForm, frameForm)->exec();
}

int askNewEditDelete(QWidget* owner)
{
    AddEditForm form(owner);
    form.exec();
    return form.answer();
}

} // namespace BoxDialogs
