/*
 * Records a customer's payment against the open invoices listed for them. `check` validates the
 * amount against the listed balances, and `settle` spreads it over them, credits first. `post`
 * runs both, then through `JournalWriter::postAttached` (Others.mdb with General.mdb attached as
 * `Ledger`) builds one entry that pairs a receivable credit with a bank debit for each reached
 * invoice. It then writes each reached invoice's new balance, check number and payment date.
 * Settlements are computed once, before the posting, so both callbacks use the same split. The
 * remaining functions forward to `OpenItems` with `CustomerInvoices`.
 */
#include "receivables/Receipts.h"

#include "journal/JournalLimits.h"
#include "journal/JournalWriter.h"
#include "openitems/ChangedItems.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/WriteAccess.h"
#include "receivables/InvoiceNumbers.h"
#include "receivables/ReceivablesMessages.h"
#include "resources/StringTable.h"

#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace Receipts {

namespace {

using InvoiceNumbers::Ledger;

struct Accounts {
    QString receivable;
    QString bank;
};

// Both accounts are required: a missing `System` row or an empty receivable or bank code refuses
// the receipt before any line is built.
Result<Accounts> readAccounts(const QSqlDatabase& db)
{
    auto r = Db::exec(db, "SELECT [Receivable], [Bank] FROM [" + Ledger + "].[System] LIMIT 1");
    if (!r)
        return r.error();
    Accounts a;
    if (r.value().next()) {
        a.receivable = r.value().value(0).toString().trimmed();
        a.bank = r.value().value(1).toString().trimmed();
    }
    if (a.receivable.isEmpty())
        return stringError(ErrorKind::InvalidInput, ReceivablesText::ReceivableAccountNotSet);
    if (a.bank.isEmpty())
        return stringError(ErrorKind::InvalidInput, ReceivablesText::BankAccountNotSet);
    return a;
}

// Each balance must fit the journal's line limit on its own, then the sum must not exceed
// `LargestEntry`. A sum that `CurrencySum` cannot give a value for is refused the same way.
Result<Currency> listedTotal(const QVector<ListedInvoice>& invoices)
{
    CurrencySum total;
    for (const ListedInvoice& invoice : invoices) {
        if (auto fits = JournalLimits::checkLine(invoice.balance); !fits)
            return fits.error();
        total += invoice.balance;
    }
    if (total.exceeds(JournalLimits::LargestEntry) || !total.value())
        return Error::invalid(
            QStringLiteral("The invoices listed add up to more than one receipt can hold."));
    return *total.value();
}

JournalWriter::Line line(const QString& account, const QDate& date, const QString& description,
                         const QString& center, Currency amount, bool debit)
{
    JournalWriter::Line l;
    l.account = account;
    l.date = date;
    l.description = description;
    l.costCenter = center;
    // A negative amount (a credit invoice closed) goes to the other side.
    if (amount.isNegative())
        debit = !debit;
    (debit ? l.debit : l.credit) = amount.abs();
    return l;
}

} // namespace

QString noCustomerText()
{
    return QStringLiteral("Choose the customer who paid.");
}

// The invoice is keyed by its number as text together with the customer, which is the form
// `OpenItems::changedItem` reports.
Error invoiceChanged(const QSqlDatabase& db, qint32 customerId, qint32 number)
{
    return OpenItems::changedItem(db, CustomerInvoices, {0, QString::number(number), customerId});
}

ListQuery customersWithOpenInvoicesList()
{
    return OpenItems::partiesWithOpenItemsList(CustomerInvoices);
}

Result<QVector<CustomerEntry>> customersWithOpenInvoices(const QSqlDatabase& othersDb)
{
    return OpenItems::partiesWithOpenItems(othersDb, CustomerInvoices);
}

Result<QVector<OpenInvoice>> openInvoices(const QSqlDatabase& othersDb, qint32 customerId)
{
    return OpenItems::openItems(othersDb, CustomerInvoices, customerId);
}

Result<QString> addToAmount(const QString& amountText, Currency balance)
{
    return OpenItems::addToAmount(amountText, balance, OpenItems::UnreadableAmount::Refused);
}

Result<QString> takeFromAmount(const QString& amountText, Currency balance)
{
    return OpenItems::takeFromAmount(amountText, balance, OpenItems::UnreadableAmount::Refused);
}

// The checks run in this order: an empty list, no customer, an unreadable amount, a negative
// amount, a zero amount, then the listed total. The amount is rounded to cents before the sign
// tests, so anything that rounds to 0.00 counts as zero.
Result<Currency> check(const Request& request)
{
    if (request.invoices.isEmpty())
        return stringError(ErrorKind::InvalidInput, ReceivablesText::NoPaidInvoices);
    if (request.customerId == 0)
        return Error::invalid(noCustomerText());
    const auto parsed = Currency::parse(request.amountText);
    if (!parsed)
        return stringError(ErrorKind::InvalidInput, ReceivablesText::EnterCurrencyValue);
    const Currency amount = parsed->roundedToCents();
    if (amount.isNegative())
        return stringError(ErrorKind::InvalidInput, ReceivablesText::NegativeValue);
    if (amount.isZero())
        return stringError(ErrorKind::InvalidInput, ReceivablesText::ValueAboveZero);
    auto total = listedTotal(request.invoices);
    if (!total)
        return total.error();
    // An amount above the listed total is refused: invoices of 60.00 and 30.00 against 95.00 are
    // refused, and the message shows 90.00 followed by the amount text as typed.
    if (amount > total.value())
        return stringError(ErrorKind::InvalidInput, ReceivablesText::TotalInvoiceAmountOf,
                           LoadResString(ReceivablesText::TotalInvoiceAmountOf) + total.value().format()
                               + QChar(10) + LoadResString(ReceivablesText::LessThanCheckAmount)
                               + request.amountText + ".");
    return amount;
}

