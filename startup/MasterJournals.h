#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// What a commit spanning several data files leaves behind when the program is killed part-way.
// The engine writes a master journal beside the commit's main file (`<file>-mj` and nine hex
// digits) listing the rollback journals of the files the commit spans, each by its full path
// ended by a zero byte; each of those journals then records the master journal's full path at its
// end. Deleting the master journal is the commit; a journal that names a master journal that
// still exists is hot and rolled back when its file next opens, and the engine removes the master
// journal once no journal names it any more. A master journal that no journal names yet (the kill
// came before any of them recorded it) is never removed by the engine.
//
// Another copy of the program may be committing on the same data folder from a program folder of
// its own: its journals sit where this copy does not look, and in the first moments of its
// commit none of them names the master journal yet.
namespace MasterJournals {

// A master journal younger than this may belong to a commit under way: a live commit's master
// journal lives for milliseconds, one left by a kill is older by the time anyone starts again.
inline constexpr qint64 LeastAgeSeconds = 60;

// The full path of the master journal that the rollback journal at `journalPath` records; empty
// when it records none, or a record whose length, checksum or closing magic bytes do not hold.
QString namedBy(const QString& journalPath);

// The journals the master journal at `masterPath` lists, in its order.
QStringList listedIn(const QString& masterPath);

// At start, before the books open: removes from `folders` each master journal that is at least
// LeastAgeSeconds old at `now` and none of whose listed journals exists, wherever it sits (a
// journal listed by a path this copy does not reach counts when a file of its name sits beside
// the master journal), and that no journal of `folders` names. A master journal kept may still be
// needed: removing it would skip its journals' rollback, or break a commit under way. Returns the
// paths removed.
QStringList removeOrphans(const QStringList& folders, const QDateTime& now = QDateTime::currentDateTimeUtc());

} // namespace MasterJournals
