#pragma once

// Registers the general-ledger window as module 0 of the main window.
void registerLedgerWindows();
