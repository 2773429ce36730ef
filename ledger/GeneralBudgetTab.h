#pragma once

#include "ledger/GeneralTabPage.h"

// The general ledger's Budget tab: the budget figures of the accounts, yearly, by quarter and by month.
class GeneralBudgetTab : public GeneralTabPage {
    Q_OBJECT

public:
    explicit GeneralBudgetTab(frmGeneral& window);

    void acceptCancelMode() override;
};
