#pragma once

#include "platform/Result.h"
#include "startup/SchemaUpgrade.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The schema of Others.mdb and its upgrade steps (see SchemaUpgrade.h).
const DataFileSchema& OthersSchema();

// Creates Others.mdb at `path` with its whole schema at the latest version, its one settings row
// and the sales item "Default Item"; all or nothing, as CreateGeneralDb.
Result<void> CreateOthersDb(const QString& path);
// Brings an open Others.mdb to the latest version; a file of a newer program is refused.
Result<void> UpgradeOthersDb(const QSqlDatabase& db);
// Creates Others.mdb at `path` when it is missing, or brings it to the latest version.
Result<void> PrepareOthersDb(const QString& path);
// Opens Others.mdb at `path` under `connection` through the upgrade path (OpenDataFile): made
// when it is missing, brought to the latest version, refused with its name when it is empty,
// unreadable or of a newer program. Every opening of the file goes through here.
Result<QSqlDatabase> OpenOthersDb(const QString& path, const QString& connection);

// Gives every employee of `Payroll` on `db` that shares its ID with an employee stored before it
// (books kept before IDs were unique) an ID of its own: the highest plus 1, as a new employee
// takes (the lowest one free past 32767); nothing else of either employee changes. One line for
// each employee moved: "Employee ID 4 was held by more than one employee: DAVIS, Dan keeps it,
// EVANS, Eve now has ID 5."; none when every ID is held once. Runs inside the caller's
// transaction.
Result<QStringList> SeparateEmployeeIds(const QSqlDatabase& db);
