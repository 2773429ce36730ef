#pragma once

#include "platform/Result.h"

#include <QString>
#include <functional>

// The backup file (".tlv"): one gzip stream of one file and nothing else, so `gzip -t` tests it
// and `gzip -d` gives the file back. No header of the program's own is added.
namespace BackupFile {

// Told the bytes read so far of the whole input, while a file is compressed or inflated.
using Progress = std::function<void(qint64 done, qint64 total)>;

// What a backup file holds: the length and CRC-32 of the file it gives back.
struct Content {
    qint64 size = 0;
    quint32 crc = 0;
    bool operator==(const Content&) const = default;
};

// Compresses `source` into `backup`. The backup is written under a work name in its folder
// (CheckedFile), read back whole and inflated, and takes its name only once it gives back the
// source's bytes, so a failure leaves an older backup of that name as it was. A volume without
// room is told as the room message naming the backup's folder.
Result<void> compress(const QString& source, const QString& backup, const Progress& progress = {});

// Inflates `backup` whole without writing it anywhere: what it gives back, or a refusal of a file
// that is no whole backup (as decompress says it).
Result<Content> content(const QString& backup);

// Told the first bytes inflated (100, or the whole output when it is shorter): the most bytes
// the whole output may hold, or -1 when they set no bound.
using SizeBound = std::function<qint64(const QByteArray& head)>;

// Inflates `backup` into `target` (created or replaced) and checks the stream's CRC-32 and
// length: a file that is no gzip stream, a damaged or truncated one, or one with anything after
// its end is refused with an error that says so. The inflating stops as soon as the output
// passes the bound `bound` gives or the room left on the target's volume, and is refused. On a
// refusal `target` may hold a part; callers inflate into a file of their own (see Restore).
Result<void> decompress(const QString& backup, const QString& target, const Progress& progress = {},
                        const SizeBound& bound = {});

} // namespace BackupFile
