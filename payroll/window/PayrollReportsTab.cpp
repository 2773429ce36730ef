/*
 * Builds the payroll window's Reports tab and prints the report chosen on it: either the list of
 * employees, or the employee reports for all employees or for one. createControls sets the
 * defaults and wires the options to optionsChanged. optionsChanged shows the scope frame and the
 * employee list only for employee reports, and hides the boxes those reports do not print. prepare
 * has to run before the tab is used: it sets the identity-number caption, fills the employee box
 * from the books and clears its choice. PrintPayrollReport reads the controls into a
 * PayrollReports::Choice, lets PayrollReports::prepare fill m_report, then runs it.
 */
#include "payroll/window/PayrollReportsTab.h"

#include "payroll/PayrollRecords.h"
#include "payroll/PayrollReports.h"
#include "payroll/window/PayrollHost.h"
#include "platform/ControlBuilders.h"
#include "platform/MessageBox.h"
#include "platform/PickerCombo.h"
#include "platform/ProgramFolder.h"
#include "platform/ReportRender.h"
#include "platform/UserRights.h"
#include "resources/StringTable.h"
#include "startup/Globals.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace ControlBuilders;

PayrollReportsTab::PayrollReportsTab(PayrollHost& host, QWidget* parent) : ModuleTab(parent), m_host(host)
{
    createControls();
}

void PayrollReportsTab::createControls()
{
    auto* reports = new QGroupBox(this);
    reports->setObjectName("SSPanel2");
    reports->setProperty("Tag", "177");
    auto* r = new QVBoxLayout(reports);
    for (int i = 0; i < 2; ++i) {
        // optReport(0) picks the list and optReport(1) the employee reports, as PrintPayrollReport
        // reads them.
        m_optReport[i] = option(reports, indexed("optReport", i), 521 + i);
        r->addWidget(m_optReport[i]);
    }
    m_fraScope = new QGroupBox(this);
    m_fraScope->setObjectName("fraScope");
    m_fraScope->setProperty("Tag", "528");
    auto* s = new QVBoxLayout(m_fraScope);
    for (int i = 0; i < 2; ++i) {
        // optScope(0) means all employees and optScope(1) one employee; they count only for
        // employee reports.
        m_optScope[i] = option(m_fraScope, indexed("optScope", i), 523 + i);
        s->addWidget(m_optScope[i]);
    }
    m_pnlEmployeeList = new QGroupBox(this);
    m_pnlEmployeeList->setObjectName("pnlEmployeeList");
    m_pnlEmployeeList->setProperty("Tag", "483");
    auto* e = new QVBoxLayout(m_pnlEmployeeList);
    auto* employees = new PickerCombo(m_pnlEmployeeList);
    // A name typed that the list lacks is looked for among the employees as the books hold them.
    employees->setChoosesTypedRow(true);
    // fillEmployees is handed to the picker as its reader, so the names it reads come from the
    // books as they stand.
    employees->setListReader([this] { fillEmployees(); });
    m_combo1 = employees;
    m_combo1->setObjectName("Combo1");
    // The filter lets eventFilter drop the list down each time the box is entered.
    m_combo1->installEventFilter(this);
    e->addWidget(m_combo1);

    auto* names = new QGroupBox(this);
    names->setObjectName("SSFrame2");
    names->setProperty("Tag", "525");
    auto* n = new QVBoxLayout(names);
    m_optLastName = option(names, "optLastName", 526);
    m_optFirstName = option(names, "optFirstName", 527);
    n->addWidget(m_optLastName);
    n->addWidget(m_optFirstName);

    auto* include = new QGroupBox(this);
    include->setObjectName("fraInclude");
    include->setProperty("Tag", "261");
    auto* c = new QVBoxLayout(include);
    m_chkLetHead = checkBox(include, "chkLetHead", 215);
    m_chkPrintDate = checkBox(include, "chkPrintDate", 216);
    m_chkBirthDate = checkBox(include, "chkBirthDate", 529);
    m_chkStartDate = checkBox(include, "chkStartDate", 530);
    // chkSSN has no caption yet: prepare gives it S.I.N. or S.S.N. by the system's version.
    m_chkSSN = new QCheckBox(include);
    m_chkSSN->setObjectName("chkSSN");
    for (QCheckBox* box : {m_chkLetHead, m_chkPrintDate, m_chkBirthDate, m_chkStartDate, m_chkSSN})
        c->addWidget(box);

    auto* left = new QVBoxLayout;
    left->addWidget(reports);
    left->addWidget(m_fraScope);
    left->addWidget(m_pnlEmployeeList);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(names);
    right->addWidget(include);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
    layout->addStretch(1);

    // Defaults are the list report, all employees, last name first and letterhead on; the scope
    // frame and employee list stay hidden until optionsChanged shows them.
    m_optReport[0]->setChecked(true);
    m_optScope[0]->setChecked(true);
    m_optLastName->setChecked(true);
    m_chkLetHead->setChecked(true);
    m_fraScope->hide();
    m_pnlEmployeeList->hide();

    for (QRadioButton* o : {m_optReport[0], m_optReport[1], m_optScope[0], m_optScope[1]})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // Only the option turning on calls optionsChanged, so a switch between two options
            // runs it once, not twice.
            if (on)
                optionsChanged();
        });
    // Clicking employee reports puts the scope back to all employees, so the employee list stays
    // hidden until One employee is chosen again.
    connect(m_optReport[1], &QRadioButton::clicked, this, [this] { m_optScope[0]->setChecked(true); });
    // One employee: the employee is chosen next. An arrow key gives the option the focus after
    // choosing it, so the focus moves on once the key is done.
    connect(m_optScope[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on && isVisible())
            QTimer::singleShot(0, m_combo1, [this] {
                // The zero-delay call runs after the key event ends; the check is made again
                // because the scope may have changed or the box been hidden by then.
                if (m_optScope[1]->isChecked() && m_combo1->isVisible())
                    m_combo1->setFocus(Qt::OtherFocusReason);
            });
    });
}

