#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// Changes of `Journal` rows, and of the recurring entries' `Monthly` rows, made outside a posting
// (the bulk tools, the table browser's cells) keep the journal's rules: every entry they touch is still
// balanced to the cent, its lines are rounded to the cent and each within JournalLimits::LargestLine. The
// caller notes the entries before it changes rows and checks them after, inside its transaction, and rolls
// back on an error.
namespace JournalChanges {

// Whether a change of `column` of `table` can break an entry: any change of `Entry Number`,
// `Debit`, `Credit` or `Transaction Date` of Journal or Monthly.
bool affectsEntries(const QString& table, const QString& column);
bool isJournal(const QString& table);
// Journal or Monthly: a table of entries that must balance.
bool holdsEntries(const QString& table);

// Adds the entry numbers `selectEntries` gives (a SELECT of one column, with `values` bound)
// to the entries noted on `db` since the last clearNoted.
Result<void> noteEntries(const QSqlDatabase& db, const QString& selectEntries,
                         const QVariantList& values = {});
void clearNoted(const QSqlDatabase& db);

// Each noted entry of the main schema's `table` (Journal or Monthly) has its lines on one date.
// An entry of the journal split over two dates would count one side in a statement of a day
// between them, or of a year, and not the other: "The lines of entry 12 would carry different
// dates: an entry stands on one date, so that a statement counts the whole of it or none.". A
// recurring entry is posted only whole, so lines of different dates would hold it back: "The
// lines of recurring entry 3 would carry different dates: a recurring entry is posted whole, on
// one date.". The noted entries stay noted.
Result<void> checkNotedDates(const QSqlDatabase& db, const QString& table);

// Each noted entry of the main schema's `table` (Journal or Monthly): 349 "Entries are not in balance!" for
// an unbalanced one, 462 for a line beyond the limit; an amount not rounded to the cent is unbalanced too.
// The noted entries are cleared either way.
Result<void> checkNoted(const QSqlDatabase& db, const QString& table = QStringLiteral("Journal"));

} // namespace JournalChanges
