#include "banks/Statement.h"

#include "banks/BanksMessages.h"
#include "banks/FiscalMonths.h"
#include "platform/Database.h"
#include "platform/WriteAccess.h"

namespace Statement {

namespace {

bool isCheckList(List list)
{
    return list == OutstandingChecks || list == ClearedChecks;
}

bool isCleared(List list)
{
    return list == ClearedChecks || list == ClearedDeposits;
}

QString monthText(int month)
{
    return month >= 1 && month <= 12 ? QString::number(month) : QString();
}

} // namespace

List partner(List list)
{
    switch (list) {
    case OutstandingChecks:
        return ClearedChecks;
    case ClearedChecks:
        return OutstandingChecks;
    case OutstandingDeposits:
        return ClearedDeposits;
    case ClearedDeposits:
        return OutstandingDeposits;
    }
    return OutstandingChecks;
}

ListQuery listQuery(List list, const QString& account, int month)
{
    ListQuery query;
    const bool checks = isCheckList(list);
    query.columns = checks ? "rowid AS [Row], Credit AS [Amount], [Check Number] AS [Key]"
                           : "rowid AS [Row], Debit AS [Amount], [Transaction Date] AS [Key]";
    query.from = "BankEntries";
    const QString amount = checks ? "Credit" : "Debit";
    query.where = "Month = ? AND " + amount + " > 0 AND [Account Number] = ?";
    // No month chosen: the cleared lists show nothing (no item holds the empty month text).
    query.values = {isCleared(list) ? (month >= 1 && month <= 12 ? monthText(month) : QString("none"))
                                    : QString("  "),
                    account};
    query.order = {SortKey{checks ? "[Check Number]" : "[Transaction Date]", isCleared(list)}};
    query.rowKey = "rowid";
    return query;
}

Result<Totals> totals(const QSqlDatabase& generalDb, const QString& account, int month)
{
    Totals result;
    auto query = Db::read(generalDb,
                          "SELECT Month, SUM(CASE WHEN Credit > 0 THEN 1 ELSE 0 END), SUM(Credit), "
                          "SUM(CASE WHEN Debit > 0 THEN 1 ELSE 0 END), SUM(Debit) FROM BankEntries "
                          "WHERE [Account Number] = ? AND Month IN ('  ', ?) GROUP BY Month",
                          {account, month >= 1 && month <= 12 ? monthText(month) : QString("none")});
    if (!query)
        return query.error();
    while (query.value().next()) {
        const QSqlQuery& q = query.value();
        const bool cleared = q.value(0).toString() != "  ";
        const int checks = cleared ? ClearedChecks : OutstandingChecks;
        const int deposits = cleared ? ClearedDeposits : OutstandingDeposits;
        result.count[checks] = q.value(1).toInt();
        result.total[checks] = Currency::fromVariant(q.value(2));
        result.count[deposits] = q.value(3).toInt();
        result.total[deposits] = Currency::fromVariant(q.value(4));
    }
    return result;
}

QString heading(int month)
{
    const QString name = month >= 1 && month <= 12 ? FiscalMonths::FiscalMonthName(month) : QString();
    return name + " " + LoadResString(BanksText::BankStatement);
}

Result<void> move(const QSqlDatabase& generalDb, List from, qint64 rowId, int month)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed;
    const bool toStatement = !isCleared(from);
    if (toStatement && (month < 1 || month > 12))
        return Error::invalid(NoMonthText);
    const QString amount = isCheckList(from) ? "Credit" : "Debit";
    const QString where = isCleared(from) ? "Month NOT IN ('  ') AND Month IS NOT NULL" : "Month = '  '";
    auto moved = Db::exec(
        generalDb, "UPDATE BankEntries SET Month = ? WHERE rowid = ? AND " + amount + " > 0 AND " + where,
        {toStatement ? monthText(month) : QString("  "), rowId});
    if (!moved)
        return moved.error();
    if (moved->numRowsAffected() != 1)
        return Error{ErrorKind::Conflict, {}, "No current record.", {}};
    return {};
}

} // namespace Statement
