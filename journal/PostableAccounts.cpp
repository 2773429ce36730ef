#include "journal/PostableAccounts.h"

#include "journal/EntryNumbers.h"
#include "platform/Database.h"

#include <QSqlQuery>

namespace PostableAccounts {

Result<QString> firstNotPostable(const QSqlDatabase& db, const QString& schema, const QStringList& accounts)
{
    QSqlQuery query(db);
    if (!query.prepare("SELECT 1 FROM " + EntryNumbers::qualified(schema, "Chart")
                       + " WHERE [Account Number] = ? AND [Code] IN ('R', 'L') LIMIT 1"))
        return Db::queryError(query);
    QStringList looked;
    for (const QString& account : accounts) {
        if (looked.contains(account, Qt::CaseInsensitive))
            continue;
        looked << account;
        query.bindValue(0, account);
        if (!query.exec())
            return Db::queryError(query);
        const bool found = query.next();
        query.finish();
        if (!found)
            return account;
    }
    return QString();
}

QString notPostableText(const QString& account)
{
    return QStringLiteral("Account %1 is not a postable account of the chart of accounts.").arg(account);
}

} // namespace PostableAccounts
