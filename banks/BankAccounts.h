#pragma once

#include "platform/Currency.h"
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

// Whether a budget box's text is an amount: 237 "Enter a currency value" when it is not (an
// empty box included).
Result<Currency> budgetAmount(const QString& text);

// Saves a new row (no `rowId`) or row `rowId`, its balances untouched. Refused, with nothing
// written: a read-only user; no account (426 "You must specify a GL Account."); an account the
// chart lacks or that is no postable one (AccountUse); a budget that is not an amount (237).
Result<qint64> save(const QSqlDatabase& generalDb, std::optional<qint64> rowId, const Record& record);
// Deletes a row; refused for a read-only user.
Result<void> remove(const QSqlDatabase& generalDb, qint64 rowId);

// The receipt and expense budgets of a row, by fiscal month.
struct Budgets {
    std::array<std::optional<Currency>, 12> receipts;
    std::array<std::optional<Currency>, 12> expenses;
};
Result<Budgets> budgets(const QSqlDatabase& generalDb, qint64 rowId);

} // namespace BankAccounts
