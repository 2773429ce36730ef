/*
 * Writes a file under a work name, either byte by byte from `copy` or through a caller's own
 * Writer, with each step checked by system calls. The writer keeps only its first failure. A full
 * volume or exceeded quota becomes the room message, and any other failure becomes "Could not
 * write" with the system's words. The part file is removed when the writer goes unless keep() was
 * called. `copy` calls keep() only after finish() succeeded. A test hook can cap the bytes a write
 * may take.
 */
#include "utilities/CheckedFile.h"

#include "resources/StringTable.h"
#include "utilities/UtilitiesMessages.h"
#include "utilities/Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace CheckedFile {
namespace {

// A function-local static, empty until setRoomScript sets it, shared by every Writer.
std::function<qint64(const QString&)>& roomScript()
{
    static std::function<qint64(const QString&)> script;
    return script;
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// ENOSPC (device full) and EDQUOT (quota exceeded) both count as lacking room.
bool isFullError(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

} // namespace

Error noRoom(const QString& folder)
{
    // The message number is carried in the error, so isNoRoom recognises it by number alone.
    return Error{ErrorKind::Conflict,
                 UtilitiesText::NotSufficientSpace,
                 LoadResString(UtilitiesText::NotSufficientSpace) + shown(folder),
                 {}};
}

bool isNoRoom(const Error& error)
{
    return error.number == UtilitiesText::NotSufficientSpace;
}

Error writeFailure(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const qint64 free = Volumes::freeBytes(folder);
    // For example, 40000 bytes left gives the room message; 65536 or more, or a negative count,
    // gives the plain write failure.
    if (free >= 0 && free < 65536)
        return noRoom(folder);
    return Error::fromText(QString("Could not write %1.").arg(shown(path)));
}

void setRoomScript(std::function<qint64(const QString&)> script)
{
    roomScript() = std::move(script);
}

Writer::Writer(const QString& part, const QString& shownAs)
    : m_part(part), m_shown(shownAs.isEmpty() ? part : shownAs)
{
    // Removing any old file first means open always creates it, so the 0644 mode applies (less the
    // umask).
    QFile::remove(m_part);
    const QByteArray name = QFile::encodeName(m_part);
    m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The failure is only recorded; status(), write() and finish() all report it.
    if (m_fd < 0)
        fail(errno, QString::fromLocal8Bit(std::strerror(errno)));
}

Writer::~Writer()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_keep)
        QFile::remove(m_part);
}

Result<void> Writer::status() const
{
    if (m_error)
        return *m_error;
    return {};
}

void Writer::fail(int systemError, const QString& systemText)
{
    // Only the first failure is kept, so a close failing after a failed fsync does not hide the
    // cause.
    if (m_error)
        return;
    if (isFullError(systemError))
        m_error = noRoom(QFileInfo(m_shown).absolutePath());
    else
        m_error = Error::fromText(QString("Could not write %1.").arg(shown(m_shown)), systemText);
}

Result<void> Writer::write(const char* data, qint64 size)
{
    if (m_error || m_fd < 0)
        return status();
    if (roomScript()) {
        const qint64 limit = roomScript()(m_part);
        // Example: limit 100, 80 already written, a block of 30 gives 110 > 100, so the block
        // fails as ENOSPC before any of it is written.
        if (limit >= 0 && m_written + size > limit) {
            fail(ENOSPC, {});
            return status();
        }
    }
    while (size > 0) {
        const ssize_t done = ::write(m_fd, data, size_t(size));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            // A write that takes nothing without an error has found the volume full.
            const int error = done < 0 ? errno : ENOSPC;
            fail(error, QString::fromLocal8Bit(std::strerror(error)));
            return status();
        }
        // A partial write advances the data pointer and the loop writes the rest.
        data += done;
        size -= done;
        m_written += done;
    }
    return {};
}

Result<void> Writer::finish()
{
    if (m_error || m_fd < 0)
        return status();
    // Some file systems report a full volume only when the data reach it.
    if (::fsync(m_fd) != 0)
        fail(errno, QString::fromLocal8Bit(std::strerror(errno)));
    // errno is saved at once, and the descriptor is cleared even when close fails, so the
    // destructor never closes it a second time.
    const int closed = ::close(m_fd);
    const int closeError = errno;
    m_fd = -1;
    if (closed != 0)
        fail(closeError, QString::fromLocal8Bit(std::strerror(closeError)));
    return status();
}

Result<void> copy(const QString& from, const QString& part, const QString& shownAs)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return Error::fromText(QString("Could not read %1.").arg(shown(from)), in.errorString());
    Writer out(part, shownAs);
    if (auto r = out.status(); !r)
        return r;
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const qint64 got = in.read(buffer.data(), qint64(buffer.size()));
        if (got < 0)
            return Error::fromText(QString("Could not read %1.").arg(shown(from)), in.errorString());
        if (got == 0)
            break;
        if (auto r = out.write(buffer.data(), got); !r)
            return r;
    }
    if (auto r = out.finish(); !r)
        return r;
    // Every early return above skips this, so the destructor removes the incomplete part.
    out.keep();
    return {};
}

} // namespace CheckedFile
