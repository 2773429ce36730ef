#pragma once

#include <QString>
#include <QStringList>

// What a commit spanning several data files leaves behind when the program is killed part-way.
// The engine writes a master journal beside the commit's main file (`<file>-mj` and nine hex
// digits) listing the rollback journals of the files the commit spans; each of those journals then
// records the master journal's full path at its end. Deleting the master journal is the commit;
// a journal that names a master journal that still exists is hot and rolled back when its file
// next opens, and the engine removes the master journal once no journal names it any more. A
// master journal that no journal names yet (the kill came before any of them recorded it) is
// never removed by the engine.
namespace MasterJournals {

// The full path of the master journal that the rollback journal at `journalPath` records; empty
// when it records none, or a record whose length, checksum or closing magic bytes do not hold.
QString namedBy(const QString& journalPath);

// At start, before the books open: removes from `folders` each master journal that no journal of
// those folders names. A journal counts unless it is empty or its header was zeroed; a master
// journal still named is kept, since removing it would skip its journal's rollback. Returns the
// paths removed.
QStringList removeOrphans(const QStringList& folders);

} // namespace MasterJournals
