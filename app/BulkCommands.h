#pragma once

// Registers the System menu's table browser and the bulk tools of the Database Utilities
// submenu.
void registerBulkCommands();
