/*
 * Carries the Journal tab's steps from keying a line to posting the entry. Each function is one
 * step the window calls, and several read or change the journal's staged lines (module
 * JournalModule in the system database) rather than keeping state of their own. Steps that write
 * ask WriteAccess first and stop on its error before touching either database. The bank warnings
 * compare what the staged lines take from the bank account with the account's balance in the books
 * through weighTaken. Posting and the check-print trial both go through ScratchpadTransfer::move,
 * while redating and renumbering read the staged lines to find row ids and then update those rows.
 */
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
    // The access test comes before the clear, so a refused New leaves the previous entry's staged
    // lines in place.
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (auto cleared = StagedLines::clear(systemDb, StagedLines::JournalModule); !cleared)
        return cleared.error();
    // The number is read from the general database's journal, not from the staged lines just
    // emptied.
    return EntryNumbers::nextJournalNumber(generalDb);
}

Result<void> checkLineAmount(const QString& amountText)
{
    // Rounding comes before both tests, so a text such as "0.004" counts as zero and gets the zero
    // message rather than passing.
    const Currency amount = leadingNumber(amountText).roundedToCents();
    // Negative is tested before zero, so each text meets exactly one of the two messages.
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
    // Only a credit that carries a check number gets the width test; a debit, or a credit without
    // a number, skips it.
    if (side == StagedLines::Side::Credit && !line.checkNumber.isEmpty()) {
        if (auto fits = CheckNumbers::checkFollowingFits(line.checkNumber); !fits)
            return fits.error();
    }
    // The caller's line is copied so its module can be forced to the journal's letter whatever the
    // caller set.
    StagedLines::Line journalLine = line;
    journalLine.module = StagedLines::JournalModule;
    return StagedLines::stage(systemDb, journalLine, side, amountText);
}

bool isBankCredit(const QString& bankAccount, const QString& lineAccount)
{
    // The empty test keeps an unset bank setting from matching a line whose account is empty too.
    return !bankAccount.isEmpty() && bankAccount == lineAccount;
}

QString formatBankBalance(Currency balance)
{
    // The sign is judged on the cent-rounded value and the digits come from the absolute value, so
    // -12.5 gives "-$12.50" and a balance that rounds to zero gets no minus.
    return (balance.roundedToCents().isNegative() ? "-$" : "$") + balance.abs().formatNoLeadingZero();
}

namespace {

// Rule 4's one weighing: the question when the entry's lines would take `taken` from the bank
// (none: more than a currency value holds), above the account's balance in the books now.
Result<std::optional<Question>> weighTaken(const QSqlDatabase& generalDb, const QString& bankAccount,
                                           const std::optional<Currency>& taken)
{
    auto balance = AccountTotals::bankBalance(generalDb, bankAccount);
    if (!balance)
        return balance.error();
    // An empty balance leaves nothing to weigh against, so no question is asked.
    if (!balance.value())
        return std::optional<Question>();
    const Currency inBooks = *balance.value();
    // An empty `taken` fails this test and always asks; an equal amount passes. Balance 500.00:
    // taken 500.00 passes, 500.01 asks.
    if (taken && *taken <= inBooks)
        return std::optional<Question>();
    return std::optional<Question>(Question{LoadResString(LedgerText::YouHaveOnly)
                                                + formatBankBalance(inBooks)
                                                + LoadResString(LedgerText::InTheBank) + QChar(10)
                                                + LoadResString(LedgerText::ProceedWithTransaction),
                                            LoadResString(LedgerText::Warning)});
}

// What a staged line's debit and credit take from its account, each rounded to the cent.
Currency takenBy(const std::optional<Currency>& debit, const std::optional<Currency>& credit)
{
    // Missing sides count as zero: debit 10 and credit 40 take 30, debit 40 and no credit take
    // -40.
    return credit.value_or(Currency()).roundedToCents() - debit.value_or(Currency()).roundedToCents();
}

} // namespace

Result<std::optional<Question>> bankWarning(const QSqlDatabase& generalDb, const QString& bankAccount,
                                            const QString& lineAccount, const QString& creditText,
                                            Currency taken)
{
    if (!isBankCredit(bankAccount, lineAccount))
        return std::optional<Question>();
    // The credit text is parsed whole, unparsable text counting as zero, and added with plus; an
    // overflowing sum reaches weighTaken as none and so always asks.
    return weighTaken(generalDb, bankAccount,
                      Currency::parse(creditText).value_or(Currency()).roundedToCents().plus(taken));
}

