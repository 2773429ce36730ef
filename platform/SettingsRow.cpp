/*
 * Works out which settings fields differ from those shown and writes just those into the table's
 * first row, with the table and column names quoted and the values bound.
 */
#include "platform/SettingsRow.h"

#include "platform/Database.h"

#include <QStringList>

namespace SettingsRow {

Fields changes(const Fields& shown, const Fields& edited)
{
    Fields changed;
    for (auto it = edited.cbegin(); it != edited.cend(); ++it) {
        const auto before = shown.constFind(it.key());
        // A key missing from shown, or a different QVariant, counts as changed; keys found only in
        // shown are ignored.
        if (before == shown.cend() || before.value() != it.value())
            changed.insert(it.key(), it.value());
    }
    return changed;
}

Result<void> store(const QSqlDatabase& db, const QString& table, const Fields& fields)
{
    if (fields.isEmpty())
        return {};
    auto name = Db::quoteTable(db, table);
    if (!name)
        return name.error();
    QStringList assignments;
    QVariantList bound;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        auto quoted = Db::quoteColumn(db, table, it.key());
        if (!quoted)
            return quoted.error();
        assignments << quoted.value() + " = ?";
        bound << it.value();
    }
    // The subquery picks the lowest rowid, so only one row is updated, and an empty table has none
    // to update.
    auto r = Db::exec(db,
                      "UPDATE " + name.value() + " SET " + assignments.join(", ")
                          + " WHERE rowid = (SELECT rowid FROM " + name.value() + " ORDER BY rowid LIMIT 1)",
                      bound);
    if (!r)
        return r.error();
    return {};
}

} // namespace SettingsRow
