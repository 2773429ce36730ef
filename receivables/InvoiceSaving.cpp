/*
 * Validates and posts a sales invoice that is being entered. `save` checks the request before any
 * database work, then gives `JournalWriter::postAttached` a posting over Others.mdb with
 * General.mdb attached as `Ledger`. Its `entries` callback re-checks the customer, reads the
 * accounts and stored lines, computes the totals and builds the single journal entry, storing the
 * amounts in `outcome`. `moduleRows` then writes those amounts into the `Invoice` row and saves
 * the comments as the defaults; it relies on `entries` having run first, because it reads
 * `outcome`. `defaults` serves New, and `isNoCustomer` and `customerGoneText` serve the window's
 * messages.
 */
#include "receivables/InvoiceSaving.h"

#include "journal/JournalWriter.h"
#include "openitems/ChangedItems.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/WriteAccess.h"
#include "receivables/InvoiceLines.h"
#include "receivables/InvoiceNumbers.h"
#include "receivables/Receipts.h"
#include "receivables/ReceivablesMessages.h"

#include <QSqlQuery>
#include <QVector>

namespace SalesInvoice {

namespace {

// `isNoCustomer` recognises this refusal by comparing its text, so the text must be used unchanged
// wherever it is raised.
const QString NoCustomerText = QStringLiteral("No customer is chosen.");
const QString NothingSaved = QStringLiteral("Nothing was saved.");

// Trimmed account codes from the ledger's `System` row; each is empty when it is unset or the row
// is missing, and `save` checks for that.
struct Accounts {
    QString receivable;
    QString local;
    QString federal;
};

struct StoredLine {
    Currency total;
    QString revenueAccount;
};

// Blank header fields are stored as NULL rather than as empty text.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Rule 2: the header's texts against their columns.
Result<void> checkHeader(const Request& r)
{
    // The entries only refer to the request's strings. The first text that is too wide (for
    // example a cost center longer than 3 characters) decides the error, so the order of this list
    // sets which column is reported.
    const struct {
        const char* column;
        const QString& text;
        int width;
    } texts[] = {{"ShipToName", r.shipToName, 40},
                 {"ShipToAddress1", r.shipToAddress[0], 40},
                 {"ShipToAddress2", r.shipToAddress[1], 40},
                 {"ShipToAddress3", r.shipToAddress[2], 40},
                 {"Purchase Order", r.purchaseOrder, 15},
                 {"Terms", r.terms, 30},
                 {"Comments", r.comments, 80},
                 {"Costcenter", r.costCenter, 3}};
    for (const auto& t : texts) {
        if (auto fits = JournalWriter::checkWidth(QString::fromLatin1(t.column), t.text, t.width); !fits)
            return fits;
    }
    return {};
}

Result<Accounts> readAccounts(const QSqlDatabase& db)
{
    auto r = Db::exec(db, "SELECT [Receivable], [Local Account], [Federal Account] FROM ["
                              + InvoiceNumbers::Ledger + "].[System] LIMIT 1");
    if (!r)
        return r.error();
    Accounts a;
    if (r.value().next()) {
        a.receivable = r.value().value(0).toString().trimmed();
        a.local = r.value().value(1).toString().trimmed();
        a.federal = r.value().value(2).toString().trimmed();
    }
    return a;
}

// Returns only priced lines (those with a `Total`) but counts every stored line in `written`:
// three lines, one with a NULL total, give `written` 3 and two returned lines. The rowid order
// keeps the line numbers in `save`'s errors in stored order.
Result<QVector<StoredLine>> readPricedLines(const QSqlDatabase& db, qint32 invoiceNumber, int& written)
{
    auto r =
        Db::exec(db,
                 "SELECT [Total], [Revenue Account] FROM [main].[Invoice Details] WHERE [Invoice Number] = ? "
                 "ORDER BY rowid",
                 {invoiceNumber});
    if (!r)
        return r.error();
    QVector<StoredLine> lines;
    written = 0;
    while (r.value().next()) {
        ++written;
        if (r.value().value(0).isNull())
            continue;
        lines.append({Currency::fromVariant(r.value().value(0)), r.value().value(1).toString().trimmed()});
    }
    return lines;
}

// Rule 5: an amount on its side, a negative one on the other.
JournalWriter::Line journalLine(const Request& request, const QDate& date, const QString& account,
                                Currency amount, bool debitWhenPositive)
{
    JournalWriter::Line line;
    line.account = account;
    line.date = date;
    line.description = request.customerName;
    // An empty cost center is written as a single space, not as empty text.
    line.costCenter = request.costCenter.isEmpty() ? QStringLiteral(" ") : request.costCenter;
    // A negative amount flips the side: a revenue line (credit when positive) of −20.00 becomes a
    // debit of 20.00.
    const bool debit = amount.isNegative() ? !debitWhenPositive : debitWhenPositive;
    (debit ? line.debit : line.credit) = amount.abs();
    return line;
}

} // namespace

// Reads General.mdb's own `System` table, which is not attached. A stored rate of 0.05 becomes
// "0.05", and a NULL rate or a missing row keeps "0" and empty comments.
Result<Defaults> defaults(const QSqlDatabase& generalDb)
{
    auto r = Db::exec(generalDb, "SELECT [Local Tax], [Federal Tax], [Comments] FROM [System] LIMIT 1");
    if (!r)
        return r.error();
    Defaults d{QStringLiteral("0"), QStringLiteral("0"), QString()};
    if (r.value().next()) {
        if (!r.value().value(0).isNull())
            d.localRate = QString::number(r.value().value(0).toDouble());
        if (!r.value().value(1).isNull())
            d.federalRate = QString::number(r.value().value(1).toDouble());
        d.comments = r.value().value(2).toString();
    }
    return d;
}

QString customerGoneText(const QString& name)
{
    return OpenItems::partyGoneText(Receipts::CustomerInvoices, name, NothingSaved);
}

bool isNoCustomer(const Error& error)
{
    return error.kind == ErrorKind::InvalidInput && error.text == NoCustomerText;
}

// All checks that need no database come first, in this order: write access, customer, date, the
// journal's date rule, both rates and column widths. The first failure returns before anything is
// attached.
Result<Outcome> save(const Request& request)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (request.customerId == 0)
        return Error::invalid(NoCustomerText);
    const auto date = DateText::parse(request.date.trimmed());
    if (!date || !date->isValid())
        return stringError(ErrorKind::InvalidInput, ReceivablesText::EnterValidDate);
    if (auto dated = JournalWriter::checkDate(*date); !dated)
        return dated.error();
    auto localRate = InvoiceLines::readNumber(request.localRate);
    if (!localRate)
        return localRate.error();
    auto federalRate = InvoiceLines::readNumber(request.federalRate);
    if (!federalRate)
        return federalRate.error();
    if (auto fits = checkHeader(request); !fits)
        return fits.error();

