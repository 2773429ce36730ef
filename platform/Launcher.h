#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Starting other programs. A program is always started with an argument list, never through a
// shell, so no text can change what runs. Tests replace both routes to record the calls.
namespace Launcher {

// The full path of `program` (a path, or a name found on the search path), or empty when
// there is no such program here.
QString findProgram(const QString& program);
// Starts `program` detached with `arguments`; false when it could not be started.
bool startProgram(const QString& program, const QStringList& arguments);
// Opens a file with the desktop's default program for it.
bool openWithDesktop(const QString& path);

struct Hooks {
    std::function<bool(const QString&, const QStringList&)> start;
    std::function<bool(const QString&)> open;
};
// Replaces the real routes (empty hooks restore them).
void setHooks(Hooks hooks);

} // namespace Launcher
