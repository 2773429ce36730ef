/*
 * Shows the payroll's employees one at a time and lets the user add, edit and delete them:
 * LoadEmployees reads every employee into m_employees and the picker combo, in the same order, and
 * showRecord and showEmployee fill the 33 line edits, Remarks and the two account lists from the
 * row at m_current, which is -1 when none is shown. EditPayrollRecord reads the row again, keeps
 * its fields as stored and as displayed in m_opened, and enters Edit mode; accept reads the boxes
 * back through readBoxes and saves them with m_opened, then reloads the list and selects the saved
 * ID. AddEmployee takes the next free ID into m_newId, which readBoxes and accept use. One
 * eventFilter drives the keyboard and mouse for every box: Enter, Down and Up move between fields,
 * F2 or a double-click opens a picker, and a press while browsing opens the New/Edit/Delete
 * chooser.
 */
#include "payroll/window/EmployeeTab.h"

#include "payroll/PayrollMessages.h"
#include "payroll/PayrollSources.h"
#include "payroll/window/PayrollHost.h"
#include "platform/BoxCaption.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/DateText.h"
#include "platform/ErrorTitle.h"
#include "platform/MessageBox.h"
#include "platform/PickerCombo.h"
#include "platform/RecordSource.h"
#include "platform/RecordTable.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"
#include "shell/SpecialChar.h"
#include "startup/CUI.h"
#include "startup/Globals.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ControlBuilders;
using namespace Payroll;

namespace {

// Boxes 8 to 11, 13 and 15 to 31 hold amounts or amount texts.
bool isAmountBox(int i)
{
    // Box 12 (hours) and box 14 (vacation rate) fall outside, so they are not right-aligned,
    // reformatted on leaving or checked on Enter; box 32 is the starting date.
    return (i >= 8 && i <= 11) || i == 13 || (i >= 15 && i <= 31);
}

// Boxes 15 to 31 hold an amount or a percentage.
bool isPercentBox(int i)
{
    // Box 15 is the tax and 16 to 31 are the deduction pairs, so only these accept a typed "%".
    return i >= 15 && i <= 31;
}

// The picker a box opens and where it is placed: offsets in twips and the frame of the box.
struct BoxPicker {
    // y and x are the offsets handed to the calendar or calculator; frame indexes m_frame (0
    // personal, 1 wages, 2 deductions), and -1 means no frame.
    enum Kind { None, SpecialChar, Calendar, Calculator } kind;
    int y = 0;
    int x = 0;
    int frame = -1;
};

// Boxes 0 to 4 get the special-character chooser and 7 and 32 the calendar, placed in the personal
// frame. Boxes 8 to 10 get the calculator in the wages frame and 15 gets it in the deductions
// frame. In a deduction pair the employee's box (even, e.g. 16) has x 50 and the employer's box
// (odd, e.g. 17) has x -1050. Boxes 5, 6 and 11 to 14 open nothing.
BoxPicker pickerOf(int i)
{
    if (i <= 4)
        return {BoxPicker::SpecialChar};
    if (i == 7 || i == 32)
        return {BoxPicker::Calendar, -1700, 50, 0};
    if ((i >= 8 && i <= 10) || i == 15)
        return {BoxPicker::Calculator, 950, 50, i == 15 ? 2 : 1};
    if (i >= 16 && i <= 31)
        return {BoxPicker::Calculator, -2450, i % 2 == 0 ? 50 : -1050, 2};
    return {BoxPicker::None};
}

// Text that does not parse as an amount comes back unchanged and untrimmed, so a deduction written
// in another form stays as typed.
QString formatted(const QString& text)
{
    const auto amount = Currency::parse(text.trimmed());
    return amount ? amount->format() : text;
}

} // namespace

// The boxes start read-only; the employee list stays empty until LoadEmployees runs.
EmployeeTab::EmployeeTab(PayrollHost& host, QWidget* parent) : ModuleTab(parent), m_host(host)
{
    createControls();
    setEditable(false);
}

QString EmployeeTab::title() const
{
    return LoadResString(PayrollText::Payroll);
}

