#include "app/ModuleRegistration.h"

#include "ledger/frmGeneral.h"
#include "shell/ModuleWindows.h"

void registerModuleWindows()
{
    ModuleWindows::registerWindow(0, []() -> QWidget* { return frmGeneral::open(); });
}
