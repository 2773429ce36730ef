#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The volumes the file locator offers as its drives and the room left on a volume. Both ask the
// system; tests put their own answers in place.
namespace Volumes {

// The root paths of the mounted volumes that hold real files, in path order.
QStringList mounted();
// Whether a volume's root can be listed now (a removable drive without its medium cannot).
bool ready(const QString& root);
// The bytes that may still be written to the volume that holds `path` (a folder that need not
// exist yet: its nearest existing parent is asked); -1 when it cannot be read.
qint64 freeBytes(const QString& path);

// In tests: the answers of `mounted`, `ready` and `freeBytes`; an empty function restores the
// system's own.
void setMountedScript(std::function<QStringList()> script);
void setReadyScript(std::function<bool(const QString& root)> script);
void setFreeBytesScript(std::function<qint64(const QString& path)> script);

} // namespace Volumes
