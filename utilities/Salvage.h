#pragma once

#include "platform/Result.h"

#include <QList>
#include <QString>

// What can still be read of a damaged database file, copied into a new one. Each table is read
// by row-id ranges: forward until a page cannot be read, backward from the end to the same
// place, and then onwards from the next row that a search finds readable past the damaged
// pages, so that one damaged page costs only the rows it holds; with both ends of a table lost,
// the searches start at row id 1, where the engine numbers rows from. The new file gets the damaged
// file's tables, then their rows with their row ids, then its indexes, views and triggers (made
// from the rows copied) and its schema version. A row the new file's rules refuse is not
// copied.
namespace Salvage {

struct TableRows {
    QString table;
    qint64 recovered = 0;
    // Rows that could not be read or were refused; when `lostKnown` is false, rows could not be
    // read but how many is not known (no index of the table could be counted).
    qint64 lost = 0;
    bool lostKnown = true;
    // False when the rows at the end of the table (its highest row ids) could not be read: the
    // table may have gone on past the last row copied.
    bool endRead = true;
};

// The tables in the damaged file's order.
using Report = QList<TableRows>;

// Copies what can be read of `damaged` into the new file `target` (which must not exist).
// Refused when not even the list of the file's tables can be read.
Result<Report> copyReadable(const QString& damaged, const QString& target);

// Rows per table, one line each: "Journal: 2,747 of 5,000 rows", "Chart: 12 rows".
QString describe(const Report& report);

} // namespace Salvage
