/*
 * Answers three questions through QStorageInfo: which volumes are mounted, whether a root can be
 * used, and how many bytes are free at a path. Each answer can be replaced by a function passed to
 * the matching setter and kept in a function-local static. While such a function is set, the query
 * returns its result without touching the file system. Setting an empty function brings back the
 * real lookup.
 */
#include "utilities/Volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace Volumes {
namespace {

std::function<QStringList()>& mountedScript()
{
    static std::function<QStringList()> script;
    return script;
}

std::function<bool(const QString&)>& readyScript()
{
    static std::function<bool(const QString&)> script;
    return script;
}

std::function<qint64(const QString&)>& freeBytesScript()
{
    static std::function<qint64(const QString&)> script;
    return script;
}

// Pseudo file systems of the kernel hold no files a user keeps.
bool holdsFiles(const QStorageInfo& volume)
{
    static const QStringList pseudo{"proc",    "sysfs",       "devtmpfs", "devpts",    "cgroup",
                                    "cgroup2", "securityfs",  "debugfs",  "tracefs",   "mqueue",
                                    "pstore",  "bpf",         "autofs",   "hugetlbfs", "configfs",
                                    "fusectl", "binfmt_misc", "nsfs",     "squashfs"};
    return volume.isValid() && !pseudo.contains(QString::fromLatin1(volume.fileSystemType()));
}

} // namespace

QStringList mounted()
{
    if (mountedScript())
        return mountedScript()();
    QStringList roots;
    // A root reported more than once is listed once, and sorting gives a stable order.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (holdsFiles(volume) && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    roots.sort();
    return roots;
}

bool ready(const QString& root)
{
    if (readyScript())
        return readyScript()(root);
    const QFileInfo info(root);
    // A missing or unreadable root returns false before the volume is queried.
    if (!info.isDir() || !info.isReadable())
        return false;
    const QStorageInfo volume(root);
    return volume.isValid() && volume.isReady();
}

qint64 freeBytes(const QString& path)
{
    if (freeBytesScript())
        return freeBytesScript()(path);
    QFileInfo info(path);
    // A path that does not exist yet is measured on its nearest existing ancestor. For /a/b/new
    // with only /a present, the loop climbs to /a.
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        // The root's parent is the root itself, so an ancestor that never exists ends here with
        // -1.
        if (parent == info.absoluteFilePath())
            return -1;
        info = QFileInfo(parent);
    }
    const QStorageInfo volume(info.absoluteFilePath());
    if (!volume.isValid() || !volume.isReady())
        return -1;
    return volume.bytesAvailable();
}

void setMountedScript(std::function<QStringList()> script)
{
    mountedScript() = std::move(script);
}

void setReadyScript(std::function<bool(const QString&)> script)
{
    readyScript() = std::move(script);
}

void setFreeBytesScript(std::function<qint64(const QString&)> script)
{
    freeBytesScript() = std::move(script);
}

} // namespace Volumes
