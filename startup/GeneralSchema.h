#pragma once

#include "platform/Result.h"
#include "startup/SchemaUpgrade.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The schema of General.mdb and its upgrade steps (see SchemaUpgrade.h).
const DataFileSchema& GeneralSchema();

// The column definitions of `Chart`, in its order, each as its CREATE TABLE gives it
// ("[Opening] CURRENCY"). A cost center's ledger table is made of the first ones.
QStringList ChartColumnDefinitions();

// Creates General.mdb at `path` with its whole schema at the latest version and its one
// settings row, which carries the program's fiscal year when the program has one. The file is
// built under a temporary name in the same folder and renamed into place only when complete, so a
// failure leaves no file behind. An existing file is never overwritten.
Result<void> CreateGeneralDb(const QString& path);
// Brings an open General.mdb to the latest version; a file of a newer program is refused.
Result<void> UpgradeGeneralDb(const QSqlDatabase& db);
// The column definitions of `Chart`, in its order, each as its CREATE TABLE gives it
// ("[Opening] CURRENCY"). A cost center's ledger table is made of the first ones.
QStringList ChartColumnDefinitions();

// Creates General.mdb at `path` when it is missing, or brings it to the latest version.
Result<void> PrepareGeneralDb(const QString& path);
// Opens General.mdb at `path` under `connection` through the upgrade path (OpenDataFile), as
// OpenOthersDb does for Others.mdb.
Result<QSqlDatabase> OpenGeneralDb(const QString& path, const QString& connection);
