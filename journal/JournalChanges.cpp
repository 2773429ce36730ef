/*
 * Keeps direct edits of Journal and Monthly within the journal's rules through a temporary table
 * of noted entry numbers on the connection. noteEntries fills it from the caller's SELECT before
 * the change. checkNotedDates and checkNoted re-read the noted entries' lines after it. checkNoted
 * empties the table on every path once it has begun reading, so the next change starts with
 * nothing noted.
 */
#include "journal/JournalChanges.h"

#include "journal/JournalLimits.h"
#include "journal/JournalMessages.h"
#include "platform/Currency.h"
#include "platform/Database.h"

#include <optional>

namespace JournalChanges {

namespace {

Result<void> ensureTable(const QSqlDatabase& db)
{
    // A TEMP table belongs to this connection alone. Its primary key, together with INSERT OR
    // IGNORE below, makes noting an entry twice harmless.
    auto made = Db::exec(db, "CREATE TEMP TABLE IF NOT EXISTS [NotedEntries] (n INTEGER PRIMARY KEY)");
    if (!made)
        return made.error();
    return {};
}

Result<void> unbalanced()
{
    return stringError(ErrorKind::Unbalanced, JournalText::EntriesNotInBalance);
}

} // namespace

bool isJournal(const QString& table)
{
    return table.compare("Journal", Qt::CaseInsensitive) == 0;
}

bool holdsEntries(const QString& table)
{
    return isJournal(table) || table.compare("Monthly", Qt::CaseInsensitive) == 0;
}

bool affectsEntries(const QString& table, const QString& column)
{
    if (!holdsEntries(table))
        return false;
    for (const char* name : {"Entry Number", "Debit", "Credit", "Transaction Date"}) {
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

Result<void> noteEntries(const QSqlDatabase& db, const QString& selectEntries, const QVariantList& values)
{
    if (auto made = ensureTable(db); !made)
        return made;
    auto added = Db::exec(db, "INSERT OR IGNORE INTO temp.[NotedEntries] (n) " + selectEntries, values);
    if (!added)
        return added.error();
    return {};
}

void clearNoted(const QSqlDatabase& db)
{
    if (ensureTable(db))
        Db::exec(db, "DELETE FROM temp.[NotedEntries]");
}

Result<void> checkNotedDates(const QSqlDatabase& db, const QString& table)
{
    if (auto made = ensureTable(db); !made)
        return made;
    const bool journal = isJournal(table);
    // Grouping the noted entries' lines by number and keeping groups with more than one distinct
    // date yields the lowest such entry number, or NULL when every entry is on one date.
    auto split = Db::scalar(db, "SELECT m.[Entry Number] FROM temp.[NotedEntries] n JOIN main."
                                    + QString(journal ? "[Journal]" : "[Monthly]")
                                    + " m ON m.[Entry Number] = n.n GROUP BY m.[Entry Number] "
                                      "HAVING count(DISTINCT m.[Transaction Date]) > 1 ORDER BY 1 LIMIT 1");
    if (!split)
        return split.error();
    if (split->isNull())
        return {};
    if (journal)
        return Error::invalid(QString("The lines of entry %1 would carry different dates: an entry stands on "
                                      "one date, so that a statement counts the whole of it or none.")
                                  .arg(split->toLongLong()));
    return Error::invalid(QString("The lines of recurring entry %1 would carry different dates: a "
                                  "recurring entry is posted whole, on one date.")
                              .arg(split->toLongLong()));
}

Result<void> checkNoted(const QSqlDatabase& db, const QString& table)
{
    // Any name other than Monthly, compared without case, reads the Journal lines.
    const QString lineTable = holdsEntries(table) && !isJournal(table) ? "Monthly" : "Journal";
    if (auto made = ensureTable(db); !made)
        return made;
    auto lines = Db::read(db, "SELECT j.[Entry Number], j.[Debit], j.[Credit] FROM temp.[NotedEntries] n "
                              "JOIN main.["
                                  + lineTable + "] j ON j.[Entry Number] = n.n ORDER BY j.[Entry Number]");
    if (!lines) {
        // The noted numbers are dropped even when the lines cannot be read, so they never carry
        // over to a later check.
        clearNoted(db);
        return lines.error();
    }
    Result<void> outcome;
    std::optional<qint64> entry;
    CurrencySum debits;
    CurrencySum credits;
    // An entry is balanced only when both side sums are in range and equal. Before the first row
    // there is no entry, which counts as balanced.
    const auto balanced = [&] {
        return !entry || (debits.value() && credits.value() && *debits.value() == *credits.value());
    };
    QSqlQuery& q = lines.value();
    // Stops at the first failure, so outcome holds the earliest error found.
    while (outcome && q.next()) {
        const qint64 number = q.value(0).toLongLong();
        if (entry && *entry != number) {
            if (!balanced())
                outcome = unbalanced();
            debits = {};
            credits = {};
        }
        entry = number;
        for (int side : {1, 2}) {
            const Currency amount = Currency::fromVariant(q.value(side));
            // An amount carrying fractions of a cent, such as 1.005, differs from its rounding and
            // is refused as unbalanced.
            if (amount.roundedToCents() != amount) {
                outcome = unbalanced();
                break;
            }
            if (auto within = JournalLimits::checkLine(amount); !within) {
                outcome = within;
                break;
            }
            (side == 1 ? debits : credits) += amount;
        }
    }
    // The last entry has no following number change, so its sums are checked here.
    if (outcome && !balanced())
        outcome = unbalanced();
    // Ends the read before the noted rows are deleted.
    q.finish();
    clearNoted(db);
    return outcome;
}

} // namespace JournalChanges
