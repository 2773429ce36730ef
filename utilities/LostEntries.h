#pragma once

#include "platform/Result.h"

#include <QDate>
#include <QList>
#include <QString>

// The journal entries a salvage of a damaged General.mdb lost whole: no line of them could be
// read. The damaged file's index of entry numbers, read on its own, names every entry the file
// held. Where it cannot be read, the entries kept tell the rest, since entry numbers run from 1
// (a year's close numbers them anew from 1): the numbers below the first one kept and in the gaps
// between them are lost, and when the end of the journal could not be read, so is every entry
// after the last one kept, however many there were.
namespace LostEntries {

// Entries `first` to `last` (one entry when equal), with the dates of the entries kept just before
// and just after them (invalid where there is none). `toEnd`: every entry from `first` on, how
// many not known (`last` is not used).
struct Range {
    qint64 first = 0;
    qint64 last = 0;
    QDate before;
    QDate after;
    bool toEnd = false;
};

// The entries of `damaged` that `salvaged` (the new file made of it) holds no line of, in order.
// `endRead`: the salvage read the journal to its end.
Result<QList<Range>> find(const QString& damaged, const QString& salvaged, bool endRead);

// One line a range: "Entries 957 to 1004 are missing, dated 3/14/2025." The date is told where
// the entries kept on both sides share it, as "dated between … and …" where the one before is
// earlier, and as "dated … or earlier" ("or later") where only the one after (before) is kept.
// An open range: "Entries after 1094, dated 7/19/2025 or later, could not be read.", or "No entry
// of the journal could be read." when no entry was kept.
QStringList describe(const QList<Range>& ranges);

} // namespace LostEntries
