#include "platform/RecordTable.h"

#include "platform/Database.h"

namespace RecordTable {

Result<qint32> nextId(const QSqlDatabase& db, const QString& maxSql)
{
    auto top = Db::scalar(db, maxSql);
    if (!top)
        return top.error();
    if (top.value().isNull())
        return 1;
    const qint64 next = top.value().toLongLong() + 1;
    if (next > 32767)
        return Error::fromText(QStringLiteral("Overflow"));
    return qint32(next);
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
