/*
 * Builds the queries and texts behind the four reconciliation lists of one bank account's
 * statement, and moves an item between a list and its partner. All of it reads BankEntries. An
 * item's side is its Month text: two blanks while outstanding, "1" to "12" once cleared. Whether
 * it is a check or a deposit follows from Credit or Debit being above zero. listQuery and totals
 * select by these rules. move rewrites Month with a guarded UPDATE, and when the guard matches no
 * row, movedMeanwhile reads the item again to say what became of it.
 */
#include "banks/Statement.h"

#include "banks/BanksMessages.h"
#include "banks/FiscalMonths.h"
#include "platform/Database.h"
#include "platform/DateText.h"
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
    // Out-of-range months give the empty text, which no cleared item holds.
    return month >= 1 && month <= 12 ? QString::number(month) : QString();
}

// An item as the lists name it: "Check 101", "The check of 45.50 of 11/20/2026" (no number), "The
// deposit of 500.00 of 11/2/2026".
QString itemName(const QSqlQuery& item)
{
    const QString check = item.value("Check Number").toString().trimmed();
    // An item is a check when it has a credit and a deposit otherwise, the same split the lists
    // make.
    const bool isCheck = item.value("Credit").toLongLong() > 0;
    if (isCheck && !check.isEmpty())
        return "Check " + check;
    // The amount comes from the column that made it a check or a deposit: Credit for a check,
    // Debit for a deposit.
    const Currency amount = Currency::fromVariant(item.value(isCheck ? "Credit" : "Debit"));
    return QString("The %1 of %2 of %3")
        .arg(isCheck ? "check" : "deposit", amount.format(),
             DateText::formatShort(DateText::fromStored(item.value("Transaction Date"))));
}

// What became of item `rowId`, which a move found no longer on the side it was moved from.
Error movedMeanwhile(const QSqlDatabase& generalDb, qint64 rowId)
{
    const QString shown = QStringLiteral(" The lists show the items as the books hold them now.");
    // The row is read again by its rowid, with no guard, so this finds the item wherever it now
    // stands.
    auto item = Db::read(generalDb,
                         "SELECT [Check Number], Credit, Debit, [Transaction Date], Month FROM BankEntries "
                         "WHERE rowid = ?",
                         {rowId});
    if (!item)
        return item.error();
    // No row at all means the item was deleted, not moved.
    if (!item.value().next())
        return Error{ErrorKind::Conflict,
                     {},
                     "This item is no longer among the reconciliation items: another copy of the program "
                     "has removed it meanwhile."
                         + shown,
                     {}};
    const QString name = itemName(item.value());
    // Two blanks trim to empty and give 0, which picks the outstanding branch. "11" gives the
    // statement of fiscal month 11 by its name.
    const int month = item.value().value("Month").toString().trimmed().toInt();
    const QString what = month >= 1 && month <= 12
                             ? "is on the " + FiscalMonths::FiscalMonthName(month)
                                   + " statement already: another copy of the program has moved it there"
                             : QStringLiteral("is outstanding already: another copy of the program has "
                                              "moved it back");
    return Error{ErrorKind::Conflict, {}, name + " " + what + " meanwhile." + shown, {}};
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
    // Reached only by a value outside the four enumerators.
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
    // The amount condition keeps checks and deposits apart within the same Month value.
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
    // One grouped query gives at most two rows: the outstanding group ('  ') and the chosen
    // month's group. "none" for no month matches nothing, so only the outstanding row comes back.
    // The CASE sums count items, and the plain sums total them.
    auto query = Db::read(generalDb,
                          "SELECT Month, SUM(CASE WHEN Credit > 0 THEN 1 ELSE 0 END), SUM(Credit), "
                          "SUM(CASE WHEN Debit > 0 THEN 1 ELSE 0 END), SUM(Debit) FROM BankEntries "
                          "WHERE [Account Number] = ? AND Month IN ('  ', ?) GROUP BY Month",
                          {account, month >= 1 && month <= 12 ? monthText(month) : QString("none")});
    if (!query)
        return query.error();
    while (query.value().next()) {
        const QSqlQuery& q = query.value();
        // Any Month other than two blanks is the cleared group, since only '  ' and the chosen
        // month are selected.
        const bool cleared = q.value(0).toString() != "  ";
        const int checks = cleared ? ClearedChecks : OutstandingChecks;
        const int deposits = cleared ? ClearedDeposits : OutstandingDeposits;
        // A list with no items keeps count 0 and a default Currency from the value-initialized
        // arrays.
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
    // Write access is checked first, so a read-only user is refused before the month is checked.
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed;
    // A move from an outstanding list goes to the statement; a move from a cleared list goes back.
    const bool toStatement = !isCleared(from);
    if (toStatement && (month < 1 || month > 12))
        return Error::invalid(NoMonthText);
    const QString amount = isCheckList(from) ? "Credit" : "Debit";
    // The guard demands that the item still be on the side it is moved from. A cleared item must
    // hold a non-blank, non-null month, and an outstanding one must hold two blanks. The amount
    // test also keeps a check move from touching a deposit row.
    const QString where = isCleared(from) ? "Month NOT IN ('  ') AND Month IS NOT NULL" : "Month = '  '";
    auto moved = Db::exec(
        generalDb, "UPDATE BankEntries SET Month = ? WHERE rowid = ? AND " + amount + " > 0 AND " + where,
        {toStatement ? monthText(month) : QString("  "), rowId});
    if (!moved)
        return moved.error();
    // Any count other than one means the guard failed: the row is gone or already on the other
    // side, and movedMeanwhile tells which.
    if (moved->numRowsAffected() != 1)
        return movedMeanwhile(generalDb, rowId);
    return {};
}

} // namespace Statement
