#pragma once

#include "platform/Result.h"

#include <QString>

// What opening a module from the main window comes to, decided before any window is touched.
// Index: 0 General, 1 Cost Center, 2 Payables, 3 Payroll, 4 Banks, 5 Loans and Investments,
// 6 Receivables, 7 Exit.
struct LaunchDecision {
    enum Action {
        OpenModule,           // open the module's window
        OpenGeneralConfigure, // show the message, then the general ledger on its Configure tab
        AccountNotSet,        // show the message (an integration account not set); nothing opens
        Refuse,               // show the message; nothing opens
        AskExit,              // ask whether to end the program
        Nothing,
    };
    Action action = Nothing;
    QString text;
    QString title;
};

// Makes sure the data folder's General.mdb exists (creating it when it is missing), then checks
// the module against the user's access level and the integration account it posts against. An
// account not set opens the general ledger on its Configure tab only for a level that opens the
// general ledger; any other user is told to ask an administrator and nothing opens.
Result<LaunchDecision> decideModuleLaunch(int index, int userLevel, bool costCenter, bool receivable);
extern const char* const AskAnAdministratorText;

// The tab of the general-ledger window where the integration accounts are entered.
inline constexpr int ConfigureTab = 5;
