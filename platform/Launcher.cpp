/*
 * Routes every program start and desktop open through settable hooks so tests can record them,
 * falling back to QProcess and QDesktopServices when a hook is empty; openInTextEditor builds on
 * both routes.
 */
#include "platform/Launcher.h"

#include "platform/DesktopApps.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace Launcher {

namespace {
Hooks& hooks()
{
    static Hooks h;
    return h;
}
} // namespace

QString findProgram(const QString& program)
{
    if (program.trimmed().isEmpty())
        return {};
    const QFileInfo info(program);
    // A name containing a slash is checked as a path as it stands; a bare name is looked up on the
    // search path.
    if (program.contains('/'))
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(program);
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    if (hooks().start)
        return hooks().start(program, arguments);
    return QProcess::startDetached(program, arguments);
}

bool openWithDesktop(const QString& path)
{
    if (hooks().open)
        return hooks().open(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

Opening openInTextEditor(const QString& path)
{
    const DesktopApps::Command editor = DesktopApps::forFile(QStringLiteral("text/plain"), path);
    // With no desktop editor the file goes to its default program, and the editor name stays empty
    // in the result.
    if (!editor.isValid())
        return {openWithDesktop(path) ? Opening::Opened : Opening::NoEditor, {}};
    if (!startProgram(editor.program, editor.arguments))
        return {Opening::NotStarted, editor.name};
    return {Opening::Opened, editor.name};
}

void setHooks(Hooks h)
{
    hooks() = std::move(h);
}

} // namespace Launcher
