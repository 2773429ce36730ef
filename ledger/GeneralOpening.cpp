#include "ledger/GeneralOpening.h"

#include "platform/Database.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"

Result<QSqlDatabase> openGeneralDatabase(const QString& connection)
{
    if (auto prepared = PrepareGeneralDb(GeneralDbPath()); !prepared)
        return prepared.error();
    return Db::open(GeneralDbPath(), connection);
}
