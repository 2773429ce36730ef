/*
 * Registers four menu commands: the table browser as is, and three bulk dialogs wrapped by modal.
 * Each time a wrapped command runs, modal checks BulkControls::administratorMay with that
 * command's label, then builds the dialog on the stack and runs it modally, so the dialog is
 * destroyed once exec returns.
 */
#include "app/BulkCommands.h"

#include "shell/MenuCommands.h"
#include "utilities/window/BulkControls.h"
#include "utilities/window/MassDeleteForm.h"
#include "utilities/window/MassEditForm.h"
#include "utilities/window/TableBrowseForm.h"
#include "utilities/window/frmMassAppend.h"

#include <QString>

namespace {

// A modal bulk dialog, for an administrator only, whatever reached the command.
template <typename Dialog> MenuCommands::Command modal(const char* command)
{
    return [command](QWidget* mainWindow) {
        // The check runs on each invocation, not at registration, so it reflects the state at the
        // moment the command fires; a refusal just returns without building anything.
        if (!BulkControls::administratorMay(command))
            return;
        Dialog dialog(mainWindow);
        dialog.exec();
    };
}

} // namespace

void registerBulkCommands()
{
    MenuCommands::registerCommand("TableBrowse", &openTableBrowser);
    MenuCommands::registerCommand("MassAppend", modal<frmMassAppend>("Add Records"));
    MenuCommands::registerCommand("MassDelete", modal<MassDeleteForm>("Delete records"));
    MenuCommands::registerCommand("MassEdit", modal<MassEditForm>("Edit Field Content"));
}
