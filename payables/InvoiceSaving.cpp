/*
 * Posts a vendor invoice across the three attached files by validating the request and then
 * handing JournalWriter::postAttached two callbacks that share the `lines` vector. The entries
 * callback runs the duplicate-number and vendor checks on the transaction's connection, verifies
 * the staged batch, and fills `lines` with this module's staged lines. The moduleRows callback
 * writes the Payables rows from those same lines and removes them from staging, so it depends on
 * being called after the entries callback. A duplicate invoice number found inside the posting
 * becomes an outcome flagged numberRecorded instead of an error.
 */
#include "payables/InvoiceSaving.h"

#include "journal/CheckNumbers.h"
#include "journal/EntryNumbers.h"
#include "journal/JournalLineColumns.h"
#include "journal/JournalWriter.h"
#include "journal/PrintedChecks.h"
#include "journal/StagedLines.h"
#include "openitems/ChangedItems.h"
#include "payables/InvoiceEntry.h"
#include "payables/PayablesMessages.h"
#include "payables/PaymentPosting.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/TextRules.h"
#include "platform/WriteAccess.h"

#include <QSqlQuery>
#include <QVector>

namespace InvoiceSaving {

namespace {

using PayablesFiles::Ledger;
using PayablesFiles::Staging;

// Width of the Payables invoice number column; the number is checked against it before anything is
// written.
constexpr int InvoiceNumberWidth = 20;

const QString NothingPosted = QStringLiteral("Nothing was posted.");

QVariant rounded(const QVariant& stored)
{
    // Null stays null, so an absent debit or credit stays absent instead of becoming 0.00.
    return stored.isNull() ? QVariant() : Currency::fromVariant(stored).roundedToCents().toVariant();
}

std::optional<Currency> amount(const QVariant& stored)
{
    // Null maps to nullopt, so a journal line keeps "no debit" apart from a debit of zero.
    return stored.isNull() ? std::nullopt : std::optional(Currency::fromVariant(stored));
}

// A stored text; no value is the empty text, as the general ledger stores it.
QString text(const QVariant& stored)
{
    return stored.isNull() ? QStringLiteral("") : stored.toString();
}

using StagedLine = StagedLines::StoredLine;

// The invoice's lines: those of module "P".
Result<QVector<StagedLine>> readLines(const QSqlDatabase& db)
{
    // Only lines of this module are read, so lines other windows staged are left alone. Debit and
    // credit are rounded to cents here, so the journal and Payables both get the rounded figures.
    auto staged = StagedLines::read(db, Staging, InvoiceBatch::Module);
    if (!staged)
        return staged.error();
    QVector<StagedLine> lines = staged.value();
    for (StagedLine& line : lines) {
        line.values[JournalLine::Debit] = rounded(line.values[JournalLine::Debit]);
        line.values[JournalLine::Credit] = rounded(line.values[JournalLine::Credit]);
    }
    return lines;
}

// Rule 4.
Result<int> writePayables(const QSqlDatabase& db, const Request& request, const QString& invoiceNumber,
                          const QVector<StagedLine>& lines)
{
    int written = 0;
    for (const StagedLine& line : lines) {
        // A line becomes a Payables row only when its row id matches a batch row flagged as
        // counter; other staged lines reach only the journal.
        const bool counter =
            std::any_of(request.batch->rows().begin(), request.batch->rows().end(),
                        [&](const InvoiceBatch::Row& row) { return row.counter && row.rowId == line.rowId; });
        if (!counter)
            continue;
        const Currency debit = Currency::fromVariant(line.values[JournalLine::Debit]);
        // A debit above zero is negated, otherwise the credit is taken: a debit of 50.00 gives
        // -50.00, and a credit of 120.00 with no debit gives 120.00.
        const Currency amount =
            debit > Currency() ? -debit : Currency::fromVariant(line.values[JournalLine::Credit]);
        auto r = Db::exec(
            db,
            "INSERT INTO [main].[Payables] ([Vendor ID], [Invoice Number], [Date], [Amount], "
            "[Check Number], [Date Paid], [Balance], [Costcenter]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {request.vendorId, invoiceNumber.isEmpty() ? QVariant() : QVariant(invoiceNumber),
             DateText::toStored(request.invoiceDate), amount.toVariant(),
             request.payNow && !request.checkNumber.isEmpty() ? QVariant(request.checkNumber) : QVariant(),
             request.payNow ? DateText::toStored(request.postingDate) : QVariant(),
             request.payNow ? Currency().toVariant() : amount.toVariant(),
             text(line.values[JournalLine::Costcenter])});
        if (!r)
            return r.error();
        ++written;
    }
    return written;
}

// Rule 5: the lines with an amount above zero, as one entry.
JournalWriter::Entry journalEntry(const Request& request, const QVector<StagedLine>& lines)
{
    JournalWriter::Entry entry;
    entry.module = InvoiceBatch::Module;
    for (const StagedLine& line : lines) {
        const QVariantList& v = line.values;
        // A line with neither a debit nor a credit above zero is skipped, so 0.00/0.00 lines never
        // reach the journal.
        if (Currency::fromVariant(v[JournalLine::Debit]) <= Currency()
            && Currency::fromVariant(v[JournalLine::Credit]) <= Currency())
            continue;
        JournalWriter::Line journal;
        journal.account = v[JournalLine::AccountNumber].toString();
        journal.date = DateText::fromStored(v[JournalLine::TransactionDate]);
        journal.description =
            v[JournalLine::Description].isNull() ? QString() : v[JournalLine::Description].toString();
        journal.debit = amount(v[JournalLine::Debit]);
        journal.credit = amount(v[JournalLine::Credit]);
        journal.checkNumber =
            v[JournalLine::CheckNumber].isNull() ? QString() : v[JournalLine::CheckNumber].toString();
        // Rule 9.
        if (request.payNow && !journal.checkNumber.isEmpty() && !request.payee.trimmed().isEmpty())
            journal.description = request.payee;
        journal.costCenter = text(v[JournalLine::Costcenter]);
        entry.lines << journal;
    }
    if (request.payNow)
        entry.checkUsed = request.checkNumber;
    return entry;
}

// Rule 10: the stub of the check, the invoice with what its counter rows, which the check pays,
// take from the bank (the batch as staged, which the posting verifies).
QStringList checkStub(const Request& request)
{
    // The amount paid is credit minus debit over the counter rows: credits of 120.00 and a debit
    // of 20.00 give 100.00.
    CurrencySum paid;
    for (const InvoiceBatch::Row& row : request.batch->rows()) {
        if (row.counter) {
            paid += row.credit;
            paid -= row.debit;
        }
    }
    // When the sum has no value there is no stub.
    if (!paid.value())
        return {};
    return PrintedChecks::stubOf(
        InvoiceEntry::checkItems({{request.invoiceNumber, paid.value()->toPlainString()}}));
}

} // namespace

