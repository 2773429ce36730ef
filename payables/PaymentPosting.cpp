#include "payables/PaymentPosting.h"

#include "journal/CheckNumbers.h"
#include "journal/EntryNumbers.h"
#include "journal/JournalLineColumns.h"
#include "payables/PayablesMessages.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/WriteAccess.h"

#include <QSqlError>
#include <QSqlQuery>

namespace PaymentPosting {

namespace {

using PayablesFiles::Ledger;

Error statementError(const QSqlQuery& q)
{
    return Error::fromText(q.lastError().databaseText(), q.lastQuery());
}

// The statements of one payment, prepared once for all its invoices.
struct Statements {
    explicit Statements(const QSqlDatabase& db) : find(db), store(db), line(db) {}

    Result<void> prepare()
    {
        const std::pair<QSqlQuery*, QString> statements[] = {
            {&find, "SELECT [Costcenter] FROM [main].[Payables] WHERE rowid = ? AND [Vendor ID] = ? "
                    "AND coalesce([Invoice Number], '') = ? AND [Balance] = ?"},
            {&store, "UPDATE [main].[Payables] SET [Balance] = ?, [Check Number] = ?, [Date Paid] = ? "
                     "WHERE rowid = ?"},
            {&line, "INSERT INTO " + EntryNumbers::qualified(Ledger, "Journal") + " (" + JournalLine::Columns
                        + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"},
        };
        for (const auto& [query, sql] : statements) {
            if (!query->prepare(sql))
                return statementError(*query);
        }
        return {};
    }

    Result<void> run(QSqlQuery& q, const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec())
            return statementError(q);
        return {};
    }

    QSqlQuery find;
    QSqlQuery store;
    QSqlQuery line;
};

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
            Statements statements(db);
            if (auto prepared = statements.prepare(); !prepared)
                return prepared.error();
            const QVariant paid = DateText::toStored(*date);
            const QVariant check = request.checkNumber.isEmpty() ? QVariant() : QVariant(request.checkNumber);
            for (int i = 0; i < request.invoices.size(); ++i) {
                const ListedInvoice& invoice = request.invoices[i];
                if (auto found =
                        statements.run(statements.find, {invoice.rowId, request.vendorId,
                                                         invoice.invoiceNumber, balances[i].toVariant()});
                    !found)
                    return found.error();
                if (!statements.find.next())
                    return notFound(invoice.invoiceNumber);
                const QVariant center = statements.find.value(0);
                statements.find.finish();
                const Settlement& s = outcome.settlements[i];
                if (auto stored = statements.run(statements.store,
                                                 {s.newBalance.toVariant(), check, paid, invoice.rowId});
                    !stored)
                    return stored.error();
                const QVariant applied = s.applied.roundedToCents().toVariant();
                const QString P = QStringLiteral("P");
                if (auto debit = statements.run(statements.line, {outcome.entryNumber, request.payableAccount,
                                                                  paid, request.description, applied,
                                                                  QVariant(), QVariant(), center, P});
                    !debit)
                    return debit.error();
                if (auto credit = statements.run(statements.line, {outcome.entryNumber, request.bankAccount,
                                                                   paid, request.description, QVariant(),
                                                                   applied, check, center, P});
                    !credit)
                    return credit.error();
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
