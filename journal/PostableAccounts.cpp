/*
 * Checks the accounts of journal lines against the tables they must belong to: the chart for every
 * line, and the ledger table of its cost center for a center line. Each check stops at the first
 * account that fails and returns its text or the refusal's words. Database errors come back as the
 * Result's error. A center's table is looked up once per call, and a center without a table is
 * refused before any of its accounts is checked.
 */
#include "journal/PostableAccounts.h"

#include "journal/CenterLedgerTables.h"
#include "journal/EntryNumbers.h"
#include "platform/Database.h"

#include <QHash>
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
        // An account already checked in this call, in any letter case, is skipped, so many lines
        // on one account cost one query.
        if (looked.contains(account, Qt::CaseInsensitive))
            continue;
        looked << account;
        query.bindValue(0, account);
        if (!query.exec())
            return Db::queryError(query);
        const bool found = query.next();
        // Releases the result before the same prepared query is bound and run again.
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

namespace {

// The qualified ledger table of the center `center` (trimmed) in `schema`; empty when no row of
// `Cost Center` names it or the table is missing.
Result<QString> centerTable(const QSqlDatabase& db, const QString& schema, const QString& center)
{
    // The center is matched against trimmed IDs, and the stored ID, not the caller's text, names
    // the table, so blanks on either side do not miss the row.
    auto ids = Db::read(
        db, "SELECT [ID] FROM " + EntryNumbers::qualified(schema, "Cost Center") + " WHERE trim([ID]) = ?",
        {center});
    if (!ids)
        return ids.error();
    QString table;
    if (ids.value().next())
        table = CenterLedgerTables::tableName(ids.value().value(0).toString());
    ids.value().finish();
    if (table.isEmpty())
        return QString();
    // The table's presence is confirmed in the schema's sqlite_master regardless of case, and the
    // spelling stored there is what gets qualified.
    auto found = Db::scalar(db,
                            "SELECT name FROM " + Db::bracket(schema)
                                + ".sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                            {table});
    if (!found)
        return found.error();
    if (found->isNull())
        return QString();
    return EntryNumbers::qualified(schema, found->toString());
}

} // namespace

Result<CenterRefusal> firstCenterRefusal(const QSqlDatabase& db, const QString& schema,
                                         const QList<CenterLine>& lines)
{
    // An empty value records a center found to have no table, so a center repeated across lines is
    // looked up once.
    QHash<QString, QString> tables; // by center, upper-cased
    for (const CenterLine& line : lines) {
        const QString center = line.center.trimmed();
        if (center.isEmpty())
            continue;
        const QString key = center.toUpper();
        if (!tables.contains(key)) {
            auto table = centerTable(db, schema, center);
            if (!table)
                return table.error();
            tables.insert(key, table.value());
        }
        const QString table = tables.value(key);
        // Only this refusal sets noLedgerTable, telling the caller the lines need another center
        // rather than another account.
        if (table.isEmpty())
            return CenterRefusal{QStringLiteral("Cost center %1 has no ledger table.").arg(center), true};
        auto code = Db::scalar(db, "SELECT [Code] FROM " + table + " WHERE [Account Number] = ? LIMIT 1",
                               {line.account});
        if (!code)
            return code.error();
        if (code->isNull())
            return CenterRefusal{
                QStringLiteral("Account %1 is not in the ledger of cost center %2.").arg(line.account, center)};
        // The code is trimmed and upper-cased before the test, so a stored "l " counts as postable
        // here.
        const QString letter = code->toString().trimmed().toUpper();
        if (letter != "R" && letter != "L")
            return CenterRefusal{
                QStringLiteral("Account %1 is not a postable account of the ledger of cost center %2.")
                    .arg(line.account, center)};
    }
    return CenterRefusal{};
}

} // namespace PostableAccounts
