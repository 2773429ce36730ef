#pragma once

#include "ledger/JournalSort.h"
#include "shell/SortDialog.h"

// The dialog in which the user chooses how the general ledger lists journal entries: by entry
// number or by transaction date, descending or ascending (the shared sort dialog with two sort
// options).
//
// Use: `frmJournalSort form(owner); form.exec();` then read `form.choice()` (or the options
// `OptionSort(1)` and `OptionOrder(1)` themselves); a fresh dialog each time, with no option set.
class frmJournalSort : public SortDialog {
    Q_OBJECT

public:
    explicit frmJournalSort(QWidget* owner = nullptr);

    // The caller's reading: by date when "Transaction Date" is set, ascending when "Ascending" is.
    JournalSort::Choice choice() const;

protected:
    // The title bar's close button: the caller then reads a dialog with no option set at all.
    void closeEvent(QCloseEvent* event) override;
};