QVector<Settlement> settle(Currency amount, const QVector<Currency>& balances)
{
    QVector<Settlement> result(balances.size());
    Currency left = amount;
    for (int i = 0; i < balances.size(); ++i) {
        if (balances[i].isNegative()) {
            result[i] = {balances[i], Currency(), true};
            left -= balances[i];
        }
    }
    for (int i = 0; i < balances.size(); ++i) {
        const Currency balance = balances[i];
        if (balance.isNegative())
            continue;
        // Once nothing is left, an invoice is not reached and keeps its balance; a zero balance
        // while money is left is reached with nothing applied.
        if (left.isZero() || left.isNegative()) {
            result[i] = {Currency(), balance, false};
        } else if (balance <= left) {
            result[i] = {balance, Currency(), true};
            left -= balance;
        } else {
            result[i] = {left, balance - left, true};
            left = Currency();
        }
    }
    return result;
}

Result<Outcome> post(const Request& request)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    auto amount = check(request);
    if (!amount)
        return amount.error();
    const auto date = DateText::parse(request.dateText.trimmed());
    if (!date || !date->isValid())
        return stringError(ErrorKind::InvalidInput, ReceivablesText::EnterValidDate);
    if (auto dated = JournalWriter::checkDate(*date); !dated)
        return dated.error();
    if (auto fits = JournalWriter::checkWidth(QStringLiteral("Check Number"), request.checkNumber,
                                              JournalWriter::CheckNumberWidth);
        !fits)
        return fits.error();

    QVector<Currency> balances;
    for (const ListedInvoice& invoice : request.invoices)
        balances << invoice.balance.roundedToCents();
    Outcome outcome;
    outcome.settlements = settle(amount.value(), balances);

    JournalWriter::Posting posting;
    posting.unbalanced = ReceivablesText::EntriesDoNotBalance;
    posting.entries = [&](const QSqlDatabase& db) -> Result<QVector<JournalWriter::Entry>> {
        auto accounts = readAccounts(db);
        if (!accounts)
            return accounts.error();
        auto name = Db::scalar(db, "SELECT [Company Name] FROM [main].[Customers] WHERE [ID] = ?",
                               {request.customerId});
        if (!name)
            return name.error();
        // The customer chosen was deleted (by another copy) since the lists were read: said as of
        // the invoice it was chosen by, as rule 8 says it.
        if (!name.value().isValid())
            return invoiceChanged(db, request.customerId, request.invoices.first().number);
        const QString description = name.value().toString();
        JournalWriter::Entry entry;
        entry.module = QChar(Module);
        QSqlQuery find(db);
        // An invoice matches only if its customer, number and listed balance are all unchanged.
        // Every listed invoice is checked, reached or not, so a payment or edit by another copy
        // since the list was read fails the whole receipt.
        if (!find.prepare("SELECT [Costcenter] FROM [main].[Invoice] WHERE [Customer ID] = ? AND "
                          "[Invoice Number] = ? AND [Balance] = ?"))
            return Db::queryError(find);
        for (int i = 0; i < request.invoices.size(); ++i) {
            const qint32 number = request.invoices[i].number;
            find.bindValue(0, request.customerId);
            find.bindValue(1, number);
            find.bindValue(2, balances[i].toVariant());
            if (!find.exec())
                return Db::queryError(find);
            if (!find.next()) {
                // The result is released before returning, as it is before the next `exec` below.
                find.finish();
                return invoiceChanged(db, request.customerId, number);
            }
            const QVariant center = find.value(0);
            find.finish();
            const Settlement& s = outcome.settlements[i];
            if (!s.reached)
                continue;
            const QString centerText = center.isNull() ? QString() : center.toString();
            // Each reached invoice adds a pair: receivable credited and bank debited with the
            // applied amount. An applied −20.00 (a credit invoice) flips both, debiting receivable
            // 20.00 and crediting bank 20.00.
            entry.lines << line(accounts.value().receivable, *date, description, centerText, s.applied, false)
                        << line(accounts.value().bank, *date, description, centerText, s.applied, true);
        }
        return QVector<JournalWriter::Entry>{entry};
    };
    posting.moduleRows = [&](const QSqlDatabase& db, const QList<qint32>&) -> Result<void> {
        QSqlQuery store(db);
        // The update has no balance test; the balance match was already made by `entries` earlier
        // in the same posting.
        if (!store.prepare("UPDATE [main].[Invoice] SET [Balance] = ?, [Check Number] = ?, [Date Paid] = ? "
                           "WHERE [Customer ID] = ? AND [Invoice Number] = ?"))
            return Db::queryError(store);
        // An empty check number is stored as NULL.
        const QVariant check = request.checkNumber.isEmpty() ? QVariant() : QVariant(request.checkNumber);
        for (int i = 0; i < request.invoices.size(); ++i) {
            const Settlement& s = outcome.settlements[i];
            if (!s.reached)
                continue;
            const QVariantList values = {s.newBalance.toVariant(), check, DateText::toStored(*date),
                                         request.customerId, request.invoices[i].number};
            for (int v = 0; v < values.size(); ++v)
                store.bindValue(v, values[v]);
            if (!store.exec())
                return Db::queryError(store);
        }
        return {};
    };
    // Only the ledger name is set here; the Others.mdb connection is passed to `postAttached`
    // directly.
    posting.books.ledger = Ledger;
    auto posted = JournalWriter::postAttached(request.othersDb, {{request.generalPath, Ledger}}, posting);
    if (!posted)
        return posted.error();
    outcome.entryNumber = posted.value().entryNumber();
    outcome.journalLines = posted.value().lines;
    return outcome;
}

} // namespace Receipts
