#include "GeneralWindow.h"

#include "app/ModuleRegistration.h"
#include "shell/MDIForm1.h"
#include "startup/OthersSchema.h"
#include "startup/Globals.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QToolBar>

void GeneralWindowTest::SetUp()
{
    WindowTest::SetUp();
    openSystem();
    registerModuleWindows();
    createGeneral();
    showMainWindow();
    UserLevel = 0; // the main window starts with nobody logged in
}

void GeneralWindowTest::seedEveryModule()
{
    addAccounts({"1010|Checking Account|L|A|5000", "1020|Payroll Bank|L|A", "1200|Accounts Receivable|L|A",
                 "2100|Roof Loan|L|L|8000", "2200|Tax Payable|L|L", "2310|Pension Payable|L|L",
                 "2000|Accounts Payable|L|L", "4100|Offerings|R|R", "5100|Wages|L|E"});
    setSetting("Fiscal Start", "2025-01-01");
    setSetting("Fiscal End", "2025-12-31");
    setSetting("CostCenter", 1);
    setSetting("Receivable", 1);
    setLedgerSetting("Bank", "1010");
    setLedgerSetting("Receivable", "1200");
    setLedgerSetting("Payable", "2000");
    addBank("1010", "First National Bank");
    addCostCenter("01", "Youth Group Ministries");
    postEntry("2025-03-02", "1010", "4100", "1234.56");
    check("2025-03-05", "1010", "45.50", "23456789");
    createOthers();
    EXPECT_TRUE(PrepareOthersDb(othersPath()).ok());
    setPayrollSetting("Tax Payable", "2200");
    setPayrollSetting("Deduction A", "2310");
    setPayrollSetting("Max Deduction A", "1250");
    addEmployee(1, "Byron", "Ada", {{"Salary", "2400"}, {"Wage Type", "5100"}});
    addCustomer(1, "Acme Church Supply");
    run(othersDb(), "UPDATE [Sales Items] SET [Revenue Account] = '4100'");
    addSalesItem("Hall rental, evening", "150", "Evening", "4100");
    addInvoice(1, 1001, "2025-03-01", "300");
}

frmGeneral* GeneralWindowTest::openGeneral()
{
    main->RunModule(0);
    QApplication::processEvents();
    window = qobject_cast<frmGeneral*>(main->moduleWindow(0));
    return window;
}

QAction* GeneralWindowTest::button(const char* key) const
{
    return control<QToolBar>("Toolbar1")->findChild<QAction*>(key);
}

QString GeneralWindowTest::shownButtons() const
{
    QString keys;
    for (const char* key : {"A", "D", "E", "P", "S"}) {
        if (button(key)->isVisible())
            keys += key;
    }
    return keys;
}

void GeneralWindowTest::press(int qtKey, QWidget* target)
{
    WindowTest::press(qtKey, target ? target : focused() ? focused() : window);
}

int GeneralWindowTest::tab() const
{
    return control<QTabWidget>("SSTab1")->currentIndex();
}
