#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>

// A figure typed into a grid that stores as it is typed, into one account's row: a budget of the
// chart or of a cost center's ledger table, a center's opening balance. The grid read the figure
// when it was filled, and another window or copy of the program may have stored another since;
// the figure typed is stored by the edited-row rule (EditedRow), in one transaction with a fresh
// read of the row:
//  1. the figure typed as the grid showed it is no change: nothing is written, and what the books
//     hold now stays (another copy's figure included);
//  2. a different figure where the books changed since the grid read the row is refused
//     (EditedRow::changedMeanwhile, naming the account by its Number/Name and the figure by its
//     label), and nothing is written;
//  3. an account no longer in the table is refused (EditedRow::deletedMeanwhile).
// A read-only user stores nothing (WriteAccess).
namespace AccountFigures {

struct Typed {
    QString account; // the row's `Account Number`
    QString column;  // the currency column typed into, as the program names it
    QString label;   // the column as the grid's heading names it, for a refusal
    QString text;    // as typed: an empty text stores no value, other text is a currency value (237)
    QVariant shown;  // the figure as the grid read it, as the column stores it
};

// The quoted table that holds the account's row (`Chart`, or a center's ledger table), found
// inside the transaction: a table gone meanwhile is refused before anything is read.
using TableOf = std::function<Result<QString>()>;

// Stores `typed` into the row of `table`; gives back the figure the books hold afterwards (what was
// typed, or under rule 1 what the books held already), as the column stores it.
Result<QVariant> store(const QSqlDatabase& db, const TableOf& table, const Typed& typed);

} // namespace AccountFigures