void EmployeeTab::createControls()
{
    // Both account lists draw from this one source of expense accounts in the general database; it
    // is refreshed here and nowhere else in this file.
    m_expenseAccounts = new RecordSource(m_host.generalDb().connectionName(), this);
    m_expenseAccounts->setObjectName("Data4");
    m_expenseAccounts->setQuery(PayrollSources::accounts('E'));
    m_expenseAccounts->refresh();

    auto* employees = new PickerCombo(this);
    // A name typed that the list lacks is looked for among the employees as the books hold them,
    // the employee shown kept.
    employees->setChoosesTypedRow(true);
    // Reading the list goes through showStoredRow, so it only reloads while browsing.
    employees->setListReader([this] { showStoredRow(); });
    m_cboEmployee = employees;
    m_cboEmployee->setObjectName("cboEmployee");
    m_lblID = new QLabel(this);
    m_lblID->setObjectName("lblID");
    m_lblLastPay = new QLabel(this);
    m_lblLastPay->setObjectName("lblLastPay");

    // The maximum length of each box, indexed like m_txt. Boxes 8 to 14 get 0 here and are held to
    // amounts by limitToAmount below.
    const int limits[33] = {20, 20, 40, 40, 40, 20, 15, 15, 0,  0,  0,  0,  0,  0,  0,  10, 10,
                            10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 15};
    for (int i = 0; i < 33; ++i) {
        m_txt[size_t(i)] = box(this, indexed("txtPayroll", i), limits[i]);
        // Every box reports to eventFilter, which handles its focus, keys and mouse.
        m_txt[size_t(i)]->installEventFilter(this);
        if (isAmountBox(i))
            m_txt[size_t(i)]->setAlignment(Qt::AlignRight);
        if (i >= 8 && i <= 14)
            limitToAmount(m_txt[size_t(i)]);
        // The tax and the deductions: an amount or a percentage, all of it in view.
        if (i >= 15 && i <= 31)
            fitToLength(m_txt[size_t(i)]);
    }
    m_remarks = new QPlainTextEdit(this);
    m_remarks->setObjectName("txtRemarks");
    m_remarks->setTabChangesFocus(true);
    m_remarks->installEventFilter(this);
    // Mouse presses and double-clicks on a plain text edit arrive at its viewport, so the viewport
    // is watched as well.
    m_remarks->viewport()->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        m_account[i] = new DataCombo(this);
        m_account[i]->setObjectName(indexed("DBCombo1", i));
        m_account[i]->setListSource(m_expenseAccounts, "Number/Name", "Account Number");
        m_account[i]->installEventFilter(this);
        // After the list's own filter, so this one sees a key in the open list first.
        m_account[i]->view()->installEventFilter(this);
        // While browsing, a click on a list only gives the focus back to the host.
        connect(m_account[i], &DataCombo::clicked, this, [this] {
            if (m_host.recordMode() == ModuleMode::Browse)
                m_host.focusHideCursor();
        });
    }

    auto* top = new QHBoxLayout;
    top->addWidget(label(this, indexed("lblPayroll", 0), 483));
    m_cboEmployee->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cboEmployee->setMinimumContentsLength(30);
    top->addWidget(m_cboEmployee);
    top->addWidget(label(this, indexed("lblPayroll", 1), 247));
    top->addWidget(m_lblID);
    top->addWidget(label(this, indexed("lblPayroll", 2), 485));
    top->addWidget(m_lblLastPay);
    top->addStretch(1);

    auto* personal = new QGroupBox(this);
    personal->setObjectName(indexed("SSFrame1", 0));
    personal->setProperty("Tag", "486");
    auto* p = new QFormLayout(personal);
    p->addRow(label(this, indexed("lblPayroll", 5), 487), m_txt[0]);
    p->addRow(label(this, indexed("lblPayroll", 6), 488), m_txt[1]);
    p->addRow(label(this, indexed("lblPayroll", 7), 179), m_txt[2]);
    p->addRow(QString(), m_txt[3]);
    p->addRow(QString(), m_txt[4]);
    p->addRow(label(this, indexed("lblPayroll", 8), 131), m_txt[5]);
    m_ssnLabel = new QLabel(this);
    m_ssnLabel->setObjectName(indexed("lblPayroll", 4));
    // "S.I.N." when the system's Version text, trimmed and upper-cased, is CANADA; "S.S.N."
    // otherwise.
    m_ssnLabel->setText(SystemRs().text("Version").trimmed().toUpper() == "CANADA" ? "S.I.N." : "S.S.N.");
    p->addRow(m_ssnLabel, m_txt[6]);
    // The date boxes' calendar buttons; in browse mode they only give the focus back.
    auto withCalendar = [this](int i) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_txt[size_t(i)], 1);
        auto* button = pictureButton(this, indexed("Btn", i), CalendarGlyph);
        connect(button, &QToolButton::clicked, this, [this, i] { openPicker(i); });
        row->addWidget(button);
        row->addStretch(0);
        return row;
    };
    p->addRow(label(this, indexed("lblPayroll", 9), 490), withCalendar(7));
    p->addRow(label(this, indexed("lblPayroll", 10), 491), withCalendar(32));
    p->addRow(label(this, indexed("lblPayroll", 11), 268), m_remarks);

    auto* wages = new QGroupBox(this);
    wages->setObjectName(indexed("SSFrame1", 1));
    wages->setProperty("Tag", "492");
    auto* w = new QFormLayout(wages);
    w->addRow(label(this, indexed("lblPayroll", 12), 493), m_account[0]);
    w->addRow(label(this, indexed("lblPayroll", 13), 494), m_txt[8]);
    w->addRow(label(this, indexed("lblPayroll", 14), 495), m_txt[9]);
    w->addRow(label(this, indexed("lblPayroll", 15), 496), m_txt[10]);
    w->addRow(label(this, indexed("lblPayroll", 16), 497), m_account[1]);
    // The rates are followed by their unit: "/hr" after the wage and overtime rates, "%" after
    // the vacation rate.
    auto withUnit = [this](int i, const QString& unit, const QString& name) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_txt[size_t(i)], 1);
        auto* mark = new QLabel(unit, this);
        mark->setObjectName(name);
        row->addWidget(mark);
        return row;
    };
    w->addRow(label(this, indexed("lblPayroll", 17), 498), withUnit(11, "/hr", "lblPerHour(0)"));
    w->addRow(label(this, indexed("lblPayroll", 18), 499), m_txt[12]);
    w->addRow(label(this, indexed("lblPayroll", 19), 500), withUnit(13, "/hr", "lblPerHour(1)"));
    w->addRow(label(this, indexed("lblPayroll", 20), 501), withUnit(14, "%", "lblPercent"));

    auto* deductions = new QGroupBox(this);
    deductions->setObjectName(indexed("SSFrame1", 2));
    deductions->setProperty("Tag", "505");
    auto* d = new QGridLayout(deductions);
    d->addWidget(label(this, indexed("SSPanel1", 0), 483), 0, 1);
    d->addWidget(label(this, indexed("SSPanel1", 1), 504), 0, 2);
    d->addWidget(label(this, indexed("lblPayroll", 21), 502), 1, 0);
    d->addWidget(m_txt[15], 1, 1);
    // Slot n sits on grid row n+1, below the tax on row 1. The employee's share is in box 14+2n
    // and the employer's in 15+2n, e.g. slot 1 uses boxes 16 and 17 and slot 8 uses 30 and 31.
    for (int n = 1; n <= DeductionSlots; ++n) {
        m_deductionLabel[size_t(n - 1)] = new QLabel(this);
        m_deductionLabel[size_t(n - 1)]->setObjectName(indexed("lblPayroll", 21 + n));
        d->addWidget(m_deductionLabel[size_t(n - 1)], n + 1, 0);
        d->addWidget(m_txt[size_t(14 + 2 * n)], n + 1, 1);
        d->addWidget(m_txt[size_t(15 + 2 * n)], n + 1, 2);
    }
    d->setRowStretch(DeductionSlots + 2, 1);
    // The order must match BoxPicker::frame: 0 personal, 1 wages, 2 deductions.
    m_frame = {personal, wages, deductions};

    auto* frames = new QHBoxLayout;
    frames->addWidget(personal, 3);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(wages);
    frames->addLayout(rightColumn, 2);
    frames->addWidget(deductions, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(frames, 1);

    // Combo rows match m_employees indexes because LoadEmployees fills both in the same order.
    connect(m_cboEmployee, &QComboBox::activated, this, [this](int row) { showRecord(row); });
    setTabOrderOfFields();
}

