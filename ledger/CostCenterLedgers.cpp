#include "ledger/CostCenterLedgers.h"

#include "platform/Database.h"

namespace CostCenterLedgers {

bool isTableId(const QString& id)
{
    if (id.isEmpty() || id.size() > 3)
        return false;
    for (QChar c : id) {
        if (!(c.isDigit() && c.unicode() < 128) && c != '.' && c != '/')
            return false;
    }
    return true;
}

QString tableName(const QString& centerId)
{
    QString id = centerId;
    while (!id.isEmpty() && id.back() == ' ')
        id.chop(1);
    if (!isTableId(id))
        return QString();
    return "Cost" + id;
}

Result<QStringList> tables(const QSqlDatabase& generalDb)
{
    auto centers = Db::exec(generalDb, "SELECT [ID] FROM [Cost Center] ORDER BY rowid");
    if (!centers)
        return centers.error();
    QStringList names;
    QSqlQuery& q = centers.value();
    while (q.next()) {
        const QString name = tableName(q.value(0).toString());
        if (!name.isEmpty())
            names << name;
    }
    q.finish();
    QStringList quoted;
    for (const QString& name : names) {
        auto table = Db::quoteTable(generalDb, name);
        if (!table)
            return table.error();
        quoted << table.value();
    }
    return quoted;
}

Result<void> copyAccount(const QSqlDatabase& generalDb, const Account& account, bool isNew)
{
    auto ledgers = tables(generalDb);
    if (!ledgers)
        return ledgers.error();
    for (const QString& table : ledgers.value()) {
        auto r =
            isNew ? Db::exec(generalDb,
                             "INSERT INTO " + table
                                 + " ([Account Number], [Account Name], [Code], [Type], [Number/Name]) "
                                   "VALUES (?, ?, ?, ?, ?)",
                             {account.number, account.name, account.code, account.type, account.numberName})
                  : Db::exec(generalDb,
                             "UPDATE " + table
                                 + " SET [Account Name] = ?, [Code] = ?, [Type] = ?, [Number/Name] = ? "
                                   "WHERE [Account Number] = ?",
                             {account.name, account.code, account.type, account.numberName, account.number});
        if (!r)
            return r.error();
    }
    return {};
}

Result<void> removeAccount(const QSqlDatabase& generalDb, const QString& accountNumber)
{
    auto ledgers = tables(generalDb);
    if (!ledgers)
        return ledgers.error();
    for (const QString& table : ledgers.value()) {
        auto r = Db::exec(generalDb, "DELETE FROM " + table + " WHERE [Account Number] = ?", {accountNumber});
        if (!r)
            return r.error();
    }
    return {};
}

} // namespace CostCenterLedgers
