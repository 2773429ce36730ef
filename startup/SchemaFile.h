#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// Rows of a new file that depend on more than its schema (the year new books are made for),
// written in the transaction that builds it.
using FillNewFile = std::function<Result<void>(const QSqlDatabase& db)>;

// Builds the new database file `path` by running `statements` in order, then `fill`, inside one
// transaction.
// All or nothing: the file is built under the name DatabaseBuildPath(path) in the same folder,
// closed, opened again and checked to hold every table, view and index that was built, and only
// then renamed to `path`. A failure at any step leaves neither file behind.
// One creation of a file runs at a time (a lock file "<path>.new.lock" beside it); a second one
// is refused. A temporary file left by an interrupted creation, empty or a database file, is
// removed with its journal before building again; any other file under that name is not ours
// and is left alone.
// Refused before anything is written, each error naming the file or folder: a missing folder,
// an existing `path` (in any letter case), a symbolic link in the place of `path` or of the
// temporary file (dangling or not), a creation under way, and a temporary name taken by a file
// that is not ours.
Result<void> CreateDatabaseFile(const QString& path, const QStringList& statements,
                                const FillNewFile& fill = {});

// The temporary name a database file is built under: "<path>.new".
QString DatabaseBuildPath(const QString& path);
