/*
 * Checks and posts a vendor payment. check validates the list and the typed amount, settle spreads
 * that amount over the balances, and run builds one journal entry that it hands to
 * JournalWriter::postAttached. run gives the writer two callbacks that share one Statements
 * object: entries prepares it on the writer's connection and finds each invoice again, and
 * moduleRows reuses its store statement. Because moduleRows relies on what entries prepared,
 * entries must run first. Both callbacks read the settlements computed before posting, which are
 * indexed like request.invoices; post and printedFor differ only in the trial mode they pass to
 * run.
 */
#include "payables/PaymentPosting.h"

#include "journal/CheckNumbers.h"
#include "journal/EntryNumbers.h"
#include "journal/JournalLimits.h"
#include "journal/JournalWriter.h"
#include "journal/PrintedChecks.h"
#include "openitems/ChangedItems.h"
#include "payables/InvoiceEntry.h"
#include "payables/PayablesMessages.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/WriteAccess.h"

#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace PaymentPosting {

namespace {

using PayablesFiles::Ledger;

// The module letter written on the payment's journal entry.
const QChar Module = QLatin1Char('P');

Error statementError(const QSqlQuery& q)
{
    return Db::queryError(q);
}

// The statements of one payment on the invoices, prepared once for all of them.
struct Statements {
    explicit Statements(const QSqlDatabase& db) : find(db), store(db) {}

    Result<void> prepare()
    {
        // find returns a row only when the rowid, vendor, invoice number and balance all still
        // equal the listed values; coalesce makes a NULL stored number match a listed empty one.
        const std::pair<QSqlQuery*, QString> statements[] = {
            {&find, "SELECT p.[Costcenter], v.[Company Name] FROM [main].[Payables] AS p "
                    "JOIN [main].[Vendors] AS v ON v.[ID] = p.[Vendor ID] WHERE p.rowid = ? "
                    "AND p.[Vendor ID] = ? AND coalesce(p.[Invoice Number], '') = ? AND p.[Balance] = ?"},
            {&store, "UPDATE [main].[Payables] SET [Balance] = ?, [Check Number] = ?, [Date Paid] = ? "
                     "WHERE rowid = ?"},
        };
        for (const auto& [query, sql] : statements) {
            // Preparation stops at the first statement that fails and returns the driver's error
            // for it.
            if (!query->prepare(sql))
                return statementError(*query);
        }
        return {};
    }

    Result<void> run(QSqlQuery& q, const QVariantList& values)
    {
        // Values are bound by position, so each list passed in must follow the order of the
        // statement's ? marks.
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec())
            return statementError(q);
        return {};
    }

    QSqlQuery find;
    QSqlQuery store;
};

// Rule 5's sum: the listed balances added with checked arithmetic, refused when past what one
// payment can hold.
Result<Currency> listedTotal(const QVector<ListedInvoice>& invoices)
{
    CurrencySum total;
    for (const ListedInvoice& invoice : invoices)
        total += invoice.amount;
    // The total is tested against the largest entry before any single line is tested, so a list
    // whose sum is too big is refused even when every line fits alone.
    if (total.exceeds(JournalLimits::LargestEntry))
        return Error::invalid(tooLargeText());
    for (const ListedInvoice& invoice : invoices) {
        if (auto fits = JournalLimits::checkLine(invoice.amount); !fits)
            return Error::invalid(tooLargeText());
    }
    return *total.value();
}

} // namespace

QString tooLargeText()
{
    return QStringLiteral("The invoices listed add up to more than one payment can hold (%1). Pay them in "
                          "smaller groups.")
        .arg(JournalLimits::LargestEntry.format());
}

