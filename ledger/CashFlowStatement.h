#pragma once

#include "journal/StatementBalances.h"
#include "ledger/CashFlowRows.h"
#include "platform/Currency.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVector>
#include <optional>

// Fills `TempChart` (which the caller has emptied) with the rows of the statement of receipts
// and expenditures for the period: first the period figures of `Chart` are computed
// (ComputeChartFigures) and `Starting` of the statement accounts up to "29999"
// (ComputeStartBalances), and kept in `Chart` unless the user may only read the books
// (KeepsReportFigures); then one row for each statement account with a movement, in eight sections
// "A" to "H" (receipts of `Type` "A", expenditures of `Type` "B"); for the chancery report
// (`nIndex` 6) then the group rows of each bank account, loan and investment (AddChanceryRows).
// The rows are written in one transaction: on a failure `TempChart` holds none of them.
// No statement account: nothing is written, and that is no failure.
Result<void> CashFlow(const QSqlDatabase& generalDb, int nIndex, const StatementPeriod& period);
