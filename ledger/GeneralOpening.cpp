#include "ledger/GeneralOpening.h"

#include "platform/Database.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"

#include <QFileInfo>

Result<QSqlDatabase> openGeneralDatabase(const QString& connection)
{
    const QString path = GeneralDbPath();
    if (!QFileInfo::exists(path)) {
        if (auto created = CreateGeneralDb(path); !created)
            return created.error();
    }
    return Db::open(GeneralDbPath(), connection);
}

Result<void> completeChartColumns(const QSqlDatabase& db, const QString& table)
{
    auto quoted = Db::quoteTable(db, table);
    if (!quoted)
        return quoted.error();
    QStringList additions;
    qsizetype count = Db::columns(db, table).size();
    if (count == 27) {
        additions << "[Legend] TEXT(1) COLLATE NOCASE CHECK (length([Legend]) BETWEEN 1 AND 1)";
        ++count;
    }
    if (count < 29)
        additions << "[Debit] CURRENCY"
                  << "[Credit] CURRENCY";
    if (additions.isEmpty())
        return {};
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    for (const QString& column : additions) {
        if (auto added = Db::exec(db, "ALTER TABLE " + quoted.value() + " ADD COLUMN " + column); !added)
            return added.error();
    }
    return transaction.commit();
}