// The employee list drops down whenever it is entered.
bool PayrollReportsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_combo1 && event->type() == QEvent::FocusIn && focusMoved(event) && m_combo1->isVisible())
        QTimer::singleShot(0, m_combo1, [this] {
            if (m_combo1->hasFocus() && !m_combo1->view()->isVisible())
                m_combo1->showPopup();
        });
    return ModuleTab::eventFilter(watched, event);
}

void PayrollReportsTab::optionsChanged()
{
    const bool employees = m_optReport[1]->isChecked();
    m_fraScope->setVisible(employees);
    // The list shows only for employee reports of one employee: with the list report chosen, a
    // scope left on One still hides it.
    m_pnlEmployeeList->setVisible(employees && m_optScope[1]->isChecked());
    // The employee reports print no birth date, starting date or identity number: their boxes
    // leave the Include frame, which grows shorter. The identity number is for users who may
    // write.
    m_chkBirthDate->setVisible(!employees);
    m_chkStartDate->setVisible(!employees);
    m_chkSSN->setVisible(!employees && UserPermission != 1);
}

bool PayrollReportsTab::prepare()
{
    // The version is trimmed and uppercased before the comparison, so " canada " counts as well.
    const bool canadian = SystemRs().text("Version").trimmed().toUpper() == "CANADA";
    m_chkSSN->setText(canadian ? "S.I.N." : "S.S.N.");
    // A user with permission 1 never prints the identity number: the box is cleared here, and
    // PrintPayrollReport checks the permission again.
    if (UserPermission == 1)
        m_chkSSN->setChecked(false);
    fillEmployees();
    // No employee is chosen at first, so a one-employee report asks for one before it prints.
    m_combo1->setCurrentIndex(-1);
    optionsChanged();
    return true;
}

void PayrollReportsTab::fillEmployees()
{
    // When the books cannot be read the box stays empty and no error is shown.
    m_combo1->clear();
    auto read = Payroll::readEmployees(m_host.othersDb());
    if (read) {
        for (const Payroll::Employee& e : read.value())
            m_combo1->addItem(e.fullName(), e.id);
    }
}

void PayrollReportsTab::PrintPayrollReport()
{
    // The copy follows the books before anything is read for the report.
    if (!passReportGate(LoadResString(379)))
        return;
    PayrollReports::Choice choice;
    // The list report ignores the scope options; for employee reports, optScope(0) means all
    // employees.
    if (m_optReport[0]->isChecked())
        choice.report = PayrollReports::Report::List;
    else if (m_optScope[0]->isChecked())
        choice.report = PayrollReports::Report::AllEmployees;
    else
        choice.report = PayrollReports::Report::OneEmployee;
    if (choice.report == PayrollReports::Report::OneEmployee) {
        if (m_combo1->currentIndex() < 0) {
            MsgBox(LoadResString(550), vbInformation, LoadResString(507));
            m_combo1->setFocus(Qt::OtherFocusReason);
            return;
        }
        choice.employeeId = m_combo1->currentData().toInt();
        choice.employeeName = m_combo1->currentText();
    }
    choice.lastNameFirst = m_optLastName->isChecked();
    choice.letterhead = m_chkLetHead->isChecked();
    choice.printDate = m_chkPrintDate->isChecked();
    choice.birthDate = m_chkBirthDate->isChecked();
    choice.startDate = m_chkStartDate->isChecked();
    // Even a box left checked prints no identity number for a permission-1 user.
    choice.ssn = m_chkSSN->isChecked() && UserPermission != 1;
    choice.canadian = SystemRs().text("Version").trimmed().toUpper() == "CANADA";
    SystemRecord& system = SystemRs();
    choice.organisation = {system.text("Name"), system.text("Street"), system.text("City"),
                           system.text("State"), system.text("Zipcode")};
    choice.reportsFolder = QDir(programFolder()).filePath("Reports");
    choice.othersDbPath = OthersDbPath();
    choice.generalDbPath = GeneralDbPath();
    choice.stagingFolder = m_staging.path();
    // The destination and print file set beforehand, for instance by tests through Report1, are
    // put back after PayrollReports::prepare fills m_report.
    const ReportJob::Destination destination = m_report.destination();
    const QString file = m_report.printFileName();
    auto prepared = PayrollReports::prepare(m_report, choice);
    m_report.setDestination(destination, file);
    if (prepared)
        prepared = runReportScreenSized(m_report);
    // A failure in preparing or in running is shown under the same title the report gate used.
    if (!prepared)
        MsgBox(prepared.error().message(), vbCritical, LoadResString(379));
}
