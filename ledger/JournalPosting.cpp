#include "ledger/JournalPosting.h"

#include "ledger/CheckNumbers.h"
#include "ledger/EntryNumbers.h"
#include "ledger/LedgerMessages.h"
#include "platform/WriteAccess.h"
#include "platform/Database.h"
#include "platform/MessageBoxStyle.h"
#include "resources/StringTable.h"

#include <limits>

namespace JournalPosting {

Result<qint32> startEntry(const QSqlDatabase& systemDb, const QSqlDatabase& generalDb)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (auto cleared = StagedLines::clear(systemDb); !cleared)
        return cleared.error();
    return EntryNumbers::nextJournalNumber(generalDb);
}

Currency leadingNumber(const QString& text)
{
    int i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Counted in ten-thousandths; a number too large for a currency value saturates.
    constexpr __int128 Largest = std::numeric_limits<qint64>::max();
    __int128 value = 0;
    int decimals = -1;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        if (decimals >= 4)
            continue;
        if (value <= Largest)
            value = value * 10 + (c.unicode() - '0');
        if (decimals >= 0)
            ++decimals;
    }
    for (int d = decimals < 0 ? 0 : decimals; d < 4 && value <= Largest; ++d)
        value *= 10;
    const qint64 clamped = value > Largest ? std::numeric_limits<qint64>::max() : qint64(value);
    return Currency::fromRaw(negative ? -clamped : clamped);
}

Result<void> checkLineAmount(const QString& amountText)
{
    const Currency amount = leadingNumber(amountText).roundedToCents();
    if (amount.isNegative())
        return stringError(385);
    if (amount.isZero())
        return stringError(386);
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
    QString text = balance.abs().format();
    // No digit is forced before the decimal point.
    if (text.startsWith('0'))
        text.remove(0, 1);
    return (balance.roundedToCents().isNegative() ? "-$" : "$") + text;
}

Result<std::optional<LedgerPrompt>> bankWarning(const QSqlDatabase& generalDb, const QString& bankAccount,
                                                const QString& lineAccount, const QString& creditText)
{
    if (!isBankCredit(bankAccount, lineAccount))
        return std::optional<LedgerPrompt>();
    auto balance = Db::scalar(generalDb, "SELECT [Balance] FROM [Bank] WHERE [Account Number] = ? LIMIT 1",
                              {bankAccount});
    if (!balance)
        return balance.error();
    if (balance.value().isNull())
        return std::optional<LedgerPrompt>();
    const Currency stored = Currency::fromVariant(balance.value());
    const Currency credit = Currency::parse(creditText).value_or(Currency()).roundedToCents();
    if (credit <= stored)
        return std::optional<LedgerPrompt>();
    return std::optional<LedgerPrompt>(LedgerPrompt{LoadResString(796) + formatBankBalance(stored)
                                                        + LoadResString(797) + QChar(10) + LoadResString(798),
                                                    LoadResString(799), vbYesNo + vbInformation});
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
    return ScratchpadTransfer::move(
        {generalDb, systemDbPath, EntryNumbers::Book::Journal, checkNumberText, shown, confirmedChecks});
}

} // namespace JournalPosting
