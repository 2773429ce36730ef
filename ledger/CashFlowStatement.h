#pragma once

#include "ledger/StatementBalances.h"
#include "platform/Currency.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVector>
#include <optional>

// A statement account: a postable row of `Chart` (code R or L) whose type is not O, with the
// columns the receipts and expenditures rows are made of.
struct StatementAccount {
    QString number;
    QString name;
    QString code;
    Currency entries;                 // the period's net movement, in the account's natural sign
    std::optional<Currency> starting; // the balance before the period
    std::optional<Currency> debit;    // the period's debits; no value without lines in the period
    std::optional<Currency> credit;   // the period's credits
};

// The statement accounts of `Chart`, in account-number order.
Result<QVector<StatementAccount>> ReadStatementAccounts(const QSqlDatabase& generalDb);

// One row of the receipts and expenditures report in `TempChart`; unset columns stay null.
struct CashFlowRow {
    QString legend;
    QString numberName;
    QString type;
    QString code;
    QString accountNumber;
    QString accountName;
    std::optional<Currency> balance;
};

// Appends rows to `TempChart`, numbering them 1, 2, 3 ... in `Entries`. The numbers are
// 16-bit: a 32768th row is refused.
class CashFlowRows {
public:
    explicit CashFlowRows(const QSqlDatabase& generalDb);
    Result<void> add(const CashFlowRow& row);
    int rowNumber() const { return m_rowNumber; }

private:
    QSqlQuery m_insert;
    bool m_prepared = false;
    int m_rowNumber = 0;
};

// Fills `TempChart` (which the caller has emptied) with the rows of the statement of receipts
// and expenditures for the period: first the period figures of `Chart` are computed
// (ComputeStatementBalances) and `Starting` of the statement accounts up to "29999"
// (StartBalance); then one row for each statement account with a movement, in eight sections
// "A" to "H" (receipts of `Type` "A", expenditures of `Type` "B"); for the chancery report
// (`nIndex` 6) then the group rows of each bank account, loan and investment (AddChanceryRows).
// The rows are written in one transaction: on a failure `TempChart` holds none of them.
// No statement account: nothing is written, and that is no failure.
Result<void> CashFlow(const QSqlDatabase& generalDb, int nIndex, const StatementPeriod& period);
