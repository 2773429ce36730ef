#include "app/CommandRegistration.h"

#include "shell/MenuCommands.h"

void registerMenuCommands() {}
