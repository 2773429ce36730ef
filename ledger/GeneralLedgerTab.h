#pragma once

#include "ledger/GeneralTabPage.h"

// The general ledger's Ledger tab: the chart of accounts, one account at a time beside the list of all.
class GeneralLedgerTab : public GeneralTabPage {
    Q_OBJECT

public:
    explicit GeneralLedgerTab(frmGeneral& window);

    int recordCount() const override;
    int currentRecord() const override;
    void showRecord(int row) override;
    void addEditMode() override;
    void acceptCancelMode() override;
};
