/*
 * Attaches General.mdb as schema gl always, and Accsys.mdb as accsys only when its path is given.
 */
#include "payables/PayablesFiles.h"

#include "platform/Database.h"

namespace PayablesFiles {

QList<Db::AttachedFile> files(const Paths& paths)
{
    QList<Db::AttachedFile> files{{paths.general, Ledger}};
    if (!paths.system.isEmpty())
        files.append({paths.system, Staging});
    return files;
}

} // namespace PayablesFiles
