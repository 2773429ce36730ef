#include "journal/CenterLedgerTables.h"

#include "platform/Database.h"
#include "startup/GeneralSchema.h"

namespace CenterLedgerTables {
namespace {

// All of `Chart`'s columns but its report columns `Legend`, `Debit` and `Credit`, with the same
// types, widths and empty-text rules.
constexpr int LedgerColumnCount = 27;

QStringList columnDefinitions()
{
    return ChartColumnDefinitions().mid(0, LedgerColumnCount);
}

// The quoted names of those columns, for copying them from `Chart` by name.
QString copiedColumns()
{
    QStringList names;
    for (const QString& definition : columnDefinitions())
        names << definition.left(definition.indexOf(']') + 1);
    return names.join(", ");
}

// The figures a new center starts without.
const char* const ZeroedColumns[] = {"Opening", "Budget", "Balance", "Starting", "Entries"};

Error noTableId(const QString& id)
{
    return Error::invalid(QString("'%1' is no cost center ID: it cannot name a ledger table.").arg(id));
}

Error tableTaken(const QString& name, const QString& id)
{
    return Error::invalid(
        QString("%1 is already a table of the file: %2 cannot name another center's ledger.").arg(name, id));
}

} // namespace

bool isTableId(const QString& id)
{
    if (id.isEmpty() || id.size() > 3)
        return false;
    for (QChar c : id) {
        if (!(c.isDigit() && c.unicode() < 128) && c != '.' && c != '/')
            return false;
    }
    return true;
}

QString tableName(const QString& centerId)
{
    QString id = centerId;
    while (!id.isEmpty() && id.back() == ' ')
        id.chop(1);
    if (!isTableId(id))
        return QString();
    return "Cost" + id;
}

Result<QList<CenterLedger>> centers(const QSqlDatabase& generalDb)
{
    auto q = Db::read(generalDb, "SELECT [ID] FROM [Cost Center] ORDER BY rowid");
    if (!q)
        return q.error();
    QList<CenterLedger> found;
    while (q.value().next()) {
        const QString id = q.value().value(0).toString();
        const QString table = tableName(id);
        if (!table.isEmpty())
            found << CenterLedger{id, table};
    }
    q.value().finish();
    return found;
}

Result<void> create(const QSqlDatabase& generalDb, const QString& id)
{
    const QString name = tableName(id);
    if (name.isEmpty())
        return noTableId(id);
    if (Db::hasTable(generalDb, name))
        return tableTaken(name, id.trimmed());
    // The ID holds only digits, '.' and '/', so the bracketed name cannot leave its brackets.
    const QString table = Db::bracket(name);
    const QString columns = copiedColumns();
    QStringList statements{"CREATE TABLE " + table + " (" + columnDefinitions().join(", ") + ")",
                           "INSERT INTO " + table + " (" + columns + ") SELECT " + columns + " FROM [Chart]"};
    for (const char* column : ZeroedColumns) {
        const QString quoted = Db::bracket(column);
        statements << "UPDATE " + table + " SET " + quoted + " = 0 WHERE " + quoted + " <> 0";
    }
    for (const QString& sql : statements)
        if (auto r = Db::exec(generalDb, sql); !r)
            return r.error();
    return {};
}

Result<void> drop(const QSqlDatabase& generalDb, const QString& id)
{
    const QString name = tableName(id);
    if (name.isEmpty() || !Db::hasTable(generalDb, name))
        return {};
    auto quoted = Db::quoteTable(generalDb, name);
    if (!quoted)
        return quoted.error();
    if (auto r = Db::exec(generalDb, "DROP TABLE " + quoted.value()); !r)
        return r.error();
    return {};
}

Result<void> rename(const QSqlDatabase& generalDb, const QString& from, const QString& to)
{
    const QString old = tableName(from);
    // A row that had no table (the main ledger's) becomes a center with a table of its own.
    if (old.isEmpty() || !Db::hasTable(generalDb, old))
        return create(generalDb, to);
    const QString name = tableName(to);
    if (name.isEmpty())
        return noTableId(to);
    if (name.compare(old, Qt::CaseInsensitive) == 0)
        return {};
    if (Db::hasTable(generalDb, name))
        return tableTaken(name, to);
    auto quoted = Db::quoteTable(generalDb, old);
    if (!quoted)
        return quoted.error();
    // The new ID holds only digits, '.' and '/', so the bracketed name cannot leave its brackets.
    if (auto r = Db::exec(generalDb, "ALTER TABLE " + quoted.value() + " RENAME TO " + Db::bracket(name)); !r)
        return r.error();
    return {};
}

} // namespace CenterLedgerTables
