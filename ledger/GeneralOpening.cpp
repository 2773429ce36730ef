/*
 * Opens General.mdb at the program's data path under the given connection name.
 */
#include "ledger/GeneralOpening.h"

#include "platform/Database.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"

Result<QSqlDatabase> openGeneralDatabase(const QString& connection)
{
    return OpenGeneralDb(GeneralDbPath(), connection);
}
