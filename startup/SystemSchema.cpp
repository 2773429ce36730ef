#include "startup/SystemSchema.h"

#include "platform/Database.h"

namespace {

// 1: `Users` gains the permission column `Write` (0 read and write, 1 read only); the users
//    registered before it get 0, so they keep the rights they had and can still log in.
// 2: the date columns declared DATETIME TEXT.
Result<void> upgradeToVersion1(const QSqlDatabase& db)
{
    if (Db::columns(db, "Users").contains("Write", Qt::CaseInsensitive))
        return {};
    auto added = Db::exec(db, "ALTER TABLE [Users] ADD COLUMN [Write] SMALLINT CHECK ([Write] IN (0, 1))");
    if (!added)
        return added.error();
    auto filled = Db::exec(db, "UPDATE [Users] SET [Write] = 0");
    if (!filled)
        return filled.error();
    return {};
}

Result<void> upgradeToVersion2(const QSqlDatabase& db)
{
    return SchemaChange::declareDatesAsText(db);
}

} // namespace

const DataFileSchema& SystemSchema()
{
    static const DataFileSchema schema{"Accsys.mdb", {}, {}, {}, {{1, upgradeToVersion1}, {2, upgradeToVersion2}}};
    return schema;
}
