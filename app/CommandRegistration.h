#pragma once

// Registers the main window's menu commands that live above the shell: backup, restore, repair
// and the year-end. Each entry is enabled once its command is registered.
void registerMenuCommands();
