#pragma once

#include "ledger/LedgerMessages.h"
#include "platform/EditedRow.h"
#include "platform/Result.h"

#include <QChar>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The chart of accounts (General.mdb `Chart`): the rules of the Ledger tab's save and delete.
//
//  1. A read-only user changes nothing (WriteAccess).
//  2. An account has a code, one of H, R, L, S, T, G, X: 350 when empty, 390 otherwise.
//  3. An empty opening balance is 0.00; any other must be a currency value: 237. Only an L or R
//     account holds an opening balance: any other code is saved with 0.00, whatever the box
//     held when the code was changed.
//  4. Its type follows from the first digit of its number (accountType); a number that does not
//     begin with a digit is refused. A name is required.
//  5. Its `Number/Name` is the number, " - " and the name (numberName).
//  6. Its code must be allowed after the code of the account before it in number order
//     (checkCodeSequence): 351 with the rule's two texts, 352 to 364.
//  7. A new account's number is not in the chart yet: 309, the number, 283. The account stays as
//     keyed, to be numbered anew, so nothing of it is cancelled.
//  8. The row is written only once rules 2 to 7 pass, together with its copy into every
//     cost-center ledger, in one transaction.
//  8a. An edited account is written as the books hold it now with the user's changes laid over
//     it (EditedRow): only the name, code or opening balance the user changed since Edit opened
//     the account is written; one that another window or copy changed meanwhile is refused, and
//     nothing is written. Rules 2 to 7 and 11 judge the account as it will be stored.
//  9. An account with an opening balance or a stored balance, or one that journal, recurring, bank
//     or invoice lines (or a bank, loan, investment or sales-item record) reference, is not
//     deleted: 373. One that the settings of General.mdb or the payroll settings name is not
//     deleted either: "Account 3100 is still used in System: it cannot be deleted." (AccountUse).
// 10. Deleting an account removes it from every cost-center ledger in the same transaction;
//     a failure anywhere rolls the whole deletion back.
// 11. An edited account that carries figures (stored as R or L) keeps such a code while it has an
//     opening, a balance or lines, or while a setting or record names it: "Account 1010 has an
//     opening balance: its code can only be R or L." (AccountUse). Nothing is written. A heading,
//     subtotal, total, grand total or computed row carries no figure of its own: the Balance a
//     statement stores on it is the statement's computation, so it is renamed or given another
//     code as any row without figures.
//
// Messages, as the window shows them: 350 title 301 "General", information icon; 390 and 237
// title 256 "Ledger", information icon; 309/283 and 373 title 256 "Ledger", critical icon;
// 351 title 255 "Chart of Accounts", exclamation icon; any other error its text, OK, no title.
namespace ChartRules {

// The window's RecordMode while the account is keyed.
enum class Mode { Edit = 1, Add = 2 };

// The account type of a number from its first digit: 0 and 1 'A', 2 'L', 3 'O', 4 'R', 5 to 9
// 'E'; none when the number does not begin with a digit.
std::optional<QChar> accountType(const QString& accountNumber);

// Whether the account increases by credits (types L, O and R: a number or Number/Name text
// beginning with 2, 3 or 4), which decides the markers of the amount rows and which amount box
// an account sends the focus to.
bool increasesOnCredit(const QString& accountText);

// Characters the Ledger boxes take as typed (Backspace is character 8): the number and opening
// boxes "-", ".", "/", the digits and Backspace; the code box only the seven codes, in either
// case, and not Backspace.
bool numberBoxAccepts(QChar c);
bool codeBoxAccepts(QChar c);

// "1010 - Petty Cash".
QString numberName(const QString& accountNumber, const QString& accountName);

// Rule 6. `previousCode` is the code of the account just before in number order, none for the
// first account of the chart; letters are compared exactly. The error's text is the whole
// message: "Error in ", the Number/Name, a line feed, the rule's first text, a line feed and its
// second text.
Result<void> checkCodeSequence(const std::optional<QString>& previousCode, const QString& code,
                               const QString& accountNumberName);

// What the four Ledger boxes hold when OK is pressed.
struct AccountInput {
    QString number;
    QString name;
    QString code;
    QString opening;
};

// The columns of an account the Ledger tab edits: `Account Name`, `Code` and `Opening`.
QStringList editedColumns();
// The edited columns as `input` would store them: the name as typed, the code upper-cased, the
// opening balance as an amount (an empty box is 0.00; a text that is no amount stays as typed,
// for the save to refuse).
EditedRow::Fields editedFields(const AccountInput& input);
// The boxes as they show the stored edited columns of `number`: the opening balance as
// "#,##0.00", empty when it has none.
AccountInput shownInput(const QString& number, const EditedRow::Fields& stored);
// The account `number` opened for editing as the books hold it now, its boxes as shownInput
// fills them; "No current record." when the chart lacks it.
Result<EditedRow::Opened> openAccount(const QSqlDatabase& generalDb, const QString& number);

// Rules 1 to 8 and 11: saves a new account (Add) or the changes to the account with that number
// (Edit, rule 8a: `opened` is the account as Edit opened it, its `shown` read back from the boxes;
// with nothing opened every box counts as changed, and any that the books hold otherwise is
// refused). The saved row has `Starting`, `Entries` and `Balance` 0, and an `Opening` and a
// `Budget` of 0 when it had none; its budgets are kept. `costCenters` is the system settings'
// CostCenter option: when on, the account as stored is copied into every cost-center ledger.
// When a rule refuses, nothing is written: the window stays in its mode with the focus in the box
// at fault. `othersDbPath` is Others.mdb of the data folder, whose settings and records rule 11
// consults.
Result<void> saveAccount(const QSqlDatabase& generalDb, const AccountInput& input, Mode mode,
                         bool costCenters, const QString& othersDbPath = {},
                         const EditedRow::Opened& opened = {});

// Whether `error` is rule 11's refusal, corrected in the code box.
bool isCodeKept(const Error& error);

// The Ledger box in which what a refusal of saveAccount is about is mended: the number box for
// a number in use or one without a leading digit, the name box for a missing name, the code box
// for rules 2, 6 and 11, the opening box for an opening that is no amount; none for a failure no
// box causes.
enum class Box { None = -1, Number = 0, Name = 1, Code = 2, Opening = 3 };
Box boxToMend(const Error& error);

// The error of an Edit when no account is shown: "No current record.".
Error noCurrentRecord();

// The question before a deletion: "Delete 1000 - Cash?", no title.
Question deleteQuestion(const QString& accountNumber, const QString& accountName);

// Rule 9 alone, asked before the question of a deletion: 373 (the account's name, then " has a
// current balance. You can not remove it.") for an account with a stored balance or with lines.
// `othersDbPath` as for deleteAccount. Writes nothing.
Result<void> checkRemovable(const QSqlDatabase& generalDb, const QString& accountNumber,
                            const QString& othersDbPath);

// Rules 1, 9 and 10. `othersDbPath` is Others.mdb of the data folder; its invoice lines and
// sales items are consulted when the file exists.
Result<void> deleteAccount(const QSqlDatabase& generalDb, const QString& accountNumber, bool costCenters,
                           const QString& othersDbPath);

} // namespace ChartRules
