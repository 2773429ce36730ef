/*
 * Helpers the utility dialogs call around a run. They close the module windows of the main window
 * before files are touched, check for an administrator or a logged-in user, and build a hidden
 * done mark for a step. Each check shows its own refusal and returns false, so the caller only has
 * to return.
 */
#include "utilities/window/UtilityRun.h"

#include "platform/ControlBuilders.h"
#include "platform/MessageBox.h"
#include "platform/UserRights.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/MDIForm1.h"
#include "startup/CommonRoutines.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace UtilityRun {

bool closeModuleWindows()
{
    // Without the main MDI window there are no module windows, so the run may go ahead.
    auto* main = qobject_cast<MDIForm1*>(mainWindow());
    if (!main)
        return true;
    const QList<QMdiSubWindow*> windows = main->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    // StackingOrder lists the topmost window last, so walking it in reverse asks the front window
    // first; the first window that refuses to close stops the walk and leaves the rest open.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QPointer<QMdiSubWindow> sub = *it;
        if (!sub->close())
            return false;
    }
    // The closed windows release their connections as they are deleted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

bool administratorMay(const QString& command)
{
    auto allowed = WriteAccess::requireAdministrator(command);
    if (allowed)
        return true;
    MsgBox(allowed.error().message(), vbExclamation, LoadResString(659));
    return false;
}

bool loggedIn()
{
    // Any user level from zero up counts as logged in; a negative level means nobody is.
    if (UserLevel >= 0)
        return true;
    MsgBox("Log in before you make a backup.", vbExclamation, LoadResString(659));
    return false;
}

QLabel* doneMark(QWidget* parent, const char* name)
{
    // The mark is a check-mark character shown as text.
    auto* mark = new QLabel(QString::fromUtf8("\u2714"), parent);
    mark->setObjectName(name);
    mark->hide();
    // Keeping its place means showing the mark later does not shift the step's row.
    ControlBuilders::keepPlaceWhenHidden(mark);
    return mark;
}

} // namespace UtilityRun
