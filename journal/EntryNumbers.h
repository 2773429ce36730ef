#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>
#include <limits>

// Entry numbers of the journal and of the recurring entries. They are 32-bit everywhere:
// computed, compared and written as qint32, so the journal never stops at 32767.
namespace EntryNumbers {

inline constexpr qint64 Largest = std::numeric_limits<qint32>::max();
// The digits of the largest entry number: what a box showing an entry number shows whole.
inline constexpr int Digits = std::numeric_limits<qint32>::digits10 + 1;

// `schema` is the schema that holds the ledger tables on the connection: "main" on a
// connection of General.mdb, or the alias under which General.mdb is attached.

// The number of the next journal entry: the highest in `Journal` (the stored query
// `MaxJNumber`) plus 1, or 1 for an empty journal.
Result<qint32> nextJournalNumber(const QSqlDatabase& db, const QString& schema = QStringLiteral("main"));
// The number of the next recurring entry: the highest in `Monthly` plus 1, or 1. Recurring
// entries are numbered apart from the journal.
Result<qint32> nextRecurringNumber(const QSqlDatabase& db, const QString& schema = QStringLiteral("main"));
// The highest entry number of the journal, or 0 for an empty journal.
Result<qint32> highestJournalNumber(const QSqlDatabase& db, const QString& schema = QStringLiteral("main"));

// Which table a batch of lines goes into.
enum class Book { Journal, Monthly };

// `wanted` when no line of the book carries it yet, else the highest number of the book plus 1.
// Runs inside the caller's transaction, so the number it gives stays free until the commit.
Result<qint32> freeNumber(const QSqlDatabase& db, const QString& schema, Book book, qint64 wanted);

// Whether a line of the book carries entry number `number`.
Result<bool> isTaken(const QSqlDatabase& db, const QString& schema, Book book, qint64 number);

// Told when an entry was posted under another number than the one its window showed: another
// posting took that number meanwhile (`shownTaken`, the journal holds it), or the journal changed
// otherwise so that it no longer followed the last entry (a year-end renumbers the entries from 1;
// another posting took a higher number).
QString postedAsText(qint64 posted, qint64 shown, bool shownTaken = true);
// Told in the same form when a recurring entry was saved under another number than the one its
// window showed: another copy saved a recurring entry under that number meanwhile.
QString recurringSavedAsText(qint64 saved, qint64 shown);
// The text for an entry of the journal on `db`, once posted as `posted` after `shown` was shown.
Result<QString> postedAsText(const QSqlDatabase& db, const QString& schema, qint64 posted, qint64 shown);

// The qualified, bracketed name of a ledger table in `schema`: "[gl].[Journal]".
QString qualified(const QString& schema, const QString& table);

} // namespace EntryNumbers