    Outcome outcome;
    JournalWriter::Posting posting;
    posting.books = {request.othersDb, InvoiceNumbers::Ledger};
    posting.unbalanced = ReceivablesText::EntriesDoNotBalance;
    // This runs inside the posting's transaction, so the customer check here sees a deletion made
    // by another copy after the customer was chosen.
    posting.entries = [&](const QSqlDatabase& db) -> Result<QVector<JournalWriter::Entry>> {
        // Rule 2 inside the transaction: the customer chosen is still on record.
        if (auto customer = OpenItems::partyOnRecord(db, Receipts::CustomerInvoices, request.customerId,
                                                     request.customerName.trimmed(), NothingSaved);
            !customer)
            return customer.error();
        auto accounts = readAccounts(db);
        if (!accounts)
            return accounts.error();
        int written = 0;
        auto lines = readPricedLines(db, request.invoiceNumber, written);
        if (!lines)
            return lines.error();
        // `written` counts lines without a total too, so only an invoice with no stored line at
        // all is refused here.
        if (written == 0)
            return Error::invalid(
                QStringLiteral("The invoice has no line. Key at least one line before saving."));
        // The totals are recomputed from the stored lines and the two rates, so the amounts posted
        // never come from the window.
        auto totals = InvoiceLines::totals(db, request.invoiceNumber, localRate.value(), federalRate.value());
        if (!totals)
            return totals.error();
        const InvoiceLines::Totals& t = totals.value();
        // The account checks come after the totals so that a tax account is demanded only when its
        // tax is not zero.
        if (accounts.value().receivable.isEmpty())
            return stringError(ErrorKind::InvalidInput, ReceivablesText::ReceivableAccountNotSet);
        if (!t.localTax.isZero() && accounts.value().local.isEmpty())
            return Error::invalid(QStringLiteral("The local tax account is not set. Nothing was saved."));
        if (!t.federalTax.isZero() && accounts.value().federal.isEmpty())
            return Error::invalid(QStringLiteral("The federal tax account is not set. Nothing was saved."));

        JournalWriter::Entry entry;
        entry.module = QChar(Module);
        // The receivable line comes first and is debited with the total. For priced lines of 60.00
        // and 40.00 with 5.00 local tax, it debits receivable 105.00 and credits 60.00, 40.00 and
        // 5.00.
        entry.lines << journalLine(request, *date, accounts.value().receivable, t.total, true);
        int lineNumber = 0;
        for (const StoredLine& line : lines.value()) {
            // `lineNumber` counts priced lines only, so the number in the error skips lines that
            // have no total.
            ++lineNumber;
            if (line.revenueAccount.isEmpty())
                return Error::invalid(
                    QStringLiteral("Priced line %1 of the invoice has no revenue account. Nothing was saved.")
                        .arg(lineNumber));
            entry.lines << journalLine(request, *date, line.revenueAccount, line.total, false);
        }
        if (!t.localTax.isZero())
            entry.lines << journalLine(request, *date, accounts.value().local, t.localTax, false);
        if (!t.federalTax.isZero())
            entry.lines << journalLine(request, *date, accounts.value().federal, t.federalTax, false);
        // These amounts are kept for `moduleRows` and for the caller.
        outcome.subtotal = t.subtotal;
        outcome.localTax = t.localTax;
        outcome.federalTax = t.federalTax;
        outcome.total = t.total;
        return QVector<JournalWriter::Entry>{entry};
    };
    posting.moduleRows = [&](const QSqlDatabase& db, const QList<qint32>&) -> Result<void> {
        // `coalesce` keeps the stored rate when the rate text gave no number. `Amount` and
        // `Balance` both get the total, and the `Amount IS NULL` guard limits the update to an
        // invoice still being entered.
        auto r = Db::exec(
            db,
            "UPDATE [main].[Invoice] SET [Customer ID] = ?, [ShipToName] = ?, [ShipToAddress1] = ?, "
            "[ShipToAddress2] = ?, [ShipToAddress3] = ?, [Date] = ?, [Purchase Order] = ?, [Terms] = ?, "
            "[Local Tax] = coalesce(?, [Local Tax]), [Federal Tax] = coalesce(?, [Federal Tax]), [Comments] "
            "= ?, "
            "[SubTotal] = ?, [Amount] = ?, [Balance] = ?, [Costcenter] = ?, [Local Tax Amount] = ?, "
            "[Federal Tax Amount] = ? WHERE [Invoice Number] = ? AND [Amount] IS NULL",
            {request.customerId, textOrNull(request.shipToName), textOrNull(request.shipToAddress[0]),
             textOrNull(request.shipToAddress[1]), textOrNull(request.shipToAddress[2]),
             DateText::toStored(*date), textOrNull(request.purchaseOrder), textOrNull(request.terms),
             localRate.value() ? QVariant(localRate.value()->toDouble()) : QVariant(),
             federalRate.value() ? QVariant(federalRate.value()->toDouble()) : QVariant(),
             textOrNull(request.comments), outcome.subtotal.toVariant(), outcome.total.toVariant(),
             outcome.total.toVariant(), request.costCenter, outcome.localTax.toVariant(),
             outcome.federalTax.toVariant(), request.invoiceNumber});
        if (!r)
            return r.error();
        // Zero rows means the invoice was saved or removed meanwhile; this error is returned from
        // inside the posting, so the save fails.
        if (r.value().numRowsAffected() != 1)
            return Error::fromText(
                QStringLiteral("Invoice %1 is not an invoice being entered. Nothing was saved.")
                    .arg(request.invoiceNumber));
        // The comments become the default for the next invoice; with no WHERE clause, every
        // `System` row is set.
        if (auto c = Db::exec(db, "UPDATE [" + InvoiceNumbers::Ledger + "].[System] SET [Comments] = ?",
                              {textOrNull(request.comments)});
            !c)
            return c.error();
        return {};
    };
    // `posting.books` was set above to the Others.mdb connection and `Ledger`; General.mdb is
    // attached under that same name here.
    auto posted = JournalWriter::postAttached(request.othersDb,
                                              {{request.generalPath, InvoiceNumbers::Ledger}}, posting);
    if (!posted)
        return posted.error();
    outcome.entryNumber = posted.value().entryNumber();
    outcome.journalLines = posted.value().lines;
    return outcome;
}

} // namespace SalesInvoice
