#pragma once

#include "platform/Currency.h"
#include "platform/EditedRow.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

// The rows of `Bank`: the ledger account a bank account is tied to, the bank's details and the
// receipt and expense budgets of the twelve fiscal months. Their balances are written only by
// BankBalances.
namespace BankAccounts {

struct Record {
    QString account;                 // `Account Number`
    QString glName;                  // `GL Name`: the account list's "Number/Name"
    std::array<QString, 8> texts;    // Bank, Address1-3, Account, Phone, Fax, Email
    std::array<QString, 24> budgets; // RBudget1-12, EBudget1-12 as typed; empty for none
};

// The field of text box i (0 to 7) of the tab.
QString textField(int i);
// The field of budget box k (0 to 23): RBudget1 .. RBudget12, EBudget1 .. EBudget12.
QString budgetField(int k);

// Whether a budget box's text is an amount: 237 "Enter a currency value." when it is not (an
// empty box included).
Result<Currency> budgetAmount(const QString& text);

// The columns the tab edits, and their values as a row stores `record` (EditedRow): empty boxes
// as no value, the budgets as amounts (a text that is no amount stays as typed).
QStringList editedColumns();
EditedRow::Fields fields(const Record& record);

// Saves a new row (no `rowId`), or what the user changed of row `rowId` opened for editing
// (`opened`: the row as read when Edit started and as the boxes showed it; a box the user
// changed that another window or copy changed meanwhile refuses the save, EditedRow); its
// balances are untouched. Refused, with nothing written: a read-only user; no account (426 "You
// must specify a GL Account."); an account the chart lacks or that is no postable one
// (AccountUse); a budget that is not an amount (237).
Result<qint64> save(const QSqlDatabase& generalDb, std::optional<qint64> rowId, const Record& record,
                    const EditedRow::Opened& opened = {});
// Deletes a row; refused for a read-only user.
Result<void> remove(const QSqlDatabase& generalDb, qint64 rowId);

// The receipt and expense budgets of a row, by fiscal month.
struct Budgets {
    std::array<std::optional<Currency>, 12> receipts;
    std::array<std::optional<Currency>, 12> expenses;
};
Result<Budgets> budgets(const QSqlDatabase& generalDb, qint64 rowId);

} // namespace BankAccounts
