#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// A settings row shown for editing: the one row of a `System` table, which also holds the
// counters that postings move on (the next check and invoice numbers). Its fields are named by
// their columns. A tab showing the row keeps the fields as its controls read them when it showed
// the row (each time it is shown and when Edit starts); OK stores only the fields the user
// changed since, so that a counter or setting another window stored meanwhile is never written
// back.
namespace SettingsRow {

// Column name to value.
using Fields = QVariantMap;

// The fields of `edited` whose value differs from the one in `shown`; a field missing from
// `shown` counts as changed.
Fields changes(const Fields& shown, const Fields& edited);

// Writes `fields` into the first row of `table` on `db` in one statement; nothing for no fields.
// The table and each column are checked against the database and quoted; values are bound. The caller checks
// the user's rights.
Result<void> store(const QSqlDatabase& db, const QString& table, const Fields& fields);

} // namespace SettingsRow
