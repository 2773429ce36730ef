#pragma once

#include "journal/StatementBalances.h"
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

// The statement accounts among the rows of `Chart` with their computed figures, in their order.
QVector<StatementAccount> StatementAccounts(const ChartFigures& figures);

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
