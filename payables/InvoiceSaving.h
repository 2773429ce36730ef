#pragma once

#include "journal/JournalWriter.h"
#include "payables/InvoiceBatch.h"
#include "payables/PayablesFiles.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The posting gate of a vendor invoice (Accept on the Invoice tab). The rules it enforces:
//
//  1. A read-only user saves nothing (WriteAccess).
//  2. The invoice number, without control characters, fits its column (20 characters); the
//     invoice has a date (387 "Enter a valid date."), within 1900 to 2100; refused with the
//     column's name, the message or the range.
//  3. The lines of module "P" in Scratchpad are exactly the lines this invoice staged, as it
//     staged them; lines emptied or replaced meanwhile are refused (InvoiceBatch::changedElsewhere)
//     and never saved as an empty invoice. Lines other windows staged under their own letters are
//     never read, posted or emptied.
//  4. The lines with a debit or a credit above zero are posted by the journal writer
//     (JournalWriter) under a free entry number (the staged number when the journal has not
//     taken it): its limits (462), then its balance test with this module's message, 790 "Debit
//     and Credit entries do not balance.".
//  5. Paid now, a check number that another entry used on the bank account is posted only once
//     the user has agreed: nothing is written and the outcome lists it; the window asks and saves
//     again with it confirmed. The next check number then becomes at least the check number's
//     leading number plus 1 (CheckNumbers::advance).
//  6. Each counter row becomes one `Payables` row: the vendor, the invoice number when given, the
//     invoice date, the amount (the negated debit when the row has a debit, else its credit) and the
//     cost center (the empty text for none); paid later the balance is the amount, paid now the
//     balance is 0 with the check number and the posting date as the date paid.
//  7. The invoice's lines leave Scratchpad.
//  8. Rules 4 to 7 are one transaction over Others.mdb, General.mdb and Accsys.mdb: after any
//     failure nothing is written, the check number is not advanced and the lines stay staged.
//  9. Paid now, the lines that carry the check are described by the payee (the vendor), as every
//     other check's bank line is, so the checks issued name whom each was paid to; the charges
//     keep the invoice's description.
// 10. A check printed for the invoice is saved only with the invoice as printed: its amount, its
//     payee, its date and its stub, the invoice number and amount (JournalWriter, rule 8).
// 11. A vendor is chosen (459 "Vendor's name is missing."), and is still on record when the
//     invoice is saved: one another copy of the program deleted meanwhile is named, and nothing
//     is saved (vendorGoneText).
// 12. An invoice of 0.00 records nothing and is refused: 386 "Enter a value greater than 0.".
// 13. An invoice number the vendor has already (recorded meanwhile by another copy of the
//     program, or by this one) is saved only once the user has agreed, as to the question that
//     leaving the number box asks: looked for inside the transaction, it stops the saving with
//     nothing written and the outcome says so (numberRecorded); the window asks and saves again
//     with `numberConfirmed`.
namespace InvoiceSaving {

struct Request {
    QSqlDatabase othersDb; // the window's connection of Others.mdb, not inside a transaction
    PayablesFiles::Paths paths;
    const InvoiceBatch* batch = nullptr;
    qint32 vendorId = 0;
    QString invoiceNumber; // empty for none
    QDate invoiceDate;     // invalid for none, which is refused
    QDate postingDate;
    bool payNow = false;
    QString checkNumber; // paid now: the check used
    QString payee;       // paid now: the vendor's name, which the check's lines carry
    // Check numbers the user agreed to use although other entries used them (rule 5).
    QStringList confirmedChecks;
    // The user agreed to record the invoice number although the vendor has it (rule 13).
    bool numberConfirmed = false;
    // A trial before the check of an invoice paid now is printed (the journal writer's): every
    // rule, nothing saved.
    bool trial = false;
};

// Rule 5: the checks the journal writer stopped; when any, nothing was saved. Rule 13: the
// vendor has the invoice number already; nothing was saved.
struct Outcome : JournalWriter::CheckOutcome {
    int journalLines = 0;
    int payablesRows = 0;
    bool numberRecorded = false;
    bool written() const { return CheckOutcome::written() && !numberRecorded; }
};

Result<Outcome> save(const Request& request);

// Rule 11's refusal for the vendor `name` that another copy deleted.
QString vendorGoneText(const QString& name);

} // namespace InvoiceSaving
