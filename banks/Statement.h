#pragma once

#include "platform/Currency.h"
#include "platform/RecordSource.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <array>

// The statement of one bank account for one statement month: four lists of its reconciliation
// items and the moves between them. A month is 1 to 12; 0 stands for no month chosen, when the
// cleared lists hold nothing. A move changes only an item's `Month`: two blanks while it is
// outstanding, "1" to "12" once it is on the statement of that month.
namespace Statement {

enum List { OutstandingChecks = 0, ClearedChecks = 1, OutstandingDeposits = 2, ClearedDeposits = 3 };

// The list a move of `list` sends its item to: 0 and 1, 2 and 3 are partners.
List partner(List list);

// The rows of a list for a data source: the row id as `Row`, the amount as `Amount` and the
// check number or date as `Key`. Checks sort by check number as text, deposits by date;
// outstanding lists ascending, cleared lists descending.
ListQuery listQuery(List list, const QString& account, int month);

// The count and amount total of each list.
struct Totals {
    std::array<int, 4> count{};
    std::array<Currency, 4> total{};
};
Result<Totals> totals(const QSqlDatabase& generalDb, const QString& account, int month);

// The heading: the month's name, a blank and "Bank Statement" (a leading blank for no month).
QString heading(int month);

// Moves item `rowId` from `from` to its partner list. To the statement side it takes `month`,
// back to the outstanding side two blanks. Refused: a read-only user; a move to the statement
// side without a month (InvalidInput, `NoMonthText`); an item that is no longer on the side of
// `from`, which another copy of the program moved or removed meanwhile (Conflict, saying what
// became of it: "Check 101 is on the November statement already: another copy of the program
// has moved it there meanwhile. The lists show the items as the books hold them now."), after
// which the caller shows the lists again.
Result<void> move(const QSqlDatabase& generalDb, List from, qint64 rowId, int month);

inline const QString NoMonthText = QStringLiteral("Choose the statement month first.");

} // namespace Statement
