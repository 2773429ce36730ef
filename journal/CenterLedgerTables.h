#pragma once

#include "platform/Result.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The ledger table each cost center owns in General.mdb: "Cost" followed by the center's ID,
// the first 27 columns of `Chart` in `Chart`'s order, no index. The cost centers make and drop
// them, the chart keeps their accounts in step, and the year's close closes each of them.
//
// A table name is only ever built from an ID that isTableId accepts, so no ID can name another
// table of the file (" Center" would otherwise give `Cost Center`). Values are always bound.
// Nothing here opens a transaction: every function runs inside the caller's.
namespace CenterLedgerTables {

// Whether an ID (its trailing blanks dropped) can name a ledger table: one to three characters,
// each a digit, the period or the slash.
bool isTableId(const QString& id);

// The ledger table name of a center ID: "Cost" and the ID without its trailing blanks ("001"
// gives Cost001, "7  " gives Cost7). An ID of blanks (the main ledger) has no table, nor has an
// ID that isTableId refuses: empty.
QString tableName(const QString& centerId);

// A center of `Cost Center` that names a ledger table.
struct CenterLedger {
    QString id;    // as stored, trailing blanks included
    QString table; // tableName(id), unquoted; whether it exists is the caller's to check
};

// Every center that names a ledger table, in `Cost Center` order; the main-ledger row (and any
// row whose ID names no table) left out.
Result<QList<CenterLedger>> centers(const QSqlDatabase& generalDb);

// Makes the ledger table of the center `id` (which isTableId accepts): created with the
// columns above, filled with every `Chart` row (the 27 columns by name), and its `Opening`,
// `Budget`, `Balance`, `Starting` and `Entries` set to 0 where not 0 (no value stays none;
// quarterly and monthly budgets and `Actual` keep the chart's). A table of that name left from
// earlier is refused ("Cost005 is already a table of the file: 005 cannot name another center's
// ledger."), and nothing of it is written.
Result<void> create(const QSqlDatabase& generalDb, const QString& id);

// The ledger table of the center `id` goes with the center's row: dropped when it exists;
// nothing for an ID that names no table.
Result<void> drop(const QSqlDatabase& generalDb, const QString& id);

// The ledger table of the center `from` follows its ID to `to`: renamed when it exists, made as
// create() makes it when it does not (a row that had none, the main ledger's, becomes a center). Refused
// when `to` cannot name a table ("'A' is no cost center ID: it cannot name a ledger table.") or
// its table is already in the file ("Cost005 is already a table of the file: 005 cannot name
// another center's ledger.").
Result<void> rename(const QSqlDatabase& generalDb, const QString& from, const QString& to);

} // namespace CenterLedgerTables
