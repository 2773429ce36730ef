#pragma once

#include "platform/ReportJob.h"

#include "shell/ModuleTab.h"

#include <QTemporaryDir>

class PayrollHost;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

// The Reports tab of the payroll window: the list of employees, or the employee reports of all
// employees or of one, and Print.
class PayrollReportsTab : public ModuleTab {
    Q_OBJECT

public:
    PayrollReportsTab(PayrollHost& host, QWidget* parent = nullptr);

    QString toolbarButtons() const override { return QStringLiteral("P"); }
    bool prepare() override;
    void printRecords() override { PrintPayrollReport(); }
    bool isReportsTab() const override { return true; }

    void PrintPayrollReport();
    // The report job Print runs; tests choose where it prints.
    ReportJob& Report1() { return m_report; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void optionsChanged();
    // The employees' names in the employee box, as the books hold them.
    void fillEmployees();

    PayrollHost& m_host;
    QRadioButton* m_optReport[2] = {};
    QGroupBox* m_fraScope = nullptr;
    QRadioButton* m_optScope[2] = {};
    QWidget* m_pnlEmployeeList = nullptr;
    QComboBox* m_combo1 = nullptr;
    QRadioButton* m_optLastName = nullptr;
    QRadioButton* m_optFirstName = nullptr;
    QCheckBox* m_chkLetHead = nullptr;
    QCheckBox* m_chkPrintDate = nullptr;
    QCheckBox* m_chkBirthDate = nullptr;
    QCheckBox* m_chkStartDate = nullptr;
    QCheckBox* m_chkSSN = nullptr;
    ReportJob m_report;
    QTemporaryDir m_staging;
};
