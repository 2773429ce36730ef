/*
 * Helpers for tables numbered by an ID column, built on Db::scalar and Db::exec: the next ID from
 * a max query within the 16-bit range, adding a row under a proposed or next free ID in one
 * transaction, counting, deleting by ID and reading one text value. Database errors are passed
 * back unchanged.
 */
#include "platform/RecordTable.h"

#include "platform/Database.h"

#include <QStringList>

namespace RecordTable {

Result<qint32> nextId(const QSqlDatabase& db, const QString& maxSql)
{
    auto top = Db::scalar(db, maxSql);
    if (!top)
        return top.error();
    // An empty table gives a Null max, so numbering starts at 1.
    if (top.value().isNull())
        return 1;
    const qint64 next = top.value().toLongLong() + 1;
    // The sum is taken in 64 bits, so a max of 32767 gives 32768 and the Overflow error rather
    // than wrapping.
    if (next > 32767)
        return Error::fromText(QStringLiteral("Overflow"));
    return qint32(next);
}

Result<qint32> addNumbered(const QSqlDatabase& db, const QString& table, qint32 proposed,
                           const QVariantMap& fields)
{
    const QString quoted = Db::bracket(table);
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    // The check and any max read run inside the same transaction as the insert.
    auto taken = Db::scalar(db, "SELECT 1 FROM " + quoted + " WHERE [ID] = ? LIMIT 1", {proposed});
    if (!taken)
        return taken.error();
    qint32 id = proposed;
    // The proposed ID is kept only within 1 to 32767 and while no row holds it: proposing 12 while
    // 12 exists and the max is 40 stores the record as 41.
    if (proposed < 1 || proposed > 32767 || !taken.value().isNull()) {
        auto next = nextId(db, "SELECT max([ID]) FROM " + quoted);
        if (!next)
            return next.error();
        id = next.value();
    }
    QStringList columns{QStringLiteral("[ID]")};
    QVariantList values{id};
    // Columns follow the map's key order with values appended in step, ID always first, so each
    // placeholder binds its own column.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        columns << Db::bracket(it.key());
        values << it.value();
    }
    auto added = Db::exec(db,
                          "INSERT INTO " + quoted + " (" + columns.join(", ") + ") VALUES ("
                              + QStringList(columns.size(), QStringLiteral("?")).join(", ") + ")",
                          values);
    if (!added)
        return added.error();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return id;
}

QString savedAsText(const QString& record, qint32 saved, qint32 proposed)
{
    return QStringLiteral("The %1 was saved as ID %2: ID %3 was taken by another %1 meanwhile.")
        .arg(record)
        .arg(saved)
        .arg(proposed);
}

Result<qint64> count(const QSqlDatabase& db, const QString& table)
{
    auto n = Db::scalar(db, QStringLiteral("SELECT count(*) FROM ") + Db::bracket(table));
    if (!n)
        return n.error();
    return n.value().toLongLong();
}

Result<void> removeById(const QSqlDatabase& db, const QString& table, qint32 id)
{
    auto r = Db::exec(db, QStringLiteral("DELETE FROM ") + Db::bracket(table) + " WHERE [ID] = ?", {id});
    if (!r)
        return r.error();
    // A delete that matched no row is reported as an error rather than success.
    if (r.value().numRowsAffected() == 0)
        return Error::fromText(QStringLiteral("No current record."));
    return {};
}

Result<std::optional<QString>> text(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    auto found = Db::scalar(db, sql, values);
    if (!found)
        return found.error();
    if (found.value().isNull())
        return std::optional<QString>();
    return std::optional<QString>(found.value().toString());
}

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace RecordTable
