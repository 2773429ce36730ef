#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The ledger table of every cost center (journal/CenterLedgerTables.h) holds the chart's
// accounts; these functions keep that account list in step with `Chart`.
//
// They run inside the caller's transaction on the General.mdb connection, so a chart change and
// its copy into every center commit together or not at all: a failure at any center (its table
// missing, a value refused) is returned and the caller rolls the whole change back. Table names
// are checked against the file's own tables and quoted by Db::quoteTable; values are bound.
namespace CostCenterLedgers {

// The quoted ledger tables of every center in `Cost Center` order, the main-ledger row (and any
// row whose ID names no table) left out.
// A center whose table does not exist is an error naming the table.
Result<QStringList> tables(const QSqlDatabase& generalDb);

// The chart columns a center's ledger repeats.
struct Account {
    QString number;
    QString name;
    QString code;
    QString type;
    QString numberName;
};

// After a chart account is saved (UpdateCostCent): a new account is added to every center's
// ledger with these five columns (its balances and budgets empty); a changed one has its name,
// code, type and Number/Name copied into the rows that carry it, and is added nowhere.
Result<void> copyAccount(const QSqlDatabase& generalDb, const Account& account, bool isNew);

// Before a chart account is deleted (DelCostCentGL): removes it from every center's ledger.
// A center whose ledger lacks the account is left as it is.
Result<void> removeAccount(const QSqlDatabase& generalDb, const QString& accountNumber);

} // namespace CostCenterLedgers
