/*
 * Holds the menu commands in a table keyed by entry name, which the main window asks whether to
 * enable an entry and what to run.
 */
#include "shell/MenuCommands.h"

#include <QHash>
#include <QString>

namespace MenuCommands {

namespace {
// A function-local static exists before the first registration, whatever the order of static
// initialisation.
QHash<QString, Command>& commands()
{
    static QHash<QString, Command> c;
    return c;
}
} // namespace

void registerCommand(const QString& entry, Command command)
{
    // Registering an entry again replaces its command.
    commands().insert(entry, std::move(command));
}

bool has(const QString& entry)
{
    return commands().contains(entry);
}

bool run(const QString& entry, QWidget* mainWindow)
{
    const auto it = commands().constFind(entry);
    if (it == commands().constEnd())
        return false;
    (*it)(mainWindow);
    return true;
}

} // namespace MenuCommands
