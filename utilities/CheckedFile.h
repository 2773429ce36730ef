#pragma once

#include "platform/Result.h"

#include <QString>
#include <functional>
#include <optional>

// Writing a file of the database utilities (a backup, its copy at the destination, a past-year
// copy) under a work name beside it, every write, the flush and the sync to the disk checked.
// A write that fails for want of room is told as the room message naming the folder (string
// 804, with that number); any other failure as "Could not write …" with the system's words.
namespace CheckedFile {

class Writer {
public:
    // Opens `part` (created or emptied) for writing; `shownAs` is the file the messages name
    // (`part` itself when empty).
    explicit Writer(const QString& part, const QString& shownAs = {});
    // Removes the part unless finish() succeeded and the caller kept it.
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The first failure, when opening failed; later calls do nothing once one failed.
    Result<void> status() const;
    Result<void> write(const char* data, qint64 size);
    // Writes what is held to the disk and closes the file.
    Result<void> finish();
    // The part stays after the writer goes (finish() succeeded and the caller takes it on).
    void keep() { m_keep = true; }

private:
    void fail(int systemError, const QString& systemText);

    QString m_part;
    QString m_shown;
    int m_fd = -1;
    qint64 m_written = 0;
    bool m_keep = false;
    std::optional<Error> m_error;
};

// Copies `from` into the new file `part` through a Writer.
Result<void> copy(const QString& from, const QString& part, const QString& shownAs = {});

// The room message for `folder`: "There is not sufficient space in " followed by the folder.
Error noRoom(const QString& folder);
bool isNoRoom(const Error& error);
// The failure of a write of `path` made otherwise: the room message when its volume has (next to)
// no room left, else "Could not write …".
Error writeFailure(const QString& path);

// In tests: the bytes a file written into a folder may take before the volume counts as full
// (-1: no limit); an empty function restores the system's own.
void setRoomScript(std::function<qint64(const QString& path)> script);

} // namespace CheckedFile
