#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>

// Builds the new database file `path` by running `statements` in order inside one transaction.
// All or nothing: the file is built under the name DatabaseBuildPath(path) in the same folder,
// closed, opened again and checked to hold every table, view and index that was built, and only
// then renamed to `path`. A failure at any step leaves neither file behind.
// Refused before anything is written, each error naming the file or folder: a missing folder,
// an existing `path` (in any letter case) and an existing temporary file, which may be another
// creation under way and is left alone.
Result<void> CreateDatabaseFile(const QString& path, const QStringList& statements);

// The temporary name a database file is built under: "<path>.new".
QString DatabaseBuildPath(const QString& path);
