#include "payables/PayablesFiles.h"

#include "platform/Database.h"

namespace PayablesFiles {

Result<void> attached(QSqlDatabase othersDb, const Paths& paths,
                      const std::function<Result<void>(const QSqlDatabase&)>& work)
{
    // Files left attached by an earlier posting that could not detach are let go first.
    Db::detach(othersDb, Ledger);
    Db::detach(othersDb, Staging);
    auto release = [&] {
        Db::detach(othersDb, Ledger);
        Db::detach(othersDb, Staging);
    };
    if (auto attached = Db::attach(othersDb, paths.general, Ledger); !attached) {
        release();
        return attached.error();
    }
    if (!paths.system.isEmpty()) {
        if (auto attached = Db::attach(othersDb, paths.system, Staging); !attached) {
            release();
            return attached.error();
        }
    }
    Result<void> result = work(othersDb);
    release();
    return result;
}

} // namespace PayablesFiles
