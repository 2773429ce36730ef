/*
 * Works out which journal entries a damaged General file had that its salvaged copy lacks, and
 * words them for the repair's list. keptEntries reads the salvaged copy's entry numbers with each
 * one's earliest date. indexedEntries reads the damaged file's entry numbers from its index alone,
 * when that can be read. find compares the two and builds ranges of missing numbers, dated from
 * their kept neighbours, and describe turns each range into a sentence. Each reader opens its own
 * named connection and closes it once its handles are gone.
 */
#include "utilities/LostEntries.h"

#include "platform/Database.h"
#include "platform/DateText.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

namespace LostEntries {
namespace {

const QString DamagedConnection = QStringLiteral("LostEntriesDamaged");
const QString SalvagedConnection = QStringLiteral("LostEntriesSalvaged");

// The entry numbers the damaged file's index of them holds, read from the index alone; none when
// any of it cannot be read.
std::optional<QList<qint64>> indexedEntries(const QString& damaged)
{
    // Stays empty when the file will not open, the query fails or a read stops partway, so a
    // partial list is never used.
    std::optional<QList<qint64>> numbers;
    {
        // Opened as it is, as the salvage opens it.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", DamagedConnection);
        db.setDatabaseName(damaged);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            // INDEXED BY makes the query fail, rather than scan the table, when the index is
            // missing.
            if (query.exec("SELECT DISTINCT [Entry Number] FROM [Journal] INDEXED BY [Journal Entry Number] "
                           "ORDER BY 1")) {
                QList<qint64> read;
                while (query.next())
                    read << query.value(0).toLongLong();
                if (!query.lastError().isValid())
                    numbers = read;
            }
        }
    }
    Db::close(DamagedConnection);
    return numbers;
}

// The entries of the salvaged file with the earliest date of their lines.
Result<QMap<qint64, QDate>> keptEntries(const QString& salvaged)
{
    // Starts as an empty map, so a journal with no rows gives no entries rather than an error.
    Result<QMap<qint64, QDate>> kept = QMap<qint64, QDate>();
    {
        auto db = Db::open(salvaged, SalvagedConnection, Db::Access::ReadOnly);
        if (!db) {
            kept = db.error();
        } else {
            auto entries =
                Db::read(db.value(), "SELECT [Entry Number], min([Transaction Date]) FROM [Journal] "
                                     "GROUP BY 1 ORDER BY 1");
            if (!entries)
                kept = entries.error();
            else
                while (entries.value().next())
                    kept.value().insert(entries.value().value(0).toLongLong(),
                                        DateText::fromStored(entries.value().value(1)));
        }
    }
    Db::close(SalvagedConnection);
    return kept;
}

} // namespace

Result<QList<Range>> find(const QString& damaged, const QString& salvaged, bool endRead)
{
    auto kept = keptEntries(salvaged);
    if (!kept)
        return kept.error();
    const QMap<qint64, QDate>& entries = kept.value();
    QList<Range> ranges;
    // With the index readable, each number it holds that the copy lacks is lost. A lost number
    // extends the current range only when the number just before it in the index is that range's
    // end: with 5 and 7 lost and 6 not in the index, 5 to 7 is one range.
    if (auto indexed = indexedEntries(damaged)) {
        const QList<qint64>& held = *indexed;
        for (qsizetype i = 0; i < held.size(); ++i) {
            if (entries.contains(held[i]))
                continue;
            // Lost entries next to each other in the file's numbering make one range.
            if (!ranges.isEmpty() && i > 0 && held[i - 1] == ranges.last().last)
                ranges.last().last = held[i];
            else
                ranges << Range{held[i], held[i], {}, {}};
        }
    } else {
        // Without the index, lost entries are the gaps in the kept numbering from 1: kept 1, 2 and
        // 5 give the range 3 to 4, and next becomes 6.
        qint64 next = 1;
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            if (it.key() > next)
                ranges << Range{next, it.key() - 1, {}, {}};
            // std::max keeps next from going back when a kept number is below 1.
            next = std::max(next, it.key() + 1);
        }
        // When the journal was not read to its end, everything after the highest kept number may
        // be lost, so an open range from next is added.
        if (!endRead)
            ranges << Range{next, 0, {}, {}, true};
    }
    for (Range& range : ranges) {
        // The nearest kept entry on each side gives the dates: for 3 to 4, after is entry 5's date
        // and before is entry 2's; an open range has none after it.
        auto after = range.toEnd ? entries.cend() : entries.upperBound(range.last);
        if (after != entries.cend())
            range.after = after.value();
        auto before = entries.lowerBound(range.first);
        if (before != entries.cbegin())
            range.before = std::prev(before).value();
    }
    return ranges;
}

QStringList describe(const QList<Range>& ranges)
{
    QStringList lines;
    for (const Range& r : ranges) {
        const QString before = DateText::formatShort(r.before);
        const QString after = DateText::formatShort(r.after);
        if (r.toEnd) {
            // For an open range, first - 1 is the highest kept number.
            lines << (r.before.isValid() ? QString("Entries after %1, dated %2 or later, could not be read.")
                                               .arg(r.first - 1)
                                               .arg(before)
                                         : QStringLiteral("No entry of the journal could be read."));
            continue;
        }
        QString line = r.first == r.last ? QString("Entry %1 is missing").arg(r.first)
                                         : QString("Entries %1 to %2 are missing").arg(r.first).arg(r.last);
        // Equal neighbour dates give one date, ordered dates give a span and one-sided dates give
        // an open bound; dates out of order, or none at all, add no date.
        if (r.before.isValid() && r.before == r.after)
            line += ", dated " + before;
        else if (r.before.isValid() && r.after.isValid() && r.before < r.after)
            line += QString(", dated between %1 and %2").arg(before, after);
        else if (!r.before.isValid() && r.after.isValid())
            line += QString(", dated %1 or earlier").arg(after);
        else if (r.before.isValid() && !r.after.isValid())
            line += QString(", dated %1 or later").arg(before);
        lines << line + '.';
    }
    return lines;
}

} // namespace LostEntries
