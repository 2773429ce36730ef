#pragma once

#include "ledger/GeneralTabPage.h"

// The general ledger's Monthly tab: the recurring entries, keyed like journal entries and posted when they
// fall due.
class GeneralMonthlyTab : public GeneralTabPage {
    Q_OBJECT

public:
    explicit GeneralMonthlyTab(frmGeneral& window);

    void acceptCancelMode() override;
};
