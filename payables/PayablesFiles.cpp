#include "payables/PayablesFiles.h"

#include "ledger/EntryNumbers.h"
#include "platform/Database.h"

namespace PayablesFiles {

Result<void> inOneTransaction(QSqlDatabase othersDb, const Paths& paths,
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
    Result<void> result = [&]() -> Result<void> {
        Db::Transaction transaction(othersDb);
        if (!transaction.started())
            return transaction.startError();
        if (auto done = work(othersDb); !done)
            return done.error();
        return transaction.commit();
    }();
    release();
    return result;
}

Result<void> storeNextCheckNumber(const QSqlDatabase& db, const QString& schema, const QString& next)
{
    const QString system = EntryNumbers::qualified(schema, "System");
    auto r = Db::exec(db,
                      "UPDATE " + system + " SET [Check Number] = ? WHERE rowid = (SELECT rowid FROM "
                          + system + " ORDER BY rowid LIMIT 1)",
                      {next});
    if (!r)
        return r.error();
    return {};
}

} // namespace PayablesFiles
