#include "ledger/ChartRules.h"

#include "journal/AccountSides.h"
#include "ledger/AccountUse.h"
#include "ledger/CostCenterLedgers.h"
#include "ledger/LedgerMessages.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"

namespace ChartRules {

namespace {

const QString Codes = QStringLiteral("HRLSTGX");

// The codes allowed after each code, with the two texts of the rule that refuses the others.
struct SequenceRule {
    QChar previous;
    const char* allowed;
    MessageNumber firstText;
    MessageNumber secondText;
};
const SequenceRule SequenceRules[] = {
    {'H', "RLH", LedgerText::AfterHeading, LedgerText::ChangeAfterHeading},
    {'R', "HRLT", LedgerText::AfterRightColumn, LedgerText::ChangeAfterRightColumn},
    {'L', "LS", LedgerText::AfterLeftColumn, LedgerText::ChangeAfterLeftColumn},
    {'S', "LRTH", LedgerText::AfterSubtotal, LedgerText::ChangeAfterSubtotal},
    {'T', "HGX", LedgerText::AfterTotal, LedgerText::ChangeAfterTotal},
    {'G', "HX", LedgerText::AfterGrandTotal, LedgerText::ChangeAfterGrandTotal},
};

Error numberWithoutDigit()
{
    return Error::invalid(QStringLiteral("The account number must begin with a digit."));
}

Error nameMissing()
{
    return Error::invalid(QStringLiteral("The account name must have a value."));
}

Error cannotRemove(const QString& accountName)
{
    return stringError(ErrorKind::Conflict, LedgerText::HasCurrentBalance,
                       accountName + LoadResString(LedgerText::HasCurrentBalance));
}

} // namespace

bool isCodeKept(const Error& error)
{
    return error.kind == ErrorKind::Conflict && error.text.endsWith(AccountUse::codeStaysRorL());
}

Box boxToMend(const Error& error)
{
    if (error.number == LedgerText::AccountNumber)
        return Box::Number;
    if (error.number == LedgerText::EnterCurrencyValue)
        return Box::Opening;
    if (error.number == LedgerText::CodeMustHaveValue || error.number == LedgerText::EnterOnlyCodes
        || error.number == LedgerText::ErrorIn || isCodeKept(error))
        return Box::Code;
    if (error.kind != ErrorKind::InvalidInput || error.number)
        return Box::None;
    if (error.text == numberWithoutDigit().text)
        return Box::Number;
    if (error.text == nameMissing().text)
        return Box::Name;
    return Box::None;
}

Error noCurrentRecord()
{
    return Error::invalid(QStringLiteral("No current record."));
}

std::optional<QChar> accountType(const QString& accountNumber)
{
    if (accountNumber.isEmpty())
        return std::nullopt;
    switch (accountNumber[0].unicode()) {
    case '0':
    case '1':
        return QChar('A');
    case '2':
        return QChar('L');
    case '3':
        return QChar('O');
    case '4':
        return QChar('R');
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        return QChar('E');
    default:
        return std::nullopt;
    }
}

bool increasesOnCredit(const QString& accountText)
{
    return AccountSides::increasesOnCredit(accountText);
}

bool numberBoxAccepts(QChar c)
{
    const ushort u = c.unicode();
    return u == 8 || (u >= 45 && u <= 57);
}

bool codeBoxAccepts(QChar c)
{
    return Codes.contains(c.toUpper());
}

QString numberName(const QString& accountNumber, const QString& accountName)
{
    return accountNumber + " - " + accountName;
}

Result<void> checkCodeSequence(const std::optional<QString>& previousCode, const QString& code,
                               const QString& accountNumberName)
{
    const QString heading = LoadResString(LedgerText::ErrorIn) + accountNumberName + QChar(10);
    if (!previousCode) {
        if (code == "H")
            return {};
        return stringError(ErrorKind::InvalidInput, LedgerText::ErrorIn,
                           heading + LoadResString(LedgerText::FirstAccountHeading));
    }
    for (const SequenceRule& rule : SequenceRules) {
        if (*previousCode != QString(rule.previous))
            continue;
        if (code.size() == 1 && QString::fromLatin1(rule.allowed).contains(code[0]))
            return {};
        return stringError(ErrorKind::InvalidInput, LedgerText::ErrorIn,
                           heading + LoadResString(rule.firstText) + QChar(10)
                               + LoadResString(rule.secondText));
    }
    return {};
}

Result<void> saveAccount(const QSqlDatabase& generalDb, const AccountInput& input, Mode mode,
                         bool costCenters, const QString& othersDbPath)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    const QString code = input.code.trimmed().toUpper();
    if (code.isEmpty())
        return stringError(ErrorKind::InvalidInput, LedgerText::CodeMustHaveValue);
    if (code.size() != 1 || !Codes.contains(code[0]))
        return stringError(ErrorKind::InvalidInput, LedgerText::EnterOnlyCodes);
    Currency opening;
    const bool holdsOpening = code == "L" || code == "R";
    if (holdsOpening && !input.opening.trimmed().isEmpty()) {
        const auto typed = Currency::parse(input.opening);
        if (!typed)
            return stringError(ErrorKind::InvalidInput, LedgerText::EnterCurrencyValue);
        opening = *typed;
    }
    const auto type = accountType(input.number);
    if (!type)
        return numberWithoutDigit();
    if (input.name.isEmpty())
        return nameMissing();
    const QString label = numberName(input.number, input.name);

    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();

