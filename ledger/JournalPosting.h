#pragma once

#include "ledger/LedgerMessages.h"
#include "ledger/ScratchpadTransfer.h"
#include "ledger/StagedLines.h"
#include "platform/Currency.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The posting gate of a journal entry (the Journal tab of the general-ledger window). The rules
// it enforces, in the order a line and then the entry meet them:
//
//  1. A read-only user stages and posts nothing (WriteAccess).
//  2. A line's amount is above zero, judged on the leading number of the box as typed
//     (checkLineAmount): below zero 385, zero 386.
//  3. The amount is a currency value, rounded to the cent when the line is staged (stageLine): 237.
//  4. A credit to the bank integration account above the bank's stored balance is confirmed by
//     the user first (bankWarning).
//  5. A credit to the bank integration account carries a check number, keyed or printed
//     (checkStepFor).
//  6. The entry is balanced to the cent or it is not posted: the exact sums of the amounts as
//     they will be written are compared (post): 349.
//  7. The entry keeps the number it was started with unless the journal took that number
//     meanwhile; then it takes the next free one. Numbers are 32-bit.
//  8. The next check number is the leading number of the last check written plus 1, in plain
//     decimal (nextCheckNumber).
//  9. Copying the lines into Journal, emptying Scratchpad and storing the next check number are
//     one transaction over Accsys.mdb and General.mdb: all or nothing, never twice.
//
// Messages: the errors carry the string-table number and the text; the window shows them with
// the title 257 "Journal" and the information icon (rules 2 and 3), or the title 301 "General"
// and the exclamation icon (349); any other error shows its text, OK only, no title.
namespace JournalPosting {

// New on the Journal tab: empties Scratchpad and gives the number of the new entry, the highest
// journal entry number plus 1 (1 for an empty journal).
Result<qint32> startEntry(const QSqlDatabase& systemDb, const QSqlDatabase& generalDb);

// The number a text begins with, as the amount boxes and the check number read it: leading
// blanks, an optional sign, digits and one decimal point, up to the first other character.
// "1,234.00" reads 1, "/5" and "" read 0, "00125" reads 125, "A12" reads 0.
Currency leadingNumber(const QString& text);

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

// Rule 4, on Enter in the credit box of a bank credit: when the credit is above the `Balance`
// of the account's `Bank` row (an equal amount passes), the question "You have only " ...
// " in the bank." and "Proceed with the transaction?" on the next line, titled "WARNING" with
// Yes and No and the information icon. No: the window empties the credit box and stages nothing.
// No warning for another account, no `Bank` row or an empty balance.
Result<std::optional<LedgerPrompt>> bankWarning(const QSqlDatabase& generalDb, const QString& bankAccount,
                                                const QString& lineAccount, const QString& creditText);

// Rule 5: what follows Enter on a credit line once the warning is passed.
enum class CheckStep {
    None,           // not the bank account: the line is staged at once
    KeyCheckNumber, // checks are not printed: the check number box shows the next check number
    PrintCheck,     // checks are printed: the check dialog prints one and hands back its number
};
CheckStep checkStepFor(const QString& bankAccount, bool printChecks, const QString& lineAccount);

// Rule 8: "1001" gives "1002", "00125" gives "126", "A12" gives "1".
QString nextCheckNumber(const QString& checkNumberText);

// Rules 1 and 6 to 9: posts the staged entry, on the window's General.mdb connection with the
// program folder's Accsys.mdb attached for the move. `checkNumberText` is the check number box:
// when it is not empty its number plus 1 becomes the next check number. An empty Scratchpad
// posts nothing and succeeds.
Result<ScratchpadTransfer::Outcome> post(const QSqlDatabase& generalDb, const QString& systemDbPath,
                                         const QString& checkNumberText);

} // namespace JournalPosting
