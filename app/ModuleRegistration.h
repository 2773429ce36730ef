#pragma once

// Registers the module windows the main window opens: the general ledger as module 0.
void registerModuleWindows();