    auto existing =
        Db::scalar(generalDb, "SELECT 1 FROM [Chart] WHERE [Account Number] = ? LIMIT 1", {input.number});
    if (!existing)
        return existing.error();
    const bool exists = !existing.value().isNull();
    if (mode == Mode::Add && exists)
        return stringError(ErrorKind::Conflict, LedgerText::AccountNumber,
                           LoadResString(LedgerText::AccountNumber) + " " + input.number
                               + LoadResString(LedgerText::IsAlreadyInUse));
    if (mode == Mode::Edit && !exists)
        return noCurrentRecord();

    auto previous = Db::exec(generalDb,
                             "SELECT [Code] FROM [Chart] WHERE [Account Number] < ? "
                             "ORDER BY [Account Number] DESC LIMIT 1",
                             {input.number});
    if (!previous)
        return previous.error();
    std::optional<QString> previousCode;
    if (previous.value().next())
        previousCode = previous.value().value(0).toString();
    previous.value().finish();
    if (auto sequence = checkCodeSequence(previousCode, code, label); !sequence)
        return sequence.error();
    if (mode == Mode::Edit && !AccountUse::carriesFigures(code)) {
        if (auto kept = AccountUse::checkAccountsStay(generalDb, othersDbPath, {input.number},
                                                      AccountUse::codeStaysRorL());
            !kept)
            return kept.error();
    }

    auto written =
        mode == Mode::Add
            ? Db::exec(generalDb,
                       "INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Opening], "
                       "[Starting], "
                       "[Budget], [Entries], [Balance], [Number/Name]) VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, ?)",
                       {input.number, input.name, code, QString(*type), opening.toVariant(), label})
            : Db::exec(generalDb,
                       "UPDATE [Chart] SET [Account Name] = ?, [Code] = ?, [Type] = ?, [Opening] = ?, "
                       "[Starting] = 0, [Entries] = 0, [Balance] = 0, [Budget] = coalesce([Budget], 0), "
                       "[Number/Name] = ? WHERE [Account Number] = ?",
                       {input.name, code, QString(*type), opening.toVariant(), label, input.number});
    if (!written)
        return written.error();

    if (costCenters) {
        const CostCenterLedgers::Account account{input.number, input.name, code, QString(*type), label};
        if (auto copied = CostCenterLedgers::copyAccount(generalDb, account, mode == Mode::Add); !copied)
            return copied.error();
    }
    return transaction.commit();
}

Question deleteQuestion(const QString& accountNumber, const QString& accountName)
{
    return Question{LoadResString(LedgerText::Delete) + " " + accountNumber + " - " + accountName + "?",
                    QString()};
}

namespace {

// Rule 9 on the connection as it stands (inside the caller's transaction, if any): 373 for an
// account with figures or lines or that a record names, the shared refusal for one a setting names.
Result<void> removable(const QSqlDatabase& generalDb, const QString& accountNumber,
                       const QString& othersDbPath)
{
    auto exists = Db::scalar(generalDb, "SELECT 1 FROM [Chart] WHERE [Account Number] = ?", {accountNumber});
    if (!exists)
        return exists.error();
    if (exists->isNull())
        return noCurrentRecord();
    auto hold = AccountUse::firstHold(generalDb, othersDbPath, {accountNumber});
    if (!hold)
        return hold.error();
    if (!hold.value())
        return {};
    const AccountUse::Hold& held = *hold.value();
    if (held.reason == AccountUse::Hold::Reason::NamedIn && held.table.startsWith("System"))
        return Error{ErrorKind::Conflict, {}, held.text(AccountUse::cannotBeDeleted()), {}};
    return cannotRemove(held.accountName);
}

} // namespace

Result<void> checkRemovable(const QSqlDatabase& generalDb, const QString& accountNumber,
                            const QString& othersDbPath)
{
    return removable(generalDb, accountNumber, othersDbPath);
}

Result<void> deleteAccount(const QSqlDatabase& generalDb, const QString& accountNumber, bool costCenters,
                           const QString& othersDbPath)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();

    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    if (auto allowed = removable(generalDb, accountNumber, othersDbPath); !allowed)
        return allowed.error();
    if (costCenters) {
        if (auto removed = CostCenterLedgers::removeAccount(generalDb, accountNumber); !removed)
            return removed.error();
    }
    if (auto deleted = Db::exec(generalDb, "DELETE FROM [Chart] WHERE [Account Number] = ?", {accountNumber});
        !deleted)
        return deleted.error();
    return transaction.commit();
}

} // namespace ChartRules
