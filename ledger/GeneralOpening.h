#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>

// The work of opening the general-ledger window that touches only the databases.

// Opens the data folder's General.mdb under `connection`. A missing file is created with its
// whole schema first, once. An error here leaves the window without its book: it cannot go on.
Result<QSqlDatabase> openGeneralDatabase(const QString& connection);

// Brings `table` (TempChart or Chart) of General.mdb to its thirty columns: a table of exactly
// 27 columns gets `Legend` (text of one character, which refuses the empty text); then a table of
// fewer than 29 columns gets `Debit` and `Credit` (currency). A table of 29 columns or more is
// left alone. The additions of one table are made together or not at all.
Result<void> completeChartColumns(const QSqlDatabase& db, const QString& table);
