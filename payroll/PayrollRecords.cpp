/*
 * Reads and writes the payroll tables: employees in [Payroll], the payroll settings in [System],
 * the general ledger's bank settings and the names of the deduction accounts. Reads map columns by
 * name into Employee and Settings through the small Row and Columns helpers. employeeFields and
 * settingsFields turn those values back into the named fields that EditedRow compares and writes.
 * Saving an existing employee runs in a transaction that re-reads the row, so that
 * EditedRow::toWrite gets the fields as opened, as edited and as stored now. saveEmployee,
 * deleteEmployee and saveSettings each require write access first.
 */
#include "payroll/PayrollRecords.h"

#include "payroll/PayrollMessages.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/RecordTable.h"
#include "platform/WriteAccess.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Payroll {

namespace {

// The columns of a statement's rows by name, found once: QSqlRecord finds a name by comparing
// it with every column in turn, which a list of many rows of many columns would repeat for each
// value it reads.
class Columns {
public:
    explicit Columns(const QSqlRecord& record)
    {
        // If a name appears twice, QHash::insert keeps the later position.
        for (int i = 0; i < record.count(); ++i)
            m_index.insert(record.fieldName(i), i);
    }
    // Returns -1 for a name the statement lacks, which makes Row fall back to QSqlRecord's own
    // lookup.
    int indexOf(const QString& name) const { return m_index.value(name, -1); }

private:
    QHash<QString, int> m_index;
};

// A row whose values are read by column name: through the statement's `Columns` where given,
// else as QSqlRecord finds a name (in any letter case).
class Row {
public:
    // Not explicit, so a plain QSqlRecord converts to a Row wherever one is taken, as in
    // readSettings.
    Row(const QSqlRecord& record) : m_record(record) {}
    Row(const QSqlRecord& record, const Columns& columns) : m_record(record), m_columns(&columns) {}
    QVariant value(const QString& name) const
    {
        const int index = m_columns ? m_columns->indexOf(name) : -1;
        return index >= 0 ? m_record.value(index) : m_record.value(name);
    }

private:
    // Held by reference, so the record must outlive the Row. The Rows built here are temporaries
    // that end with the call they are passed to.
    const QSqlRecord& m_record;
    const Columns* m_columns = nullptr;
};

QString text(const Row& row, const QString& column)
{
    const QVariant value = row.value(column);
    // A NULL value reads as an empty string.
    return value.isNull() ? QString() : value.toString();
}

Currency amount(const Row& row, const QString& column)
{
    return Currency::fromVariant(row.value(column));
}

std::optional<Currency> optionalAmount(const Row& row, const QString& column)
{
    // NULL stays distinct from 0, for a column such as Salary or Max Deduction where an absent
    // value matters.
    const QVariant value = row.value(column);
    if (value.isNull())
        return std::nullopt;
    return Currency::fromVariant(value);
}

QDate date(const Row& row, const QString& column)
{
    const QVariant value = row.value(column);
    if (value.isNull())
        return {};
    // Only the first ten characters are parsed as an ISO date, so a stored time part is dropped;
    // text in any other form gives an invalid date.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// Reads each column that an Employee holds; the deduction columns run from 1 to DeductionSlots.
Employee employeeFrom(const Row& row)
{
    Employee e;
    e.id = row.value("ID").toInt();
    e.lastName = text(row, "Last Name");
    e.firstName = text(row, "First Name");
    for (int i = 0; i < 3; ++i)
        e.address[size_t(i)] = text(row, QString("Address%1").arg(i + 1));
    e.phone = text(row, "Phone");
    e.ssn = text(row, "SSN");
    e.startingDate = date(row, "Starting Date");
    e.birthDate = date(row, "Birth Date");
    e.remarks = text(row, "Remarks");
    e.wageType = text(row, "Wage Type");
    e.salary = optionalAmount(row, "Salary");
    e.ytdSalary = amount(row, "YTD Salary");
    e.hourlyRate = amount(row, "Hourly Rate");
    e.hours = row.value("Hours").toDouble();
    e.overtimeRate = amount(row, "Overtime Rate");
    e.overtimeHours = row.value("Overtime Hours").toDouble();
    e.other = amount(row, "Other");
    e.ytdOther = amount(row, "YTD Other");
    e.benefits = amount(row, "Benefits");
    e.ytdBenefits = amount(row, "YTD Benefits");
    e.tax = text(row, "Tax");
    for (int n = 0; n < DeductionSlots; ++n) {
        e.deduction[size_t(n)] = text(row, QString("Deduction %1").arg(n + 1));
        e.employerDeduction[size_t(n)] = text(row, QString("Employer Ded%1").arg(n + 1));
        e.ytdDeduction[size_t(n)] = amount(row, QString("YTD Deduction %1").arg(n + 1));
    }
    e.ytdTax = amount(row, "YTD Tax");
    e.ytdNetPay = amount(row, "YTD NetPay");
    e.vacationRate = row.value("Vacation Rate").toDouble();
    e.vacationPaid = amount(row, "Vacation Paid");
    e.vacationOwed = amount(row, "Vacation Owed");
    e.lastPay = date(row, "Last Pay");
    e.otherGl = text(row, "Other GL");
    return e;
}

// Returns an empty QSqlRecord when there is no row, which callers test with isEmpty.
Result<QSqlRecord> firstRow(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    auto q = Db::exec(db, sql, values);
    if (!q)
        return q.error();
    if (!q.value().next())
        return QSqlRecord();
    return q.value().record();
}

} // namespace

QString Employee::fullName() const
{
    // Joins the names with one space, so an empty first name leaves a leading space.
    return firstName + ' ' + lastName;
}

QString employeeGoneText(qint32 id, const QString& name)
{
    // Falls back to the id when the name is blank.
    const QString employee = name.trimmed().isEmpty() ? QStringLiteral("Employee %1").arg(id)
                                                      : QStringLiteral("The employee %1").arg(name.trimmed());
    return employee + QStringLiteral(" is no longer on record: another copy of the program deleted it.");
}

bool paysFromLedgerBank(const Settings& settings, const LedgerSettings& ledger)
{
    // An empty payroll bank counts as the ledger's bank.
    return settings.payrollBank.isEmpty() || settings.payrollBank == ledger.bank;
}

QString payBank(const Settings& settings, const LedgerSettings& ledger)
{
    return settings.payrollBank.isEmpty() ? ledger.bank : settings.payrollBank;
}

// For example, a blank payroll bank gives the General counter on the ledger's bank, while a
// different payroll bank gives the Others counter on that bank.
CheckCounter payCounter(const Settings& settings, const LedgerSettings& ledger)
{
    return {paysFromLedgerBank(settings, ledger) ? CheckCounter::File::General : CheckCounter::File::Others,
            payBank(settings, ledger)};
}

Result<std::optional<Employee>> readEmployee(const QSqlDatabase& db, qint32 id, const QString& schema)
{
    auto row = firstRow(db, "SELECT * FROM " + Db::bracket(schema) + ".[Payroll] WHERE [ID] = ?", {id});
    if (!row)
        return row.error();
    // A missing row is not an error: the caller gets an empty optional and decides what it means.
    if (row.value().isEmpty())
        return std::optional<Employee>();
    return std::optional<Employee>(employeeFrom(row.value()));
}

Result<QVector<Employee>> readEmployees(const QSqlDatabase& db)
{
    // ID sorts last, so employees with the same name come out in a fixed order.
    auto q = Db::exec(db, "SELECT * FROM [Payroll] ORDER BY [Last Name], [First Name], [ID]");
    if (!q)
        return q.error();
    QVector<Employee> employees;
    // Column positions are found once from the statement and reused for every row.
    const Columns columns(q.value().record());
    while (q.value().next())
        employees << employeeFrom(Row(q.value().record(), columns));
    return employees;
}

Result<Settings> readSettings(const QSqlDatabase& db, const QString& schema)
{
    // Only the first row by rowid is read; with no row, each field reads as empty.
    auto found = firstRow(db, "SELECT * FROM " + Db::bracket(schema) + ".[System] ORDER BY rowid LIMIT 1");
    if (!found)
        return found.error();
    const QSqlRecord& row = found.value();
    Settings s;
    s.payrollBank = text(row, "Payroll Bank").trimmed();
    s.employerPremium = text(row, "Employer Premium");
    s.taxPayable = text(row, "Tax Payable");
    s.checkNumber = text(row, "Check Number");
    s.province = text(row, "Province");
    s.employerNumber = text(row, "Employer Number");
    for (int n = 0; n < DeductionSlots; ++n) {
        // These columns are lettered A, B and so on, while Payroll's deduction columns are
        // numbered 1, 2 and so on.
        const QChar letter('A' + n);
        s.deductionAccount[size_t(n)] = text(row, QString("Deduction ") + letter).trimmed();
        s.maxDeduction[size_t(n)] = optionalAmount(row, QString("Max Deduction ") + letter);
    }
    return s;
}

Result<LedgerSettings> readLedgerSettings(const QSqlDatabase& db, const QString& schema)
{
    auto found = firstRow(db, "SELECT [Bank], [Check Number], [Print Checks] FROM " + Db::bracket(schema)
                                  + ".[System] ORDER BY rowid LIMIT 1");
    if (!found)
        return found.error();
    const QSqlRecord& row = found.value();
    LedgerSettings s;
    s.bank = text(row, "Bank").trimmed();
    s.checkNumber = text(row, "Check Number");
    // Any non-zero value counts as true.
    s.printChecks = row.value("Print Checks").toInt() != 0;
    return s;
}

Result<void> readDeductionNames(const QSqlDatabase& generalDb, Settings& settings)
{
    // Each name is cleared first, so an unused slot ends up with an empty name, and an account
    // missing from Chart is named by its own number.
    for (int n = 0; n < DeductionSlots; ++n) {
        QString& name = settings.deductionName[size_t(n)];
        name.clear();
        if (!settings.slotInUse(n))
            continue;
        auto found = Db::scalar(generalDb, "SELECT [Account Name] FROM [Chart] WHERE [Account Number] = ?",
                                {settings.deductionAccount[size_t(n)]});
        if (!found)
            return found.error();
        name = found.value().isNull() ? settings.deductionAccount[size_t(n)] : found.value().toString();
    }
    return {};
}

namespace {

QVariant textOrNull(const QString& text)
{
    // Empty text is written as NULL.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant dateOrNull(const QDate& date)
{
    // An invalid date is written as NULL.
    return date.isValid() ? DateText::toStored(date) : QVariant();
}

// The amounts that read as 0 when missing are stored as 0 once the record is saved.
const char* const AmountColumns[] = {
    "Salary",          "YTD Salary",      "Hourly Rate",     "Hours",           "Overtime Rate",
    "Overtime Hours",  "Other",           "YTD Other",       "Benefits",        "YTD Benefits",
    "YTD Tax",         "YTD Deduction 1", "YTD Deduction 2", "YTD Deduction 3", "YTD Deduction 4",
    "YTD Deduction 5", "YTD Deduction 6", "YTD Deduction 7", "YTD Deduction 8", "YTD NetPay",
    "Vacation Rate",   "Vacation Paid",   "Vacation Owed"};

} // namespace

Result<qint32> nextEmployeeId(const QSqlDatabase& db)
{
    auto highest = Db::scalar(db, "SELECT max([ID]) FROM [Payroll]");
    if (!highest)
        return highest.error();
    // The next id is max + 1, or 1 for an empty table, so an id freed by deleting the highest
    // employee is used again.
    return highest.value().isNull() ? 1 : qint32(highest.value().toLongLong() + 1);
}

EditedRow::Fields employeeFields(const Employee& e)
{
    // Only the editable columns are listed: year-to-date totals, Last Pay and vacation owed and
    // paid are left out, so an edit does not change them. Last Name is never made NULL;
    // saveEmployee refuses a blank one first.
    EditedRow::Fields fields{{"Last Name", e.lastName},
                             {"First Name", textOrNull(e.firstName)},
                             {"Address1", textOrNull(e.address[0])},
                             {"Address2", textOrNull(e.address[1])},
                             {"Address3", textOrNull(e.address[2])},
                             {"Phone", textOrNull(e.phone)},
                             {"SSN", textOrNull(e.ssn)},
                             {"Starting Date", dateOrNull(e.startingDate)},
                             {"Birth Date", dateOrNull(e.birthDate)},
                             {"Remarks", textOrNull(e.remarks)},
                             {"Wage Type", textOrNull(e.wageType)},
                             {"Salary", e.salary.value_or(Currency()).toVariant()},
                             {"Hourly Rate", e.hourlyRate.toVariant()},
                             {"Hours", e.hours},
                             {"Overtime Rate", e.overtimeRate.toVariant()},
                             {"Other", e.other.toVariant()},
                             {"Benefits", e.benefits.toVariant()},
                             {"Tax", textOrNull(e.tax)},
                             {"Vacation Rate", e.vacationRate},
                             {"Other GL", textOrNull(e.otherGl)}};
    for (int n = 1; n <= DeductionSlots; ++n) {
        fields.insert(QString("Deduction %1").arg(n), textOrNull(e.deduction[size_t(n - 1)]));
        fields.insert(QString("Employer Ded%1").arg(n), textOrNull(e.employerDeduction[size_t(n - 1)]));
    }
    return fields;
}

Result<qint32> saveEmployee(const QSqlDatabase& db, const Employee& e, bool isNew,
                            const EditedRow::Opened& opened)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (e.lastName.trimmed().isEmpty())
        return stringError(ErrorKind::InvalidInput, PayrollText::LastNameMissing);
    EditedRow::Fields fields = employeeFields(e);
    if (isNew) {
        // A new record gets 0 in each amount column that the fields lack, such as the year-to-date
        // totals.
        for (const char* column : AmountColumns) {
            if (!fields.contains(column))
                fields.insert(column, 0);
        }
        return RecordTable::addNumbered(db, QStringLiteral("Payroll"), e.id, fields);
    }
    // The re-read, the zeroing and the update share one transaction.
    Db::Transaction transaction(db);
    if (!transaction.started())
        return transaction.startError();
    auto now = readEmployee(db, e.id);
    if (!now)
        return now.error();
    // held is empty when the row was deleted after the window opened it; toWrite receives that
    // case as it is.
    const std::optional<EditedRow::Fields> held =
        now.value() ? std::optional<EditedRow::Fields>(employeeFields(*now.value())) : std::nullopt;
    auto changes =
        EditedRow::toWrite(opened, fields, held, now.value() ? now.value()->fullName() : e.fullName());
    if (!changes)
        return changes.error();
    // NULL amounts become 0 before the edited fields are written, and values already set are kept.
    QStringList zeros;
    for (const char* column : AmountColumns)
        zeros << Db::bracket(column) + " = coalesce(" + Db::bracket(column) + ", 0)";
    if (auto zeroed = Db::exec(db, "UPDATE [Payroll] SET " + zeros.join(", ") + " WHERE [ID] = ?", {e.id});
        !zeroed)
        return zeroed.error();
    if (auto saved =
            EditedRow::update(db, QStringLiteral("Payroll"), {QStringLiteral("ID"), e.id}, changes.value());
        !saved)
        return saved.error();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return e.id;
}

Result<void> deleteEmployee(const QSqlDatabase& db, qint32 id)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    // Deleting an id that does not exist succeeds without effect.
    auto done = Db::exec(db, "DELETE FROM [Payroll] WHERE [ID] = ?", {id});
    if (!done)
        return done.error();
    return {};
}

