#include "payables/PaymentPosting.h"

#include "ledger/CheckNumbers.h"
#include "ledger/EntryNumbers.h"
#include "ledger/JournalLineColumns.h"
#include "payables/PayablesMessages.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/WriteAccess.h"

namespace PaymentPosting {

namespace {

using PayablesFiles::Ledger;

Result<void> writeLine(const QSqlDatabase& db, qint32 entry, const QString& account, const QDate& date,
                       const QString& description, const QVariant& debit, const QVariant& credit,
                       const QString& checkNumber, const QVariant& center)
{
    auto r =
        Db::exec(db,
                 "INSERT INTO " + EntryNumbers::qualified(Ledger, "Journal") + " (" + JournalLine::Columns
                     + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {entry, account, DateText::toStored(date), description, debit, credit,
                  checkNumber.isEmpty() ? QVariant() : QVariant(checkNumber), center, QStringLiteral("P")});
    if (!r)
        return r.error();
    return {};
}

} // namespace

Error notFound(const QString& invoiceNumber)
{
    return Error{
        ErrorKind::Conflict, {}, "Invoice " + invoiceNumber + " can not be found. Nothing was posted.", {}};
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
    const Currency checkAmount = amount->roundedToCents();
    if (checkAmount.isNegative())
        return stringError(ErrorKind::InvalidInput, PayablesText::NegativeValue);
    if (checkAmount.isZero())
        return stringError(ErrorKind::InvalidInput, PayablesText::ValueAboveZero);
    Currency total;
    for (const ListedInvoice& invoice : request.invoices)
        total += invoice.amount;
    if (checkAmount > total)
        return stringError(ErrorKind::InvalidInput, PayablesText::TotalInvoiceAmountOf,
                           LoadResString(PayablesText::TotalInvoiceAmountOf) + total.format() + QChar(10)
                               + LoadResString(PayablesText::LessThanCheckAmount) + request.checkAmountText
                               + ".");
    return checkAmount;
}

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

Result<Outcome> post(const Request& request)
{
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
    for (const ListedInvoice& invoice : request.invoices)
        balances << invoice.amount.roundedToCents();
    Outcome outcome;
    outcome.settlements = settle(checkAmount.value(), balances);

    auto done = PayablesFiles::inOneTransaction(
        request.othersDb, {request.generalDbPath, {}}, [&](const QSqlDatabase& db) -> Result<void> {
            auto number = EntryNumbers::freeNumber(db, Ledger, EntryNumbers::Book::Journal, 0);
            if (!number)
                return number.error();
            outcome.entryNumber = number.value();
            for (int i = 0; i < request.invoices.size(); ++i) {
                const ListedInvoice& invoice = request.invoices[i];
                auto found = Db::exec(
                    db,
                    "SELECT [Costcenter] FROM [main].[Payables] WHERE rowid = ? AND [Vendor ID] = ? "
                    "AND coalesce([Invoice Number], '') = ? AND [Balance] = ?",
                    {invoice.rowId, request.vendorId, invoice.invoiceNumber, balances[i].toVariant()});
                if (!found)
                    return found.error();
                if (!found.value().next())
                    return notFound(invoice.invoiceNumber);
                const QVariant center = found.value().value(0);
                found.value().finish();
                const Settlement& s = outcome.settlements[i];
                auto stored = Db::exec(
                    db,
                    "UPDATE [main].[Payables] SET [Balance] = ?, [Check Number] = ?, [Date Paid] = ? "
                    "WHERE rowid = ?",
                    {s.newBalance.toVariant(),
                     request.checkNumber.isEmpty() ? QVariant() : QVariant(request.checkNumber),
                     DateText::toStored(*date), invoice.rowId});
                if (!stored)
                    return stored.error();
                const QVariant applied = s.applied.roundedToCents().toVariant();
                if (auto line = writeLine(db, outcome.entryNumber, request.payableAccount, *date,
                                          request.description, applied, QVariant(), QString(), center);
                    !line)
                    return line.error();
                if (auto line =
                        writeLine(db, outcome.entryNumber, request.bankAccount, *date, request.description,
                                  QVariant(), applied, request.checkNumber, center);
                    !line)
                    return line.error();
            }
            auto next = CheckNumbers::advance(db, Ledger, request.checkNumber);
            if (!next)
                return next.error();
            outcome.nextCheckNumber = next.value();
            return {};
        });
    if (!done)
        return done.error();
    return outcome;
}

} // namespace PaymentPosting
