/*
 * Checks and posts a funds transfer as one four-line journal entry. The form fields (amount, date,
 * and whether the two sides differ) are checked before any database work. The checks on the books
 * (the centers on record, postable accounts, the `Retained Earnings` account) run inside the
 * entries callback that `JournalWriter::post` calls with its own connection, and the entry is
 * built only after they succeed. `creditedWhenGiving` settles the side of every line, and each
 * account line is paired with an opposite `Retained Earnings` line on the same center, so each
 * center stays balanced by itself.
 */
#include "costcenters/FundsTransfer.h"

#include "costcenters/CenterMessages.h"
#include "costcenters/CenterTables.h"
#include "journal/EntryNumbers.h"
#include "journal/JournalWriter.h"
#include "ledger/LedgerMessages.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/StringError.h"
#include "platform/WriteAccess.h"

namespace FundsTransfer {

namespace {

const QChar Module = QLatin1Char('C');

// Rule 2.
Result<Currency> transferAmount(const QString& text)
{
    const auto amount = Currency::parse(text);
    if (!amount)
        return stringError(ErrorKind::InvalidInput, LedgerText::EnterCurrencyValue);
    // Rounding comes before the zero test: "0.004" rounds to 0 and is refused as not positive, and
    // "-5" is refused too.
    const Currency cents = amount->roundedToCents();
    if (cents <= Currency())
        return stringError(ErrorKind::InvalidInput, CenterText::PositiveAmount);
    return cents;
}

// Rule 3.
Result<QDate> transferDate(const QString& text)
{
    const auto date = DateText::parse(text);
    if (!date)
        return stringError(ErrorKind::InvalidInput, LedgerText::EnterValidDate);
    return *date;
}

// Rule 4, one side.
Result<void> checkSide(const QSqlDatabase& db, const QString& center, const QString& account)
{
    // The main ledger has no `Cost Center` row to look up, so only a real center is checked here.
    if (!CenterTables::isMainLedger(center)) {
        auto row = Db::scalar(db, "SELECT 1 FROM [Cost Center] WHERE [ID] = ?", {center});
        if (!row)
            return row.error();
        if (row.value().isNull())
            return CenterTables::deletedMeanwhile(center, CenterTables::NothingPosted);
    }
    auto table = CenterTables::accountsTable(db, center);
    // `toldWith` adds "Nothing was posted." only to a deleted-center refusal; any other error
    // passes through unchanged.
    if (!table)
        return CenterTables::toldWith(table.error(), CenterTables::NothingPosted);
    // Codes R and L are the postable ones; an account that exists with any other code is refused
    // the same as a missing one.
    auto postable = Db::scalar(db,
                               "SELECT 1 FROM " + table.value()
                                   + " WHERE [Account Number] = ? AND ([Code] = 'R' OR [Code] = 'L') LIMIT 1",
                               {account});
    if (!postable)
        return postable.error();
    if (postable.value().isNull())
        return stringError(ErrorKind::InvalidInput, LedgerText::NoAccountSelected);
    return {};
}

// Rule 6.
Result<QString> retainedEarnings(const QSqlDatabase& db)
{
    // Reads the first `System` row by `rowid`; an empty or blank value is refused.
    auto account = Db::scalar(db, "SELECT [Retained Earnings] FROM [System] ORDER BY rowid LIMIT 1");
    if (!account)
        return account.error();
    const QString number = account.value().toString();
    if (number.trimmed().isEmpty())
        return stringError(ErrorKind::InvalidInput, LedgerText::RetainedEarningsNotSet,
                           LoadResString(LedgerText::RetainedEarningsNotSet) + "\n"
                               + LoadResString(LedgerText::InIntegrationAccounts));
    return number;
}

// Rule 5: a transfer moves money from one place to another.
Result<void> checkDifferentSides(const Transfer& transfer)
{
    // Main-ledger IDs of any blanks count as one; other IDs compare trimmed and ignoring case, so
    // "002 " with "10100" against "002" with "10100" is refused.
    const bool sameCenter = CenterTables::isMainLedger(transfer.fromCenter)
                                ? CenterTables::isMainLedger(transfer.toCenter)
                                : QString::compare(transfer.fromCenter.trimmed(), transfer.toCenter.trimmed(),
                                                   Qt::CaseInsensitive)
                                      == 0;
    if (sameCenter && QString::compare(transfer.fromAccount, transfer.toAccount, Qt::CaseInsensitive) == 0)
        return Error::invalid(sameSidesText());
    return {};
}

// The four lines of the transfer (the line rule above).
JournalWriter::Entry transferEntry(const Transfer& transfer, const QDate& date, Currency amount,
                                   const QString& earnings)
{
    struct Side {
        QString account;
        QString center;
        bool credit;
    };
    const bool fromCredited = creditedWhenGiving(transfer.fromAccount);
    const bool toDebited = creditedWhenGiving(transfer.toAccount);
    const Side sides[] = {
        {transfer.fromAccount, transfer.fromCenter, fromCredited},
        {earnings, transfer.fromCenter, !fromCredited},
        {transfer.toAccount, transfer.toCenter, !toDebited},
        {earnings, transfer.toCenter, toDebited},
    };
    JournalWriter::Entry entry;
    entry.module = Module;
    for (const Side& side : sides) {
        JournalWriter::Line line;
        line.account = side.account;
        line.date = date;
        line.description = transfer.remark;
        (side.credit ? line.credit : line.debit) = amount;
        line.costCenter = side.center;
        entry.lines << line;
    }
    return entry;
}

} // namespace

QString sameSidesText()
{
    return QStringLiteral("The funds are to go to the same cost center and account they come from. Choose "
                          "another center or account to transfer to.");
}

Result<Proposal> propose(const QSqlDatabase& generalDb, QDate today, QDate fiscalStart, QDate fiscalEnd)
{
    auto number = EntryNumbers::nextJournalNumber(generalDb);
    if (!number)
        return number.error();
    QDate date = today;
    // Only one bound applies, and an invalid bound is ignored: today past a valid `fiscalEnd`
    // becomes `fiscalEnd`.
    if (fiscalStart.isValid() && date < fiscalStart)
        date = fiscalStart;
    else if (fiscalEnd.isValid() && date > fiscalEnd)
        date = fiscalEnd;
    return Proposal{number.value(), date, QStringLiteral("Transfer funds")};
}

bool creditedWhenGiving(const QString& accountNumber)
{
    const QString first = accountNumber.left(1);
    // Compares only the first character as a string: "1…" and "5…" to "9…" give true, while "2…",
    // "3…" and "4…" give false.
    return QString::compare(first, "4") > 0 || QString::compare(first, "2") < 0;
}

Result<qint32> post(const QSqlDatabase& generalDb, const Transfer& transfer)
{
    // The write-access, amount, date and same-side checks need no database, so they refuse before
    // the writer starts.
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    auto amount = transferAmount(transfer.amountText);
    if (!amount)
        return amount.error();
    auto date = transferDate(transfer.dateText);
    if (!date)
        return date.error();
    if (auto different = checkDifferentSides(transfer); !different)
        return different.error();

    JournalWriter::Posting posting;
    posting.books = {generalDb, QStringLiteral("main")};
    // The callback captures `amount` and `date` by reference; they stay valid because
    // `JournalWriter::post` below is called while they are in scope.
    posting.entries = [&](const QSqlDatabase& db) -> Result<QVector<JournalWriter::Entry>> {
        if (auto r = checkSide(db, transfer.fromCenter, transfer.fromAccount); !r)
            return r.error();
        if (auto r = checkSide(db, transfer.toCenter, transfer.toAccount); !r)
            return r.error();
        auto earnings = retainedEarnings(db);
        if (!earnings)
            return earnings.error();
        return QVector<JournalWriter::Entry>{
            transferEntry(transfer, date.value(), amount.value(), earnings.value())};
    };
    auto posted = JournalWriter::post(posting);
    if (!posted)
        return posted.error();
    // Returns the number the writer used, which can differ from `shownNumber`.
    return posted.value().entryNumber();
}

QString confirmation(const QString& amountText, const QString& fromCenterName, const QString& fromAccountText,
                     const QString& toCenterName, const QString& toAccountText)
{
    // The amount text goes in as typed after "$" and is not reformatted.
    return "$" + amountText + LoadResString(290) + fromCenterName + LoadResString(291) + fromAccountText
           + "\n" + LoadResString(262) + toCenterName + LoadResString(291) + toAccountText;
}

} // namespace FundsTransfer
