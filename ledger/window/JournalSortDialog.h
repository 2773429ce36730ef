#pragma once

#include "ledger/JournalSort.h"

class QWidget;

namespace JournalSortDialog {

// Shows the journal sort dialog modally; its choice, or entry number descending when cancelled.
JournalSort::Choice ask(QWidget* owner);

} // namespace JournalSortDialog
