#pragma once

#include "journal/ScratchpadTransfer.h"
#include "journal/StagedLines.h"
#include "ledger/LedgerMessages.h"
#include "platform/Currency.h"
#include "platform/Result.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The posting gate of a journal entry (the Journal tab of the general-ledger window). The rules
// it enforces, in the order a line and then the entry meet them:
//
//  1. A read-only user stages and posts nothing (WriteAccess).
//  2. A line's amount is above zero, judged on the leading number of the box as typed
//     (checkLineAmount): below zero 385, zero 386.
//  3. The amount is a currency value, rounded to the cent when the line is staged (stageLine): 237.
//     A line, and the debits or the credits of an entry, stay within the limits that keep every
//     sum of the journal's reports in range (JournalLimits): 462 with the most that can be entered.
//  4. What the entry's lines take from the bank integration account (their credits less their
//     debits on it) above the bank's balance in the books now is confirmed by the user first,
//     whenever a step raises it: a bank credit keyed, or a bank line's amount changed or the line
//     deleted in the lines grid (bankWarning).
//  5. A credit to the bank integration account carries a check number, keyed or printed
//     (checkStepFor). The number proposed is the stored next check number as it is when the line
//     is keyed (CheckNumbers::readNext); a number whose next one would not fit the stored width
//     is refused where it is keyed (CheckNumbers::checkFollowingFits).
//  6. Only the entry the window shows is posted: its lines are those of module "G", each with
//     its number, as many and with the same sums as the window last showed, or nothing is posted
//     (post). Lines other windows staged under their letters are never read, posted or emptied.
//  7. The entry is balanced to the cent or it is not posted: the exact sums of the amounts as
//     they will be written are compared (post): 349.
//  8. A check number of a bank line that another entry used on the bank account meanwhile is
//     posted only once the user has agreed (post gives the numbers back, nothing written).
//  9. The entry keeps the number it was started with unless the journal took that number
//     meanwhile; then it takes the next free one. Numbers are 32-bit.
// 10. The next check number becomes the higher of the stored one and the leading number of the
//     highest check the entry's lines carry plus 1, in plain decimal: it never goes backwards
//     (CheckNumbers::advance). A check number is staged only on the bank credit it was shown or
//     printed for.
// 11. Copying the lines into Journal, removing them from Scratchpad and storing the next check number are
//     one transaction over Accsys.mdb and General.mdb: all or nothing, never twice.
//
// Messages: the errors carry the string-table number and the text; the window shows them with
// the title 257 "Journal" and the information icon (rules 2, 3 and 5), or the title 301 "General"
// and the exclamation icon (349); any other error shows its text, OK only, no title.
namespace JournalPosting {

// New on the Journal tab: empties the journal's own staged lines (module "G"; other windows'
// lines stay) and gives the number of the new entry, the highest journal entry number plus 1 (1
// for an empty journal). The number is shown only: posting takes a free one inside its transaction.
Result<qint32> startEntry(const QSqlDatabase& systemDb, const QSqlDatabase& generalDb);

// Rule 2, on Enter in the debit or credit box: the leading number, rounded to the cent, below
// zero gives 385 "You can not use a negative value.", zero gives 386 "Enter a value greater than 0.".
Result<void> checkLineAmount(const QString& amountText);

// Rules 1 to 3: stages one line of the entry (module "G"; a credit line keeps the check number).
// Returns the amount stored.
Result<Currency> stageLine(const QSqlDatabase& systemDb, const StagedLines::Line& line,
                           StagedLines::Side side, const QString& amountText);

// Whether a line's account is the bank integration account (an empty setting never matches).
bool isBankCredit(const QString& bankAccount, const QString& lineAccount);

// A bank balance as the warning writes it, "$###,###,###.00": 1234.5 gives "$1,234.50",
// 0.5 gives "$.50".
QString formatBankBalance(Currency balance);

// Rule 4, on Enter in the credit box of a bank credit: when the credit, with what the entry's
// lines staged before it take from the bank already (`taken`: their credits less their debits on
// it), is above the account's balance in the books at this moment (AccountTotals::bankBalance; an
// equal amount passes), the
// question "You have only " ... " in the bank." and "Proceed with the transaction?" on the next
// line, titled "WARNING", to be answered Yes or No. No: the window empties the credit box and
// stages nothing. No warning for another account, an account without a `Bank` row or one the
// chart lacks.
Result<std::optional<Question>> bankWarning(const QSqlDatabase& generalDb, const QString& bankAccount,
                                            const QString& lineAccount, const QString& creditText,
                                            Currency taken = {});

// A step on a line of the entry already staged (module "G", by its row id): its debit or credit
// changed to `amount` (none empties the side), or, without a side, the line deleted.
struct StagedChange {
    qint64 rowId = 0;
    std::optional<StagedLines::Side> side;
    std::optional<Currency> amount;
};
// Rule 4 on such a step, in the lines grid: when it raises what the entry's lines take from the
// bank, and they would then take more than the bank's balance in the books at this moment, the
// same question as on a bank credit keyed. No: the window leaves the line as it was. No warning
// for a line on another account, or a step that takes no more from the bank.
Result<std::optional<Question>> bankWarning(const QSqlDatabase& generalDb, const QSqlDatabase& systemDb,
                                            const QString& bankAccount, const StagedChange& change);

// Rule 5: what follows Enter on a credit line once the warning is passed.
enum class CheckStep {
    None,           // not the bank account: the line is staged at once
    KeyCheckNumber, // checks are not printed: the check number box shows the next check number
    PrintCheck,     // checks are printed: the check dialog prints one and hands back its number
};
CheckStep checkStepFor(const QString& bankAccount, bool printChecks, const QString& lineAccount);

// The number after a check: "1001" gives "1002", "00125" gives "126", "A12" gives "1".
QString nextCheckNumber(const QString& checkNumberText);

// Rules 1 and 6 to 11: posts the staged entry, on the window's General.mdb connection with the
// program folder's Accsys.mdb attached for the move. The next check number moves past the highest
// check number the staged lines carry, and past `checkNumberText` when it is not empty (the
// window passes none: a check number belongs to the bank line it was keyed or printed for). `shown` is the
// entry the window shows (none: whatever is staged). When checks of the entry were used by other
// entries and are not in `confirmedChecks`, nothing is written and the outcome lists them; the
// window asks and posts again with them confirmed. No line of module "G" posts nothing and succeeds.
Result<ScratchpadTransfer::Outcome> post(const QSqlDatabase& generalDb, const QString& systemDbPath,
                                         const QString& checkNumberText,
                                         const std::optional<StagedLines::ShownEntry>& shown = std::nullopt,
                                         const QStringList& confirmedChecks = {});

// Before a check is printed for the bank credit `line` of the entry being keyed: the rules of
// posting (the journal writer's trial) on the entry's staged lines and that line, but its balance
// and its checks; refused as Post would refuse the entry, nothing written. Without a line, before
// a check is printed again for the entry staged whole: the rules on its lines but its checks.
Result<void> checkPrintable(const QSqlDatabase& generalDb, const QString& systemDbPath,
                            const std::optional<JournalWriter::Line>& line);

// Rule 8's way out: the number to offer in place of check `used`, which another entry took on
// `bank` meanwhile: the first number from the stored next check number (or from the one after
// `used`, when that is higher) that no line on the bank carries.
Result<QString> freeCheckNumber(const QSqlDatabase& generalDb, const QString& bank, const QString& used);

// Gives the staged bank lines of the entry (module "G") that carry check `used` the check number
// `replacement` instead; returns how many lines changed.
Result<int> renumberCheck(const QSqlDatabase& systemDb, const QString& bank, const QString& used,
                          const QString& replacement);

// A new date in the Date box while lines are staged: the dates of the entry's staged lines (module
// "G") other than `date`, each once, earliest first. None: no line would stay on another day.
Result<QList<QDate>> otherDates(const QSqlDatabase& systemDb, const QDate& date);
// The question the window asks then: "Lines keyed for this entry are dated 12/28/2025." and, on
// the next line, "Move every line of the entry to 1/2/2026?".
QString redateQuestion(const QList<QDate>& dates, const QDate& date);
// Yes to it: every staged line of the entry (module "G") is dated `date`, in one transaction. A
// read-only user changes nothing. Gives how many lines moved.
Result<int> redateLines(const QSqlDatabase& systemDb, const QDate& date);

} // namespace JournalPosting
