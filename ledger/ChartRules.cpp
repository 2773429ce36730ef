/*
 * Validates and writes the rows of the chart of accounts and decides whether one may be deleted.
 * saveAccount checks write access and the keyed boxes, takes the type from the number's first
 * digit, then hands off to addAccount or changeAccount. Each of those opens a transaction, judges
 * the code, the opening balance and the sequence as the row will be stored, writes `Chart` and the
 * cost-center copies, and commits only at its end. deleteAccount runs removable and the removals
 * inside one transaction. boxToMend maps the errors built here back to the box the user must
 * correct.
 */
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

// The seven codes, compared exactly by checkCodeAndOpening and after upper-casing by
// codeBoxAccepts.
const QString Codes = QStringLiteral("HRLSTGX");

// The codes allowed after each code, with the two texts of the rule that refuses the others.
struct SequenceRule {
    QChar previous;
    const char* allowed;
    MessageNumber firstText;
    MessageNumber secondText;
};
// The first rule whose `previous` matches decides. For example, after "T" only "H", "G" or "X" may
// follow, so "T" then "R" is refused with AfterTotal and ChangeAfterTotal. "X" has no rule, so any
// code may follow it.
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

// The refusal is recognised by its kind and by the ending of its text, the part AccountUse adds
// for rule 11.
bool isCodeKept(const Error& error)
{
    return error.kind == ErrorKind::Conflict && error.text.endsWith(AccountUse::codeStaysRorL());
}

// Numbered messages are matched first. Only unnumbered InvalidInput errors are then compared by
// text with the errors numberWithoutDigit and nameMissing build, so those comparisons follow any
// change to their texts.
Box boxToMend(const Error& error)
{
    if (error.number == LedgerText::AccountNumber)
        return Box::Number;
    if (error.number == LedgerText::EnterCurrencyValue)
        return Box::Opening;
    if (error.number == LedgerText::CodeMustHaveValue || error.number == LedgerText::EnterOnlyCodes
        || error.number == LedgerText::ErrorIn || isCodeKept(error))
        return Box::Code;
    // Any other numbered message, and every error of another kind, belongs to no box.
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

// Only the first character counts: "1x" gives 'A', while "" and "-100" give none.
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
    // 8 is Backspace; 45 to 57 covers "-", ".", "/" and the digits 0 to 9.
    return u == 8 || (u >= 45 && u <= 57);
}

bool codeBoxAccepts(QChar c)
{
    // Upper-cased first, so a typed "h" is taken as "H".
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
    // With no account before it, only a heading may open the chart.
    if (!previousCode) {
        if (code == "H")
            return {};
        return stringError(ErrorKind::InvalidInput, LedgerText::ErrorIn,
                           heading + LoadResString(LedgerText::FirstAccountHeading));
    }
    for (const SequenceRule& rule : SequenceRules) {
        if (*previousCode != QString(rule.previous))
            continue;
        // The size check keeps a multi-letter code such as "LS" from passing because its first
        // letter is allowed.
        if (code.size() == 1 && QString::fromLatin1(rule.allowed).contains(code[0]))
            return {};
        return stringError(ErrorKind::InvalidInput, LedgerText::ErrorIn,
                           heading + LoadResString(rule.firstText) + QChar(10)
                               + LoadResString(rule.secondText));
    }
    // A previous code that no rule lists lets any code follow.
    return {};
}

QStringList editedColumns()
{
    return {QStringLiteral("Account Name"), QStringLiteral("Code"), QStringLiteral("Opening")};
}

EditedRow::Fields editedFields(const AccountInput& input)
{
    // An empty or blank box stands for a zero amount.
    QVariant opening = Currency().toVariant();
    if (!input.opening.trimmed().isEmpty()) {
        const auto typed = Currency::parse(input.opening);
        // Text that is no amount stays a QString, so checkCodeAndOpening can tell it apart by its
        // type and refuse it with EnterCurrencyValue.
        opening = typed ? typed->toVariant() : QVariant(input.opening);
    }
    return {{QStringLiteral("Account Name"), input.name},
            {QStringLiteral("Code"), input.code.trimmed().toUpper()},
            {QStringLiteral("Opening"), opening}};
}

AccountInput shownInput(const QString& number, const EditedRow::Fields& stored)
{
    const QVariant opening = stored.value(QStringLiteral("Opening"));
    // A null `Opening` shows as an empty box rather than "0.00".
    return {number, stored.value(QStringLiteral("Account Name")).toString(),
            stored.value(QStringLiteral("Code")).toString(),
            opening.isNull() ? QString() : Currency::fromVariant(opening).format()};
}

