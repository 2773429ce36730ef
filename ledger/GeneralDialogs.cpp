/*
 * Opens the shared calendar, calculator, New/Edit/Delete and journal-sort dialogs modally, each
 * placed against the window `ownerWindow` picks. Each chooser's answer is returned once its `exec`
 * ends.
 */
#include "ledger/GeneralDialogs.h"

#include "ledger/frmJournalSort.h"
#include "shell/AddEditForm.h"
#include "shell/CalendarForm.h"
#include "shell/frmCalculator.h"
#include "startup/CommonRoutines.h"

#include <QApplication>
#include <QLineEdit>

namespace GeneralDialogs {

namespace {

// The window the dialogs place themselves against: the main window when the box stands in it.
QWidget* ownerWindow(QWidget* box)
{
    // A box inside the main window is placed against the main window, any other box against its
    // own top-level window, and a null box gets no owner.
    QWidget* main = mainWindow();
    if (main && box && main->isAncestorOf(box))
        return main;
    return box ? box->window() : nullptr;
}

} // namespace

void openCalendar(QLineEdit* box, int y, int x, QWidget* tabForm, QWidget* frameForm)
{
    CalendarForm::OpenCalendar(ownerWindow(box), box, y, x, tabForm, frameForm)->exec();
}

void openCalculator(QLineEdit* box, int y, int x, QWidget* tabForm, QWidget* frameForm)
{
    frmCalculator::OpenForm(ownerWindow(box), box, y, x, tabForm, frameForm)->exec();
}

int askNewEditDelete(QWidget* owner)
{
    AddEditForm form(owner);
    // The answer is read only after `exec` returns, once the dialog has closed.
    form.exec();
    return form.answer();
}

JournalSort::Choice askJournalSort(QWidget* owner)
{
    frmJournalSort form(owner);
    form.exec();
    return form.choice();
}

} // namespace GeneralDialogs
