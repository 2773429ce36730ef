#include "utilities/WorkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace WorkFiles {
namespace {

QString lockPath(const QString& work)
{
    return work + ".lock";
}

} // namespace

Lock::Lock(const QString& work) : m_lock(std::make_unique<QLockFile>(lockPath(work)))
{
    // Only a lock whose program has ended is stale: a restore of a large book takes a while.
    m_lock->setStaleLockTime(0);
    m_held = m_lock->tryLock(0);
    // A run killed between making its lock file and writing its name into it leaves an empty
    // file that names no program: nobody holds it, and it is taken over.
    const QString path = lockPath(work);
    if (!m_held && m_lock->error() == QLockFile::LockFailedError && QFileInfo(path).size() == 0
        && QFile::remove(path))
        m_held = m_lock->tryLock(0);
}

Error Lock::heldElsewhere(const QString& work)
{
    return Error::fromText(
        QString("%1 is being written by another copy of the program. Try again when it has finished.")
            .arg(QDir::toNativeSeparators(work)));
}

Lock::~Lock()
{
    if (m_held)
        m_lock->unlock();
}

void discard(const QString& work)
{
    QFile::remove(work);
    QFile::remove(work + "-journal");
    QFile::remove(wholeMark(work));
}

bool removeUnused(const QString& work)
{
    Lock lock(work);
    if (!lock.held())
        return !QFileInfo::exists(work);
    discard(work);
    return !QFileInfo::exists(work);
}

QString wholeMark(const QString& work)
{
    return work + ".whole";
}

bool markWhole(const QString& work, const QString& copyOf)
{
    QFile mark(wholeMark(work));
    if (!mark.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray name = copyOf.toUtf8();
    return mark.write(name) == name.size() && mark.flush();
}

QString wholeCopyOf(const QString& work)
{
    if (!QFileInfo::exists(work))
        return {};
    QFile mark(wholeMark(work));
    if (!mark.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(mark.readAll()).trimmed();
}

void unmarkWhole(const QString& work)
{
    QFile::remove(wholeMark(work));
}

} // namespace WorkFiles
