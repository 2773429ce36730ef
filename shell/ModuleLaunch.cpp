#include "shell/ModuleLaunch.h"

#include "platform/Database.h"
#include "resources/StringTable.h"
#include "shell/AccessLevels.h"
#include "shell/ShellMessages.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"

#include <QDir>
#include <QFileInfo>

const char* const AskAnAdministratorText = "Ask an administrator to set it.";

namespace {

// Creates General.mdb when it is missing and brings an older one up to date, before the module
// or this launch reads it.
Result<void> ensureGeneralDb()
{
    return PrepareGeneralDb(GeneralDbPath());
}

// The integration account of the general ledger's settings row, trimmed.
Result<QString> integrationAccount(const QString& column)
{
    const QString connection = "RunModule";
    Result<QString> result = QString();
    {
        auto db = Db::open(GeneralDbPath(), connection, Db::Access::ReadOnly);
        if (!db)
            return db.error();
        auto quoted = Db::quoteColumn(db.value(), "System", column);
        if (!quoted) {
            result = quoted.error();
        } else {
            auto value = Db::scalar(db.value(), "SELECT " + quoted.value() + " FROM [System] LIMIT 1");
            if (value)
                result = value.value().toString().trimmed();
            else
                result = value.error();
        }
    }
    Db::close(connection);
    return result;
}

// The module's title in messages, the text naming it in a refusal, and the integration account
// it needs with the message numbers for a missing one.
struct ModuleNeeds {
    const char* account;
    MessageNumber firstLine;
    MessageNumber secondLine;
    MessageNumber title;
};

const ModuleNeeds* needsFor(int index)
{
    static const ModuleNeeds payables{"Payable", ShellText::PayableAccountNotSet,
                                      ShellText::EnterPayableAccount, ShellText::AccountsPayable};
    static const ModuleNeeds bank{"Bank", ShellText::BankAccountNotSet, ShellText::EnterBankAccount,
                                  ShellText::Bank};
    static const ModuleNeeds receivables{"Receivable", ShellText::ReceivableAccountNotSet,
                                         ShellText::EnterReceivableAccount, ShellText::Receivables};
    switch (index) {
    case 2:
        return &payables;
    case 4:
        return &bank;
    case 6:
        return &receivables;
    default:
        return nullptr;
    }
}

// The module's name in the refusal: "Receivables Module" for receivables, the button's caption
// for the others.
QString refusalName(int index)
{
    static const MessageNumber numbers[7] = {
        ShellText::General, ShellText::CostCenter,          ShellText::Payables,         ShellText::Payroll,
        ShellText::Banks,   ShellText::LoansAndInvestments, ShellText::ReceivablesModule};
    QString name = LoadResString(numbers[index]);
    return name.remove('&');
}

} // namespace

Result<LaunchDecision> decideModuleLaunch(int index, int userLevel, bool costCenter, bool receivable)
{
    LaunchDecision decision;
    if (index == 7) {
        decision.action = LaunchDecision::AskExit;
        decision.text = LoadResString(ShellText::WishToExit);
        decision.title = "Exit Tolvane";
        return decision;
    }
    if (index < 0 || index > 6)
        return decision;

    if (auto ready = ensureGeneralDb(); !ready)
        return ready.error();

    // The access table is the one rule for who may open what: the login enables by it and
    // launching checks it again, however the command was reached.
    if (!AccessForLevel(userLevel, costCenter, receivable).module[index]) {
        decision.action = LaunchDecision::Refuse;
        decision.text = LoadResString(ShellText::NotAuthorizedToRun) + CrChar + refusalName(index) + ".";
        decision.title = LoadResString(ShellText::UnauthorizedUser);
        return decision;
    }

    decision.action = LaunchDecision::OpenModule;
    if (const ModuleNeeds* needs = needsFor(index)) {
        auto account = integrationAccount(needs->account);
        if (!account)
            return account.error();
        if (account.value().isEmpty()) {
            const bool opensGeneral = AccessForLevel(userLevel, costCenter, receivable).module[0];
            decision.action =
                opensGeneral ? LaunchDecision::OpenGeneralConfigure : LaunchDecision::AccountNotSet;
            decision.text = LoadResString(needs->firstLine) + QChar(10) + LoadResString(needs->secondLine);
            if (!opensGeneral)
                decision.text += QChar(10) + QString(AskAnAdministratorText);
            decision.title = LoadResString(needs->title);
        }
    }
    return decision;
}
