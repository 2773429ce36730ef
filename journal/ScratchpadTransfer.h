#pragma once

#include "journal/EntryNumbers.h"
#include "journal/JournalWriter.h"
#include "journal/StagedLines.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// Moves the batch a window staged in Scratchpad (Accsys.mdb) into `Journal` or `Monthly`
// (General.mdb): the one copy that journal posting and the saving of a recurring entry share.
// The batch is the lines of the request's module and nothing else: lines other windows staged
// under their own letters are neither read, nor written, nor emptied.
//
// It attaches Accsys.mdb to the window's General.mdb connection for the move and runs everything
// in one transaction over both files. Into `Journal` the batch goes through the journal writer
// (JournalWriter), which reads it inside its transaction and applies its rules (limits, balance,
// checks used elsewhere, the next check number), with the emptying of Scratchpad as the module's
// rows. Into `Monthly` the move copies the nine columns itself (named, each amount rounded to the
// cent) after the same tests of limits and balance. After any failure or question nothing of it
// is written and Scratchpad keeps its lines; after success the lines moved have left Scratchpad,
// so a batch can never be moved twice.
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
    // The module letter of the window's lines: only they are moved, and the journal lines
    // written carry it.
    QChar module = StagedLines::JournalModule;
    // The next check number of General.mdb's System row becomes at least the leading number
    // plus 1 of the highest check number the batch's lines carry, and of this one when it is not
    // empty (CheckNumbers::advance).
    QString checkNumberText;
    // The entry the window shows; when given, Scratchpad must hold exactly its lines.
    std::optional<StagedLines::ShownEntry> shown;
    // Check numbers that the user agreed to post although other entries used them on the bank
    // account.
    QStringList confirmedChecks;
    // Set: a trial before a check is printed for this line of the entry being keyed, not yet
    // staged (JournalWriter's trial, the balance aside): the batch and the line meet the posting's
    // rules or are refused as the posting would refuse them; nothing is written.
    std::optional<JournalWriter::Line> pending;
    // Set without a pending line: a trial of the batch as it stands, whole (JournalWriter's trial),
    // before a check is printed again for it; nothing is written.
    bool trial = false;
};

// Journal lines on the bank integration account whose check numbers other entries used already
// and that are not among the confirmed ones, or whose printed checks they no longer match: when
// there are any, nothing was written, and the move is asked again or not at all.
struct Outcome : JournalWriter::CheckOutcome {
    int lines = 0;
};

// Refuses, writing nothing:
//  - a batch of the module that is not the entry shown (notShownText());
//  - a line or an entry past the limits of JournalLimits (462; a recurring entry's sides
//    entryTooLargeText());
//  - a batch whose debits and credits, each line rounded to the cent, differ: error 349
//    "Entries are not in balance!";
//  - a check number whose next one does not fit (CheckNumbers::checkFollowingFits).
// A module without staged lines moves nothing and succeeds.
Result<Outcome> move(const Request& request);

// The refusal of a batch that is not the entry the window shows.
QString notShownText();

} // namespace ScratchpadTransfer
