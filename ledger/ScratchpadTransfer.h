#pragma once

#include "ledger/EntryNumbers.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

// Moves the batch staged in Scratchpad (Accsys.mdb) into `Journal` or `Monthly` (General.mdb):
// the one copy that journal posting and the saving of a recurring entry share.
//
// It attaches Accsys.mdb to the window's General.mdb connection for the move and runs everything
// in one transaction over both files: the balance test, the copy of the nine journal columns (named,
// each amount rounded to the cent), the emptying of Scratchpad and, when asked, the next check
// number. After any failure nothing of it is written and Scratchpad keeps its lines; after
// success Scratchpad is empty, so a batch can never be moved twice.
//
// Running on the window's own connection, the move is not held up by the window's lists of that
// connection that are not yet read to their end (the journal list of a large book). Another
// connection's unfinished read of General.mdb, or of Scratchpad, would keep its file locked until
// the read ends.
namespace ScratchpadTransfer {

struct Request {
    QSqlDatabase generalDb; // the window's connection of General.mdb, not inside a transaction
    QString systemDbPath;   // Accsys.mdb, which holds Scratchpad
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
