#pragma once

#include "ledger/CashFlowRows.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QVector>

// Appends to the receipts and expenditures rows the chancery report's groups: for each row of
// `Bank`, then `Loans`, then `Investments` (each in account-number order) whose account is one
// of `accounts`, three rows: the opening balance (the account's `Starting`), the additions and
// the withdrawals or payments of the period (taken from the account's `Debit` and `Credit`,
// which ComputeStatementBalances has just computed for the same period). The group's rows share
// `Legend` (the character of code 72 + the group number: "I", "J" ...), `Number/Name` (the
// source row's name and a blank) and `Type` ("C" bank, "D" loan, "E" investment); their keys
// are "A", "B" and "C" followed by the account number. Rows of other accounts are skipped.
//
// Fails when a key is written twice (an account in two source rows) and past the 183rd group,
// whose `Legend` would have no single-byte character.
Result<void> AddChanceryRows(const QSqlDatabase& generalDb, const QVector<StatementAccount>& accounts,
                             CashFlowRows& rows);
