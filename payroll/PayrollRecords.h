#pragma once

#include "journal/CheckCounter.h"
#include "platform/Currency.h"
#include "platform/EditedRow.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

// The rows the payroll reads: an employee (`Payroll` of Others.mdb), the payroll settings
// (`System` of Others.mdb) and the ledger's settings it pays from (`System` of General.mdb).
// Reading never writes: an amount the row does not hold reads as no value here and shows as 0.
namespace Payroll {

inline constexpr int DeductionSlots = 8;

struct Employee {
    qint32 id = 0; // 32-bit, whatever the column's declared width
    QString lastName;
    QString firstName;
    std::array<QString, 3> address;
    QString phone;
    QString ssn;
    QDate startingDate;
    QDate birthDate;
    QString remarks;
    QString wageType; // account of wages and vacation pay
    std::optional<Currency> salary;
    Currency ytdSalary;
    Currency hourlyRate;
    double hours = 0;
    Currency overtimeRate;
    double overtimeHours = 0;
    Currency other;
    Currency ytdOther;
    Currency benefits;
    Currency ytdBenefits;
    QString tax; // an amount ("25.00") or a percentage ("10%")
    std::array<QString, DeductionSlots> deduction;
    std::array<QString, DeductionSlots> employerDeduction;
    Currency ytdTax;
    std::array<Currency, DeductionSlots> ytdDeduction;
    Currency ytdNetPay;
    double vacationRate = 0; // per cent
    Currency vacationPaid;
    Currency vacationOwed;
    QDate lastPay;
    QString otherGl; // account of other income

    // Paid a salary when `Salary` is present and above zero, else by the hour.
    bool salaried() const { return salary && *salary > Currency(); }
    // "First Last", as the pay and the journal name the employee.
    QString fullName() const;
};

struct Settings {
    QString payrollBank;
    QString employerPremium;
    QString taxPayable;
    QString checkNumber;
    QString province;
    QString employerNumber;
    std::array<QString, DeductionSlots> deductionAccount;
    std::array<std::optional<Currency>, DeductionSlots> maxDeduction;
    // The chart name of each slot's account (the deduction's caption); empty for an unused slot.
    std::array<QString, DeductionSlots> deductionName;

    // Slot n (0 to 7) is in use when its payable account is set.
    bool slotInUse(int n) const { return !deductionAccount[size_t(n)].trimmed().isEmpty(); }
};

struct LedgerSettings {
    QString bank;
    QString checkNumber;
    bool printChecks = false;
};

// The payroll pays from the ledger's bank, and counts its checks with the ledger's counter, when
// its own bank is empty or the same account; else from its own bank with its own counter.
bool paysFromLedgerBank(const Settings& settings, const LedgerSettings& ledger);
// The bank account the net pay is credited to.
QString payBank(const Settings& settings, const LedgerSettings& ledger);
// The counter a pay's check is numbered from and advances: the ledger's, or the payroll's own in
// Others.mdb, for checks on payBank. Printing and posting both take it from here.
CheckCounter payCounter(const Settings& settings, const LedgerSettings& ledger);

// Reads an employee from `Payroll` of `schema` (Others.mdb); no value when no row has that ID.
Result<std::optional<Employee>> readEmployee(const QSqlDatabase& db, qint32 id,
                                             const QString& schema = QStringLiteral("main"));
// Employees by last name, then first name.
Result<QVector<Employee>> readEmployees(const QSqlDatabase& db);
// The payroll settings of Others.mdb on `db`; the deduction names are left empty
// (readDeductionNames fills them).
Result<Settings> readSettings(const QSqlDatabase& db, const QString& schema = QStringLiteral("main"));
// The ledger's settings of General.mdb on `db` under `schema`.
Result<LedgerSettings> readLedgerSettings(const QSqlDatabase& db,
                                          const QString& schema = QStringLiteral("main"));
// The chart names of the slots' accounts, read from General.mdb.
Result<void> readDeductionNames(const QSqlDatabase& generalDb, Settings& settings);

// An employee another copy of the program deleted, as a window that still shows it is told:
// "The employee Ada Byron is no longer on record: another copy of the program deleted it."
// ("Employee 3 ..." without a name).
QString employeeGoneText(qint32 id, const QString& name);

// ---- Writing (each refused for a read-only user) ----

// The ID a new employee takes: the highest plus 1, or 1.
Result<qint32> nextEmployeeId(const QSqlDatabase& db);
// The fields the Employee tab edits, as the row stores `employee` (EditedRow).
EditedRow::Fields employeeFields(const Employee& employee);
// Stores the fields the Employee tab edits, and 0 in every amount left without a value, and gives
// back the employee's ID. A new employee is added under its `id`, the ID shown at New, or under the
// next free one when another copy took that ID meanwhile (RecordTable::addNumbered). An edited
// employee, `opened` (the row as read when Edit started and as the boxes showed it, each as
// employeeFields), gets only the fields the user changed: its year-to-date figures, its last pay
// and every field the user left alone keep what the books hold now, and a field the user changed
// that a pay or another copy changed meanwhile refuses the save (EditedRow). A last name is
// required: 542.
Result<qint32> saveEmployee(const QSqlDatabase& db, const Employee& employee, bool isNew,
                            const EditedRow::Opened& opened = {});
Result<void> deleteEmployee(const QSqlDatabase& db, qint32 id);
// The payroll settings as the row's columns hold them (the deduction names are not stored).
EditedRow::Fields settingsFields(const Settings& settings);
// Stores the payroll settings that `edited` changed from `shown`, the settings as the Configure
// tab's controls showed them, read as `held`; the others stay as stored now, the check number
// pays moved on included. A setting the user changed that was changed meanwhile refuses the save,
// naming it by `labels`, and nothing is written (EditedRow).
Result<void> saveSettings(const QSqlDatabase& db, const Settings& held, const Settings& shown,
                          const Settings& edited, const EditedRow::Labels& labels = {});

} // namespace Payroll
