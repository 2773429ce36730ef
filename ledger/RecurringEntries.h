#pragma once

#include "journal/ScratchpadTransfer.h"
#include "journal/StagedLines.h"
#include "platform/Result.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

// Recurring ("monthly") entries: keyed like a journal entry into Scratchpad, saved into
// `Monthly` of General.mdb, and posted into `Journal` each time their date has come.
//
//  1. A read-only user keys, saves and deletes nothing (WriteAccess); the posting of due entries
//     runs for every user, as the window opens.
//  2. A staged amount is a currency value rounded to the cent (stageLine): 237. Zero is staged.
//  3. An entry whose debits and credits differ is not saved: 349 "Entries are not in balance!",
//     as a journal entry is; otherwise it would post unbalanced every month.
//  4. Saving copies the lines of module "M" into `Monthly` and removes them from Scratchpad in
//     one transaction; an entry number used meanwhile gives way to the next free one. Lines other
//     windows staged under their letters are never read, saved or emptied.
//  5. PostMonthly posts every due line or none, in one transaction. A line is due when its date
//     is on or before today. A recurring entry k is posted as journal entry k plus the highest
//     journal entry number (1 for an empty journal), 32-bit.
//  6. A recurring entry is posted only as a whole balanced set: when only some of its lines are
//     due and they do not balance, they wait until the rest is due, and their dates stay. Due
//     lines whose debits or credits pass the largest entry (JournalLimits) stop the run.
//  6a. A recurring entry with a due line whose lines, all of them, do not balance, or whose due
//     lines name an account that is not a postable account of the chart (or, on a cost center,
//     of the center's ledger table), or are dated before the fiscal year the books are in (the
//     writer's own rule, JournalWriter::yearRefusal), is held back: it is not posted, the
//     rest of the run is, and the window names it as it opens (heldBackText).
//  6b. An entry that waits (rule 6) is named as well, with the date its last line falls due, so
//     that a line keyed with a date far ahead does not hold its entry back unseen.
//  6c. Books with no fiscal year, or one the journal writer refuses as too long, take no
//     recurring entry: every due entry is held back, nothing moves, and the window says why and
//     where the year is set (JournalWriter::checkYearSet).
//  7. Each posted line's date moves one month ahead with QDate::addMonths (31 January becomes
//     28 or 29 February). A line several months behind is posted once per opening, with its own
//     date, until it has caught up.
//
// Messages, as the window shows them: 237 title 302 "Monthly", information icon; 349 title 301
// "General", exclamation icon; a PostMonthly failure its text, title 302 "Monthly", critical icon;
// any other error its text, OK, no title.
namespace RecurringEntries {

// New on the Monthly tab: empties the recurring entry's own staged lines (module "M"; other
// windows' lines stay) and gives the new entry's number, the highest in `Monthly` plus 1 (1 when
// there is none).
Result<qint32> startEntry(const QSqlDatabase& systemDb, const QSqlDatabase& generalDb);

// Rules 1 and 2: stages one line (module "M", no check number). Returns the amount stored.
Result<Currency> stageLine(const QSqlDatabase& systemDb, const StagedLines::Line& line,
                           StagedLines::Side side, const QString& amountText);

// Rules 1, 3 and 4: Accept on the Monthly tab, on the window's General.mdb connection with
// Accsys.mdb attached for the move. `shown` is the entry the window shows: when the lines of
// module "M" differ from it nothing is saved (ScratchpadTransfer::notShownText()).
Result<ScratchpadTransfer::Outcome> save(const QSqlDatabase& generalDb, const QString& systemDbPath,
                                         const std::optional<StagedLines::ShownEntry>& shown = std::nullopt);

// Delete on the Monthly tab, with the text of the prompt `frmDelMonthly`: an empty text deletes
// nothing; a whole number deletes every line of that recurring entry and gives how many went (0
// for a number no entry has); any other text deletes nothing and gives error 298 "Enter Number to
// Delete".
Result<int> deleteEntry(const QSqlDatabase& generalDb, const QString& promptText);

// A recurring entry held back (rule 6a): its number, its remark (the first line's description)
// and, when an account or a date stopped it, why.
struct HeldBack {
    qint32 entry = 0;
    QString remark;
    QString account; // the account that stopped it; empty when its lines do not balance or a date did
    QString reason;  // the account's refusal, or JournalWriter::yearRefusal of its due lines;
                     // empty when its lines do not balance
};

// A recurring entry whose due lines do not balance yet (rule 6): its number, its remark and the
// date of its last line, when the whole entry falls due.
struct Waiting {
    qint32 entry = 0;
    QString remark;
    QDate due;
};

struct MonthlyRun {
    int lines = 0;            // journal lines written
    QList<qint32> entries;    // journal entry numbers written, in ascending order
    QList<Waiting> waiting;   // in the order of their numbers
    QList<HeldBack> heldBack; // in the order of their numbers
    // Rule 6c: why the books take none of the due entries, which are all held back; empty when
    // they have their year.
    QString yearRefusal;
};

// What the window says as it opens when entries were held back or wait, empty when none does:
// "WARNING: The monthly entries do not balance!" and one line per entry ("Entry 2 - Rent"), then
// those stopped by an account ("Entry 3 - Insurance: Account 9999 is not a postable account of the
// chart of accounts.", "Entry 4 - Camp: Account 5100 is not in the ledger of cost center 01."), or
// by a date ("Entry 5 - Rent: The date 12/28/2025 lies before the fiscal year 1/1/2026 -
// 12/31/2026."), then "These entries are not posted until they are corrected on the Monthly tab.";
// then the entries whose lines carry different dates, which post nothing until the last is due:
// "Entry 6 - Rent is posted when all its lines are due, on 20/06/2025: its lines carry different
// dates." Books without their year (rule 6c): the refusal, the due entries one a line, and "These
// entries are posted as the window opens once the books have their fiscal year."
QString heldBackText(const MonthlyRun& run);

// Rules 5 to 7, run each time the general-ledger window opens, on its General.mdb connection.
// Nothing is written when `Monthly` is empty or nothing is due. Any failure rolls the whole run
// back: no journal line is added and no date moves.
Result<MonthlyRun> PostMonthly(const QSqlDatabase& generalDb, const QDate& today = QDate::currentDate());

} // namespace RecurringEntries
