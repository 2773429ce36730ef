#pragma once

#include "ledger/GeneralTabPage.h"

// The general ledger's Reports tab: the choice of report, its dates and options, and printing it.
class GeneralReportsTab : public GeneralTabPage {
    Q_OBJECT

public:
    explicit GeneralReportsTab(frmGeneral& window);

    void printRecords() override;
};
