#pragma once

#include "ledger/GeneralTabPage.h"

// The general ledger's Journal tab: journal entries: keyed line by line into the staging table and posted.
class GeneralJournalTab : public GeneralTabPage {
    Q_OBJECT

public:
    explicit GeneralJournalTab(frmGeneral& window);

    void sortRecords() override;
    void acceptCancelMode() override;
};
