#pragma once

#include "platform/Result.h"
#include "startup/SchemaUpgrade.h"

#include <QSqlDatabase>
#include <QString>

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
