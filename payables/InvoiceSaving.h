#pragma once

#include "payables/InvoiceBatch.h"
#include "payables/PayablesFiles.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

// The posting gate of a vendor invoice (Accept on the Invoice tab). The rules it enforces:
//
//  1. A read-only user saves nothing (WriteAccess).
//  2. Scratchpad holds exactly the lines this invoice staged, as it staged them; lines emptied
//     or replaced by another window are refused (InvoiceBatch::changedElsewhere) and never saved
//     as an empty invoice.
//  3. The lines balance to the cent, each rounded as it will be written: else 790 "Debit and
//     Credit entries do not balance.".
//  4. Each counter row becomes one `Payables` row: the vendor, the invoice number and date when
//     given, the amount (the negated debit when the row has a debit, else its credit) and the
//     cost center; paid later the balance is the amount, paid now the balance is 0 with the
//     check number and the posting date as the date paid.
//  5. The lines with a debit or a credit above zero are written to `Journal` under a free entry
//     number (32-bit, the staged number when the journal has not taken it), amounts rounded to
//     the cent.
//  6. Scratchpad is emptied.
//  7. Paid now, the next check number becomes at least the check number's leading number plus 1
//     (CheckNumbers::advance); a check whose following number does not fit is refused first.
//  8. Rules 4 to 7 are one transaction over Others.mdb, General.mdb and Accsys.mdb: after any
//     failure nothing is written, the check number is not advanced and the lines stay staged.
namespace InvoiceSaving {

struct Request {
    QSqlDatabase othersDb; // the window's connection of Others.mdb, not inside a transaction
    PayablesFiles::Paths paths;
    const InvoiceBatch* batch = nullptr;
    qint32 vendorId = 0;
    QString invoiceNumber; // empty for none
    QDate invoiceDate;     // invalid for none
    QDate postingDate;
    bool payNow = false;
    QString checkNumber; // paid now: the check used
};

struct Outcome {
    qint32 entryNumber = 0;
    int journalLines = 0;
    int payablesRows = 0;
    QString nextCheckNumber; // empty when it was left alone
};

Result<Outcome> save(const Request& request);

} // namespace InvoiceSaving
