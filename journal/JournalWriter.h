#pragma once

#include "journal/CheckCounter.h"
#include "journal/JournalMessages.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/Result.h"
#include "startup/FiscalYear.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>
#include <functional>
#include <optional>

// The one way into `Journal`. Every posting, whatever its module ("G" journal entries, "M"
// recurring entries, "C" funds transfers, "P" invoices and vendor payments), hands its lines to
// post(). The rules it enforces, in the order an entry meets them:
//
//  1. A read-only user posts nothing (refuseReadOnly, WriteAccess). Only the run of due recurring
//     entries that the program makes as a window opens is not the user's write.
//  2. The texts of a line are stored without control characters, bidirectional marks included
//     (cleanTexts, TextRules); a line without a cost center (no value, empty or blanks) is
//     stored on the main ledger, one blank, whatever module wrote it (mainLedgerBlank).
//  3. A text fits its column: the account 1 to 5 characters, the description 60, the check number
//     10, the cost center 3; a longer one is refused with the column's name (checkWidths). The
//     account is a postable account (R or L) of the chart of General.mdb, read inside the
//     transaction: else "Account 9999 is not a postable account of the chart of accounts.
//     Nothing was posted." and no line of the posting is written; a line of a cost center names
//     a postable account of the center's ledger table too: else "Account 4100 is not in the
//     ledger of cost center 01. Nothing was posted." (checkAccounts, PostableAccounts).
//  4. A date lies within 1900 to 2100 (checkDate, DateText::inRange), and not before the start of
//     the fiscal year the books are in, read inside the transaction (yearInForce): else "The date
//     12/28/2025 lies before the fiscal year 1/1/2026 - 12/31/2026. Nothing was posted." and no
//     line of the posting is written (checkYear, yearRefusal). A line there would count in
//     no statement. Books with no fiscal year (nor the program's), or with one longer than 18
//     months, take no line at all, whatever its date: the words send the bookkeeper to the
//     system information (FiscalYears::noYearText, tooLongText), then "Nothing was posted."
//     (yearSetRefusal; code run on the books alone, without the program's settings, has no year
//     to ask for). A program set to another year than the books carry (another copy closed the
//     year or restored the books meanwhile) posts nothing: it takes the books' year, saying so in
//     the words of the start, then "Nothing was posted." (FiscalYears::follow), so the bookkeeper
//     sees the entry in the books' year before it is posted.
//  5. Amounts are rounded to the cent, half away from zero, as they are written (roundAmounts).
//  6. A line, debit or credit, stays within JournalLimits::LargestLine, and the debits and the
//     credits of the entry, each added with checked arithmetic (CurrencySum), within
//     JournalLimits::LargestEntry: 462 with what the line or the side can still take
//     (checkLimits).
//  7. The entry is balanced to the cent: else 349 "Entries are not in balance!", or the module's
//     own message (checkBalance).
//  8. A check number of a line on the bank integration account (or the CheckCounter's bank) that
//     another entry used on that account, and that the caller has not confirmed, stops the
//     posting before anything is written: the numbers go back to the caller, which asks the user
//     and posts again with them confirmed, or not at all (checksInUse). A check the check dialog
//     printed (PrintedChecks::find) stops it too when its lines on the bank carry another amount
//     than the check, another payee (every module writes the payee as the check line's
//     description; the payee on the paper is taken too), another date than the paper's, or when
//     the entry's stub is not the one printed: the books never carry a printed number for other
//     work. The numbers go back to the caller, which prints another check for the entry or posts
//     nothing (changedChecks, printAnotherCheck); no confirmation lets such a check through. A
//     check posted as printed has the payee on its paper written on its lines, so the books and
//     the checks issued name whom the paper names (paperPayees). Once posted, a printed check is
//     forgotten.
//  9. An entry takes the journal's next number, the highest plus 1, read inside the transaction
//     (takeNumber): the number its window showed as it was keyed was read before, and another
//     posting may have taken it meanwhile, or a year-end renumbered the entries from 1 below it.
//     Only a number the posting works out inside the transaction from the journal as it stands
//     (Entry::gatheredNumber: the run of due recurring entries, the recurring number plus the
//     shift) is kept, unless the journal holds it; then the entry takes the next one. 32-bit.
// 10. The lines are written (writeLines).
// 11. The next check number (the ledger's, or the CheckCounter's) becomes the higher of the
//     stored one and the leading number of the check used plus 1: it never goes backwards
//     (advanceCheck, CheckNumbers::advance); a check whose following number would not fit the
//     stored width is refused first.
// 12. The module's own rows (payables rows, invoices, a Scratchpad emptied, recurring dates moved)
//     are written by the module's hook after the lines.
// 13. Rules 2 to 12 run in one transaction on one connection with every file of the posting
//     attached: after any failure or question nothing is written. A file another file has
//     replaced since the connection opened it takes no posting: the transaction is refused, saying
//     so, and the connection opened on the file now in place (Db::Transaction). A COMMIT that reports an
//     error is read back: when General.mdb, looked at afresh, holds every entry's lines under the
//     number taken, the posting stands and is reported as done (committedAllTheSame); only
//     otherwise is the error returned.
// 14. After the commit every entry written is announced (PostingNotice), so open windows show it,
//     and so is a check number used, so that open windows propose the next one as it stands.
//
// A trial (Posting::trial) runs the same rules on the work as it stands before a check is printed
// for it, so that no check comes out for work the posting would refuse: every rule but 8 (no
// check is numbered yet), and but 7 for an entry still being keyed; then it rolls back, and
// nothing is written, announced or forgotten. Its refusals are the posting's own. A trial of work
// whose check is printed runs rule 8 as well, so a window learns from the one record of printed
// checks whether the paper still matches the work, before it asks to post it.
namespace JournalWriter {

// The widths of the journal's text columns (and of the staged lines').
inline constexpr int AccountWidth = 5;
inline constexpr int DescriptionWidth = 60;
inline constexpr int CheckNumberWidth = 10;
inline constexpr int CostCenterWidth = 3;

// One journal line. An empty side is stored as no value; a side of zero is stored as 0.
struct Line {
    QString account;
    QDate date;
    QString description;
    std::optional<Currency> debit;
    std::optional<Currency> credit;
    QString checkNumber; // a null text stores no value
    QString costCenter;  // " " for the main ledger; no value or empty text is stored as " "
};

struct Entry {
    QChar module;
    // A number the posting's Gather works out inside the transaction from the journal as it stands,
    // kept unless the journal holds it (rule 9); 0 for the journal's next number. Never a number
    // read before the posting, such as the one a window showed: that one may have been taken or
    // renumbered meanwhile.
    qint64 gatheredNumber = 0;
    QVector<Line> lines;
    // The check this entry used: when set, the next check number advances past it (rule 11).
    std::optional<QString> checkUsed;
};

// Where the posting writes: one connection, not inside a transaction, with every file the posting
// writes attached, and the schema under which General.mdb is on it.
struct Books {
    QSqlDatabase db;
    QString ledger = QStringLiteral("main");
    // The schema of Others.mdb, for a check counter kept there.
    QString others = QStringLiteral("main");
};

struct Outcome {
    QList<qint32> entryNumbers; // in the order of the entries; none when nothing was written
    int lines = 0;
    QString nextCheckNumber; // after the posting; empty when no check was used
    // Rule 8: when either is not empty, nothing was written.
    QString bankAccount;
    QStringList checksInUse;
    QStringList changedChecks;
    bool written() const { return checksInUse.isEmpty() && changedChecks.isEmpty(); }
    qint32 entryNumber() const { return entryNumbers.isEmpty() ? 0 : entryNumbers.first(); }
};

// What a module's posting that may write a check gives back of it (copyCheckOutcome).
struct CheckOutcome {
    qint32 entryNumber = 0;  // 0 when nothing was written
    QString nextCheckNumber; // after the posting; empty when no check was used
    // Rule 8: checks other entries used on `bankAccount`, and printed checks the entry no longer
    // matches; when any, nothing was written.
    QString bankAccount;
    QStringList checksInUse;
    QStringList changedChecks;
    bool written() const { return checksInUse.isEmpty() && changedChecks.isEmpty(); }
};

using Gather = std::function<Result<QVector<Entry>>(const QSqlDatabase& db)>;
using ModuleRows = std::function<Result<void>(const QSqlDatabase& db, const QList<qint32>& entryNumbers)>;

struct Posting {
    Books books;
    // Gives the entries inside the transaction, so what is written is what the files hold when it
    // commits (the staged lines, the invoices being paid). One entry as a rule; a run of due
    // recurring entries gives several, and none writes no line (the hook still runs).
    Gather entries;
    // Rule 12; may be empty.
    ModuleRows moduleRows;
    // Check numbers the user agreed to post although other entries used them (rule 8).
    QStringList confirmedChecks;
    // The stub of the check the posting's entry pays by, as its module prints it
    // (PrintedChecks::stubOf); empty for a check without one (rule 8). Set before the entries are
    // given, or by them.
    QStringList checkStub;
    // Rules 8 and 11 on another bank and counter than the ledger's bank integration account and
    // its `Check Number` (a module paying from a bank of its own).
    std::optional<CheckCounter> checkCounter;
    // Rule 7's message.
    MessageNumber unbalanced = JournalText::EntriesNotInBalance;
    // Rule 1's exception: the program's own run of due recurring entries.
    bool programRun = false;
    // A trial before a check is printed (above): Whole for work that posts as it stands,
    // Unbalanced for an entry still being keyed; Printed for work whose check is printed.
    enum class Trial { None, Whole, Unbalanced, Printed };
    Trial trial = Trial::None;
};

Result<Outcome> post(const Posting& posting);

// Gives a module's outcome of a posting that may write a check what the posting gave back: the
// entry number, the next check number and the checks rule 8 stopped.
inline void copyCheckOutcome(const Outcome& posted, CheckOutcome& outcome)
{
    outcome.entryNumber = posted.entryNumber();
    outcome.nextCheckNumber = posted.nextCheckNumber;
    outcome.bankAccount = posted.bankAccount;
    outcome.checksInUse = posted.checksInUse;
    outcome.changedChecks = posted.changedChecks;
}

// Attaches `files` to `db`, posts on it (`posting.books.ledger` names the schema General.mdb is
// attached as) and detaches them again whatever happened.
Result<Outcome> postAttached(QSqlDatabase db, const QList<Db::AttachedFile>& files, Posting posting);

// One fixed entry, made before the posting: it takes the journal's next number whatever its
// gatheredNumber (rule 9).
Result<Outcome> post(const Books& books, const Entry& entry, const ModuleRows& moduleRows = {},
                     const QStringList& confirmedChecks = {});

// Rule 3 for a text a module writes beside the journal (an invoice number, a remark): refused
// with the column's name when longer than `width` characters.
Result<void> checkWidth(const QString& column, const QString& text, int width);

// Rule 3 for the texts of a journal line, wherever a line is written (the staged lines too).
Result<void> checkColumns(const QString& account, const QString& description, const QString& checkNumber,
                          const QString& costCenter);

// Rule 4, for a module's own dates.
Result<void> checkDate(const QDate& date);

// The fiscal year of the General.mdb that is schema `ledger` of `db`, or of the program's
// settings when the books carry none (FiscalYears); none when neither is set.
Result<std::optional<FiscalYear>> yearInForce(const QSqlDatabase& db, const QString& ledger);
// Rule 4's year, asked by every writer of `Journal` (the data tools' changes too): lines dated
// `dates` are refused with yearRefusal's words; no dates, nothing refused.
Result<void> checkInYear(const QSqlDatabase& db, const QString& ledger, const QList<QDate>& dates);
// Rule 4's year for a change of lines that keeps their dates (the data tools'): refused when the
// books have no year in force, or one longer than 18 months.
Result<void> checkYearSet(const QSqlDatabase& db, const QString& ledger);
// Why a line dated `date` is refused in `year`: "The date 12/28/2025 lies before the fiscal year
// 1/1/2026 - 12/31/2026."
QString beforeYearText(const QDate& date, const FiscalYear& year);
// Rule 4 for lines dated `dates` on the General.mdb that is schema `ledger` of `db`: why they are
// refused: no year in force or one too long (FiscalYears::noYearText, tooLongText), or the first
// of them dated before the year (beforeYearText); empty when none is, or there are no dates.
Result<QString> yearRefusal(const QSqlDatabase& db, const QString& ledger, const QList<QDate>& dates);

// The refusal of rule 4.
QString dateOutOfRangeText();

} // namespace JournalWriter
