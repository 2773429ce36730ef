#pragma once

#include "ledger/EntryNumbers.h"
#include "platform/Result.h"

#include <QString>
#include <QtGlobal>

// Moves the batch staged in Scratchpad (Accsys.mdb) into `Journal` or `Monthly` (General.mdb):
// the one copy that journal posting and the saving of a recurring entry share.
//
// It opens a connection of its own to Accsys.mdb, attaches General.mdb and runs everything in
// one transaction over both files: the balance test, the copy of the nine journal columns (named,
// each amount rounded to the cent), the emptying of Scratchpad and, when asked, the next check
// number. After any failure nothing of it is written and Scratchpad keeps its lines; after
// success Scratchpad is empty, so a batch can never be moved twice.
//
// A connection that holds an unfinished read of Journal, Monthly, System or Scratchpad (a list
// not yet read to its end) keeps the files locked: such readers are finished or cleared before
// the move and re-read after it.
namespace ScratchpadTransfer
{

struct Request {
    QString systemDbPath;
    QString generalDbPath;
    EntryNumbers::Book book = EntryNumbers::Book::Journal;
    // The check number box of the journal: when not empty, its leading number plus 1 becomes the
    // next check number of General.mdb's System row.
    QString checkNumberText;
};

struct Outcome {
    qint32 entryNumber = 0; // the number the lines were written under (0 when there was none)
    int lines = 0;
    QString nextCheckNumber; // empty when the next check number was left alone
};

// Refuses a batch whose debits and credits, each line rounded to the cent, differ: error 349
// "Entries are not in balance!". An empty batch moves nothing and succeeds.
Result<Outcome> move(const Request& request);

} // namespace ScratchpadTransfer
