#pragma once

#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The journal's own changes outside a posting, made at the year's close. Each runs inside the
// caller's transaction on the connection that holds General.mdb under `ledger` ("main" when it
// is the connection's own file), so the close commits or rolls back as one.
namespace JournalMaintenance {

// Deletes the lines dated from `first` to `last`, both days included. Gives how many went. When
// they are a third of the journal or more (a year's close), the journal's indexes are dropped
// and made again from the file's own statements afterwards, which is quicker than keeping each
// of them up line by line; the transaction covers that as well.
Result<int> deleteBetween(const QSqlDatabase& db, const QDate& first, const QDate& last,
                          const QString& ledger = QStringLiteral("main"));

// Renumbers the entries from 1 in the order of their numbers: the lines of one entry keep sharing
// one number, entries keep their order and the numbers run without gaps (12, 12, 15, 40, 40 become
// 1, 1, 2, 3, 3). Numbers are 64-bit in the engine and never pass through a 16-bit integer.
Result<void> renumber(const QSqlDatabase& db, const QString& ledger = QStringLiteral("main"));

} // namespace JournalMaintenance
