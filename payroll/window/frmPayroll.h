#pragma once

#include "payroll/window/PayrollHost.h"
#include "shell/ModuleWindow.h"

class ConfigureTab;
class EmployeeTab;
class PayrollReportsTab;
class WagesTab;

// The payroll module window: employees, the pay, the payroll reports and the payroll settings
// on four tabs of the module-window base.
class frmPayroll : public ModuleWindow, public PayrollHost {
    Q_OBJECT

public:
    explicit frmPayroll(QWidget* parent = nullptr);
    ~frmPayroll() override;

    // Makes the window and runs its load. Null when the load cannot go on (the error was shown
    // and the window is gone again).
    static frmPayroll* open();

    EmployeeTab* employeeTab() const { return m_employee; }
    WagesTab* wagesTab() const { return m_wages; }
    PayrollReportsTab* reportsTab() const { return m_reports; }
    ConfigureTab* configureTab() const { return m_configure; }

    // PayrollHost
    QSqlDatabase othersDb() const override;
    QSqlDatabase generalDb() const override;
    Payroll::Settings settings() const override;
    Payroll::LedgerSettings ledgerSettings() const override;
    qint16 recordMode() const override { return RecordMode; }
    void enterEntryMode(qint16 mode) override;
    void leaveEntryMode() override;
    void focusHideCursor() override { ModuleWindow::focusHideCursor(); }
    QPushButton* acceptButton() const override;
    QAction* postButton() const override;
    void employeesChanged() override;
    void closeWindow() override { unload(); }

    static const QString OthersConnection;
    static const QString GeneralConnection;

private:
    bool Load();
    void showEmployeeCount();
    // Wages and Reports need an employee.
    void applyEmployeeLimit();

    EmployeeTab* m_employee = nullptr;
    WagesTab* m_wages = nullptr;
    PayrollReportsTab* m_reports = nullptr;
    ConfigureTab* m_configure = nullptr;
};
