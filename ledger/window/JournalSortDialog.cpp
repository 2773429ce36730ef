/*
 * Runs the sort form modally and returns the choice it holds afterwards.
 */
#include "ledger/window/JournalSortDialog.h"

#include "ledger/window/frmJournalSort.h"

namespace JournalSortDialog {

JournalSort::Choice ask(QWidget* owner)
{
    frmJournalSort form(owner);
    form.exec();
    return form.choice();
}

} // namespace JournalSortDialog
