#pragma once

#include "app/ModuleRegistration.h"
#include "costcenters/CenterTables.h"
#include "costcenters/window/frmCostcenter.h"
#include "startup/Globals.h"
#include "support/ui/ModuleWindowTest.h"
#include "support/ui/WindowTest.h"

#include <QComboBox>

// The cost-center window opened from the main window, whose menu bar takes part in the keys, on a
// book with two centers, 001 "Center 001" and 002 "Center 002", whose ledgers hold 1010, 1020, 3100
// and 4010, fiscal year 2026; Retained Earnings is 3100.
class TwoCentersWindowTest : public ModuleWindowTest<WindowTest, frmCostcenter, 1> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        openSystem();
        createGeneral();
        setSetting("CostCenter", 1);
        setSetting("Fiscal Start", "2026-01-01");
        setSetting("Fiscal End", "2026-12-31");
        for (const char* account : {"1010", "1020", "3100", "4010"})
            addAccount(account, "L");
        setEarningsAccounts(QVariant(), "3100");
        for (const char* id : {"001", "002"})
            ASSERT_TRUE(CenterTables::createCenter(generalDb(), {id, QString("Center ") + id, "C"},
                                                   QDate(2026, 1, 1)));
        registerModuleWindows();
        showMainWindow();
        UserLevel = 0;
        ASSERT_TRUE(open());
    }

    // The transfer's center and account boxes: 0 and 1 from, 2 and 3 to.
    QComboBox* combo(int i) const { return control<QComboBox>(QString("dbcTransfer(%1)").arg(i)); }
};
