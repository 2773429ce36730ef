/*
 * Builds the payroll module window. Load opens the general and the payroll databases under fixed
 * connection names, adds the four tabs, loads the employees and the configuration, and then
 * enables tabs by employee count and user permission. The PayrollHost methods give the tabs both
 * connections and read the settings afresh on every call, falling back to defaults when a read
 * fails. The destructor closes both named connections.
 */
#include "payroll/window/frmPayroll.h"

#include "ledger/GeneralOpening.h"
#include "payroll/window/ConfigureTab.h"
#include "payroll/window/EmployeeTab.h"
#include "payroll/window/PayrollReportsTab.h"
#include "payroll/window/WagesTab.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"

#include <QAction>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>

const QString frmPayroll::OthersConnection = QStringLiteral("PayrollDb");
const QString frmPayroll::GeneralConnection = QStringLiteral("PayrollGeneralDb");

namespace {

const QVector<ModuleWindow::ToolbarButton>& payrollToolbar()
{
    // Built on the first call and shared by every payroll window after that.
    static const QVector<ModuleWindow::ToolbarButton> buttons{{'A', 231}, {'D', 293}, {'E', 232}, {'P', 379},
                                                              {'M', 546}, {'H', 234}, {'N', 235}, {'X', 233}};
    return buttons;
}

} // namespace

frmPayroll::frmPayroll(QWidget* parent) : ModuleWindow(payrollToolbar(), 1061, parent)
{
    setObjectName("frmPayroll");
    setProperty("Tag", "507");
    setAttribute(Qt::WA_DeleteOnClose);
}

frmPayroll::~frmPayroll()
{
    Db::close(OthersConnection);
    Db::close(GeneralConnection);
}

frmPayroll* frmPayroll::open()
{
    auto* window = new frmPayroll;
    return loadedOrNone(window, window->Load());
}

bool frmPayroll::Load()
{
    showStatusTitle(LoadResString(506));
    // The general database is opened first. If it fails, the payroll database is never opened, the
    // error is shown, and Load returns false.
    auto general = openGeneralDatabase(GeneralConnection);
    if (!general) {
        MsgBox(general.error().message(), vbCritical);
        return false;
    }
    auto others = OpenOthersDb(OthersDbPath(), OthersConnection);
    if (!others) {
        MsgBox(others.error().message(), vbCritical);
        return false;
    }

    // The tabs are made only after both databases have opened. applyEmployeeLimit addresses them
    // by position in this order: 1 is Wages and 2 is Reports.
    m_employee = new EmployeeTab(*this);
    m_wages = new WagesTab(*this);
    m_reports = new PayrollReportsTab(*this);
    m_configure = new ConfigureTab(*this);
    addTab(m_employee, 483);
    addTab(m_wages, 484);
    addTab(m_reports, 177);
    addTab(m_configure, 303);
    LocalizeForm(this);

    // Employees are loaded before the count and the tab limits, because both read employeeCount.
    m_employee->LoadEmployees();
    m_configure->load();
    showEmployeeCount();
    applyEmployeeLimit();
    startTabs();
    return true;
}

void frmPayroll::showEmployeeCount()
{
    showRecordCount(LoadResString(508) + ": " + QLocale().toString(qlonglong(m_employee->employeeCount())));
}

void frmPayroll::applyEmployeeLimit()
{
    // With no employees, Wages and Reports are both disabled. With employees and UserPermission 1,
    // Reports is enabled but Wages stays disabled.
    const bool any = m_employee->employeeCount() > 0;
    const bool readOnly = UserPermission == 1;
    tabControl()->setTabEnabled(1, any && !readOnly);
    tabControl()->setTabEnabled(2, any);
}

void frmPayroll::employeesChanged()
{
    showEmployeeCount();
    applyEmployeeLimit();
}

QSqlDatabase frmPayroll::othersDb() const
{
    // Passing false fetches the named connection without opening it.
    return QSqlDatabase::database(OthersConnection, false);
}

QSqlDatabase frmPayroll::generalDb() const
{
    return QSqlDatabase::database(GeneralConnection, false);
}

Payroll::Settings frmPayroll::settings() const
{
    auto read = Payroll::readSettings(othersDb());
    // A failed read gives default Settings. The deduction names from the general database are
    // still read onto them.
    Payroll::Settings s = read ? read.value() : Payroll::Settings{};
    Payroll::readDeductionNames(generalDb(), s);
    return s;
}

Payroll::LedgerSettings frmPayroll::ledgerSettings() const
{
    auto read = Payroll::readLedgerSettings(generalDb());
    return read ? read.value() : Payroll::LedgerSettings{};
}

void frmPayroll::enterEntryMode(qint16 mode)
{
    // The mode is stored before AddEditMode runs.
    RecordMode = mode;
    AddEditMode();
}

void frmPayroll::leaveEntryMode()
{
    AcceptCancelMode();
    // Tab enabling is worked out again from the current count and permission.
    applyEmployeeLimit();
    focusHideCursor();
}

QPushButton* frmPayroll::acceptButton() const
{
    return ModuleWindow::acceptButton();
}

QAction* frmPayroll::postButton() const
{
    return button('M');
}