Result<std::optional<Question>> bankWarning(const QSqlDatabase& generalDb, const QSqlDatabase& systemDb,
                                            const QString& bankAccount, const StagedChange& change)
{
    auto lines = StagedLines::read(systemDb, QStringLiteral("main"), StagedLines::JournalModule);
    if (!lines)
        return lines.error();
    const auto line = std::find_if(lines->cbegin(), lines->cend(),
                                   [&](const StagedLines::StoredLine& l) { return l.rowId == change.rowId; });
    // A row id that is not among the staged lines, or a line on another account, asks nothing.
    if (line == lines->cend()
        || !isBankCredit(bankAccount, line->values.value(JournalLine::AccountNumber).toString()))
        return std::optional<Question>();
    // A null column stays none so that takenBy counts that side as zero.
    auto amountOf = [&](int column) -> std::optional<Currency> {
        const QVariant value = line->values.value(column);
        return value.isNull() ? std::nullopt : std::optional(Currency::fromVariant(value));
    };
    const std::optional<Currency> debit = amountOf(JournalLine::Debit);
    const std::optional<Currency> credit = amountOf(JournalLine::Credit);
    const Currency before = takenBy(debit, credit);
    Currency after;
    // Without a side (a deletion) `after` keeps its default zero, so deleting a line only asks
    // when the line took a negative amount from the bank.
    if (change.side == StagedLines::Side::Debit)
        after = takenBy(change.amount, credit);
    else if (change.side == StagedLines::Side::Credit)
        after = takenBy(debit, change.amount);
    // Only a step that raises the take goes on: credit 100 changed to 150 continues, changed to 80
    // stops here.
    if (after <= before)
        return std::optional<Question>();
    auto taken = StagedLines::takenFrom(systemDb, StagedLines::JournalModule, bankAccount);
    if (!taken)
        return taken.error();
    // The staged total already holds this line's old take, so that is swapped for the new one:
    // total 300 with this line's 100 raised to 150 weighs 350.
    CurrencySum sum;
    sum += taken.value();
    sum -= before;
    sum += after;
    return weighTaken(generalDb, bankAccount, sum.value());
}

CheckStep checkStepFor(const QString& bankAccount, bool printChecks, const QString& lineAccount)
{
    if (!isBankCredit(bankAccount, lineAccount))
        return CheckStep::None;
    // A bank credit either prints a check or asks for one by hand, following the print-checks
    // setting.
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
    // The rest of posting is done by ScratchpadTransfer::move, given the journal book, the
    // journal's module, the shown entry and the confirmed checks.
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
                            const std::optional<JournalWriter::Line>& line)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    ScratchpadTransfer::Request request;
    request.generalDb = generalDb;
    request.systemDbPath = systemDbPath;
    request.pending = line;
    // The trial runs move's rules without writing; its outcome is dropped and only success or the
    // error is passed on.
    request.trial = true;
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
    // advanced combines the stored next number with `used`, and firstUnused then looks from there
    // for a number that no line on the bank carries.
    return CheckNumbers::firstUnused(generalDb, QStringLiteral("main"), bank,
                                     CheckNumbers::advanced(stored.value(), used));
}

Result<int> renumberCheck(const QSqlDatabase& systemDb, const QString& bank, const QString& used,
                          const QString& replacement)
{
    // The replacement is tested before any line is read, so a refused number leaves every line
    // unchanged.
    if (auto fits = CheckNumbers::checkFollowingFits(replacement); !fits)
        return fits.error();
    auto lines = StagedLines::read(systemDb, QStringLiteral("main"), StagedLines::JournalModule);
    if (!lines)
        return lines.error();
    QVector<qint64> rowIds;
    for (const StagedLines::StoredLine& line : lines.value()) {
        // Account and check number must both match as text; a line on another account with the
        // same number keeps it.
        if (line.values.value(JournalLine::AccountNumber).toString() == bank
            && line.values.value(JournalLine::CheckNumber).toString() == used)
            rowIds << line.rowId;
    }
    // With no matching line, update is not called and 0 is returned.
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
        // A line without a day is on no other day.
        if (staged.isValid() && staged != date && !dates.contains(staged))
            dates << staged;
    }
    // Sorting here makes the question list the dates earliest first.
    std::sort(dates.begin(), dates.end());
    return dates;
}

QString redateQuestion(const QList<QDate>& dates, const QDate& date)
{
    QStringList shown;
    for (const QDate& staged : dates)
        shown << DateText::formatShort(staged);
    // takeLast needs at least one date: one date stands alone, three read "a, b and c".
    const QString last = shown.takeLast();
    const QString listed = shown.isEmpty() ? last : shown.join(", ") + " and " + last;
    // QChar(13) puts the second sentence on its own line in the window's message.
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
    // Every staged journal line is taken, including lines already dated `date`.
    for (const StagedLines::StoredLine& line : lines.value())
        rowIds << line.rowId;
    // The update runs inside the transaction, and a failed update returns before commit, so only a
    // full redating is committed.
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