EditedRow::Fields settingsFields(const Settings& s)
{
    EditedRow::Fields fields{
        {"Payroll Bank", textOrNull(s.payrollBank)}, {"Employer Premium", textOrNull(s.employerPremium)},
        {"Tax Payable", textOrNull(s.taxPayable)},   {"Check Number", textOrNull(s.checkNumber)},
        {"Province", textOrNull(s.province)},        {"Employer Number", textOrNull(s.employerNumber)}};
    // Settings letter the deduction slots A, B and so on; an unset maximum is written as NULL.
    for (int n = 0; n < DeductionSlots; ++n) {
        const QChar letter('A' + n);
        fields.insert(QString("Deduction %1").arg(letter), textOrNull(s.deductionAccount[size_t(n)]));
        fields.insert(QString("Max Deduction %1").arg(letter),
                      s.maxDeduction[size_t(n)] ? s.maxDeduction[size_t(n)]->toVariant() : QVariant());
    }
    return fields;
}

Result<void> saveSettings(const QSqlDatabase& db, const Settings& held, const Settings& shown,
                          const Settings& edited, const EditedRow::Labels& labels)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    // store gets the settings as held when read, as shown and as edited, and a callback that
    // re-reads the current row through readSettings.
    auto stored = EditedRow::store(db, QStringLiteral("System"), {},
                                   {settingsFields(held), settingsFields(shown), labels},
                                   settingsFields(edited), QStringLiteral("the payroll settings"),
                                   [&] { return EditedRow::found(readSettings(db), settingsFields); });
    if (!stored)
        return stored.error();
    return {};
}

} // namespace Payroll
