#pragma once

#include "journal/StagedLines.h"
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

// A debit or credit typed into a staged-lines grid: its side, and the amount rounded to the cent
// as a staged line holds it (none for an empty text). Text that is no amount is refused (237), and
// so is a field other than the debit and the credit.
struct StagedAmount {
    StagedLines::Side side;
    std::optional<Currency> amount;
};
Result<StagedAmount> readStagedAmount(const QString& field, const QString& typed);

// Changes the debit or credit of a staged line of `module` (by its rowid) to the typed amount,
// rounded to the cent as a staged line is, and gives back the value stored: no value for an
// empty text. Text that is no amount is refused (237); a read-only user changes nothing; a line
// of another module is left as it is.
Result<QVariant> setStagedAmount(const QSqlDatabase& systemDb, QChar module, const QVariant& rowid,
                                 const QString& field, const QString& typed);

// The credit and debit sums of the recurring entries; no lines count as 0.
struct MonthlyTotals {
    Currency credits;
    Currency debits;
    bool balanced() const { return credits == debits; }
};
Result<MonthlyTotals> monthlyTotals(const QSqlDatabase& db);
