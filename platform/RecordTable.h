#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtGlobal>
#include <optional>

// What a table of records the program numbers needs: the next free ID, the adding of a new
// record under its own ID, the row count and a stored name. Table, column and query names are the
// program's own, never a user's text.
namespace RecordTable {

// The next ID after the one `maxSql` reads (a stored Max query), or 1 when it reads none.
// IDs are 16-bit: past 32767 the error "Overflow".
Result<qint32> nextId(const QSqlDatabase& db, const QString& maxSql);

// Adds a record to `table`, whose `ID` the program gives: `fields` (column to value) under
// `proposed`, the ID its form chose at New, while no row holds it; else under the next free one,
// the highest plus 1 (16-bit: past 32767 "Overflow"). The ID is chosen inside the transaction
// that adds the row, so that two copies of the program adding at once never share an ID and
// neither overwrites the other's record. Gives back the ID the record took. Runs in a
// transaction of its own; the caller checks the user's rights.
Result<qint32> addNumbered(const QSqlDatabase& db, const QString& table, qint32 proposed,
                           const QVariantMap& fields);

// Told when a new record took another ID than the one its form chose: another record (`record`,
// "vendor") took that ID meanwhile.
QString savedAsText(const QString& record, qint32 saved, qint32 proposed);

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