namespace {

EditedRow::Key accountKey(const QString& number)
{
    return {QStringLiteral("Account Number"), number};
}

// Rules 2 and 3 of the code and the opening balance as they will be stored: the opening
// balance the account holds.
Result<Currency> checkCodeAndOpening(const QString& code, const QVariant& opening)
{
    // Empty is checked before membership so that it gets its own message, 350, rather than 390.
    if (code.isEmpty())
        return stringError(ErrorKind::InvalidInput, LedgerText::CodeMustHaveValue);
    if (code.size() != 1 || !Codes.contains(code[0]))
        return stringError(ErrorKind::InvalidInput, LedgerText::EnterOnlyCodes);
    // Codes other than L and R always store zero, whatever `opening` holds.
    if (code != "L" && code != "R")
        return Currency();
    if (opening.typeId() == QMetaType::QString) {
        const auto typed = Currency::parse(opening.toString());
        if (!typed)
            return stringError(ErrorKind::InvalidInput, LedgerText::EnterCurrencyValue);
        return *typed;
    }
    return Currency::fromVariant(opening);
}

// Rule 6, on the connection inside the caller's transaction.
Result<void> checkSequence(const QSqlDatabase& generalDb, const QString& number, const QString& code,
                           const QString& label)
{
    // The neighbour is the greatest `Account Number` below this one in the column's own ordering,
    // read inside the caller's transaction.
    auto previous = Db::exec(generalDb,
                             "SELECT [Code] FROM [Chart] WHERE [Account Number] < ? "
                             "ORDER BY [Account Number] DESC LIMIT 1",
                             {number});
    if (!previous)
        return previous.error();
    std::optional<QString> previousCode;
    if (previous.value().next())
        previousCode = previous.value().value(0).toString();
    // Tells the driver no more rows will be fetched, before the caller runs further statements on
    // the same connection.
    previous.value().finish();
    return checkCodeSequence(previousCode, code, label);
}

Result<void> addAccount(const QSqlDatabase& generalDb, const AccountInput& input, QChar type,
                        bool costCenters)
{
    // The check is repeated here and the opening is taken through editedFields, so an added and an
    // edited account store the same converted amount.
    const QString code = input.code.trimmed().toUpper();
    auto opening = checkCodeAndOpening(code, editedFields(input).value(QStringLiteral("Opening")));
    if (!opening)
        return opening.error();
    if (input.name.isEmpty())
        return nameMissing();
    const QString label = numberName(input.number, input.name);

    // Every return before commit leaves the transaction uncommitted, so a refused rule writes
    // nothing.
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    // Checking inside the transaction means that a number taken since the user began keying is
    // still refused with 309 and 283.
    auto existing =
        Db::scalar(generalDb, "SELECT 1 FROM [Chart] WHERE [Account Number] = ? LIMIT 1", {input.number});
    if (!existing)
        return existing.error();
    if (!existing.value().isNull())
        return stringError(ErrorKind::Conflict, LedgerText::AccountNumber,
                           LoadResString(LedgerText::AccountNumber) + " " + input.number
                               + LoadResString(LedgerText::IsAlreadyInUse));
    if (auto sequence = checkSequence(generalDb, input.number, code, label); !sequence)
        return sequence.error();
    // The year's computed columns and the budget start at zero on a new row.
    auto written =
        Db::exec(generalDb,
                 "INSERT INTO [Chart] ([Account Number], [Account Name], [Code], [Type], [Opening], "
                 "[Starting], [Budget], [Entries], [Balance], [Number/Name]) "
                 "VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, ?)",
                 {input.number, input.name, code, QString(type), opening->toVariant(), label});
    if (!written)
        return written.error();
    if (costCenters) {
        const CostCenterLedgers::Account account{input.number, input.name, code, QString(type), label};
        if (auto copied = CostCenterLedgers::copyAccount(generalDb, account, true); !copied)
            return copied.error();
    }
    return transaction.commit();
}

// Rule 8a: the account as stored now, with what the user changed laid over it, is judged and
// written; the figures the year computes are reset as for any save.
Result<void> changeAccount(const QSqlDatabase& generalDb, const AccountInput& input, QChar type,
                           bool costCenters, const QString& othersDbPath, const EditedRow::Opened& opened)
{
    Db::Transaction transaction(generalDb);
    if (!transaction.started())
        return transaction.startError();
    // The row as stored now, read inside the transaction, is the base the user's changes are laid
    // over.
    auto now = EditedRow::read(generalDb, QStringLiteral("Chart"), accountKey(input.number), editedColumns());
    if (!now)
        return now.error();
    // The stored name labels the record in a conflict message; the typed name is used only when no
    // row is found.
    const QString record =
        numberName(input.number, now.value() ? now.value()->value("Account Name").toString() : input.name);
    // EditedRow keeps only the fields the user changed since the account was opened, and refuses
    // any that the books now hold otherwise.
    auto changes = EditedRow::toWrite(opened, editedFields(input), now.value(), record);
    if (!changes)
        return changes.error();
    const EditedRow::Fields stored = EditedRow::merged(*now.value(), changes.value());
    // The merged row, not the boxes, is judged, because unchanged fields come from the books.
    const QString code = stored.value(QStringLiteral("Code")).toString().trimmed().toUpper();
    const QString name = stored.value(QStringLiteral("Account Name")).toString();
    auto opening = checkCodeAndOpening(code, stored.value(QStringLiteral("Opening")));
    if (!opening)
        return opening.error();
    if (name.isEmpty())
        return nameMissing();
    const QString label = numberName(input.number, name);
    if (auto sequence = checkSequence(generalDb, input.number, code, label); !sequence)
        return sequence.error();
    // Rule 11: only an account that carries figures can have them hidden by its code.
    if (AccountUse::carriesFigures(now.value()->value(QStringLiteral("Code")).toString())
        && !AccountUse::carriesFigures(code)) {
        if (auto kept = AccountUse::checkAccountsStay(generalDb, othersDbPath, {input.number},
                                                      AccountUse::codeStaysRorL());
            !kept)
            return kept.error();
    }
    auto written = Db::exec(generalDb,
                            "UPDATE [Chart] SET [Account Name] = ?, [Code] = ?, [Type] = ?, [Opening] = ?, "
                            "[Starting] = 0, [Entries] = 0, [Balance] = 0, [Budget] = coalesce([Budget], 0), "
                            "[Number/Name] = ? WHERE [Account Number] = ?",
                            {name, code, QString(type), opening->toVariant(), label, input.number});
    if (!written)
        return written.error();
    if (costCenters) {
        const CostCenterLedgers::Account account{input.number, name, code, QString(type), label};
        if (auto copied = CostCenterLedgers::copyAccount(generalDb, account, false); !copied)
            return copied.error();
    }
    return transaction.commit();
}

} // namespace

