/*
 * Copies a staged batch of journal lines from the attached staging schema into `Journal` or
 * `Monthly` of the ledger schema. `move` attaches the staging file under the name "accsys" and
 * always detaches it after `moveInTransaction`, whether that succeeded or failed.
 * `moveInTransaction` reads every staged line, rounds and sums both sides, and refuses an
 * imbalance before writing anything. It then inserts the lines under one free entry number,
 * empties Scratchpad and, when asked, stores the next check number. Only the final commit makes
 * these writes count; every failure returns before it.
 */
#include "ledger/ScratchpadTransfer.h"

#include "ledger/JournalLineColumns.h"
#include "ledger/JournalPosting.h"
#include "platform/StringError.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "resources/StringTable.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>
#include <QVector>

namespace ScratchpadTransfer {

namespace {

// The schema names of the two files on the window's General.mdb connection.
const QString Ledger = QStringLiteral("main");
const QString Staging = QStringLiteral("accsys");

using namespace JournalLine;
const QString& LineColumns = JournalLine::Columns;

Error queryError(const QSqlQuery& query)
{
    const QSqlError error = query.lastError();
    // The driver's own text is preferred when it has one; the failing SQL travels with the error.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return Error::fromText(text, query.lastQuery());
}

// A staged amount as it is written: rounded to the cent; an empty side stays empty.
QVariant rounded(const QVariant& stored)
{
    // A null side is returned as null, so the row is written with an empty side rather than zero.
    if (stored.isNull())
        return QVariant();
    return Currency::fromVariant(stored).roundedToCents().toVariant();
}

Result<Outcome> moveInTransaction(const QSqlDatabase& db, const Request& request)
{
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();

    // Reading in rowid order keeps the keyed order, so the first line, whose entry number is tried
    // below, is the first one staged.
    auto staged = Db::exec(db, "SELECT " + LineColumns + " FROM "
                                   + EntryNumbers::qualified(Staging, "Scratchpad") + " ORDER BY rowid");
    if (!staged)
        return staged.error();
    QVector<QVariantList> lines;
    Currency debits;
    Currency credits;
    QSqlQuery& q = staged.value();
    while (q.next()) {
        QVariantList line;
        for (int c = 0; c < ColumnCount; ++c)
            line << q.value(c);
        // Both sides are rounded before they are summed, so the balance test compares exactly the
        // amounts that will be inserted.
        line[Debit] = rounded(line[Debit]);
        line[Credit] = rounded(line[Credit]);
        debits += Currency::fromVariant(line[Debit]);
        credits += Currency::fromVariant(line[Credit]);
        lines << line;
    }
    // The read is released here, before the inserts and the delete run on the same connection.
    q.finish();

    // The test runs before any write, so an unbalanced batch leaves both files untouched.
    if (debits != credits)
        return stringError(349);

    Outcome outcome;
    outcome.lines = int(lines.size());
    // An empty batch skips numbering and inserting, but Scratchpad is still emptied and the
    // transaction committed; `entryNumber` stays 0.
    if (!lines.isEmpty()) {
        if (request.book == EntryNumbers::Book::Journal) {
            if (auto indexed = EntryNumbers::ensureJournalIndex(db, Ledger); !indexed)
                return indexed.error();
        }
        // The entry keeps the number it was keyed under unless another window used it meanwhile.
        const QVariant wanted = lines.first()[EntryNumber];
        // A null number on the first line is passed as 0.
        auto number =
            EntryNumbers::freeNumber(db, Ledger, request.book, wanted.isNull() ? 0 : wanted.toLongLong());
        if (!number)
            return number.error();
        outcome.entryNumber = number.value();

        const QString table = request.book == EntryNumbers::Book::Journal ? "Journal" : "Monthly";
        QSqlQuery insert(db);
        // The placeholders are bound by index in `LineColumns` order, which is the order of each
        // `line` list.
        if (!insert.prepare("INSERT INTO " + EntryNumbers::qualified(Ledger, table) + " (" + LineColumns
                            + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"))
            return queryError(insert);
        for (QVariantList& line : lines) {
            // Every line is overwritten with the one number, so the whole batch becomes a single
            // entry.
            line[EntryNumber] = outcome.entryNumber;
            for (int c = 0; c < ColumnCount; ++c)
                insert.bindValue(c, line[c]);
            if (!insert.exec())
                return queryError(insert);
        }
    }

    // The delete is in the same transaction, so a failed insert or commit leaves the staged lines
    // in place.
    if (auto emptied = Db::exec(db, "DELETE FROM " + EntryNumbers::qualified(Staging, "Scratchpad"));
        !emptied)
        return emptied.error();

    if (!request.checkNumberText.isEmpty()) {
        outcome.nextCheckNumber = JournalPosting::nextCheckNumber(request.checkNumberText);
        // Only the System row with the lowest rowid is updated.
        auto stored = Db::exec(db,
                               "UPDATE " + EntryNumbers::qualified(Ledger, "System")
                                   + " SET [Check Number] = ? WHERE rowid = (SELECT rowid FROM "
                                   + EntryNumbers::qualified(Ledger, "System") + " ORDER BY rowid LIMIT 1)",
                               {outcome.nextCheckNumber});
        if (!stored)
            return stored.error();
    }

    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return outcome;
}

} // namespace

Result<Outcome> move(const Request& request)
{
    QSqlDatabase db = request.generalDb;
    // A staging file left attached by an earlier move that could not detach is let go first.
    Db::detach(db, Staging);
    // If the attach fails, nothing is read or written.
    if (auto attached = Db::attach(db, request.systemDbPath, Staging); !attached)
        return attached.error();
    Result<Outcome> result = moveInTransaction(db, request);
    Db::detach(db, Staging);
    return result;
}

} // namespace ScratchpadTransfer
