#pragma once

#include "platform/EditedRow.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The records of `Cost Center` (General.mdb) and the ledger table each center owns: "Cost"
// followed by its ID, the first 27 columns of `Chart` in `Chart`'s order, no index (named and
// made by journal/CenterLedgerTables).
//
// Every "Cost" + ID name used by this module comes from ledgerTable() or from the creation
// below: the ID is checked, the name built by CenterLedgerTables::tableName and quoted only when
// the table exists (or, for its creation, when it does not). Values are always bound. Every
// write is refused for a read-only user (WriteAccess) and runs in one transaction.
namespace CenterTables {

// A center as the Records tab keeps it.
struct Center {
    QString id;
    QString name;
    QString type; // "C" cost center, "J" job
};

// Whether a typed ID can name a ledger table: one to three characters, each a digit, the
// period or the slash (what the ID box lets through).
bool isUsableId(const QString& id);

// Whether the center `id` stands for the main ledger: an ID of blanks, or none.
bool isMainLedger(const QString& id);

// The refusal of work on the center `id` that is no longer on record (another window or copy of
// the program deleted it since it was shown): "Cost center 002 is no longer on record: another
// window or copy of the program deleted it.", then `outcome` after a blank ("Nothing was
// saved."). A conflict.
Error deletedMeanwhile(const QString& id, const QString& outcome = {});
// Whether `Cost Center` holds the center `id` (stored with or without trailing blanks); the main
// ledger (an ID of blanks, or none) always stands.
Result<bool> isOnRecord(const QSqlDatabase& generalDb, const QString& id);
// Whether `error` is that refusal: the window forgets the center and lists the centers again.
bool isDeletedMeanwhile(const Error& error);
// `error` with `outcome` told after it when it is that refusal; any other error as it is.
Error toldWith(const Error& error, const QString& outcome);
// What the refusals tell of the work given up.
inline const QString NothingSaved = QStringLiteral("Nothing was saved.");
inline const QString NothingPosted = QStringLiteral("Nothing was posted.");
inline const QString NothingPrinted = QStringLiteral("Nothing was printed.");

// The quoted ledger table of the existing center `id` ("[Cost001]"). A center without a table
// (the main ledger, or a table that is missing) is an error naming the table, and a center that
// is no longer on record is deletedMeanwhile; an ID that isUsableId refuses is an error before
// any SQL runs.
Result<QString> ledgerTable(const QSqlDatabase& generalDb, const QString& id);
// The same, but `Chart` for the main ledger: where the accounts of `id` are kept.
Result<QString> accountsTable(const QSqlDatabase& generalDb, const QString& id);

// Adds a center (the Records tab's Accept on a new row): its ledger table is created, filled
// with every `Chart` row (the 27 columns by name) and its `Opening`, `Budget`, `Balance`,
// `Starting` and `Entries` set to 0 where not 0 (no value stays none; quarterly and monthly
// budgets and `Actual` keep the chart's); then the row is added with `Starting Date` `today`.
// One transaction: on any failure neither the table nor the row is left.
//
// Errors: 280 for an ID that cannot name a table, 281 for no name, 282 for no type, "ID 001
// is already in use." (283) for an ID that has a row; the engine's text otherwise (a table of
// that name left without a row, for instance).
Result<void> createCenter(const QSqlDatabase& generalDb, const Center& center, QDate today);

// The columns the Records tab edits of a center, `Name` and `Type`, as the row stores `center`
// (EditedRow).
EditedRow::Fields centerFields(const Center& center);

// Saves what the user changed of the name and type of the existing center `center.id`, opened
// for editing as `opened` (the row as read when Edit started and as the boxes showed it, each as
// centerFields): the other keeps what the books hold now, and one that another window or copy
// changed meanwhile refuses the save (EditedRow). Its ID and table stay.
Result<void> updateCenter(const QSqlDatabase& generalDb, const Center& center,
                          const EditedRow::Opened& opened = {});

// Removes a center: its ledger table is dropped, then its row deleted, in one transaction. An ID
// without a row of its own is refused before anything is dropped.
// The main-ledger row has no table and stays (the error names the missing table). A center
// whose table holds figures of its own (an opening, a balance, a budget) or whose ID lines of
// Journal or Monthly carry stays, and the refusal names why (AccountUse::checkCenterStays).
Result<void> deleteCenter(const QSqlDatabase& generalDb, const QString& id);

} // namespace CenterTables
