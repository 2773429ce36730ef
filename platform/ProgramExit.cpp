/*
 * Ends the program: a set hook runs instead; otherwise every top-level window is hidden and the
 * event loop exits with code 0.
 */
#include "platform/ProgramExit.h"

#include <QApplication>
#include <QWidget>

namespace {
std::function<void()>& hook()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void EndProgram()
{
    if (hook()) {
        hook()();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
}

void setEndProgramHook(std::function<void()> h)
{
    hook() = std::move(h);
}
