/*
 * Writes, checks and inflates single-stream gzip backups through zlib. compress deflates a source
 * into a work file through CheckedFile::Writer, then runs content on that work file, and gives it
 * the backup's name only when its inflated length and CRC-32 match what was read from the source.
 * content and decompress both open a backup through openBackup and push its stream through
 * inflateWhole, which hands each inflated piece to a sink. content's sink only sums the length and
 * CRC, while decompress's sink writes to the target and refuses output that passes a bound or the
 * volume's free room.
 */
#include "utilities/BackupFile.h"

#include "utilities/CheckedFile.h"
#include "utilities/FilePaths.h"
#include "utilities/Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <zlib.h>

namespace BackupFile {
namespace {

// The size of each read and of each output buffer; it is cast to uInt for zlib's avail_in and
// avail_out, so it must fit that type.
constexpr qint64 Chunk = 256 * 1024;
// The bytes of the output a SizeBound is told.
constexpr int HeadBytes = 100;
// The gzip wrapper around the deflate stream (zlib's window bits plus 16).
constexpr int GzipWindowBits = MAX_WBITS + 16;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

Error fileFailure(const QString& what, const QString& path, const QString& detail)
{
    return Error::fromText(what.arg(shown(path)), detail);
}

Error notABackup(const QString& backup, const QString& why)
{
    return Error::invalid(QString("%1 is not a whole backup file: %2.").arg(shown(backup), why));
}

// Opens a backup for reading, refused unless it starts as a compressed file does.
Result<std::unique_ptr<QFile>> openBackup(const QString& backup)
{
    auto in = std::make_unique<QFile>(backup);
    if (!in->open(QIODevice::ReadOnly))
        return fileFailure("Could not read %1.", backup, in->errorString());
    std::array<unsigned char, 2> magic{};
    // peek leaves the read position at 0, so inflateWhole still reads the two magic bytes as part
    // of the gzip header that zlib parses.
    if (in->peek(reinterpret_cast<char*>(magic.data()), 2) != 2 || magic[0] != 0x1f || magic[1] != 0x8b)
        return notABackup(backup, "it is no compressed file");
    return in;
}

// What the inflated data is handed to, a piece at a time; `ended` once the stream's end is in
// that piece. An error stops the inflating.
using Sink = std::function<Result<void>(const char* data, qint64 size, bool ended)>;

// Inflates the whole stream of `in` into `sink`; damaged data, a stream cut short or data after
// its end refuse the file. zlib checks the trailer's CRC-32 and length itself.
Result<void> inflateWhole(QFile& in, const QString& backup, const Sink& sink, const Progress& progress = {})
{
    z_stream z{};
    if (inflateInit2(&z, GzipWindowBits) != Z_OK)
        return Error::fromText("The decompression could not start.");
    std::vector<char> input(Chunk);
    std::vector<char> output(Chunk);
    const qint64 total = in.size();
    qint64 done = 0;
    int status = Z_OK;
    Result<void> result;
    // Each pass reads one chunk and drains it through inflate; the loop ends at the stream's end,
    // on a read or data error, or when the sink refuses.
    while (result && status != Z_STREAM_END) {
        const qint64 got = in.read(input.data(), Chunk);
        if (got < 0) {
            result = fileFailure("Could not read %1.", backup, in.errorString());
            break;
        }
        // A read of nothing before Z_STREAM_END means the file ends inside its compressed data.
        if (got == 0) {
            result = notABackup(backup, "it ends before its compressed data does");
            break;
        }
        done += got;
        z.next_in = reinterpret_cast<Bytef*>(input.data());
        z.avail_in = static_cast<uInt>(got);
        // inflate is called again as long as it fills the whole output buffer, because a full
        // buffer may leave input or output still pending; Z_BUF_ERROR only means no progress could
        // be made and is not treated as damage.
        do {
            z.next_out = reinterpret_cast<Bytef*>(output.data());
            z.avail_out = static_cast<uInt>(Chunk);
            status = inflate(&z, Z_NO_FLUSH);
            // Told in the program's words: the library's own ("incorrect data check") says nothing
            // to the user.
            if (status == Z_MEM_ERROR) {
                result =
                    Error::fromText(QString("There was not enough memory to read %1.").arg(shown(backup)));
                break;
            }
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                result = notABackup(backup, "its compressed data is damaged");
                break;
            }
            // The sink may be told a piece of zero bytes when inflate made no progress; `ended` is
            // set only on the piece where the stream closes.
            result = sink(output.data(), Chunk - z.avail_out, status == Z_STREAM_END);
        } while (result && status != Z_STREAM_END && z.avail_out == 0);
        // Input left in this chunk, or still unread in the file, after Z_STREAM_END counts as
        // trailing data, so a second concatenated gzip member is refused as well.
        if (result && status == Z_STREAM_END && (z.avail_in > 0 || !in.atEnd()))
            result = notABackup(backup, "there is more after its compressed data");
        if (progress)
            progress(done, total);
    }
    // Runs on every path once inflateInit2 has succeeded, so zlib's state is freed after errors
    // too.
    inflateEnd(&z);
    return result;
}

} // namespace

