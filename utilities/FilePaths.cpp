#include "utilities/FilePaths.h"

#include <QFile>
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

bool syncToDisk(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && ::fsync(file.handle()) == 0;
}

} // namespace FilePaths
