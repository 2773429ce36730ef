#pragma once

#include "platform/Result.h"

#include <QDate>
#include <QList>
#include <QString>

// The journal entries a salvage of a damaged General.mdb lost whole: no line of them could be
// read. The damaged file's index of entry numbers, read on its own, names every entry the file
// held; where it cannot be read, the gaps between the numbers of the entries kept tell them (an
// entry lost after the last one kept is then not known).
namespace LostEntries {

// Entries `first` to `last` (one entry when equal), with the dates of the entries kept just before
// and just after them (invalid where there is none).
struct Range {
    qint64 first = 0;
    qint64 last = 0;
    QDate before;
    QDate after;
};

// The entries of `damaged` that `salvaged` (the new file made of it) holds no line of, in order.
Result<QList<Range>> find(const QString& damaged, const QString& salvaged);

// One line a range: "Entries 957 to 1004 are missing, dated 3/14/2025." The date is told where
// the entries kept on both sides share it, or as "dated between … and …" where the one before is
// earlier; else none. At most `listed` lines, then "and … more missing entries".
QString describe(const QList<Range>& ranges, int listed);

} // namespace LostEntries
