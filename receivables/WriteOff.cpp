/*
 * Writes off one open invoice's balance as bad debt through the journal writer, and builds the
 * texts and the account list the write-off dialog uses. writeOff checks the request before reading
 * anything, then hands JournalWriter::postAttached two callbacks that run on the Others connection
 * with the general ledger attached as Ledger. The entries callback confirms the invoice still
 * holds the balance shown and builds the debit and credit lines, and moduleRows sets that balance
 * to 0. The outcome takes its entry number from the posting.
 */
#include "receivables/WriteOff.h"

#include "journal/JournalWriter.h"
#include "platform/Database.h"
#include "platform/WriteAccess.h"
#include "receivables/InvoiceNumbers.h"
#include "receivables/Receipts.h"
#include "receivables/ReceivablesMessages.h"
#include "resources/StringTable.h"

#include <QSqlQuery>

namespace WriteOff {

using InvoiceNumbers::Ledger;

Result<QVector<Account>> revenueAccounts(const QSqlDatabase& generalDb)
{
    // Account numbers are compared as text, so the range takes every number that begins with 4:
    // "40100" is at least "4" and below "5", while "5" itself is left out.
    auto r = Db::read(generalDb,
                      "SELECT [Account Number], [Number/Name] FROM [Chart] WHERE [Account Number] >= '4' "
                      "AND [Account Number] < '5' AND ([Code] = 'R' OR [Code] = 'L') ORDER BY "
                      "[Account Number]");
    if (!r)
        return r.error();
    QVector<Account> accounts;
    while (r.value().next())
        accounts.append({r.value().value(0).toString(), r.value().value(1).toString()});
    return accounts;
}

QString noAccountText()
{
    return LoadResString(769).trimmed() + ": choose an account.";
}

QString description(const QString& customerName)
{
    // The text is cut to the journal's description width, so a long customer name loses its tail
    // rather than failing the posting.
    return (LoadResString(ReceivablesText::WriteOffBadDebt) + " - " + customerName)
        .left(JournalWriter::DescriptionWidth);
}

QString question(const QString& customerName, const QString& balanceText, const QString& invoiceNumberText)
{
    return customerName + "\n\n" + LoadResString(ReceivablesText::WriteOffDollar) + " " + balanceText + " "
           + LoadResString(263) + " " + LoadResString(588) + " " + invoiceNumberText + "?";
}

Result<Outcome> writeOff(const Request& request)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    bool whole = false;
    // toInt fails on text such as "12a", leaving whole false; an empty or blank number is refused
    // separately by the isEmpty test.
    const qint32 number = request.invoiceNumberText.trimmed().toInt(&whole);
    const auto balance = Currency::parse(request.balanceText);
    // A customer ID of 0 means no customer is chosen; a balance that does not parse is refused
    // here, before anything is read.
    if (request.invoiceNumberText.trimmed().isEmpty() || !whole || !balance || request.customerId == 0)
        return Error::invalid(QStringLiteral("Choose an outstanding invoice to write off."));
    if (request.account.trimmed().isEmpty())
        return Error::invalid(noAccountText());
    if (auto dated = JournalWriter::checkDate(request.today); !dated)
        return dated.error();

    Outcome outcome;
    outcome.amount = *balance;
    JournalWriter::Posting posting;
    posting.unbalanced = ReceivablesText::EntriesDoNotBalance;
    posting.entries = [&](const QSqlDatabase& db) -> Result<QVector<JournalWriter::Entry>> {
        // The receivable account to credit comes from the first row of the attached ledger's
        // System table, not from the request.
        auto receivable = Db::scalar(db, "SELECT [Receivable] FROM [" + Ledger + "].[System] LIMIT 1");
        if (!receivable)
            return receivable.error();
        const QString receivableAccount = receivable.value().toString().trimmed();
        if (receivableAccount.isEmpty())
            return stringError(ErrorKind::InvalidInput, ReceivablesText::ReceivableAccountNotSet);
        // Customer, number and the shown balance must match exactly one invoice whose balance is
        // not zero. Anything else means another copy has received, written off or changed the
        // invoice, and invoiceChanged reports what the books now hold.
        auto found = Db::scalar(db,
                                "SELECT count(*) FROM [main].[Invoice] WHERE [Customer ID] = ? AND "
                                "[Invoice Number] = ? AND [Balance] = ? AND [Balance] <> 0",
                                {request.customerId, number, balance->toVariant()});
        if (!found)
            return found.error();
        if (found.value().toInt() != 1) {
            return Receipts::invoiceChanged(db, request.customerId, number);
        }
        auto name = Db::scalar(db, "SELECT [Company Name] FROM [main].[Customers] WHERE [ID] = ?",
                               {request.customerId});
        if (!name)
            return name.error();
        JournalWriter::Entry entry;
        entry.module = QChar(Receipts::Module);
        JournalWriter::Line debit;
        debit.account = request.account.trimmed();
        debit.date = request.today;
        debit.description = description(name.value().toString());
        debit.debit = *balance;
        // The credit line copies the debit line so it shares its date and description. Its account
        // is then switched, its debit is cleared, and the same balance goes on the credit side.
        JournalWriter::Line credit = debit;
        credit.account = receivableAccount;
        credit.debit.reset();
        credit.credit = *balance;
        entry.lines << debit << credit;
        return QVector<JournalWriter::Entry>{entry};
    };
    // The update repeats the balance test, so an invoice changed after the entries callback
    // checked it matches no row and is refused rather than zeroed.
    posting.moduleRows = [&](const QSqlDatabase& db, const QList<qint32>&) -> Result<void> {
        auto r = Db::exec(db,
                          "UPDATE [main].[Invoice] SET [Balance] = 0 WHERE [Customer ID] = ? AND "
                          "[Invoice Number] = ? AND [Balance] = ?",
                          {request.customerId, number, balance->toVariant()});
        if (!r)
            return r.error();
        if (r.value().numRowsAffected() != 1) {
            return Receipts::invoiceChanged(db, request.customerId, number);
        }
        return {};
    };
    posting.books.ledger = Ledger;
    // The general ledger's file is attached to the Others connection under the Ledger name, which
    // is the name both callbacks' SQL uses.
    auto posted = JournalWriter::postAttached(request.othersDb, {{request.generalPath, Ledger}}, posting);
    if (!posted)
        return posted.error();
    outcome.entryNumber = posted.value().entryNumber();
    // The message repeats the balance as the grid showed it rather than reformatting the parsed
    // amount.
    outcome.message = "$" + request.balanceText + LoadResString(ReceivablesText::WrittenOff);
    return outcome;
}

} // namespace WriteOff
