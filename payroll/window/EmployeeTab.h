#pragma once

#include "payroll/PayrollRecords.h"

#include "shell/ModuleTab.h"

#include <QVector>
#include <array>

class DataCombo;
class PayrollHost;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class RecordSource;

// The Employee tab of the payroll window: one employee's record, chosen from `cboEmployee`;
// New, Edit and Delete with Accept and Cancel. Showing an employee never writes it.
class EmployeeTab : public ModuleTab {
    Q_OBJECT

public:
    EmployeeTab(PayrollHost& host, QWidget* parent = nullptr);

    QString toolbarButtons() const override { return QStringLiteral("ADE"); }
    bool prepare() override;
    // The last pay date as stored now: a pay posted on the Wages tab or by another copy moves it.
    void showCurrentNumbers() override;
    // While browsing, the employees as the books hold them now, the one shown kept while it is
    // still on record: another copy may have paid, changed, added or deleted some meanwhile.
    void showStoredRow() override;
    QString unsavedWorkQuestion() const override { return recordNotSavedQuestion(); }
    void newRecord() override { AddEmployee(); }
    void editRecord() override { EditPayrollRecord(); }
    void deleteRecord() override { DeleteEmployee(); }
    void accept() override;
    void cancel() override;
    int recordCount() const override { return int(m_employees.size()); }
    int currentRecord() const override { return m_current; }
    void showRecord(int row) override;
    void addEditMode() override { setEditable(true); }
    void acceptCancelMode() override { setEditable(false); }
    // Enter in the hidden box while browsing opens the New/Edit/Delete chooser.
    bool keyPress(int keyCode, int shift) override;

    void AddEmployee();
    void EditPayrollRecord();
    void DeleteEmployee();
    // The employees by name into `cboEmployee`; the first is shown.
    void LoadEmployees();
    qint64 employeeCount() const { return m_employees.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void setTabOrderOfFields();
    bool accountListEvent(int i, QObject* watched, QEvent* event);
    void DeductionFields();
    void showEmployee(const Payroll::Employee& employee);
    // The employees read again and the one of `id` shown; false when the books no longer hold it.
    bool showEmployeeById(qint32 id);
    void clearBoxes();
    Result<Payroll::Employee> readBoxes() const;
    // The labels of the boxes that show the employee's columns.
    EditedRow::Labels fieldLabels() const;
    // Gives the keys to the box a refused employee is mended in, its text selected.
    void mend(const Error& refusal);
    void setEditable(bool editable);
    void moveFrom(int index, bool down);
    void chooseCommand();
    void openPicker(int index);
    bool typedKey(int index, QKeyEvent* key);
    QString title() const;

    PayrollHost& m_host;
    QComboBox* m_cboEmployee = nullptr;
    QLabel* m_lblID = nullptr;
    QLabel* m_lblLastPay = nullptr;
    std::array<QLineEdit*, 33> m_txt{};
    QPlainTextEdit* m_remarks = nullptr;
    DataCombo* m_account[2] = {};              // DBCombo1(0) Wage Type, DBCombo1(1) Other GL
    RecordSource* m_expenseAccounts = nullptr; // Data4
    std::array<QLabel*, Payroll::DeductionSlots> m_deductionLabel{};
    QLabel* m_ssnLabel = nullptr;      // lblPayroll(4)
    std::array<QWidget*, 3> m_frame{}; // SSFrame1(0) to SSFrame1(2)

    QVector<Payroll::Employee> m_employees;
    int m_current = -1;
    // The employee Edit opened, as read and as the boxes showed it (EditedRow).
    EditedRow::Opened m_opened;
    qint32 m_newId = 0;
    // The account list whose open list an Enter closed; the Enter it passes on is spent.
    DataCombo* m_closedByEnter = nullptr;
};
