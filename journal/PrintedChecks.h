#pragma once

#include "journal/CheckCounter.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The numbering of the checks the check dialog prints. Every window that prints a check gives the
// dialog a Numbering on its counter; the dialog does the numbering, so no window can print a check
// that leaves its number to be proposed again.
//
//  1. The number shown is the caller's proposal, unless the counter has passed it (another window
//     or copy printed or posted checks meanwhile): then the stored next number. Either way the
//     first number from there that no line on the bank carries (CheckNumbers::firstUnused).
//  2. A number lines on the bank already carry is not printed: the dialog offers the first free
//     one from the stored next number (1 when the counter holds none).
//  3. A printed check moves the stored number past it at once, never backwards, in a transaction
//     of its own (CheckNumbers::advancePrinted).
namespace PrintedChecks {

// A number refused by rule 2: the notice, and the number offered instead.
struct Refusal {
    QString message;
    QString proposed;
};

class Numbering {
public:
    // `counter` numbers the checks; the journal lines are in `generalDb` (General.mdb on its own
    // connection), and a counter kept in Others.mdb is read on `othersDb`. The connections must
    // stay open while the dialog is.
    Numbering(const QSqlDatabase& generalDb, const QSqlDatabase& othersDb, const CheckCounter& counter);

    // Rule 1: the number the dialog shows for the caller's proposal.
    Result<QString> propose(const QString& proposed) const;
    // Rule 2: nothing when `number` may be printed.
    Result<std::optional<Refusal>> refuse(const QString& number) const;
    // Rule 3: check `number` came out of the printer. Gives the stored next number.
    Result<QString> printed(const QString& number) const;

private:
    QSqlDatabase counterDb() const;
    Result<QString> bank() const;

    QSqlDatabase m_generalDb;
    QSqlDatabase m_othersDb;
    CheckCounter m_counter;
};

// The ledger's counter: General.mdb's `Check Number`, checks on its `Bank` setting.
Numbering ledgerNumbering(const QSqlDatabase& generalDb);

} // namespace PrintedChecks