Result<void> compress(const QString& source, const QString& backup, const Progress& progress)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fileFailure("Could not read %1.", source, in.errorString());
    const QString part = backup + ".part";
    CheckedFile::Writer out(part, backup);
    if (auto r = out.status(); !r)
        return r;

    z_stream z{};
    // Level 6 with gzip window bits and memory level 8 gives a plain gzip stream that gzip -d
    // reads back.
    if (deflateInit2(&z, 6, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return Error::fromText("The compression could not start.");
    std::vector<char> input(Chunk);
    std::vector<char> output(Chunk);
    const qint64 total = in.size();
    Content read;
    // crc32 with a null buffer returns the starting CRC value; each chunk is folded in below, so
    // `read` ends as the length and CRC-32 of the whole source and can be compared with content's
    // result.
    read.crc = quint32(crc32(0L, Z_NULL, 0));
    int flush = Z_NO_FLUSH;
    Result<void> result;
    while (result && flush != Z_FINISH) {
        const qint64 got = in.read(input.data(), Chunk);
        if (got < 0) {
            result = fileFailure("Could not read %1.", source, in.errorString());
            break;
        }
        read.size += got;
        read.crc = quint32(crc32(read.crc, reinterpret_cast<const Bytef*>(input.data()), uInt(got)));
        // atEnd is asked after the read, so an empty source finishes on its first pass: got is 0,
        // flush becomes Z_FINISH and deflate still writes a complete empty gzip stream.
        flush = in.atEnd() ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef*>(input.data());
        z.avail_in = static_cast<uInt>(got);
        do {
            z.next_out = reinterpret_cast<Bytef*>(output.data());
            z.avail_out = static_cast<uInt>(Chunk);
            if (deflate(&z, flush) == Z_STREAM_ERROR) {
                result = Error::fromText("The compression failed.");
                break;
            }
            result = out.write(output.data(), Chunk - z.avail_out);
        } while (result && z.avail_out == 0);
        if (progress)
            progress(read.size, total);
    }
    deflateEnd(&z);
    // finish is only called when compressing and writing succeeded; any earlier error is returned
    // as it stands.
    if (result)
        result = out.finish();
    if (!result)
        return result;
    // Read back whole: the backup takes its name only when it gives back what was read.
    auto written = content(part);
    if (!written)
        return written.error();
    // Length and CRC must both match: for example, a source of 10 bytes whose work file inflates
    // to 9 bytes is refused, and the older backup keeps its name.
    if (!(written.value() == read))
        return Error::fromText(QString("Could not write %1: what was written does not give back %2.")
                                   .arg(shown(backup), shown(source)));
    QString reason;
    if (FilePaths::putInPlace(part, backup, &reason) != FilePaths::Placing::Done)
        return fileFailure("Could not write %1.", backup, reason);
    out.keep();
    return {};
}

Result<Content> content(const QString& backup)
{
    auto in = openBackup(backup);
    if (!in)
        return in.error();
    Content given;
    given.crc = quint32(crc32(0L, Z_NULL, 0));
    auto inflated =
        inflateWhole(*in.value(), backup, [&](const char* data, qint64 size, bool) -> Result<void> {
            given.size += size;
            given.crc = quint32(crc32(given.crc, reinterpret_cast<const Bytef*>(data), uInt(size)));
            return {};
        });
    if (!inflated)
        return inflated.error();
    return given;
}

Result<void> decompress(const QString& backup, const QString& target, const Progress& progress,
                        const SizeBound& bound)
{
    auto in = openBackup(backup);
    if (!in)
        return in.error();
    CheckedFile::Writer out(target);
    out.keep();
    if (auto r = out.status(); !r)
        return r;

    // The room left where the output goes: a stream that inflates past it is refused before it
    // fills the volume.
    const qint64 room = Volumes::freeBytes(QFileInfo(target).absolutePath());
    // Stays -1 until the bound gives a limit, and also when it gives none; written counts every
    // inflated byte, head only the first HeadBytes of them.
    qint64 declared = -1;
    QByteArray head;
    qint64 written = 0;
    auto tooLarge = [&]() -> std::optional<Error> {
        // While the bound is still waiting for its head, no limit is checked at all; the first
        // piece can fill the head, and then bound is asked in the same call, before anything is
        // written.
        if (bound && declared < 0 && head.size() < HeadBytes)
            return std::nullopt;
        if (declared >= 0 && written > declared)
            return notABackup(backup, declared == 0 ? QString("it holds no database")
                                                    : QString("it holds more than the file it was made of "
                                                              "declares"));
        // A negative room means the free space is unknown and goes unchecked; with room 1,000,000,
        // the fourth 262,144-byte piece brings written to 1,048,576 and is refused before it
        // reaches the target.
        if (room >= 0 && written > room)
            return fileFailure("There is not sufficient space to write %1.", target, {});
        return std::nullopt;
    };
    auto write = [&](const char* data, qint64 produced, bool ended) -> Result<void> {
        written += produced;
        if (bound && declared < 0 && head.size() < HeadBytes) {
            head += QByteArray(data, int(std::min<qint64>(produced, HeadBytes - head.size())));
            // An output shorter than the head is still bounded: a 40-byte output arrives in one
            // piece with `ended` set, and bound is asked with those 40 bytes.
            if (head.size() >= HeadBytes || ended) {
                declared = bound(head);
                if (declared < 0)
                    head.resize(HeadBytes); // no bound from the head: asked once
            }
        }
        if (auto refused = tooLarge())
            return *refused;
        return out.write(data, produced);
    };
    if (auto inflated = inflateWhole(*in.value(), backup, write, progress); !inflated)
        return inflated;
    return out.finish();
}

} // namespace BackupFile
