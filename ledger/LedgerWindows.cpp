/*
 * Registers a factory that opens the general-ledger window as module 0.
 */
#include "ledger/LedgerWindows.h"

#include "ledger/frmGeneral.h"
#include "shell/ModuleWindows.h"

void registerLedgerWindows()
{
    ModuleWindows::registerWindow(0, []() -> QWidget* { return frmGeneral::open(); });
}
