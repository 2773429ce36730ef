#pragma once

#include "journal/CheckCounter.h"
#include "platform/Currency.h"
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
//  4. A printed check is kept with the amount and the payee it was printed for until an entry
//     posts it: the journal writer refuses an entry that carries its number with another amount
//     or payee (JournalWriter, rule 8).
namespace PrintedChecks {

// What a check was printed for: the amount, to the cent, and the payee the caller gave the dialog.
struct PrintedFor {
    Currency amount;
    QString payee;
};

// Rule 4, for the books in General.mdb file `generalFile`: check `number` on account `bank` came
// out of the printer for `printed`; a later print of the same number replaces it.
void keep(const QString& generalFile, const QString& bank, const QString& number, const PrintedFor& printed);
// The check kept under that number; none when no check of that number was printed since the
// program started, or it has been posted.
std::optional<PrintedFor> find(const QString& generalFile, const QString& bank, const QString& number);
// The check was posted: the journal carries it as printed.
void posted(const QString& generalFile, const QString& bank, const QString& number);
// General.mdb's path `path` as the checks kept are filed under it (the same file however named).
QString fileOf(const QString& path);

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
    // Rules 3 and 4: check `number` came out of the printer for `amount` (none: no number, which
    // no entry can post, so nothing is kept) and `payee`. Gives the stored next number.
    Result<QString> printed(const QString& number, const std::optional<Currency>& amount,
                            const QString& payee) const;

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