QString vendorGoneText(const QString& name)
{
    return OpenItems::partyGoneText(PaymentPosting::VendorInvoices, name, NothingPosted);
}

Result<Outcome> save(const Request& request)
{
    // The order matters: a read-only user is refused before any other message, and every up-front
    // check runs before a transaction is opened.
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (!request.batch)
        return InvoiceBatch::changedElsewhere();
    // A vendor id of 0 means no vendor was chosen.
    if (request.vendorId == 0)
        return stringError(ErrorKind::InvalidInput, PayablesText::VendorNameMissing);
    if (request.batch->charged().isZero())
        return stringError(ErrorKind::InvalidInput, PayablesText::ValueAboveZero);
    // Control characters are removed first. The stripped text is what is width-checked, looked up
    // for duplicates and stored, so all three see the same number.
    const QString invoiceNumber = TextRules::withoutControlCharacters(request.invoiceNumber);
    if (auto fits =
            JournalWriter::checkWidth(QStringLiteral("Invoice Number"), invoiceNumber, InvoiceNumberWidth);
        !fits)
        return fits.error();
    // An undated invoice would fall out of every aging bucket and total.
    if (!request.invoiceDate.isValid())
        return stringError(ErrorKind::InvalidInput, PayablesText::EnterValidDate);
    if (auto dated = JournalWriter::checkDate(request.invoiceDate); !dated)
        return dated.error();
    Outcome outcome;
    QVector<StagedLine> lines;
    JournalWriter::Posting posting;
    posting.books = {request.othersDb, Ledger};
    posting.unbalanced = PayablesText::EntriesDoNotBalance;
    posting.confirmedChecks = request.confirmedChecks;
    if (request.payNow)
        posting.checkStub = checkStub(request);
    if (request.trial)
        posting.trial = JournalWriter::Posting::Trial::Whole;
    // Rule 13's stop: the posting writes nothing, and the outcome tells the window to ask.
    bool numberRecorded = false;
    posting.entries = [&](const QSqlDatabase& db) -> Result<QVector<JournalWriter::Entry>> {
        // Rule 11 inside the transaction.
        if (auto vendor = OpenItems::partyOnRecord(db, PaymentPosting::VendorInvoices, request.vendorId,
                                                   request.payee.trimmed(), NothingPosted);
            !vendor)
            return vendor.error();
        // Skipped once the user has agreed to the duplicate number, so the second save goes
        // through.
        if (!request.numberConfirmed) {
            auto recorded = InvoiceEntry::duplicateNumber(db, request.vendorId, invoiceNumber);
            if (!recorded)
                return recorded.error();
            if (recorded.value()) {
                numberRecorded = true;
                // Returning an error makes the posting write nothing (rule 8). The Conflict error
                // carries the question's text.
                return Error{ErrorKind::Conflict, {}, recorded.value()->text, {}};
            }
        }
        if (auto same = request.batch->verify(db, Staging); !same)
            return same.error();
        auto read = readLines(db);
        if (!read)
            return read.error();
        // If verify passes but no lines can be read, the save is refused, so an empty invoice is
        // never posted.
        if (read.value().isEmpty())
            return InvoiceBatch::changedElsewhere();
        // Kept for the moduleRows callback, which has no other way to get the lines.
        lines = read.value();
        return QVector<JournalWriter::Entry>{journalEntry(request, lines)};
    };
    posting.moduleRows = [&](const QSqlDatabase& db, const QList<qint32>&) -> Result<void> {
        auto rows = writePayables(db, request, invoiceNumber, lines);
        if (!rows)
            return rows.error();
        outcome.payablesRows = rows.value();
        QVector<qint64> moved;
        for (const StagedLine& line : lines)
            moved << line.rowId;
        if (auto emptied = StagedLines::removeMoved(db, Staging, InvoiceBatch::Module, moved); !emptied)
            return emptied.error();
        return {};
    };
    auto posted = JournalWriter::postAttached(request.othersDb, PayablesFiles::files(request.paths), posting);
    // A posting stopped by the duplicate number is not reported as a failure: the outcome returns
    // with numberRecorded set, so written() is false and the window can ask.
    if (!posted && numberRecorded) {
        outcome.numberRecorded = true;
        return outcome;
    }
    if (!posted)
        return posted.error();
    // Stopped checks (rule 5) come through the check outcome, and the journal line count is added
    // after them.
    JournalWriter::copyCheckOutcome(posted.value(), outcome);
    outcome.journalLines = posted.value().lines;
    return outcome;
}

} // namespace InvoiceSaving
