#include "payables/PayablesFiles.h"

#include "platform/Database.h"

namespace PayablesFiles {

Result<void> attached(QSqlDatabase othersDb, const Paths& paths,
                      const std::function<Result<void>(const QSqlDatabase&)>& work)
{
    QList<Db::AttachedFile> files{{paths.general, Ledger}};
    if (!paths.system.isEmpty())
        files.append({paths.system, Staging});
    return Db::withAttached(othersDb, files, work);
}

} // namespace PayablesFiles
