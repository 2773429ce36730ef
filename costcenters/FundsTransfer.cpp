#include "costcenters/FundsTransfer.h"

#include "costcenters/CenterMessages.h"
#include "costcenters/CenterTables.h"
#include "journal/EntryNumbers.h"
#include "ledger/LedgerMessages.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/StringError.h"
#include "platform/WriteAccess.h"

namespace FundsTransfer {

namespace {

constexpr int DescriptionWidth = 60;

// Rule 2.
Result<Currency> transferAmount(const QString& text)
{
    const auto amount = Currency::parse(text);
    if (!amount)
        return stringError(ErrorKind::InvalidInput, LedgerText::EnterCurrencyValue);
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
    if (!CenterTables::isMainLedger(center)) {
        auto row = Db::scalar(db, "SELECT 1 FROM [Cost Center] WHERE [ID] = ?", {center});
        if (!row)
            return row.error();
        if (row.value().isNull())
            return stringError(ErrorKind::InvalidInput, CenterText::NoCenterRecord);
    }
    auto table = CenterTables::accountsTable(db, center);
    if (!table)
        return table.error();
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

// Rule 5.
Result<QString> retainedEarnings(const QSqlDatabase& db)
{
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

} // namespace

Result<Proposal> propose(const QSqlDatabase& generalDb, QDate today, QDate fiscalStart, QDate fiscalEnd)
{
    auto number = EntryNumbers::nextJournalNumber(generalDb);
    if (!number)
        return number.error();
    QDate date = today;
    if (fiscalStart.isValid() && date < fiscalStart)
        date = fiscalStart;
    else if (fiscalEnd.isValid() && date > fiscalEnd)
        date = fiscalEnd;
    return Proposal{number.value(), date, QStringLiteral("Transfer funds")};
}

bool creditedWhenGiving(const QString& accountNumber)
{
    const QString first = accountNumber.left(1);
    return QString::compare(first, "4") > 0 || QString::compare(first, "2") < 0;
}

Result<qint32> post(const QSqlDatabase& generalDb, const Transfer& transfer)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    auto amount = transferAmount(transfer.amountText);
    if (!amount)
        return amount.error();
    auto date = transferDate(transfer.dateText);
    if (!date)
        return date.error();
    if (transfer.remark.size() > DescriptionWidth)
        return Error::fromText(QString("The remark is longer than %1 characters.").arg(DescriptionWidth));

    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    if (auto r = checkSide(generalDb, transfer.fromCenter, transfer.fromAccount); !r)
        return r.error();
    if (auto r = checkSide(generalDb, transfer.toCenter, transfer.toAccount); !r)
        return r.error();
    auto earnings = retainedEarnings(generalDb);
    if (!earnings)
        return earnings.error();
    auto number =
        EntryNumbers::freeNumber(generalDb, "main", EntryNumbers::Book::Journal, transfer.shownNumber);
    if (!number)
        return number.error();

    struct Line {
        QString account;
        QString center;
        bool credit;
    };
    const bool fromCredited = creditedWhenGiving(transfer.fromAccount);
    const bool toDebited = creditedWhenGiving(transfer.toAccount);
    const Line lines[] = {
        {transfer.fromAccount, transfer.fromCenter, fromCredited},
        {earnings.value(), transfer.fromCenter, !fromCredited},
        {transfer.toAccount, transfer.toCenter, !toDebited},
        {earnings.value(), transfer.toCenter, toDebited},
    };
    const QVariant none(QMetaType(QMetaType::LongLong));
    for (const Line& line : lines) {
        auto r = Db::exec(
            generalDb,
            "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], "
            "[Description], [Debit], [Credit], [Costcenter], [Module]) VALUES (?, ?, ?, ?, ?, ?, ?, 'C')",
            {number.value(), line.account, DateText::toStored(date.value()), transfer.remark,
             line.credit ? none : amount->toVariant(), line.credit ? amount->toVariant() : none,
             line.center});
        if (!r)
            return r.error();
    }
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return number.value();
}

QString confirmation(const QString& amountText, const QString& fromCenterName, const QString& fromAccountText,
                     const QString& toCenterName, const QString& toAccountText)
{
    return "$" + amountText + LoadResString(290) + fromCenterName + LoadResString(291) + fromAccountText
           + "\n" + LoadResString(262) + toCenterName + LoadResString(291) + toAccountText;
}

} // namespace FundsTransfer
