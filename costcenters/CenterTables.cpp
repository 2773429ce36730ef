/*
 * Keeps the `Cost Center` rows and each center's "Cost" ledger table in step: creation makes the
 * table and then the row, and deletion drops the table and then the row, each inside one
 * `Db::Transaction` that is committed only as the last step. `ledgerTable` is the single way to a
 * quoted table name; it first tries the table and, only when that fails, asks `isOnRecord` whether
 * the center vanished, so callers get `deletedMeanwhile` instead of a bare engine error.
 * `deletedMeanwhile`, `isDeletedMeanwhile` and `toldWith` share the `DeletedBy` text, which is how
 * a refusal built here is recognised elsewhere.
 */
#include "costcenters/CenterTables.h"

#include "costcenters/CenterMessages.h"
#include "journal/CenterLedgerTables.h"
#include "ledger/AccountUse.h"
#include "ledger/LedgerMessages.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/StringError.h"
#include "platform/WriteAccess.h"

namespace CenterTables {

namespace {

// The checks run in order and the first failure is returned, so a record with neither ID nor name
// reports only the missing ID.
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

// Matches `[ID]` exactly, without the `rtrim` that `isOnRecord` uses, so it only finds an ID
// stored as typed.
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
    return CenterLedgerTables::isTableId(id);
}

bool isMainLedger(const QString& id)
{
    // Both "" and " " count as the main ledger, so blanks alone never reach a table name.
    return id.trimmed().isEmpty();
}

namespace {

// Shared by `deletedMeanwhile` and `isDeletedMeanwhile`; the "Cost center " prefix is spelled out
// in both of them and must match as well.
const QString DeletedBy =
    QStringLiteral(" is no longer on record: another window or copy of the program deleted it.");

} // namespace

Result<bool> isOnRecord(const QSqlDatabase& generalDb, const QString& id)
{
    if (isMainLedger(id))
        return true;
    // `rtrim` on the stored ID and trimming of the argument let "002 " and "002" match each other.
    auto row =
        Db::scalar(generalDb, "SELECT 1 FROM [Cost Center] WHERE rtrim([ID]) = ? LIMIT 1", {id.trimmed()});
    if (!row)
        return row.error();
    return !row.value().isNull();
}

Error deletedMeanwhile(const QString& id, const QString& outcome)
{
    QString text = "Cost center " + id.trimmed() + DeletedBy;
    if (!outcome.isEmpty())
        text += " " + outcome;
    return Error{ErrorKind::Conflict, {}, text, {}};
}

bool isDeletedMeanwhile(const Error& error)
{
    return error.kind == ErrorKind::Conflict && error.text.startsWith(QLatin1String("Cost center "))
           && error.text.contains(DeletedBy);
}

Error toldWith(const Error& error, const QString& outcome)
{
    // The `endsWith` test keeps the outcome from being added twice, e.g. a refusal already built
    // with `NothingPosted` and passed through again with `NothingPosted`.
    if (!isDeletedMeanwhile(error) || error.text.endsWith(outcome))
        return error;
    Error told = error;
    told.text += " " + outcome;
    return told;
}

Result<QString> ledgerTable(const QSqlDatabase& generalDb, const QString& id)
{
    const QString name = CenterLedgerTables::tableName(id);
    if (name.isEmpty() && !isMainLedger(id))
        return Error::invalid(QString("'%1' is no cost center ID: it cannot name a ledger table.").arg(id));
    // Only the main ledger reaches this point: it has no table, and the error names "Cost".
    if (name.isEmpty())
        return Error::fromText(QString(), "no such table: Cost");
    auto quoted = Db::quoteTable(generalDb, name);
    // Only a failed quote leads to the record lookup, so the usual path runs a single check.
    if (quoted)
        return quoted;
    auto kept = isOnRecord(generalDb, id);
    if (!kept)
        return kept.error();
    // Center gone: report the deletion. Center still present: the quote error below stands for a
    // missing table.
    if (!kept.value())
        return deletedMeanwhile(id);
    return quoted;
}

Result<QString> accountsTable(const QSqlDatabase& generalDb, const QString& id)
{
    if (isMainLedger(id))
        return QString("[Chart]");
    return ledgerTable(generalDb, id);
}

Result<void> createCenter(const QSqlDatabase& generalDb, const Center& center, QDate today)
{
    // Every check happens before the transaction starts, so a refused record never opens one.
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed;
    if (auto checked = checkRecord(center); !checked)
        return checked;
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    // Run inside the transaction, so the check and the insert see the same rows; any return before
    // `commit()` leaves nothing committed.
    if (auto free = refuseUsedId(generalDb, center.id); !free)
        return free;
    // A table of that name left from earlier makes its creation fail and nothing is written.
    if (auto r = CenterLedgerTables::create(generalDb, center.id); !r)
        return r;
    if (auto r = run(generalDb,
                     "INSERT INTO [Cost Center] ([ID], [Name], [Type], [Starting Date]) VALUES (?, ?, ?, ?)",
                     {center.id, center.name, center.type, DateText::toStored(today)});
        !r)
        return r;
    return transaction.commit();
}

EditedRow::Fields centerFields(const Center& center)
{
    return {{QStringLiteral("Name"), center.name}, {QStringLiteral("Type"), center.type}};
}

Result<void> updateCenter(const QSqlDatabase& generalDb, const Center& center,
                          const EditedRow::Opened& opened)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed;
    if (center.name.isEmpty())
        return stringError(ErrorKind::InvalidInput, CenterText::EnterName);
    if (center.type != "C" && center.type != "J")
        return stringError(ErrorKind::InvalidInput, CenterText::EnterType);
    // The last argument labels the row in a refusal, using the name as read when Edit began, e.g.
    // "002 - Youth".
    auto stored = EditedRow::store(generalDb, QStringLiteral("Cost Center"),
                                   {QStringLiteral("ID"), center.id}, opened, centerFields(center),
                                   center.id + " - " + opened.held.value(QStringLiteral("Name")).toString());
    if (!stored)
        return stored.error();
    return {};
}

Result<void> deleteCenter(const QSqlDatabase& generalDb, const QString& id)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed;
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    const QString name = CenterLedgerTables::tableName(id);
    // Only an ID with no table name gets here, and `ledgerTable` returns the matching refusal for
    // it.
    if (name.isEmpty())
        return ledgerTable(generalDb, id).error();
    // A center whose table is missing (an older program appended it without one) goes with its row.
    const bool hasTable = Db::hasTable(generalDb, name);
    // Stays empty when there is no table; the DROP below is skipped in that case.
    QString table;
    if (hasTable) {
        auto quoted = ledgerTable(generalDb, id);
        if (!quoted)
            return quoted.error();
        table = quoted.value();
    }
    // The table goes only with its own center's row.
    auto row = Db::scalar(generalDb, "SELECT 1 FROM [Cost Center] WHERE [ID] = ?", {id});
    if (!row)
        return row.error();
    if (row.value().isNull())
        return deletedMeanwhile(id);
    // Its openings, budgets and lines would be lost with it.
    if (auto kept = AccountUse::checkCenterStays(generalDb, id, AccountUse::cannotBeDeleted()); !kept)
        return kept;
    // The table is dropped before the row so that no row outlives its table; both wait on the
    // commit.
    if (hasTable)
        if (auto r = run(generalDb, "DROP TABLE " + table); !r)
            return r;
    if (auto r = run(generalDb, "DELETE FROM [Cost Center] WHERE [ID] = ?", {id}); !r)
        return r;
    return transaction.commit();
}

} // namespace CenterTables
