/*
 * Gives a module tab the behaviour that depends on its window: finding the ModuleWindow above it,
 * telling whether it is the settled tab, judging focus moves, and building the unsaved-work
 * questions from its caption and unposted checks.
 */
#include "shell/ModuleTab.h"

#include "platform/ControlBuilders.h"
#include "resources/StringTable.h"
#include "shell/CheckPrint.h"
#include "shell/ModuleWindow.h"

#include <QApplication>
#include <QTabWidget>

ModuleWindow* ModuleTab::moduleWindow() const
{
    // A page added to a QTabWidget is reparented into the tab widget's internal stack, so the
    // window is searched for all the way up the parent chain.
    for (QObject* o = parent(); o; o = o->parent()) {
        if (auto* window = qobject_cast<ModuleWindow*>(o))
            return window;
    }
    return nullptr;
}

bool ModuleTab::isShownTab() const
{
    const ModuleWindow* window = moduleWindow();
    return window && window->settledTab() == this;
}

bool ModuleTab::focusMovedWithin(const QEvent* event) const
{
    if (!ControlBuilders::focusMoved(event))
        return false;
    // A FocusOut counts only when the focus now rests on a widget inside this window; no focus
    // widget, or one in another window, gives false.
    if (event->type() != QEvent::FocusOut)
        return true;
    // The focus has moved on when the control hears it has lost it.
    const ModuleWindow* window = moduleWindow();
    const QWidget* now = QApplication::focusWidget();
    return window && now && window->isAncestorOf(now);
}

bool ModuleTab::holdsUnsavedWork() const
{
    // isShownTab is true only when there is a window, so moduleWindow() is never null here.
    return isShownTab() && moduleWindow()->entryHoldsWork(this);
}

QString ModuleTab::unsavedWorkQuestion() const
{
    return LoadResString(850);
}

QString ModuleTab::namingUnpostedChecks(const QString& question) const
{
    const QStringList checks = unpostedChecks();
    return checks.isEmpty() ? question : unpostedChecksNotice(checks, unpostedWork()) + '\n' + question;
}

QString ModuleTab::recordNotSavedQuestion() const
{
    return QStringLiteral("The record on the %1 tab has not been saved.\nClose the window and discard it?")
        .arg(tabCaption());
}

QString ModuleTab::tabCaption() const
{
    const ModuleWindow* window = moduleWindow();
    if (!window)
        return {};
    // indexOf takes a non-const widget, and it gives -1 when the tab is not a page of the tab
    // control.
    const int index = window->tabControl()->indexOf(const_cast<ModuleTab*>(this));
    return index < 0 ? QString() : window->tabControl()->tabText(index).remove(QLatin1Char('&'));
}
