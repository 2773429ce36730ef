/*
 * Turns a sales invoice into a report job. `copy` loads a stored invoice by its typed number,
 * joining `Invoice` to its customer, and computes the tax amounts and total when the row does not
 * hold them. `prepare` takes an `Invoice`, whether from `copy` or from the invoice being entered,
 * and writes fixed-slot formulas for it and for the letterhead. It also sets a selection limited
 * to that invoice's lines, the report file and the data file. `prepare` only fills the job;
 * running it is left to the caller.
 */
#include "receivables/InvoicePrint.h"

#include "platform/AddressLine.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/SelectionFormula.h"
#include "platform/StringError.h"
#include "receivables/InvoiceLines.h"
#include "receivables/ReceivablesMessages.h"

#include <QDir>
#include <QSqlQuery>

namespace InvoicePrint {

namespace {

constexpr MessageNumber InvoiceNumberWord{588}; // "Invoice Number"
constexpr MessageNumber DoesNotExist{156};      // " does not exist."

// A stored tax amount wins. Otherwise the tax is recomputed from the stored rate on `subtotal`,
// and a missing rate gives zero.
Currency storedTax(const QVariant& amount, const QVariant& rate, Currency subtotal)
{
    if (!amount.isNull())
        return Currency::fromVariant(amount);
    if (rate.isNull())
        return Currency();
    // The rate goes through four-decimal text into `Currency`: a rate of 7.5 becomes "7.5000" and
    // then `taxOn(subtotal, 7.5000)`. A rate that does not parse gives zero tax.
    const auto r = Currency::parse(QString::number(rate.toDouble(), 'f', 4));
    return r ? InvoiceLines::taxOn(subtotal, *r) : Currency();
}

} // namespace

Result<Invoice> copy(const QSqlDatabase& othersDb, const QString& numberText)
{
    // One error serves both failures, a text that is not an integer and a number with no row; it
    // quotes `numberText` exactly as typed, untrimmed.
    const Error missing{ErrorKind::InvalidInput,
                        DoesNotExist,
                        LoadResString(InvoiceNumberWord) + " " + numberText + LoadResString(DoesNotExist),
                        {}};
    bool ok = false;
    // Surrounding blanks are accepted (" 41 " reads as 41), but "41a" fails and reports the
    // invoice as missing.
    const qint32 number = numberText.trimmed().toInt(&ok);
    if (!ok)
        return missing;
    // The INNER JOIN drops an invoice whose customer is no longer in `Customers`, so such an
    // invoice is reported as not existing.
    auto r = Db::exec(
        othersDb,
        "SELECT c.[Company Name], c.[Address1], c.[Address2], c.[Address3], i.[ShipToName], "
        "i.[ShipToAddress1], i.[ShipToAddress2], i.[ShipToAddress3], i.[Date], i.[Purchase Order], "
        "i.[Terms], i.[Comments], i.[SubTotal], i.[Local Tax Amount], i.[Local Tax], "
        "i.[Federal Tax Amount], i.[Federal Tax], i.[Amount] FROM [Invoice] i INNER JOIN [Customers] c "
        "ON i.[Customer ID] = c.[ID] WHERE i.[Invoice Number] = ?",
        {number});
    if (!r)
        return r.error();
    QSqlQuery& q = r.value();
    // Only the first matching row is used.
    if (!q.next())
        return missing;
    Invoice inv;
    inv.number = number;
    inv.customerName = q.value(0).toString();
    // Columns 1–3 are the customer's address and 5–7 the ship-to address; column 4, the ship-to
    // name, sits between them.
    for (int i = 0; i < 3; ++i) {
        inv.customerAddress[i] = q.value(1 + i).toString();
        inv.shipToAddress[i] = q.value(5 + i).toString();
    }
    inv.shipToName = q.value(4).toString();
    inv.date = DateText::fromStored(q.value(8));
    inv.purchaseOrder = q.value(9).toString();
    inv.terms = q.value(10).toString();
    inv.comments = q.value(11).toString();
    const Currency subtotal = Currency::fromVariant(q.value(12));
    inv.localTax = storedTax(q.value(13), q.value(14), subtotal);
    inv.federalTax = storedTax(q.value(15), q.value(16), subtotal);
    // An unsaved row (NULL `Amount`) totals its parts: subtotal 100.00 with local tax 5.00 and
    // federal tax 7.00 gives 112.00.
    inv.total =
        q.value(17).isNull() ? subtotal + inv.localTax + inv.federalTax : Currency::fromVariant(q.value(17));
    return inv;
}

// Each formula has a fixed slot from 0 to 21. The loop fills slots 5–7 and 11–13, which the single
// calls skip, so moving any call means keeping the slots apart.
void prepare(ReportJob& job, const Invoice& invoice, const Letterhead& letterhead, bool preprinted,
             const QString& reportsFolder, const QString& othersDbPath)
{
    // City and state are joined with the zip code by `AddressLine::join` into the letterhead's
    // second address line.
    const QString cityLine = AddressLine::join({letterhead.city, letterhead.state}, letterhead.zipcode);
    job.setFormula(0, ReportFormula::quoted("Name", letterhead.name));
    job.setFormula(1, ReportFormula::quoted("Address1", letterhead.street));
    job.setFormula(2, ReportFormula::quoted("Address2", cityLine));
    job.setFormula(3, ReportFormula::quoted("Phone", letterhead.phone));
    job.setFormula(4, ReportFormula::quoted("CustomerName", invoice.customerName));
    for (int i = 0; i < 3; ++i) {
        job.setFormula(5 + i, ReportFormula::quoted(QString("CustomerAddress%1").arg(i + 1),
                                                    invoice.customerAddress[i]));
        job.setFormula(11 + i,
                       ReportFormula::quoted(QString("ShAdd%1").arg(i + 1), invoice.shipToAddress[i]));
    }
    // `canadian` only chooses which resource strings label the two tax amounts; the amounts
    // themselves do not change.
    job.setFormula(8, ReportFormula::quoted("FederalTax", LoadResString(letterhead.canadian ? 595 : 599)));
    job.setFormula(9, ReportFormula::quoted("LocalTax", LoadResString(letterhead.canadian ? 596 : 600)));
    job.setFormula(10, ReportFormula::quoted("ShName", invoice.shipToName));
    job.setFormula(14, ReportFormula::quoted("InvNum", QString::number(invoice.number)));
    job.setFormula(15, ReportFormula::date("InvDate", invoice.date));
    job.setFormula(16, ReportFormula::quoted("PO", invoice.purchaseOrder));
    job.setFormula(17, ReportFormula::quoted("Terms", invoice.terms));
    job.setFormula(18, ReportFormula::quoted("Comments", invoice.comments));
    job.setFormula(19, ReportFormula::number("LocalTaxAmt", invoice.localTax));
    job.setFormula(20, ReportFormula::number("FedTaxAmt", invoice.federalTax));
    job.setFormula(21, ReportFormula::number("InvTotal", invoice.total));
    // The invoice number is bound as a parameter rather than pasted into the formula. If parsing
    // fails, an empty `SelectionFormula` is set instead.
    auto selection = SelectionFormula::parse("{Lines.InvoiceNumber} = ?", {invoice.number});
    job.setSelectionFormula(selection ? selection.value() : SelectionFormula());
    // Preprinted forms use Invoice2.rpt and plain paper uses Invoice.rpt, both in `reportsFolder`.
    job.setReportFileName(QDir(reportsFolder).filePath(preprinted ? "Invoice2.rpt" : "Invoice.rpt"));
    job.setDataFile(0, othersDbPath);
}

} // namespace InvoicePrint
