#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtGlobal>
#include <optional>

// The plain reads a table of numbered records needs: the next free ID, the row count and a
// stored name. Table and query names are the program's own, never a user's text.
namespace RecordTable {

// The next ID after the one `maxSql` reads (a stored Max query), or 1 when it reads none.
// IDs are 16-bit: past 32767 the error "Overflow".
Result<qint32> nextId(const QSqlDatabase& db, const QString& maxSql);

// The number of rows of `table`.
Result<qint64> count(const QSqlDatabase& db, const QString& table);

// Deletes the row of `table` whose `ID` is `id`; no such row gives "No current record.". The
// caller checks the user's rights first.
Result<void> removeById(const QSqlDatabase& db, const QString& table, qint32 id);

// The text `sql` reads (first column, first row), or none when it reads no row or a null.
Result<std::optional<QString>> text(const QSqlDatabase& db, const QString& sql, const QVariantList& values);

// A null for an empty box, so that blank columns stay null.
QVariant textOrNull(const QString& text);

} // namespace RecordTable
