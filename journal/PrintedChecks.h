#pragma once

#include "journal/CheckCounter.h"
#include "platform/Currency.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

// The numbering of the checks the check dialog prints. Every window that prints a check gives the
// dialog a Numbering on its counter; the dialog does the numbering, so no window can print a check
// that leaves its number to be proposed again.
//
//  1. The number shown is the caller's proposal, unless the counter has passed it (another window
//     or copy printed or posted checks meanwhile): then the stored next number. Either way the
//     first number from there that no line on the bank carries (CheckNumbers::firstUnused).
//  2. A number lines on the bank already carry is not printed, nor one printed for other work that
//     no entry has posted yet (one check pays one payee once): the dialog offers the first number
//     from the stored next one (1 when the counter holds none) that is neither. A payee the
//     journal's description could not hold is not printed either.
//  3. A check takes its number before it prints: in one transaction on the counter's file the
//     number is tried by rules 2 and 5 and the stored number moves past it, never backwards
//     (CheckNumbers::advance), so that no other window or copy of the program takes it too. A check
//     that then does not come out gives its number back, unless the counter moved on meanwhile
//     (CheckNumbers::giveBack).
//  4. A printed check is kept with what it was printed for until an entry posts it: the amount,
//     the payee and the date of the work's check lines, and the stub. The journal writer refuses
//     an entry that carries its number with any of them changed, and writes the payee as printed
//     on the check's lines, so the books and the checks issued say what the paper says
//     (JournalWriter, rule 8).
//  5. A number the counter was moved past after the dialog read it for its proposal was taken
//     meanwhile by another copy of the program (printed, or posted), whose printed checks this
//     copy knows only by the counter: it is not printed, and the first free number from the
//     stored one is offered.
namespace PrintedChecks {

// What a check was printed for.
struct PrintedFor {
    Currency amount;           // to the cent
    QString payee;             // the payee the work's check lines carry: the caller's
    std::optional<QDate> date; // the date on the paper; none when it held no date
    QString paperPayee;        // the payee on the paper; empty: the caller's
    QStringList stub;          // the stub on the paper (stubOf); empty: none
};

// A stub as the dialog takes it (rows or columns of names and amounts), in a form that compares
// equal whatever the amounts' types or formatting: one text per cell, an amount as its plain
// figure. What a posting gives as the stub of its check (JournalWriter::Entry) is made by it too.
QStringList stubOf(const QVector<QVariantList>& items);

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

// A check refused by rule 2: the notice, and the number offered instead; `payee` when it is the
// payee that is refused (the number stands).
struct Refusal {
    QString message;
    QString proposed;
    bool payee = false;
};

class Numbering {
public:
    // `counter` numbers the checks; the journal lines are in `generalDb` (General.mdb on its own
    // connection), and a counter kept in Others.mdb is read on `othersDb`. The connections must
    // stay open while the dialog is.
    Numbering(const QSqlDatabase& generalDb, const QSqlDatabase& othersDb, const CheckCounter& counter);

    // Rule 1: the number the dialog shows for the caller's proposal, and the stored next number as
    // it was read for it.
    struct Proposal {
        QString number;
        QString stored;
    };
    Result<Proposal> propose(const QString& proposed) const;
    // Rule 2: nothing when check `number` may be printed to `paperPayee`; with rule 5 when the
    // stored next number `seen` is given, as it was read for the proposal.
    Result<std::optional<Refusal>> refuse(const QString& number, const QString& paperPayee = {},
                                          const std::optional<QString>& seen = std::nullopt) const;
    // Rule 3: check `number`, proposed as the stored next number read `seen`, takes its number to
    // be printed to `paperPayee`: refused as refuse says, and nothing changed, or the counter moved
    // past it. A read-only user takes none.
    struct Taken {
        std::optional<Refusal> refused;
        QString before; // the stored next number before the check took its number
        QString after;  // and after
    };
    Result<Taken> take(const QString& number, const QString& paperPayee, const QString& seen) const;
    // Rule 3: the check taken did not come out; its number goes back when it can.
    Result<void> giveBack(const Taken& taken) const;
    // Rules 3 and 4: check `number` came out of the printer for `amount` (none: no number, which
    // no entry can post, so nothing is kept) and `payee`, dated `date`, to `paperPayee`, with the
    // stub `items`; the counter moves past it when it has not yet. Gives the stored next number.
    Result<QString> printed(const QString& number, const std::optional<Currency>& amount,
                            const QString& payee, const std::optional<QDate>& date = {},
                            const QString& paperPayee = {}, const QVector<QVariantList>& items = {}) const;
    // The payee on the paper of check `number`, printed for `payee` and not posted; empty for any
    // other check, and for one printed for another payee: a payee typed on a check belongs to the
    // payee it was typed for.
    QString paperPayee(const QString& number, const QString& payee) const;

private:
    QSqlDatabase counterDb() const;
    Result<QString> bank() const;
    // The first number from `from` that no line on `bank` carries and no check printed and not
    // posted has.
    Result<QString> firstFree(const QString& bank, const QString& from) const;

    QSqlDatabase m_generalDb;
    QSqlDatabase m_othersDb;
    CheckCounter m_counter;
};

// The ledger's counter: General.mdb's `Check Number`, checks on its `Bank` setting.
Numbering ledgerNumbering(const QSqlDatabase& generalDb);

} // namespace PrintedChecks