// Tab walks the fields in the order Down does: the personal boxes and Remarks, the Wage GL
// list, salary, benefits and other income, the Other GL list, the rates, then the deductions.
void EmployeeTab::setTabOrderOfFields()
{
    QVector<QWidget*> order;
    for (int i = 0; i <= 7; ++i)
        order << m_txt[size_t(i)];
    // The starting date (32) comes straight after the birth date (7), ahead of boxes 8 onward,
    // which matches moveFrom.
    order << m_txt[32] << m_remarks << m_account[0] << m_txt[8] << m_txt[9] << m_txt[10] << m_account[1];
    for (int i = 11; i <= 31; ++i)
        order << m_txt[size_t(i)];
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Names the eight slots from the settings and hides the label and both boxes of each slot not in
// use. The hidden boxes keep their text, and readBoxes still stores it.
void EmployeeTab::DeductionFields()
{
    const Settings settings = m_host.settings();
    for (int n = 1; n <= DeductionSlots; ++n) {
        const bool used = settings.slotInUse(n - 1);
        m_deductionLabel[size_t(n - 1)]->setText(settings.deductionName[size_t(n - 1)]);
        m_deductionLabel[size_t(n - 1)]->setVisible(used);
        m_txt[size_t(14 + 2 * n)]->setVisible(used);
        m_txt[size_t(15 + 2 * n)]->setVisible(used);
    }
}

// Refreshes the slot captions and the last pay date, then shows the current employee again as held
// in memory; only the last pay date is read from the books.
bool EmployeeTab::prepare()
{
    DeductionFields();
    if (m_current >= 0) {
        showCurrentNumbers();
        showEmployee(m_employees[m_current]);
    }
    return true;
}

void EmployeeTab::showCurrentNumbers()
{
    // In Add mode the boxes belong to the new employee, so nothing is re-read.
    if (m_current < 0 || m_host.recordMode() == ModuleMode::Add)
        return;
    Employee& shown = m_employees[m_current];
    auto stored = readEmployee(m_host.othersDb(), shown.id);
    // A failed read or a vanished row leaves the label as it stands, with no message.
    if (!stored || !stored.value())
        return;
    shown.lastPay = stored.value()->lastPay;
    m_lblLastPay->setText(shown.lastPay.isValid() ? DateText::formatShort(shown.lastPay) : QString());
}

// Acts only while browsing. It reloads the list and shows the same employee by ID, or the first
// one if that employee is gone. The host is told only when the count changes: 12 listed before and
// 11 after a delete made elsewhere notifies it, but a rename does not.
void EmployeeTab::showStoredRow()
{
    if (m_host.recordMode() != ModuleMode::Browse)
        return;
    const qint64 listed = employeeCount();
    // showEmployeeById reloads by itself; LoadEmployees runs here only when nothing was shown or
    // the ID was not found.
    if (m_current < 0 || !showEmployeeById(m_employees[m_current].id))
        LoadEmployees();
    if (employeeCount() != listed)
        m_host.employeesChanged();
}

// A failed read is treated as an empty list, with no message. The combo item data is the employee
// ID. m_current is reset before the first employee, if any, is shown.
void EmployeeTab::LoadEmployees()
{
    DeductionFields();
    auto read = readEmployees(m_host.othersDb());
    m_employees = read ? read.value() : QVector<Employee>{};
    m_cboEmployee->clear();
    for (const Employee& e : m_employees)
        m_cboEmployee->addItem(e.lastName + ", " + e.firstName, e.id);
    m_current = -1;
    if (m_employees.isEmpty())
        clearBoxes();
    else
        showRecord(0);
}

void EmployeeTab::showRecord(int row)
{
    // Out-of-range rows, such as -1 from a combo with no choice, are ignored.
    if (row < 0 || row >= m_employees.size())
        return;
    m_current = row;
    m_cboEmployee->setCurrentIndex(row);
    showEmployee(m_employees[row]);
}

void EmployeeTab::showEmployee(const Employee& e)
{
    m_lblID->setText(QString::number(e.id));
    m_lblLastPay->setText(e.lastPay.isValid() ? DateText::formatShort(e.lastPay) : QString());
    // Only the first 16 entries are given; the loop below sets boxes 0 to 15 from them, and the
    // deduction and date boxes are set separately. A missing salary shows as an empty Currency
    // formatted.
    const QString texts[33] = {e.lastName,
                               e.firstName,
                               e.address[0],
                               e.address[1],
                               e.address[2],
                               e.phone,
                               e.ssn,
                               e.birthDate.isValid() ? DateText::formatShort(e.birthDate) : QString(),
                               e.salary.value_or(Currency()).format(),
                               e.benefits.format(),
                               e.other.format(),
                               e.hourlyRate.format(),
                               QString::number(e.hours),
                               e.overtimeRate.format(),
                               QString::number(e.vacationRate),
                               formatted(e.tax)};
    for (int i = 0; i < 16; ++i)
        m_txt[size_t(i)]->setText(texts[i]);
    for (int n = 1; n <= DeductionSlots; ++n) {
        // Deductions are text and may hold an amount or a percentage; formatting touches only the
        // ones that parse as amounts.
        m_txt[size_t(14 + 2 * n)]->setText(formatted(e.deduction[size_t(n - 1)]));
        m_txt[size_t(15 + 2 * n)]->setText(formatted(e.employerDeduction[size_t(n - 1)]));
    }
    m_txt[32]->setText(e.startingDate.isValid() ? DateText::formatShort(e.startingDate) : QString());
    m_remarks->setPlainText(e.remarks);
    m_account[0]->setBoundText(e.wageType);
    m_account[1]->setBoundText(e.otherGl);
}

// Leaves m_current and m_employees as they are.
void EmployeeTab::clearBoxes()
{
    for (QLineEdit* b : m_txt)
        b->clear();
    m_remarks->clear();
    m_account[0]->clearChoice();
    m_account[1]->clearChoice();
    m_lblID->clear();
    m_lblLastPay->clear();
}

void EmployeeTab::setEditable(bool editable)
{
    for (QLineEdit* b : m_txt)
        b->setReadOnly(!editable);
    m_remarks->setReadOnly(!editable);
    m_account[0]->setLocked(!editable);
    m_account[1]->setLocked(!editable);
    // The employee picker is disabled while a record is open, so the shown row cannot change in
    // the middle of an edit.
    m_cboEmployee->setEnabled(!editable);
}

void EmployeeTab::AddEmployee()
{
    if (!WriteAccess::require())
        return;
    // The host may refuse to enter Add mode, so the mode is checked again before anything changes.
    m_host.enterEntryMode(ModuleMode::Add);
    if (m_host.recordMode() != ModuleMode::Add)
        return;
    m_cboEmployee->setCurrentIndex(-1);
    auto id = nextEmployeeId(m_host.othersDb());
    // If the next ID cannot be read, 1 is shown; accept reports any ID the save actually used
    // instead.
    m_newId = id ? id.value() : 1;
    clearBoxes();
    m_lblID->setText(QString::number(m_newId));
    for (int i : {8, 9, 10, 11, 12, 13, 14})
        m_txt[size_t(i)]->setText(i == 12 || i == 14 ? "0" : "0.00");
    m_txt[0]->setFocus();
}

// Edit starts from the employee as the books hold it now: a pay posted from another window or
// copy, or a change made there, may have moved the row on since the list was read.
void EmployeeTab::EditPayrollRecord()
{
    if (!WriteAccess::require() || m_current < 0)
        return;
    const Employee& listed = m_employees[m_current];
    auto read = readEmployee(m_host.othersDb(), listed.id);
    // On a failed read the error is shown; if the row is gone, its ID and name are. The list is
    // then reloaded and the host told.
    if (!read || !read.value()) {
        MsgBox(read ? employeeGoneText(listed.id, listed.fullName()) : read.error().message(), vbCritical,
               title());
        LoadEmployees();
        m_host.employeesChanged();
        return;
    }
    m_employees[m_current] = *read.value();
    showEmployee(m_employees[m_current]);
    // held is the row as stored; shown is the same row as the boxes read it back once displayed,
    // so formatting alone does not count as a change. If the boxes cannot be read, shown falls
    // back to held.
    m_opened.held = employeeFields(m_employees[m_current]);
    const auto shown = readBoxes();
    m_opened.shown = shown ? employeeFields(shown.value()) : m_opened.held;
    m_opened.labels = fieldLabels();
    m_host.enterEntryMode(ModuleMode::Edit);
    m_txt[0]->setFocus();
}

// Reloads the list each time. If the ID is missing it returns false, leaving the first employee
// shown by LoadEmployees (or empty boxes).
bool EmployeeTab::showEmployeeById(qint32 id)
{
    LoadEmployees();
    for (int row = 0; row < m_employees.size(); ++row) {
        if (m_employees[row].id == id) {
            showRecord(row);
            return true;
        }
    }
    return false;
}

void EmployeeTab::DeleteEmployee()
{
    if (!WriteAccess::require() || m_current < 0)
        return;
    const Employee& e = m_employees[m_current];
    // The name comes from the boxes, first name then last, as shown.
    const QString question = LoadResString(293) + " " + m_txt[1]->text() + " " + m_txt[0]->text() + "?";
    // The default button is No; a refused delete shows its error and keeps the list as it is.
    if (MsgBox(question, vbYesNo + vbQuestion + vbDefaultButton2) == vbYes) {
        if (auto deleted = deleteEmployee(m_host.othersDb(), e.id); !deleted) {
            MsgBox(deleted.error().message(), vbOKOnly, errorTitle(deleted.error(), title()));
            return;
        }
        LoadEmployees();
        m_host.employeesChanged();
    }
}

// A deduction is called by its name, the employer's share by its heading and the deduction's name
// ("Employer Premium: Pension Payable").
EditedRow::Labels EmployeeTab::fieldLabels() const
{
    // Each pair ties a stored column name to the control whose caption names it in messages about
    // changes.
    QVector<QPair<QString, const QWidget*>> boxes{{"Last Name", m_txt[0]},
                                                  {"First Name", m_txt[1]},
                                                  {"Address1", m_txt[2]},
                                                  {"Address2", m_txt[3]},
                                                  {"Address3", m_txt[4]},
                                                  {"Phone", m_txt[5]},
                                                  {"SSN", m_txt[6]},
                                                  {"Birth Date", m_txt[7]},
                                                  {"Starting Date", m_txt[32]},
                                                  {"Remarks", m_remarks},
                                                  {"Wage Type", m_account[0]},
                                                  {"Salary", m_txt[8]},
                                                  {"Benefits", m_txt[9]},
                                                  {"Other", m_txt[10]},
                                                  {"Other GL", m_account[1]},
                                                  {"Hourly Rate", m_txt[11]},
                                                  {"Hours", m_txt[12]},
                                                  {"Overtime Rate", m_txt[13]},
                                                  {"Vacation Rate", m_txt[14]},
                                                  {"Tax", m_txt[15]}};
    for (int n = 1; n <= DeductionSlots; ++n)
        boxes.append({QString("Deduction %1").arg(n), m_txt[size_t(14 + 2 * n)]});
    EditedRow::Labels labels = BoxCaption::labels(boxes);
    // The employer column's heading; if it cannot be found, only the deduction's caption is used.
    const auto* employer = findChild<QLabel*>(indexed("SSPanel1", 1));
    for (int n = 1; n <= DeductionSlots; ++n) {
        labels.insert(QString("Employer Ded%1").arg(n),
                      BoxCaption::joined(employer ? employer->text() : QString(),
                                         BoxCaption::of(m_txt[size_t(14 + 2 * n)])));
    }
    return labels;
}

Result<Employee> EmployeeTab::readBoxes() const
{
    // Starts from the listed employee, so fields not on screen, such as the last pay date, carry
    // over. Add mode starts from a blank employee with m_newId.
    Employee e =
        m_host.recordMode() == ModuleMode::Add || m_current < 0 ? Employee{} : m_employees[m_current];
    if (m_host.recordMode() == ModuleMode::Add)
        e.id = m_newId;
    e.lastName = m_txt[0]->text().trimmed();
    e.firstName = m_txt[1]->text().trimmed();
    for (int i = 0; i < 3; ++i)
        e.address[size_t(i)] = m_txt[size_t(2 + i)]->text();
    e.phone = m_txt[5]->text();
    e.ssn = m_txt[6]->text();
    // An empty box gives a null QDate, stored as no date; an unreadable one gives nullopt and
    // refuses the whole read.
    auto dateOf = [](const QLineEdit* b) -> std::optional<QDate> {
        const QString text = b->text().trimmed();
        if (text.isEmpty())
            return QDate();
        return DateText::parse(text);
    };
    const auto birth = dateOf(m_txt[7]);
    const auto start = dateOf(m_txt[32]);
    // The refusal's number is what lets mend find the box to focus.
    if (!birth || !start)
        return stringError(ErrorKind::InvalidInput, PayrollText::EnterValidDate);
    e.birthDate = *birth;
    e.startingDate = *start;
    e.remarks = m_remarks->toPlainText();
    e.wageType = m_account[0]->boundText().toString();
    e.otherGl = m_account[1]->boundText().toString();
    auto amountOf = [](const QLineEdit* b) { return Currency::parse(b->text().trimmed()); };
    const auto salary = amountOf(m_txt[8]);
    const auto benefits = amountOf(m_txt[9]);
    const auto other = amountOf(m_txt[10]);
    const auto rate = amountOf(m_txt[11]);
    const auto hours = amountOf(m_txt[12]);
    const auto overtime = amountOf(m_txt[13]);
    const auto vacation = amountOf(m_txt[14]);
    // One unreadable amount among boxes 8 to 14 refuses the whole read with EnterCurrencyValue.
    if (!salary || !benefits || !other || !rate || !hours || !overtime || !vacation)
        return stringError(ErrorKind::InvalidInput, PayrollText::EnterCurrencyValue);
    e.salary = *salary;
    e.benefits = *benefits;
    e.other = *other;
    e.hourlyRate = *rate;
    // Hours and the vacation rate go through the amount parser, so they accept the same
    // characters, and are stored as doubles.
    e.hours = hours->toDouble();
    e.overtimeRate = *overtime;
    e.vacationRate = vacation->toDouble();
    // The tax and the deductions are stored as trimmed text without any check here.
    e.tax = m_txt[15]->text().trimmed();
    for (int n = 1; n <= DeductionSlots; ++n) {
        e.deduction[size_t(n - 1)] = m_txt[size_t(14 + 2 * n)]->text().trimmed();
        e.employerDeduction[size_t(n - 1)] = m_txt[size_t(15 + 2 * n)]->text().trimmed();
    }
    return e;
}

void EmployeeTab::accept()
{
    // The mode is read before the save, because leaving entry mode changes it and the Add check at
    // the end needs it.
    const int mode = m_host.recordMode();
    if (mode == ModuleMode::Browse)
        return;
    auto e = readBoxes();
    if (!e) {
        MsgBox(e.error().message(), vbInformation, title());
        // Shows the message and puts the focus on the box that failed.
        mend(e.error());
        return;
    }
    // A save that fails, for whatever reason, keeps the mode and what was typed; one that another
    // window or copy overtook shows the employee again as the books hold it now.
    auto saved = saveEmployee(m_host.othersDb(), e.value(), mode == ModuleMode::Add, m_opened);
    if (!saved) {
        if (EditedRow::isChangedMeanwhile(saved.error())) {
            MsgBox(saved.error().message(), vbExclamation, title());
            // Leaves entry mode first, so showEmployeeById reloads and shows the row as now
            // stored.
            cancel();
            showEmployeeById(e.value().id);
            m_host.employeesChanged();
            return;
        }
        // A ReadOnly refusal shows no message and moves no focus here; in every failed case the
        // mode and the typed text are kept.
        if (saved.error().kind != ErrorKind::ReadOnly) {
            MsgBox(saved.error().message(), vbInformation, errorTitle(saved.error(), title()));
            mend(saved.error());
        }
        return;
    }
    // The saved value is the ID the row was stored under; the list is reloaded and that employee
    // selected before entry mode ends.
    showEmployeeById(saved.value());
    m_host.employeesChanged();
    m_host.leaveEntryMode();
    // Another copy that added an employee meanwhile took the ID shown: this one took the next.
    if (mode == ModuleMode::Add && saved.value() != m_newId)
        MsgBox(RecordTable::savedAsText(QStringLiteral("employee"), saved.value(), m_newId), vbInformation,
               title());
}

// The date or the amount that could not be read, or else the last name.
void EmployeeTab::mend(const Error& refusal)
{
    QLineEdit* box = m_txt[0];
    // Checks the given boxes in order and moves box to the first whose trimmed text the reader
    // refuses. For example, an unreadable birth date with a valid starting date lands on box 7. If
    // the refusal is of another kind, or every box reads, the last name box is kept.
    auto firstUnread = [this, &box](std::initializer_list<int> boxes, bool (*read)(const QString&)) {
        for (int i : boxes) {
            if (!read(m_txt[size_t(i)]->text().trimmed())) {
                box = m_txt[size_t(i)];
                return;
            }
        }
    };
    if (refusal.number == PayrollText::EnterValidDate)
        firstUnread({7, 32},
                    [](const QString& text) { return text.isEmpty() || DateText::parse(text).has_value(); });
    else if (refusal.number == PayrollText::EnterCurrencyValue)
        firstUnread({8, 9, 10, 11, 12, 13, 14},
                    [](const QString& text) { return Currency::parse(text).has_value(); });
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

// Shows the current employee again from memory, not from the books. After an add, m_current still
// points at the employee shown before.
void EmployeeTab::cancel()
{
    if (m_current >= 0 && m_current < m_employees.size())
        showEmployee(m_employees[m_current]);
    else if (!m_employees.isEmpty())
        showRecord(0);
    else
        clearBoxes();
    m_host.leaveEntryMode();
}

// Only Return while browsing is taken, and it opens the command chooser; the second argument is
// unused. True means the key was consumed.
bool EmployeeTab::keyPress(int keyCode, int)
{
    if (keyCode != VbKey::Return || m_host.recordMode() != ModuleMode::Browse)
        return false;
    chooseCommand();
    return true;
}

// The New/Edit/Delete chooser; each command checks the user's rights itself.
void EmployeeTab::chooseCommand()
{
    // 1, 2 and 3 are New, Edit and Delete; any other answer does nothing.
    switch (BoxDialogs::askNewEditDelete(this)) {
    case 1:
        AddEmployee();
        break;
    case 2:
        EditPayrollRecord();
        break;
    case 3:
        DeleteEmployee();
        break;
    default:
        break;
    }
    // Still browsing means the command was cancelled, refused or was Delete, so the focus goes
    // back to the host.
    if (m_host.recordMode() == ModuleMode::Browse)
        m_host.focusHideCursor();
}

// The picker of box i (of Remarks when i is -1), in add or edit mode only.
void EmployeeTab::openPicker(int i)
{
    // Every caller reaches this in Browse mode too (double-click), where no picker opens.
    if (m_host.recordMode() == ModuleMode::Browse) {
        m_host.focusHideCursor();
        return;
    }
    if (i < 0) {
        // The chooser runs modally before returning.
        SpecialChar::OpenSpecialChar(m_remarks)->exec();
        return;
    }
    const BoxPicker p = pickerOf(i);
    QLineEdit* b = m_txt[size_t(i)];
    QWidget* frame = p.frame >= 0 ? m_frame[size_t(p.frame)] : nullptr;
    switch (p.kind) {
    case BoxPicker::SpecialChar:
        SpecialChar::OpenSpecialChar(b)->exec();
        break;
    case BoxPicker::Calendar:
        // Placed relative to this tab's parent and the frame of the box, at the offsets from
        // pickerOf.
        BoxDialogs::openCalendar(b, p.y, p.x, parentWidget(), frame);
        break;
    case BoxPicker::Calculator:
        BoxDialogs::openCalculator(b, p.y, p.x, parentWidget(), frame);
        break;
    case BoxPicker::None:
        break;
    }
}

// A character typed at the start of a box replaces its text, upper-cased; Backspace there
// empties the box. The amount boxes then take only blanks, commas, points, digits and the sign,
// and "%" in the deduction boxes. True when the key was handled here.
bool EmployeeTab::typedKey(int i, QKeyEvent* key)
{
    QLineEdit* b = m_txt[size_t(i)];
    // Ctrl and Alt combinations go on unhandled, so shortcuts keep working.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // A selection makes this false, so typing over selected text replaces it in the usual way.
    const bool atStart = b->cursorPosition() == 0 && !b->hasSelectedText();
    if (key->key() == Qt::Key_Backspace) {
        if (atStart)
            b->clear();
        return atStart;
    }
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    // For example, "a" typed at the start of box 0 clears it and inserts "A"; "5" typed at the
    // start of box 8 clears it and then goes to the line edit, since upper-casing changed nothing.
    const QChar c = atStart ? text.at(0).toUpper() : text.at(0);
    // A key an amount box refuses leaves it as it stands, its figure included.
    if (i >= 8 && i <= 31) {
        const bool taken =
            c.isDigit() || c == ' ' || c == ',' || c == '.' || c == '-' || (c == '%' && isPercentBox(i));
        // A refused key is swallowed: "x" typed in box 9 changes nothing.
        if (!taken)
            return true;
    }
    if (atStart)
        b->clear();
    // When upper-casing leaves the character as it is, the key goes on to the line edit to insert
    // itself.
    if (c == text.at(0))
        return false;
    b->insert(QString(c));
    return true;
}

// Down goes 7→32→Remarks and 10→Other GL list, and from 31 it saves. Otherwise it goes to the next
// box, or to the accept button when that box is hidden in an unused slot: with slot 3 unused, Down
// from 19 reaches the button. Up goes 8→Wage GL, 11→Other GL, 32→7 and 7→6; from box 0 it stays
// put.
void EmployeeTab::moveFrom(int i, bool down)
{
    QWidget* next = nullptr;
    if (down) {
        if (i == 7)
            next = m_txt[32];
        else if (i == 32)
            next = m_remarks;
        else if (i == 10)
            next = m_account[1];
        else if (i == 31) {
            accept();
            return;
        } else if (i < 31) {
            next = m_txt[size_t(i + 1)]->isHidden() ? static_cast<QWidget*>(m_host.acceptButton())
                                                    : m_txt[size_t(i + 1)];
        }
    } else {
        if (i == 8)
            next = m_account[0];
        else if (i == 11)
            next = m_account[1];
        else if (i == 32)
            next = m_txt[7];
        else if (i == 7)
            next = m_txt[6];
        else if (i > 0)
            next = m_txt[size_t(i - 1)];
    }
    // An invisible target, such as a hidden deduction box reached by Up, leaves the focus where it
    // is.
    if (next && next->isVisible())
        next->setFocus(Qt::TabFocusReason);
}

// The account lists: entered while a record is open, the list drops down; Enter drops it down
// or closes it on the highlighted account (the focus stays); a double-click moves on, from Wage
// GL to Salary and from Other GL to Wage Rate. While browsing they pass the focus on.
bool EmployeeTab::accountListEvent(int i, QObject* watched, QEvent* event)
{
    DataCombo* list = m_account[i];
    const bool editing = m_host.recordMode() != ModuleMode::Browse;
    const bool enter = event->type() == QEvent::KeyPress
                       && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
                           || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    // Returning false lets the open list take the Enter and choose the highlighted account; the
    // marker then tells the combo's own KeyPress that this Enter is spent.
    if (watched == list->view()) {
        // The open list takes the highlighted account, closes and hands its Enter on to the
        // picker: that Enter closed the list and goes no further.
        if (enter)
            m_closedByEnter = list;
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        // Only a real focus move counts, not a window regaining focus.
        if (!focusMoved(event))
            return false;
        if (!editing)
            m_host.focusHideCursor();
        else if (isVisible())
            list->showPopup();
        return false;
    case QEvent::KeyPress:
        if (!enter || !editing)
            return false;
        // The Enter that closed the list clears the marker and is swallowed instead of reopening
        // the list; any other Enter while editing drops the list down.
        if (m_closedByEnter == list)
            m_closedByEnter = nullptr;
        else
            list->showPopup();
        return true;
    case QEvent::MouseButtonDblClick:
        if (editing)
            (i == 0 ? m_txt[8] : m_txt[11])->setFocus(Qt::TabFocusReason);
        // A double-click while browsing is left to the list.
        return editing;
    default:
        return false;
    }
}

bool EmployeeTab::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 2; ++i) {
        // The account lists are checked first, since their popup views are watched as well.
        if (watched == m_account[i] || watched == m_account[i]->view())
            return accountListEvent(i, watched, event);
    }
    for (int i = 0; i < 33; ++i) {
        if (watched != m_txt[size_t(i)])
            continue;
        QLineEdit* b = m_txt[size_t(i)];
        const bool editing = m_host.recordMode() != ModuleMode::Browse;
        // Entering a box while browsing hands the focus back to the host; while editing, the box
        // is highlighted.
        if (event->type() == QEvent::FocusIn && focusMoved(event)) {
            if (!editing)
                m_host.focusHideCursor();
            else
                FocusHighlighter.onGotFocus();
        } else if (event->type() == QEvent::FocusOut && focusMoved(event) && editing) {
            FocusHighlighter.onLostFocus(b);
            // Leaving an amount box rewrites a readable amount in currency format; unreadable text
            // stays as typed.
            if (isAmountBox(i))
                b->setText(formatted(b->text()));
        } else if (event->type() == QEvent::KeyPress && editing) {
            auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Enter refuses to leave an amount box whose text does not parse, and keeps the
                // focus there; Down and Up move without this check.
                if (isAmountBox(i) && !Currency::parse(b->text().trimmed())) {
                    MsgBox(LoadResString(PayrollText::EnterCurrencyValue), vbInformation, title());
                    b->setFocus();
                    return true;
                }
                moveFrom(i, true);
                return true;
            case Qt::Key_Down:
                moveFrom(i, true);
                return true;
            case Qt::Key_Up:
                moveFrom(i, false);
                return true;
            case Qt::Key_Escape:
                // Escape cancels through the module window rather than calling cancel directly.
                moduleWindow()->cancelEntry();
                return true;
            case Qt::Key_F2:
                openPicker(i);
                return true;
            default:
                break;
            }
            // Other keys go to typedKey, which decides whether the line edit sees them.
            return typedKey(i, key);
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            openPicker(i);
            return true;
        } else if (event->type() == QEvent::MouseButtonPress && !editing && isVisible()) {
            chooseCommand();
            return true;
        }
        return false;
    }
    // Remarks gets the special-character chooser by F2 while editing and by double-click in any
    // mode; a press while browsing opens the chooser, as the boxes do.
    if (watched == m_remarks || watched == m_remarks->viewport()) {
        const bool editing = m_host.recordMode() != ModuleMode::Browse;
        if (event->type() == QEvent::KeyPress && editing
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            openPicker(-1);
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            openPicker(-1);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && !editing && isVisible()) {
            chooseCommand();
            return true;
        }
        return false;
    }
    // Events from any other watched object go to the base tab.
    return ModuleTab::eventFilter(watched, event);
}
