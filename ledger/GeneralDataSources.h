#pragma once

#include "ledger/JournalSort.h"
#include "platform/RecordSource.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The record sources of the general-ledger window's grids and pickers. Every text here is written
// by the program; a cost center's ledger table is named only after it was found among the
// database's tables.
namespace GeneralSources {

// Chart accounts coded L or R in number order (Data1 when the window opens).
ListQuery postableChartRows();
// The stored query of the postable accounts (Data1, Data10).
ListQuery postableAccounts();
// Every chart account in number order (Data1 on the Ledger tab, Data10 on the Budget tab).
ListQuery wholeChart();
// The chart table as it lies (Data7 and Data8 when the window opens).
ListQuery chartTable();
// Postable accounts numbered below "2" (assets), from "2" below "3" (liabilities), from "3"
// below "4" (equity): the integration pickers' lists on the Configure tab.
ListQuery assetAccounts();
ListQuery liabilityAccounts();
ListQuery equityAccounts();
// The postable accounts (code R or L) of a cost center's own ledger table "Cost" + ID, in
// number order. `id` has its blanks trimmed; a table that does not exist is an error.
Result<ListQuery> costCenterAccounts(const QSqlDatabase& db, const QString& id);
// Every cost center, by name (Data4).
ListQuery costCenters();
// The lines of the system database's Scratchpad that `module` staged (Data3 "G", Data9 "M", the
// payables' invoice "P"): a window lists its own lines only.
ListQuery stagedLines(QChar module);
// The settings row of General.mdb (Data6).
ListQuery settingsRow();
// The recurring entries as they lie (Data5 when the window opens).
ListQuery monthlyTable();

// The fields of the posted-journal and recurring-entry lists, in the grids' column order.
QStringList journalListFields();
QStringList monthlyListFields();
// The posted journal with its accounts' names, ordered by a field of the list (its column's
// field from `journalListFields`) in the given direction ("ASC" or "DESC"). An unknown field
// orders by entry number.
ListQuery journalList(const QString& field, const QString& direction);
// The posted journal in the order the Sort command chose: by entry number, or by transaction date
// and then entry number, the chosen direction applying to both.
ListQuery journalList(const JournalSort::Choice& choice);
// The recurring entries with their accounts' names, ordered likewise.
ListQuery monthlyList(const QString& field, const QString& direction);

} // namespace GeneralSources
