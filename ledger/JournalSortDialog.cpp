/*
 * Runs the journal sort form modally, then returns its choice however the form was closed.
 */
#include "ledger/JournalSortDialog.h"

#include "ledger/frmJournalSort.h"

namespace JournalSortDialog {

JournalSort::Choice ask(QWidget* owner)
{
    frmJournalSort form(owner);
    form.exec();
    return form.choice();
}

} // namespace JournalSortDialog
