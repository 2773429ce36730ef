#include "app/CommandRegistration.h"

#include "app/BulkCommands.h"
#include "shell/MenuCommands.h"

void registerMenuCommands()
{
    registerBulkCommands();
}
