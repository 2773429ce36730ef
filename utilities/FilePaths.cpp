/*
 * Works out file names and paths from names as the user gives them, and moves a written file into
 * place. The path helpers only split or join text and never touch the disk; putInPlace syncs the
 * file to disk before it renames it.
 */
#include "utilities/FilePaths.h"

#include <QFile>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace FilePaths {

QString inFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith('/') || folder.endsWith('\\'))
        return folder + name;
    return folder + '/' + name;
}

QString fileName(const QString& path)
{
    // lastIndexOf gives -1 when there is no separator, so cut + 1 is 0 and the whole path is
    // returned.
    const int cut = qMax(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return path.mid(cut + 1);
}

QString backupName(const QString& databaseName)
{
    const QString name = fileName(databaseName);
    if (name.size() < 3)
        return {};
    return name.left(name.size() - 3) + "tlv";
}

QString restoredName(const QString& backupPath)
{
    const QString name = fileName(backupPath);
    if (name.size() < 3)
        return {};
    return name.left(name.size() - 3) + "mdb";
}

Placing putInPlace(const QString& part, const QString& target, QString* reason)
{
    {
        QFile file(part);
        // The file is opened in a scope of its own so it is closed before the rename; if it cannot
        // be opened or synced, no rename is tried.
        if (!file.open(QIODevice::ReadOnly) || ::fsync(file.handle()) != 0)
            return Placing::NotSynced;
    }
    std::error_code error;
    std::filesystem::rename(part.toStdString(), target.toStdString(), error);
    if (!error)
        return Placing::Done;
    if (reason)
        *reason = QString::fromStdString(error.message());
    return Placing::NotRenamed;
}

} // namespace FilePaths
