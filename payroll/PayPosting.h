#pragma once

#include "journal/JournalWriter.h"
#include "payroll/PayComputation.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The posting gate of a pay (Post on the Wages tab). The rules it enforces:
//
//  1. A read-only user posts nothing (WriteAccess).
//  2. The pay has a date: 543 "Enter a pay date."; the date is a date: 387.
//  3. Every box that counts holds a number: 482 "Enter a currency value.", never read as zero.
//  4. The employee is read again inside the transaction; one that cannot be found stops the
//     posting with a message and nothing is written.
//  5. The journal lines (module "W", the employee's name, the pay's cost center): wages debited
//     to `Wage Type` (always), other income to `Other GL`, vacation pay to `Wage Type`, the
//     employer premiums to `Employer Premium`; the tax credited to `Tax Payable`, each deduction
//     row's employee part and premium to its slot's account, and the net pay to the pay's bank,
//     which alone carries the check number (always written). A negative amount goes to the
//     other side. The entry balances to the cent or the journal writer refuses it. A line without
//     an account is refused naming the line and the box to fill (noAccountText).
//  6. The check counter: the ledger's when the payroll bank is empty or the ledger's bank, else
//     the payroll's own; a check number used on that bank is posted only once the user agreed.
//  7. The employee's year-to-date totals, vacation owed (the wages times `Vacation Rate` per cent,
//     to the cent) and paid, and `Last Pay` are written by the writer's hook. `Last Pay` becomes
//     the pay date unless it holds a later one: a pay dated back never moves it back.
//  8. Rules 4 to 7 and 10 run in one transaction over Others.mdb and General.mdb (JournalWriter).
//  9. A check printed for the pay is posted only for the pay as printed: its net, its payee, its
//     date and its stub (PayStub, as it stands now) (JournalWriter, rule 8).
// 10. An employee is paid once for a date: a pay of the employee on the pay date that the books
//     hold (paidOn), read inside the transaction, stops the posting with paidAlready, whatever the
//     window showed: another window or copy may have paid it since, or a pay dated back was
//     posted after it.
namespace PayPosting {

inline const QChar Module = QLatin1Char('W');

struct Request {
    QSqlDatabase othersDb; // the window's connection of Others.mdb, not inside a transaction
    QString generalDbPath;
    qint32 employeeId = 0;
    Payroll::PayBoxes boxes; // box 0 the pay date
    QString checkNumber;     // empty: posted without a check
    QString costCenter;      // " " for the main ledger
    QStringList confirmedChecks;
};

// One journal line of a pay before the side rule: its account and its amount on its side; the
// Wages tab's caption of the line and the box, with its tab, where its account is chosen.
struct PayLine {
    QString account;
    Currency amount;
    bool debit = true;
    QString caption;
    QString accountBox;
};

// Rule 5's lines in journal order, the bank line last.
QVector<PayLine> payLines(const Payroll::Employee& employee, const Payroll::Settings& settings,
                          const QString& bank, const Payroll::PayAmounts& pay,
                          const Payroll::PayBoxes& boxes);

// Rule 7: the vacation accrued by `wages` at `ratePercent`.
Currency vacationAccrued(Currency wages, double ratePercent);

// Rule 6: the checks the journal writer stopped; when any, nothing was written.
using Outcome = JournalWriter::CheckOutcome;

// All the rules without posting (the journal writer's trial), for a check about to be printed
// for `pay`: a pay whose posting they would refuse gets no check either.
Result<void> checkPostable(const Request& request, const Payroll::PayAmounts& pay);

// All the rules. `badBox` receives the box refused by rule 3.
Result<Outcome> post(const Request& request, int* badBox = nullptr);

// Rule 10: whether the books hold a pay of `employee` for `date`: its `Last Pay` is that date, or
// the journal (General.mdb as schema `ledger` of `generalDb`) holds a pay of that date under the
// name the pay's lines carry, a name no other employee of `Payroll` (Others.mdb as schema `others`
// of `othersDb`) bears. `employee` is as the books hold it now.
Result<bool> paidOn(const QSqlDatabase& othersDb, const QString& others, const QSqlDatabase& generalDb,
                    const QString& ledger, const Payroll::Employee& employee, const QDate& date);

// Rule 10's refusal: "Ada Byron is paid for 12/17/2026 already. Nothing was posted.", and for a
// check about to be printed (`checkToPrint`) "... already: a check printed now could not be
// posted. Nothing was posted." (the window that prints says instead that no check was printed).
Error paidAlready(const Payroll::Employee& employee, const QDate& date, bool checkToPrint);

// Rule 4's refusal.
QString employeeMissingText(qint32 id);
// Rule 5's refusal of a line without an account.
QString noAccountText(const PayLine& line);

} // namespace PayPosting
