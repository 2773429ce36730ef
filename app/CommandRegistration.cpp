/*
 * Registers the backup, restore, repair and year-end menu commands, then calls
 * registerBulkCommands for the rest. Repair and year-end each keep a QPointer, so showOnce reuses
 * a window that still exists and builds a new one after the old is destroyed.
 */
#include "app/CommandRegistration.h"

#include "app/BulkCommands.h"
#include "shell/MDIForm1.h"
#include "shell/MenuCommands.h"
#include "utilities/window/CopyFile.h"
#include "utilities/window/FixData.h"
#include "utilities/window/YearendForm.h"

#include <QPointer>

namespace {

// One window of a kind at a time: a second command brings the open one forward.
template <typename W> void showOnce(QPointer<W>& window, QWidget* main)
{
    // A QPointer turns null when its widget is deleted, so a destroyed window is rebuilt here,
    // while a hidden one is shown again.
    if (!window)
        window = new W(main);
    window->show();
    window->raise();
    window->activateWindow();
}

QPointer<FixData> repair;
QPointer<YearendForm> yearend;

} // namespace

void registerMenuCommands()
{
    MenuCommands::registerCommand("SaveToBackup", [](QWidget* main) { CopyFile::openBackup(main); });
    MenuCommands::registerCommand("CopyToHardDisk", [](QWidget* main) { CopyFile::openRestore(main); });
    MenuCommands::registerCommand("RepairMenu", [](QWidget* main) { showOnce(repair, main); });
    MenuCommands::registerCommand("Yearend", [](QWidget* main) {
        showOnce(yearend, main);
        // The picture is hidden only when the parent really is an MDIForm1; any other parent just
        // gets the window.
        if (auto* mdi = qobject_cast<MDIForm1*>(main))
            mdi->hidePictureWhile(yearend);
    });
    registerBulkCommands();
}
