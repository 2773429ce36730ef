#include "costcenters/CenterTables.h"

#include "costcenters/CenterMessages.h"
#include "ledger/CostCenterLedgers.h"
#include "ledger/LedgerMessages.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/StringError.h"
#include "platform/WriteAccess.h"
#include "startup/GeneralSchema.h"

namespace CenterTables {

namespace {

// The ledger table of a center: the first 27 columns of `Chart`, with the same types, widths
// and empty-text rules, in the same order (all but its report columns `Legend`, `Debit` and
// `Credit`).
constexpr int LedgerColumnCount = 27;

QStringList ledgerColumnDefinitions()
{
    return ChartColumnDefinitions().mid(0, LedgerColumnCount);
}

// The quoted names of those columns, for copying them from `Chart` by name.
QString copiedColumns()
{
    QStringList names;
    for (const QString& definition : ledgerColumnDefinitions())
        names << definition.left(definition.indexOf(']') + 1);
    return names.join(", ");
}

// The figures a new center starts without.
const char* const ZeroedColumns[] = {"Opening", "Budget", "Balance", "Starting", "Entries"};

Result<void> checkRecord(const Center& center)
{
    if (center.id.isEmpty() || !isUsableId(center.id))
        return stringError(ErrorKind::InvalidInput, CenterText::EnterId);
    if (center.name.isEmpty())
        return stringError(ErrorKind::InvalidInput, CenterText::EnterName);
    if (center.type != "C" && center.type != "J")
        return stringError(ErrorKind::InvalidInput, CenterText::EnterType);
    return {};
}

Result<void> refuseUsedId(const QSqlDatabase& db, const QString& id)
{
    auto used = Db::scalar(db, "SELECT 1 FROM [Cost Center] WHERE [ID] = ?", {id});
    if (!used)
        return used.error();
    if (!used.value().isNull())
        return stringError(ErrorKind::Conflict, LedgerText::IsAlreadyInUse,
                           LoadResString(247) + " " + id + LoadResString(LedgerText::IsAlreadyInUse));
    return {};
}

Result<void> run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    auto r = Db::exec(db, sql, values);
    if (!r)
        return r.error();
    return {};
}

} // namespace

bool isUsableId(const QString& id)
{
    return CostCenterLedgers::isTableId(id);
}

bool isMainLedger(const QString& id)
{
    return id.trimmed().isEmpty();
}

Result<QString> ledgerTable(const QSqlDatabase& generalDb, const QString& id)
{
    const QString name = CostCenterLedgers::tableName(id);
    if (name.isEmpty() && !isMainLedger(id))
        return Error::invalid(QString("'%1' is no cost center ID: it cannot name a ledger table.").arg(id));
    if (name.isEmpty())
        return Error::fromText(QString(), "no such table: Cost");
    return Db::quoteTable(generalDb, name);
}

Result<QString> accountsTable(const QSqlDatabase& generalDb, const QString& id)
{
    if (isMainLedger(id))
        return QString("[Chart]");
    return ledgerTable(generalDb, id);
}

Result<void> createCenter(const QSqlDatabase& generalDb, const Center& center, QDate today)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed;
    if (auto checked = checkRecord(center); !checked)
        return checked;
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    if (auto free = refuseUsedId(generalDb, center.id); !free)
        return free;
    // The ID holds only digits, '.' and '/', so the bracketed name cannot leave its brackets;
    // a table of that name left from earlier makes CREATE TABLE fail and nothing is written.
    const QString table = Db::bracket(CostCenterLedgers::tableName(center.id));
    if (auto r = run(generalDb, "CREATE TABLE " + table + " (" + ledgerColumnDefinitions().join(", ") + ")");
        !r)
        return r;
    const QString columns = copiedColumns();
    if (auto r =
            run(generalDb, "INSERT INTO " + table + " (" + columns + ") SELECT " + columns + " FROM [Chart]");
        !r)
        return r;
    for (const char* column : ZeroedColumns) {
        const QString quoted = Db::bracket(column);
        if (auto r = run(generalDb, "UPDATE " + table + " SET " + quoted + " = 0 WHERE " + quoted + " <> 0");
            !r)
            return r;
    }
    if (auto r = run(generalDb,
                     "INSERT INTO [Cost Center] ([ID], [Name], [Type], [Starting Date]) VALUES (?, ?, ?, ?)",
                     {center.id, center.name, center.type, DateText::toStored(today)});
        !r)
        return r;
    return transaction.commit();
}

Result<void> updateCenter(const QSqlDatabase& generalDb, const Center& center)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed;
    if (center.name.isEmpty())
        return stringError(ErrorKind::InvalidInput, CenterText::EnterName);
    if (center.type != "C" && center.type != "J")
        return stringError(ErrorKind::InvalidInput, CenterText::EnterType);
    return run(generalDb, "UPDATE [Cost Center] SET [Name] = ?, [Type] = ? WHERE [ID] = ?",
               {center.name, center.type, center.id});
}

Result<void> deleteCenter(const QSqlDatabase& generalDb, const QString& id)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed;
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    auto table = ledgerTable(generalDb, id);
    if (!table)
        return table.error();
    // The table goes only with its own center's row.
    auto row = Db::scalar(generalDb, "SELECT 1 FROM [Cost Center] WHERE [ID] = ?", {id});
    if (!row)
        return row.error();
    if (row.value().isNull())
        return Error::invalid(QString("There is no cost center '%1'.").arg(id));
    if (auto r = run(generalDb, "DROP TABLE " + table.value()); !r)
        return r;
    if (auto r = run(generalDb, "DELETE FROM [Cost Center] WHERE [ID] = ?", {id}); !r)
        return r;
    return transaction.commit();
}

} // namespace CenterTables
