#pragma once

#include "platform/Currency.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// What the general-ledger window's grids write and read of their own accord.

// Characters an amount cell of the staged-lines grids takes: "." "/" the digits and Backspace
// (no minus sign); a budget cell takes the minus sign too.
bool lineAmountAccepts(QChar c);
bool budgetAmountAccepts(QChar c);

// The typed text of an amount cell as stored: no value for an empty text, otherwise the amount
// rounded to the cent. Text that is no amount is refused with the message the window shows.
Result<QVariant> amountCellValue(const QString& text);

// Changes the debit or credit of a staged line of `Scratchpad` (by its rowid) and gives back
// the value stored.
Result<QVariant> setStagedAmount(const QSqlDatabase& systemDb, const QVariant& rowid, const QString& field,
                                 const QVariant& typed);
// Deletes one staged line.
Result<void> deleteStagedLine(const QSqlDatabase& systemDb, const QVariant& rowid);

// Changes one budget figure of a chart row (`Budget`, a quarter or a month) and gives back the
// value stored. Other fields are refused.
Result<QVariant> setBudgetAmount(const QSqlDatabase& db, const QVariant& rowid, const QString& field,
                                 const QVariant& typed);

// The credit and debit sums of the recurring entries; no lines count as 0.
struct MonthlyTotals {
    Currency credits;
    Currency debits;
    bool balanced() const { return credits == debits; }
};
Result<MonthlyTotals> monthlyTotals(const QSqlDatabase& db);