Result<EditedRow::Opened> openAccount(const QSqlDatabase& generalDb, const QString& number)
{
    auto held = EditedRow::read(generalDb, QStringLiteral("Chart"), accountKey(number), editedColumns());
    if (!held)
        return held.error();
    if (!held.value())
        return noCurrentRecord();
    // The shown fields are built by shownInput and then editedFields, so later comparisons see the
    // same normalised values a save produces, such as the upper-cased code and the opening as an
    // amount.
    return EditedRow::Opened{*held.value(), editedFields(shownInput(number, *held.value()))};
}

Result<void> saveAccount(const QSqlDatabase& generalDb, const AccountInput& input, Mode mode,
                         bool costCenters, const QString& othersDbPath, const EditedRow::Opened& opened)
{
    // Write access is checked before anything else, so a read-only user gets that refusal first.
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    // The boxes' own refusals come first, as the user keyed them.
    const QString code = input.code.trimmed().toUpper();
    if (code.isEmpty())
        return stringError(ErrorKind::InvalidInput, LedgerText::CodeMustHaveValue);
    if (code.size() != 1 || !Codes.contains(code[0]))
        return stringError(ErrorKind::InvalidInput, LedgerText::EnterOnlyCodes);
    // The opening text is judged only for L and R, because other codes discard it. For example,
    // code "H" with opening "abc" passes this step.
    if ((code == "L" || code == "R") && !input.opening.trimmed().isEmpty() && !Currency::parse(input.opening))
        return stringError(ErrorKind::InvalidInput, LedgerText::EnterCurrencyValue);
    // The type is derived afresh from the number on every save, for edits as well.
    const auto type = accountType(input.number);
    if (!type)
        return numberWithoutDigit();
    if (input.name.isEmpty())
        return nameMissing();
    if (mode == Mode::Add)
        return addAccount(generalDb, input, *type, costCenters);
    return changeAccount(generalDb, input, *type, costCenters, othersDbPath, opened);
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
    // A missing account is reported as no current record before any hold is looked for.
    auto exists = Db::scalar(generalDb, "SELECT 1 FROM [Chart] WHERE [Account Number] = ?", {accountNumber});
    if (!exists)
        return exists.error();
    if (exists->isNull())
        return noCurrentRecord();
    auto hold = AccountUse::firstHold(generalDb, othersDbPath, {accountNumber});
    if (!hold)
        return hold.error();
    // No hold means the account may be removed.
    if (!hold.value())
        return {};
    const AccountUse::Hold& held = *hold.value();
    // Only a hold naming it in a `System` table gets AccountUse's shared text; every other hold
    // gets 373 with the held account's name.
    if (held.reason == AccountUse::Hold::Reason::NamedIn && held.table.startsWith("System"))
        return Error{ErrorKind::Conflict, {}, held.text(AccountUse::cannotBeDeleted()), {}};
    return cannotRemove(held.accountName);
}

} // namespace

Result<void> checkRemovable(const QSqlDatabase& generalDb, const QString& accountNumber,
                            const QString& othersDbPath)
{
    // Runs outside any transaction of its own, so deleteAccount repeats the check inside its
    // transaction to catch a change made after the question was asked.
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
    // The cost-center removals come before the `Chart` delete, all inside the same transaction.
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
