/*
 * Finds the journal entries whose debits and credits differ in one ordered pass over Journal.
 * Consecutive rows sharing an entry number are folded into one OpenEntry, which is closed into the
 * result when the number changes and once more after the last row. Ordering by rowid within a
 * number makes the kept date that of the entry's first stored line.
 */
#include "journal/EntryBalances.h"

#include "platform/Database.h"
#include "platform/DateText.h"

#include <QVariant>

namespace {

// The entry being summed: its first line's date and the debits less the credits so far.
struct OpenEntry {
    qint64 number = 0;
    QDate date;
    CurrencySum difference;

    void closeInto(QVector<UnbalancedEntry>& entries) const
    {
        const std::optional<Currency> value = difference.value();
        // An empty optional, meaning a sum out of range, compares unequal to any Currency, so such
        // an entry is kept with no difference.
        if (value != Currency())
            entries.push_back(UnbalancedEntry{number, date, value});
    }
};

} // namespace

Result<QVector<UnbalancedEntry>> UnbalancedEntries(const QSqlDatabase& db)
{
    auto lines = Db::read(db, "SELECT [Entry Number], [Transaction Date], [Debit], [Credit] FROM [Journal] "
                              "ORDER BY [Entry Number], rowid");
    if (!lines)
        return lines.error();
    QSqlQuery& q = lines.value();
    QVector<UnbalancedEntry> entries;
    std::optional<OpenEntry> open;
    while (q.next()) {
        const qint64 number = q.value(0).toLongLong();
        if (!open || open->number != number) {
            if (open)
                open->closeInto(entries);
            open = OpenEntry{number, DateText::fromStored(q.value(1)), {}};
        }
        open->difference += Currency::fromVariant(q.value(2));
        open->difference -= Currency::fromVariant(q.value(3));
    }
    if (open)
        open->closeInto(entries);
    return entries;
}
