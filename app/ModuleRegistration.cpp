/*
 * Maps module numbers 0 to 6 to functions that open each module's window, so ModuleWindows holds
 * only a number and a function returning a QWidget. Numbers 1 and 6, the cost-center and
 * receivables windows, match the main buttons that Main hides when the settings turn those modules
 * off.
 */
#include "app/ModuleRegistration.h"

#include "banks/window/frmBank.h"
#include "banks/window/frmLoans.h"
#include "costcenters/window/frmCostcenter.h"
#include "ledger/window/frmGeneral.h"
#include "payables/window/frmPayable.h"
#include "payroll/window/frmPayroll.h"
#include "receivables/window/frmReceivables.h"
#include "shell/ModuleWindows.h"

void registerModuleWindows()
{
    ModuleWindows::registerWindow(0, []() -> QWidget* { return frmGeneral::open(); });
    ModuleWindows::registerWindow(1, []() -> QWidget* { return frmCostcenter::open(); });
    ModuleWindows::registerWindow(2, []() -> QWidget* { return frmPayable::open(); });
    ModuleWindows::registerWindow(3, []() -> QWidget* { return frmPayroll::open(); });
    ModuleWindows::registerWindow(4, []() -> QWidget* { return frmBank::open(); });
    ModuleWindows::registerWindow(5, []() -> QWidget* { return frmLoans::open(); });
    ModuleWindows::registerWindow(6, []() -> QWidget* { return frmReceivables::open(); });
}