Result<Currency> check(const Request& request)
{
    if (request.invoices.isEmpty())
        return stringError(ErrorKind::InvalidInput, PayablesText::NoInvoiceToPay);
    if (request.invoices.size() > MaxInvoices)
        return stringError(ErrorKind::InvalidInput, PayablesText::TwelveInvoicesAtATime);
    const auto amount = Currency::parse(request.checkAmountText);
    if (!amount)
        return stringError(ErrorKind::InvalidInput, PayablesText::EnterCurrencyValue);
    // The amount is rounded before the sign and zero tests, so a typed amount that rounds to 0.00
    // is refused as zero.
    const Currency checkAmount = amount->roundedToCents();
    if (checkAmount.isNegative())
        return stringError(ErrorKind::InvalidInput, PayablesText::NegativeValue);
    if (checkAmount.isZero())
        return stringError(ErrorKind::InvalidInput, PayablesText::ValueAboveZero);
    auto listed = listedTotal(request.invoices);
    if (!listed)
        return listed.error();
    const Currency total = listed.value();
    // The refusal joins the total as formatted with the amount as typed: a check of 150 against
    // invoices totalling 120.00 gives text 469, 120.00, a line feed, text 470, 150 and a period.
    if (checkAmount > total)
        return stringError(ErrorKind::InvalidInput, PayablesText::TotalInvoiceAmountOf,
                           LoadResString(PayablesText::TotalInvoiceAmountOf) + total.format() + QChar(10)
                               + LoadResString(PayablesText::LessThanCheckAmount) + request.checkAmountText
                               + ".");
    return checkAmount;
}

// Credit notes first raise the amount available, then the balances are settled in list order. With
// a check of 100 and balances 60, -20, 80, 30, the amount available is 120: 60 is paid in full (60
// left), -20 is closed, 80 gets 60 and keeps 20, and 30 gets 0 and keeps 30.
QVector<Settlement> settle(Currency checkAmount, const QVector<Currency>& balances)
{
    Currency available = checkAmount;
    for (const Currency& balance : balances) {
        if (balance.isNegative())
            available -= balance;
    }
    QVector<Settlement> result;
    for (const Currency& balance : balances) {
        if (balance.isNegative()) {
            result.append({balance, Currency()});
        } else if (balance <= available) {
            available -= balance;
            result.append({balance, Currency()});
        } else {
            result.append({available, balance - available});
            available = Currency();
        }
    }
    return result;
}

