#pragma once

#include <QString>
#include <QStringList>

// The desktop's own program for a kind of file, as its application lists name it: the default
// applications of the user's and the system's mimeapps.list files (the current desktop's first),
// then the older defaults.list, then any application the cache lists for the type. An
// application that runs in a terminal, is hidden, or whose program is not here is passed over.
namespace DesktopApps {

struct Command {
    QString name;    // the application's name, for messages
    QString program; // the full path of its program
    QStringList arguments;
    bool isValid() const { return !program.isEmpty(); }
};

// The command that opens `path` in the desktop's application for `mimeType` ("text/plain"):
// the application's command line split into its arguments, the file put where it asks for one
// (or last). Invalid when the desktop names no application that can be started.
Command forFile(const QString& mimeType, const QString& path);

// The arguments of a desktop entry's command line, with its field codes replaced: %f, %F, %u and
// %U by `path` (once), %% by a percent sign, the others dropped. Quoted arguments keep their
// blanks. `path` is appended when the line asks for no file.
QStringList expandCommand(const QString& commandLine, const QString& path);

} // namespace DesktopApps
