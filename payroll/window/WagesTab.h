#pragma once

#include "payroll/PayComputation.h"
#include "payroll/PayPosting.h"
#include "payroll/PayrollRecords.h"

#include "shell/ModuleTab.h"

#include <QDate>
#include <QVector>
#include <array>
#include <optional>

class PayrollHost;
class QCheckBox;
class DataCombo;
class QComboBox;
class RecordSource;
class QLabel;
class QLineEdit;
class QListWidget;

// The Wages tab of the payroll window: the employees on the left, one employee's pay on the
// right, filled with the employee's defaults; Post posts it and Print prints its check.
class WagesTab : public ModuleTab {
    Q_OBJECT

public:
    WagesTab(PayrollHost& host, QWidget* parent = nullptr);

    QString toolbarButtons() const override;
    // The tab is shown: settings read afresh, the employees listed, the first one's pay filled,
    // the pay date today.
    bool prepare() override;
    // The employees' last pay and year-to-date figures as stored now (another copy may have
    // posted a pay): the Paid marker, and a pay not typed over is filled again by them; then the
    // check number as showCheckNumber.
    void showCurrentNumbers() override;
    void postRecords() override { PostPay(); }
    void printRecords() override { PrintPayCheck(); }
    bool openToReadOnlyUser() const override { return false; }
    // A pay whose figures were changed from those it was filled with (typed, or set by the
    // calculator) and not posted.
    bool holdsUnsavedWork() const override;
    // The check printed for the pay shown, until the pay is posted.
    QStringList unpostedChecks() const override;
    QString unpostedWork() const override { return QStringLiteral("pay"); }
    // The pay shown is given up: it goes back to the figures it was filled with, and a check
    // printed for it is no longer its check.
    void discardUnsavedWork() override;

    void PostPay();
    void PrintPayCheck();
    // Prints the check of the pay shown as it stands; true when it came out of the printer: its
    // number is then the pay's check number.
    bool printCheck();
    // False, having said why, when no check may be printed for the pay shown.
    bool printable();
    // The pay shown as the posting takes it.
    PayPosting::Request payRequest() const;
    // Chooses the employee at `row` of the list and fills the pay.
    void chooseEmployee(int row);
    // The totals of the boxes into the total labels; a figure whose step does not fit shows empty.
    // The tax and deductions set as a percentage of the gross are worked out of it first.
    void ComputePay();

    QString PayCheckNumber;
    QString PayCostCenter;
    bool CheckPrinted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectSignals();
    void DeductionFields();
    void fillEmployees();
    void fillPanel();
    // The pay of the employee shown filled from the record and the settings, capped by the
    // year-to-date figures.
    void refillPay();
    std::optional<QDate> payDate() const;
    // Whether the books hold a pay of `e` for `date` (PayPosting::paidOn).
    bool paidOn(const Payroll::Employee& e, const QDate& date) const;
    // The Paid marker, and Post enabled, as the books say of the employee shown and the pay date.
    void showPaidMarker();
    // The employee shown read again, with its last pay and the Paid marker as the books hold them.
    void showPaidAsStored();
    // The check number proposed for a typed check as the counter stands now; a number the user
    // typed stays.
    void showCheckNumber();
    QString proposedCheckNumber() const;
    void defaultsClicked();
    bool boxKeyPress(int index, QKeyEvent* key);
    void openPicker(int index);
    void moveDown(int index);
    void moveUp(int index);
    void boxEntered(int index);
    void boxLeft(int index);
    void payDateLeft();
    void refuseBox(int index);
    void checkNoKeyPress(QKeyEvent* key);
    void moveToNextUnpaid();
    // The list moved to the employee at `row` (keys or mouse): asks before a pay keyed for the
    // employee shown is dropped.
    void employeeRowChanged(int row);
    const Payroll::Employee* current() const;
    // Reads the employees again from the file (after a posting or a reset).
    void rereadEmployees();
    // The list as the books hold the employees now, when another window or copy added, deleted or
    // renamed one: the employee shown stays shown, with the pay keyed; one deleted gives way to the
    // first listed.
    void listAsTheBooksHold();
    void rereadCurrent();
    // Chooses the employee at `row` of the list just read (fillEmployees), as it was read.
    void chooseFromListRead(int row);
    Payroll::PayBoxes boxes() const;
    void showBoxes(const Payroll::PayBoxes& boxes);
    // The figures shown are the pay as filled, before anything is typed; `sharesFollow` whether
    // its percentages of the gross follow the gross, within the yearly maxima.
    void keepFilledPay(bool sharesFollow);
    // The list shows the employee whose pay the form holds.
    void keepListOnCurrent();
    QString title() const;

    PayrollHost& m_host;
    QListWidget* m_list = nullptr; // LeftCtrl
    QWidget* m_right = nullptr;    // RightCtrl
    std::array<QLineEdit*, Payroll::BoxCount> m_box{};
    std::array<QLabel*, 8> m_lblJournal{};
    QLabel* m_rateLabel = nullptr;     // Label1(26)
    QLabel* m_hoursLabel = nullptr;    // Label1(27)
    QLabel* m_overtimeLabel = nullptr; // Label1(28)
    QLabel* m_otHoursLabel = nullptr;  // Label1(29)
    QLabel* m_perHour[2] = {};         // Label1(47), Label1(48)
    std::array<QLabel*, Payroll::DeductionSlots> m_deductionLabel{};
    QCheckBox* m_chkDefaults = nullptr;
    QLabel* m_lblPaid = nullptr;
    QWidget* m_pnlCheckNo = nullptr;
    QLineEdit* m_txtCheckNo = nullptr;
    QLabel* m_lblCostCenter = nullptr;
    DataCombo* m_dbcCostCenter = nullptr;
    RecordSource* m_costCenters = nullptr; // Data6

    QVector<Payroll::Employee> m_employees;
    int m_current = -1;
    Payroll::Settings m_settings;
    Payroll::LedgerSettings m_ledger;
    bool m_refusing = false;
    // The pay date for which the user declined the year-to-date reset.
    QDate m_yearResetDeclined;
    bool m_filling = false;
    // Set while the employee chosen is shown as the list has just read it.
    bool m_listJustRead = false;
    bool m_payFits = true;         // the totals shown were all computed
    Payroll::PayBoxes m_filledPay; // the pay as the employee's defaults filled it
    // The tax and deductions worked out of the gross follow it (not while zeros are filled), as
    // filled, within the yearly maxima; a box typed over keeps its figure.
    bool m_sharesFollow = false;
    std::array<bool, Payroll::BoxCount> m_typedOver{};
    // The check printed for the pay shown and not posted yet; the pay posts under its number.
    QString m_printedCheck;
};