namespace {

Result<Outcome> run(const Request& request, JournalWriter::Posting::Trial trial)
{
    // The refusals come in rule order: write access, the amount rules, the date, then the check's
    // following number, all before any statement is prepared.
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    auto checkAmount = check(request);
    if (!checkAmount)
        return checkAmount.error();
    const auto date = DateText::parse(request.paymentDateText.trimmed());
    if (!date)
        return stringError(ErrorKind::InvalidInput, PayablesText::EnterValidDate);
    if (auto fits = CheckNumbers::checkFollowingFits(request.checkNumber); !fits)
        return fits.error();

    QVector<Currency> balances;
    // Settlement and the finding both use the balances rounded to the cent, so a stored balance
    // matches only if it equals the listed one to the cent.
    for (const ListedInvoice& invoice : request.invoices)
        balances << invoice.amount.roundedToCents();
    Outcome outcome;
    outcome.settlements = settle(checkAmount.value(), balances);

    // Rules 8 and 9: the invoices are found again inside the writer's transaction, and their new
    // balances are stored as the payment's own rows.
    // Prepared once for the finding and the storing, on the connection the files are attached to.
    std::optional<Statements> statements;
    JournalWriter::Posting posting;
    posting.confirmedChecks = request.confirmedChecks;
    posting.entries = [&](const QSqlDatabase& db) -> Result<QVector<JournalWriter::Entry>> {
        // emplace recreates the statements on each call, so they are always tied to the connection
        // this call receives.
        statements.emplace(db);
        if (auto prepared = statements->prepare(); !prepared)
            return prepared.error();
        JournalWriter::Entry entry;
        entry.module = Module;
        entry.checkUsed = request.checkNumber;
        for (int i = 0; i < request.invoices.size(); ++i) {
            const ListedInvoice& invoice = request.invoices[i];
            if (auto found =
                    statements->run(statements->find, {invoice.rowId, request.vendorId, invoice.invoiceNumber,
                                                       balances[i].toVariant()});
                !found)
                return found.error();
            // No row means the invoice was paid, changed or deleted since it was listed; the
            // posting stops with the message OpenItems::changedItem builds.
            if (!statements->find.next()) {
                // find is finished on both paths so that it is released before the connection is
                // used again and before it runs for the next invoice.
                statements->find.finish();
                return OpenItems::changedItem(db, VendorInvoices,
                                              {invoice.rowId, invoice.invoiceNumber, request.vendorId});
            }
            const QVariant center = statements->find.value(0);
            const QString payee = statements->find.value(1).toString();
            statements->find.finish();
            // A NULL cost center is written as an empty, non-null string.
            const QString centerText = center.isNull() ? QStringLiteral("") : center.toString();
            const Currency applied = outcome.settlements[i].applied;
            JournalWriter::Line debit;
            debit.account = request.payableAccount;
            debit.date = *date;
            debit.description = payee;
            debit.debit = applied;
            debit.costCenter = centerText;
            // The credit line starts as a copy of the debit, so both share the date, payee and
            // cost center; only the account and the side of the amount change.
            JournalWriter::Line credit = debit;
            credit.account = request.bankAccount;
            credit.debit.reset();
            credit.credit = applied;
            // An empty check number is passed as a null string.
            credit.checkNumber = request.checkNumber.isEmpty() ? QString() : request.checkNumber;
            entry.lines << debit << credit;
        }
        // Every invoice's two lines go into this one entry, so the whole payment is posted under
        // one entry number.
        return QVector<JournalWriter::Entry>{entry};
    };
    // Writes each invoice's settled new balance, the check number (NULL when empty) and the stored
    // date paid through the store statement that entries prepared.
    posting.moduleRows = [&](const QSqlDatabase&, const QList<qint32>&) -> Result<void> {
        const QVariant paid = DateText::toStored(*date);
        const QVariant check = request.checkNumber.isEmpty() ? QVariant() : QVariant(request.checkNumber);
        for (int i = 0; i < request.invoices.size(); ++i) {
            const Settlement& s = outcome.settlements[i];
            if (auto stored = statements->run(
                    statements->store, {s.newBalance.toVariant(), check, paid, request.invoices[i].rowId});
                !stored)
                return stored.error();
        }
        return {};
    };
    posting.books.ledger = Ledger;
    // Rule 12: the stub of the payment's check, each invoice with the amount applied to it.
    QVector<std::pair<QString, QString>> stub;
    // The stub uses the same settlements as the journal lines, so its amounts equal what each
    // invoice receives.
    for (int i = 0; i < request.invoices.size(); ++i)
        stub.append({request.invoices[i].invoiceNumber, outcome.settlements[i].applied.format()});
    posting.checkStub = PrintedChecks::stubOf(InvoiceEntry::checkItems(stub));
    posting.trial = trial;
    auto posted = JournalWriter::postAttached(request.othersDb,
                                              PayablesFiles::files({request.generalDbPath, {}}), posting);
    if (!posted)
        return posted.error();
    // Copies the writer's check results into the outcome, which already holds the settlements.
    JournalWriter::copyCheckOutcome(posted.value(), outcome);
    return outcome;
}

} // namespace

Result<Outcome> post(const Request& request)
{
    // A request marked as a trial runs every rule with the Whole trial; otherwise the payment is
    // posted.
    return run(request,
               request.trial ? JournalWriter::Posting::Trial::Whole : JournalWriter::Posting::Trial::None);
}

Result<bool> printedFor(const Request& request)
{
    auto tried = run(request, JournalWriter::Posting::Trial::Printed);
    if (!tried)
        return tried.error();
    // True when the Printed trial reports no changed checks; any earlier refusal comes back as the
    // error instead.
    return tried->changedChecks.isEmpty();
}

} // namespace PaymentPosting
