#include "app/ModuleRegistration.h"

#include "costcenters/frmCostcenter.h"
#include "ledger/frmGeneral.h"
#include "shell/ModuleWindows.h"

void registerModuleWindows()
{
    ModuleWindows::registerWindow(0, []() -> QWidget* { return frmGeneral::open(); });
    ModuleWindows::registerWindow(1, []() -> QWidget* { return frmCostcenter::open(); });
}
