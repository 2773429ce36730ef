#include "ledger/JournalPosting.h"

#include "journal/AccountTotals.h"
#include "journal/CheckNumbers.h"
#include "journal/EntryNumbers.h"
#include "journal/JournalLineColumns.h"
#include "journal/LeadingNumber.h"
#include "ledger/LedgerMessages.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <limits>

namespace JournalPosting {

Result<qint32> startEntry(const QSqlDatabase& systemDb, const QSqlDatabase& generalDb)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (auto cleared = StagedLines::clear(systemDb, StagedLines::JournalModule); !cleared)
        return cleared.error();
    return EntryNumbers::nextJournalNumber(generalDb);
}

Result<void> checkLineAmount(const QString& amountText)
{
    const Currency amount = leadingNumber(amountText).roundedToCents();
    if (amount.isNegative())
        return stringError(ErrorKind::InvalidInput, LedgerText::NegativeValue);
    if (amount.isZero())
        return stringError(ErrorKind::InvalidInput, LedgerText::ValueAboveZero);
    return {};
}

Result<Currency> stageLine(const QSqlDatabase& systemDb, const StagedLines::Line& line,
                           StagedLines::Side side, const QString& amountText)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (auto positive = checkLineAmount(amountText); !positive)
        return positive.error();
    if (side == StagedLines::Side::Credit && !line.checkNumber.isEmpty()) {
        if (auto fits = CheckNumbers::checkFollowingFits(line.checkNumber); !fits)
            return fits.error();
    }
    StagedLines::Line journalLine = line;
    journalLine.module = StagedLines::JournalModule;
    return StagedLines::stage(systemDb, journalLine, side, amountText);
}

bool isBankCredit(const QString& bankAccount, const QString& lineAccount)
{
    return !bankAccount.isEmpty() && bankAccount == lineAccount;
}

QString formatBankBalance(Currency balance)
{
    return (balance.roundedToCents().isNegative() ? "-$" : "$") + balance.abs().formatNoLeadingZero();
}

Result<std::optional<Question>> bankWarning(const QSqlDatabase& generalDb, const QString& bankAccount,
                                            const QString& lineAccount, const QString& creditText,
                                            Currency taken)
{
    if (!isBankCredit(bankAccount, lineAccount))
        return std::optional<Question>();
    auto balance = AccountTotals::bankBalance(generalDb, bankAccount);
    if (!balance)
        return balance.error();
    if (!balance.value())
        return std::optional<Question>();
    const Currency inBooks = *balance.value();
    const auto credit = Currency::parse(creditText).value_or(Currency()).roundedToCents().plus(taken);
    if (credit && *credit <= inBooks)
        return std::optional<Question>();
    return std::optional<Question>(Question{LoadResString(LedgerText::YouHaveOnly)
                                                + formatBankBalance(inBooks)
                                                + LoadResString(LedgerText::InTheBank) + QChar(10)
                                                + LoadResString(LedgerText::ProceedWithTransaction),
                                            LoadResString(LedgerText::Warning)});
}

CheckStep checkStepFor(const QString& bankAccount, bool printChecks, const QString& lineAccount)
{
    if (!isBankCredit(bankAccount, lineAccount))
        return CheckStep::None;
    return printChecks ? CheckStep::PrintCheck : CheckStep::KeyCheckNumber;
}

QString nextCheckNumber(const QString& checkNumberText)
{
    return CheckNumbers::following(checkNumberText);
}

Result<ScratchpadTransfer::Outcome> post(const QSqlDatabase& generalDb, const QString& systemDbPath,
                                         const QString& checkNumberText,
                                         const std::optional<StagedLines::ShownEntry>& shown,
                                         const QStringList& confirmedChecks)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    return ScratchpadTransfer::move({generalDb,
                                     systemDbPath,
                                     EntryNumbers::Book::Journal,
                                     StagedLines::JournalModule,
                                     checkNumberText,
                                     shown,
                                     confirmedChecks,
                                     {}});
}

Result<void> checkPrintable(const QSqlDatabase& generalDb, const QString& systemDbPath,
                            const JournalWriter::Line& line)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    ScratchpadTransfer::Request request;
    request.generalDb = generalDb;
    request.systemDbPath = systemDbPath;
    request.pending = line;
    auto tried = ScratchpadTransfer::move(request);
    if (!tried)
        return tried.error();
    return {};
}

Result<QString> freeCheckNumber(const QSqlDatabase& generalDb, const QString& bank, const QString& used)
{
    auto stored = CheckNumbers::readNext(generalDb);
    if (!stored)
        return stored.error();
    return CheckNumbers::firstUnused(generalDb, QStringLiteral("main"), bank,
                                     CheckNumbers::advanced(stored.value(), used));
}

Result<int> renumberCheck(const QSqlDatabase& systemDb, const QString& bank, const QString& used,
                          const QString& replacement)
{
    if (auto fits = CheckNumbers::checkFollowingFits(replacement); !fits)
        return fits.error();
    auto lines = StagedLines::read(systemDb, QStringLiteral("main"), StagedLines::JournalModule);
    if (!lines)
        return lines.error();
    QVector<qint64> rowIds;
    for (const StagedLines::StoredLine& line : lines.value()) {
        if (line.values.value(JournalLine::AccountNumber).toString() == bank
            && line.values.value(JournalLine::CheckNumber).toString() == used)
            rowIds << line.rowId;
    }
    if (rowIds.isEmpty())
        return 0;
    return StagedLines::update(systemDb, StagedLines::JournalModule, rowIds, {QStringLiteral("Check Number")},
                               {replacement});
}

Result<QList<QDate>> otherDates(const QSqlDatabase& systemDb, const QDate& date)
{
    auto lines = StagedLines::read(systemDb, QStringLiteral("main"), StagedLines::JournalModule);
    if (!lines)
        return lines.error();
    QList<QDate> dates;
    for (const StagedLines::StoredLine& line : lines.value()) {
        const QDate staged = DateText::fromStored(line.values.value(JournalLine::TransactionDate));
        if (staged != date && !dates.contains(staged))
            dates << staged;
    }
    std::sort(dates.begin(), dates.end());
    return dates;
}

QString redateQuestion(const QList<QDate>& dates, const QDate& date)
{
    QStringList shown;
    for (const QDate& staged : dates)
        shown << DateText::formatShort(staged);
    const QString last = shown.takeLast();
    const QString listed = shown.isEmpty() ? last : shown.join(", ") + " and " + last;
    return QString("Lines keyed for this entry are dated %1.").arg(listed) + QChar(13)
           + QString("Move every line of the entry to %1?").arg(DateText::formatShort(date));
}

Result<int> redateLines(const QSqlDatabase& systemDb, const QDate& date)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    auto lines = StagedLines::read(systemDb, QStringLiteral("main"), StagedLines::JournalModule);
    if (!lines)
        return lines.error();
    QVector<qint64> rowIds;
    for (const StagedLines::StoredLine& line : lines.value())
        rowIds << line.rowId;
    Db::Transaction transaction(systemDb);
    if (!transaction.started())
        return transaction.startError();
    auto moved = StagedLines::update(systemDb, StagedLines::JournalModule, rowIds,
                                     {QStringLiteral("Transaction Date")}, {DateText::toStored(date)});
    if (!moved)
        return moved.error();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return moved.value();
}

} // namespace JournalPosting
