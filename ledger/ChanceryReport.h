#pragma once

#include "ledger/CashFlowRows.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QVector>

// Appends to the receipts and expenditures rows the chancery report's groups: for each account
// of `accounts` that rows of `Bank`, then `Loans`, then `Investments` stand on (each source in
// account-number order), three rows: the opening balance (the account's `Starting`), the
// additions and the withdrawals or payments of the period (taken from the account's `Debit` and
// `Credit`, which ComputeStatementBalances has just computed for the same period). The group's
// rows share `Legend` (the character of code 72 + the group number: "I", "J" ...),
// `Number/Name` (the names of the source's rows on the account, joined by ", ", and a blank) and
// `Type` ("C" bank, "D" loan, "E" investment).
//
// A source has one group per account, however many of its rows stand on it (two loans on one
// account are one group naming both), so no figure of a source is counted twice. An account in
// two sources has a group in each: the keys are "A", "B" and "C" followed by the account number,
// and by the source's type as well when an earlier source has a group of the account ("A1010E"),
// so every key is unique. Rows of other accounts are skipped.
//
// Fails past the 183rd group, whose `Legend` would have no single-byte character.
Result<void> AddChanceryRows(const QSqlDatabase& generalDb, const QVector<StatementAccount>& accounts,
                             CashFlowRows& rows);
