#include "costcenters/CenterTables.h"

#include "costcenters/CenterMessages.h"
#include "ledger/CostCenterLedgers.h"
#include "ledger/LedgerMessages.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/StringError.h"
#include "platform/WriteAccess.h"

namespace CenterTables {

namespace {

// The ledger table of a center: the first 27 columns of `Chart`, with the same types, widths
// and empty-text rules, in the same order.
const char* const LedgerColumns = R"sql(
    [Account Number] TEXT(5) NOT NULL COLLATE NOCASE CHECK (length([Account Number]) BETWEEN 1 AND 5),
    [Account Name] TEXT(30) NOT NULL COLLATE NOCASE CHECK (length([Account Name]) BETWEEN 1 AND 30),
    [Code] TEXT(1) NOT NULL COLLATE NOCASE CHECK (length([Code]) BETWEEN 1 AND 1),
    [Type] TEXT(1) NOT NULL COLLATE NOCASE CHECK (length([Type]) BETWEEN 1 AND 1),
    [Opening] CURRENCY,
    [Starting] CURRENCY,
    [Budget] CURRENCY,
    [Entries] CURRENCY,
    [Balance] CURRENCY,
    [Number/Name] TEXT(38) NOT NULL COLLATE NOCASE CHECK (length([Number/Name]) BETWEEN 1 AND 38),
    [1st Qtr] CURRENCY,
    [2nd Qtr] CURRENCY,
    [3rd Qtr] CURRENCY,
    [4th Qtr] CURRENCY,
    [January] CURRENCY,
    [February] CURRENCY,
    [March] CURRENCY,
    [April] CURRENCY,
    [May] CURRENCY,
    [June] CURRENCY,
    [July] CURRENCY,
    [August] CURRENCY,
    [September] CURRENCY,
    [October] CURRENCY,
    [November] CURRENCY,
    [December] CURRENCY,
    [Actual] CURRENCY
)sql";

const QString CopiedColumns =
    "[Account Number], [Account Name], [Code], [Type], [Opening], [Starting], [Budget], [Entries], "
    "[Balance], [Number/Name], [1st Qtr], [2nd Qtr], [3rd Qtr], [4th Qtr], [January], [February], "
    "[March], [April], [May], [June], [July], [August], [September], [October], [November], "
    "[December], [Actual]";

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
    if (id.isEmpty() || id.size() > 3)
        return false;
    for (QChar c : id) {
        if (!(c.isDigit() && c.unicode() < 128) && c != '.' && c != '/')
            return false;
    }
    return true;
}

bool isMainLedger(const QString& id)
{
    return id.trimmed().isEmpty();
}

Result<QString> ledgerTable(const QSqlDatabase& generalDb, const QString& id)
{
    const QString name = CostCenterLedgers::tableName(id);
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
    if (auto r = run(generalDb, "CREATE TABLE " + table + " (" + LedgerColumns + ")"); !r)
        return r;
    if (auto r = run(generalDb, "INSERT INTO " + table + " (" + CopiedColumns + ") SELECT " + CopiedColumns
                                    + " FROM [Chart]");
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
    if (auto r = run(generalDb, "DROP TABLE " + table.value()); !r)
        return r;
    if (auto r = run(generalDb, "DELETE FROM [Cost Center] WHERE [ID] = ?", {id}); !r)
        return r;
    return transaction.commit();
}

} // namespace CenterTables
