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

// What became of opening a file in an editor: opened, no editor found, or the editor named
// could not be started.
struct Opening {
    enum Result { Opened, NoEditor, NotStarted };
    Result result = NoEditor;
    QString editor;
};
// Opens the text file `path` in the desktop's text editor (the desktop's application for plain
// text, DesktopApps), or, when the desktop names none, with its default program for the file.
Opening openInTextEditor(const QString& path);

struct Hooks {
    std::function<bool(const QString&, const QStringList&)> start;
    std::function<bool(const QString&)> open;
};
// Replaces the real routes (empty hooks restore them).
void setHooks(Hooks hooks);

} // namespace Launcher
