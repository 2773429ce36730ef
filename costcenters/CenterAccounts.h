#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>

// The ledger accounts of one center (the Ledger Accounts and Budget tabs): the rows of its
// ledger table, or of `Chart` for the main ledger (an ID of blanks, or none). Every write is
// refused for a read-only user and binds its values; table names come from CenterTables.
namespace CenterAccounts {

// Adds the chart account `accountNumber` to the center's table with the chart's first ten
// columns (its opening balance and yearly budget included); the quarterly and monthly budgets
// and `Actual` stay empty. An account the center already has, or that the chart lacks, is
// refused. The main ledger takes no account: 278.
Result<void> addAccount(const QSqlDatabase& generalDb, const QString& centerId, const QString& accountNumber);

// Removes the account from this center's table only (the chart and the other centers keep
// it). No center: 278 "No Costcenter selected.". The center's chart keeps the chart's rules
// (AccountUse): an account with an opening or a balance of the center, one that lines of the
// center name, or one that a setting or record names stays, and nothing is removed: "Account
// 1010 has an opening balance: it cannot be deleted."
Result<void> removeAccount(const QSqlDatabase& generalDb, const QString& centerId,
                           const QString& accountNumber);

// An opening balance typed into the center's grid, or a budget figure typed into one of the
// Budget tab's grids (`column` one of Budgets::columns()), kept as typed (Done makes the yearly
// budgets of the quarters or months typed, Budgets::makeYearly). `shown` is the figure the grid
// showed, as read when the grid was filled. Stored by the edited-row rule (AccountFigures): the
// figure typed as shown writes nothing and keeps what another window or copy stored since; a
// different figure where another window or copy changed it since stores nothing
// (EditedRow::changedMeanwhile), nor does one for an account that left the center's table, or for
// a center no longer on record (CenterTables::deletedMeanwhile, "Nothing was saved."). An empty
// text stores no value, other text must be a currency value (237). Gives back the figure the books
// hold afterwards.
Result<QVariant> storeOpening(const QSqlDatabase& generalDb, const QString& centerId,
                              const QString& accountNumber, const QString& text, const QVariant& shown);
Result<QVariant> storeBudget(const QSqlDatabase& generalDb, const QString& centerId,
                             const QString& accountNumber, const QString& column, const QString& text,
                             const QVariant& shown);

} // namespace CenterAccounts
