#pragma once

#include <functional>

class QString;
class QWidget;

// The main window's menu commands that live in folders above the shell: backup, restore, repair,
// year-end, the table browser and the bulk tools. The program registers each by the object name
// of its menu entry; an entry with nothing registered stays disabled.
namespace MenuCommands {

// Runs the command with the main window as the parent of what it opens.
using Command = std::function<void(QWidget* mainWindow)>;

void registerCommand(const QString& entry, Command command);
bool has(const QString& entry);
// Runs the entry's command; false when none is registered.
bool run(const QString& entry, QWidget* mainWindow);

} // namespace MenuCommands
