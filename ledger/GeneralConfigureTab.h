#pragma once

#include "ledger/GeneralTabPage.h"

// The general ledger's Configure tab: the integration accounts, taxes and check printing of the settings row.
class GeneralConfigureTab : public GeneralTabPage {
    Q_OBJECT

public:
    explicit GeneralConfigureTab(frmGeneral& window);

    void addEditMode() override;
    void acceptCancelMode() override;
};
