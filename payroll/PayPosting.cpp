/*
 * Posts one employee's pay as a single JournalWriter posting, over the Others database with the
 * general ledger attached under the schema "gl". post and checkPostable both read the pay date and
 * then call postPay. postPay builds a JournalWriter::Posting whose entries callback re-reads the
 * employee inside the transaction, refuses a pay already on the books or a line without an
 * account, turns the PayLine list into journal lines and sets the check counter and stub. Its
 * moduleRows callback then adds the pay to the employee's year-to-date totals. The two callbacks
 * share the employee captured by the first one, so the writer has to call entries before
 * moduleRows.
 */
#include "payroll/PayPosting.h"

#include "journal/JournalWriter.h"
#include "journal/PrintedChecks.h"
#include "payroll/PayStub.h"
#include "payroll/PayrollMessages.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/TextRules.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"

#include <QSqlQuery>

namespace PayPosting {

using namespace Payroll;

namespace {

// The schema name under which withAttached attaches the general ledger file; the Others database
// stays the connection's main schema.
const QString Ledger = QStringLiteral("gl");
const QString Others = QStringLiteral("main");

// Dates the line with the pay date, describes it by the employee's name and gives it the request's
// cost center; only one side of the line receives an amount.
JournalWriter::Line journalLine(const PayLine& pay, const QDate& date, const QString& name,
                                const QString& center)
{
    JournalWriter::Line line;
    line.account = pay.account;
    line.date = date;
    line.description = name;
    line.costCenter = center;
    // A negative amount goes to the other side as its absolute value.
    const bool debit = pay.amount.isNegative() ? !pay.debit : pay.debit;
    // For example, a tax line of -12.50 with debit false flips to a debit, so line.debit is 12.50.
    if (debit)
        line.debit = pay.amount.abs();
    else
        line.credit = pay.amount.abs();
    return line;
}

// A box that chooses an account, as "Other GL on the Employee tab".
QString accountBox(MessageNumber box, MessageNumber tab)
{
    // Becomes a PayLine's accountBox, which noAccountText names when that line's account is blank.
    return QStringLiteral("%1 on the %2 tab").arg(LoadResString(box), LoadResString(tab));
}

// Rule 7: the employee's row, in the order the totals are kept.
Result<void> storeEmployee(const QSqlDatabase& db, const Employee& e, const PayAmounts& pay,
                           const PayBoxes& boxes, const QDate& date)
{
    const Currency wages = pay.totals.wages;
    const Currency other = pay.box[OtherIncomeBox];
    const Currency benefits = pay.box[BenefitsBox];
    const Currency vacationPay = pay.box[VacationPayBox];
    const Currency tax = pay.box[TaxBox];
    const Currency zero;

    // Owed grows by the accrual on this pay's wages, but only when a rate is set. Any vacation
    // paid out then moves from owed to paid. For example, owed 200 with wages 1000 at 4% and
    // vacation pay 50 gives owed 190 and paid plus 50.
    Currency owed = e.vacationOwed;
    Currency paid = e.vacationPaid;
    if (e.vacationRate > 0)
        owed += vacationAccrued(wages, e.vacationRate);
    if (vacationPay > zero) {
        paid += vacationPay;
        owed -= vacationPay;
    }
    // The year-to-date columns treat NULL as 0 through coalesce. Vacation owed and paid are
    // written whole, from the employee row that preparePay read during this posting.
    QString sql =
        "UPDATE [main].[Payroll] SET [YTD Salary] = coalesce([YTD Salary], 0) + ?, "
        "[YTD Other] = coalesce([YTD Other], 0) + ?, [YTD Benefits] = coalesce([YTD Benefits], 0) + ?, "
        "[Vacation Owed] = ?, [Vacation Paid] = ?, "
        "[Last Pay] = CASE WHEN [Last Pay] > ? THEN [Last Pay] ELSE ? END, "
        "[YTD Tax] = coalesce([YTD Tax], 0) + ?, [YTD NetPay] = coalesce([YTD NetPay], 0) + ?";
    // Other income, benefits and tax are added only when positive, so a negative box adds 0, while
    // wages and net pay are added as they stand. The values follow the placeholders' order, and
    // the date appears twice for the CASE.
    QVariantList values{wages.toVariant(),
                        (other > zero ? other : zero).toVariant(),
                        (benefits > zero ? benefits : zero).toVariant(),
                        owed.toVariant(),
                        paid.toVariant(),
                        DateText::toStored(date),
                        DateText::toStored(date),
                        (tax > zero ? tax : zero).toVariant(),
                        pay.totals.net.toVariant()};
    // There is one column per deduction row shown, so a hidden row's total is left untouched. Only
    // the employee part is added; the employer premium is not.
    for (int n = 1; n <= DeductionSlots; ++n) {
        if (!boxes.rowShown(n))
            continue;
        const QString column = Db::bracket(QString("YTD Deduction %1").arg(n));
        sql += ", " + column + " = coalesce(" + column + ", 0) + ?";
        values << pay.box[size_t(employeeBox(n))].toVariant();
    }
    sql += " WHERE [ID] = ?";
    values << e.id;
    auto done = Db::exec(db, sql, values);
    if (!done)
        return done.error();
    // An update that touched no row means the employee is gone. Returning a Conflict from this
    // hook stops the posting.
    if (done.value().numRowsAffected() != 1)
        return Error{ErrorKind::Conflict, {}, employeeMissingText(e.id, e.fullName()), {}};
    return {};
}

// Rules 4 and 5 on `db` (Others.mdb as "main", General.mdb as "gl"): the employee read again, the
// pay's check counter and its lines, each with an account.
struct PreparedPay {
    Employee employee;
    Settings settings;
    // The counter chosen by payCounter from the payroll and ledger banks; postPay hands it to the
    // posting.
    CheckCounter counter;
    QVector<PayLine> lines;
};

// Runs inside the posting in this order: re-read the employee, refuse a pay already on the books,
// read both settings, name the deductions, then build the lines and refuse any line with a blank
// account. The first failure returns its error and nothing further is read.
Result<PreparedPay> preparePay(const QSqlDatabase& db, const Request& request, const PayAmounts& pay,
                               const QDate& date, bool trial)
{
    auto found = readEmployee(db, request.employeeId, Others);
    if (!found)
        return found.error();
    if (!found.value())
        return Error{
            ErrorKind::Conflict, {}, employeeMissingText(request.employeeId, request.employeeName), {}};
    // paidOn gets the employee as just read, so its Last Pay test sees a pay posted since the
    // window loaded.
    auto paid = paidOn(db, Others, db, Ledger, *found.value(), date);
    if (!paid)
        return paid.error();
    if (paid.value())
        return paidAlready(*found.value(), date, trial);
    auto read = readSettings(db, Others);
    if (!read)
        return read.error();
    // The deductions' names, as the stub prints them.
    Settings settings = read.value();
    // Fills settings.deductionName in place; payLines uses those names as the captions of the
    // deduction lines.
    if (auto named = readDeductionNames(db, settings); !named)
        return named.error();
    auto ledger = readLedgerSettings(db, Ledger);
    if (!ledger)
        return ledger.error();
    // With no payroll bank set, the net pay line goes to the ledger's bank and the ledger's check
    // counter is used.
    const QString bank = payBank(settings, ledger.value());
    PreparedPay prepared{*found.value(), settings, payCounter(settings, ledger.value()),
                         payLines(*found.value(), settings, bank, pay, request.boxes)};
    // An account that is blank or only spaces stops the whole pay before any write, naming the
    // first such line in journal order.
    for (const PayLine& line : prepared.lines) {
        if (line.account.trimmed().isEmpty())
            return Error::invalid(noAccountText(line));
    }
    return prepared;
}

// Rules 4 to 8 for `pay` dated `date`; a trial writes nothing (JournalWriter's trial).
Result<Outcome> postPay(const Request& request, const PayAmounts& pay, const QDate& date, bool trial)
{
    const QString check = request.checkNumber.trimmed();
    Outcome outcome;
    // Set by the entries callback and dereferenced by moduleRows, which therefore relies on
    // entries having run first.
    std::optional<Employee> employee;
    JournalWriter::Posting posting;
    posting.confirmedChecks = request.confirmedChecks;
    if (trial)
        posting.trial = JournalWriter::Posting::Trial::Whole;
    // Called by the journal writer with the transaction's connection. Besides the entries, it sets
    // the check counter and stub on the posting that owns it.
    posting.entries = [&](const QSqlDatabase& db) -> Result<QVector<JournalWriter::Entry>> {
        auto prepared = preparePay(db, request, pay, date, trial);
        if (!prepared)
            return prepared.error();
        employee = prepared->employee;
        posting.checkCounter = prepared->counter;
        const QVector<PayLine>& lines = prepared->lines;

        JournalWriter::Entry entry;
        entry.module = Module;
        if (!check.isEmpty())
            entry.checkUsed = check;
        for (int i = 0; i < lines.size(); ++i) {
            JournalWriter::Line line = journalLine(lines[i], date, employee->fullName(), request.costCenter);
            // Only the last line, the bank's net pay, carries the check number.
            if (i == lines.size() - 1)
                line.checkNumber = check.isEmpty() ? QString() : check;
            entry.lines << line;
        }
        // The stub a check printed for this pay shows, as it stands now.
        posting.checkStub = PrintedChecks::stubOf(
            PayStub::items(PayStub::rows(*employee, prepared->settings, pay, request.boxes, date)));
        return QVector<JournalWriter::Entry>{entry};
    };
    // The list of ids is not used; the hook adds this pay to the employee read by the entries
    // callback.
    posting.moduleRows = [&](const QSqlDatabase& db, const QList<qint32>&) -> Result<void> {
        return storeEmployee(db, *employee, pay, request.boxes, date);
    };
    // The entries set the posting's check counter, so the posting is run here, not copied.
    auto done = Db::withAttached(request.othersDb, {{request.generalDbPath, Ledger}},
                                 [&](const QSqlDatabase& db) -> Result<void> {
                                     // One connection serves both books, the ledger as "gl" and
                                     // the Others database as "main".
                                     posting.books = {db, Ledger, Others};
                                     auto posted = JournalWriter::post(posting);
                                     if (!posted)
                                         return posted.error();
                                     // The checks the writer stopped go into outcome, which
                                     // postPay returns.
                                     JournalWriter::copyCheckOutcome(posted.value(), outcome);
                                     return {};
                                 });
    if (!done)
        return done.error();
    return outcome;
}

// Rule 2.
Result<QDate> payDate(const Request& request)
{
    // The pay date box, trimmed: empty text gives EnterPayDate, and text that does not parse gives
    // EnterValidDate.
    const QString dateText = request.boxes.text[PayDateBox].trimmed();
    if (dateText.isEmpty())
        return stringError(ErrorKind::InvalidInput, PayrollText::EnterPayDate);
    const auto date = DateText::parse(dateText);
    if (!date)
        return stringError(ErrorKind::InvalidInput, PayrollText::EnterValidDate);
    return *date;
}

} // namespace

// Runs the whole posting as a trial on amounts the caller has already computed. Unlike post, it
// neither checks write access nor reads the boxes.
Result<void> checkPostable(const Request& request, const PayAmounts& pay)
{
    auto date = payDate(request);
    if (!date)
        return date.error();
    auto tried = postPay(request, pay, date.value(), true);
    if (!tried)
        return tried.error();
    return {};
}

Result<bool> paidOn(const QSqlDatabase& othersDb, const QString& others, const QSqlDatabase& generalDb,
                    const QString& ledger, const Employee& employee, const QDate& date)
{
    // A Last Pay equal to the date settles the question without a query.
    if (employee.lastPay == date)
        return true;
    const QVariant stored = DateText::toStored(date);
    // The name is compared with control characters removed, in the same module and on the stored
    // form of the date.
    const QString name = TextRules::withoutControlCharacters(employee.fullName());
    // Read through the journal's index by module, name and date (ModuleNameDate).
    auto paid =
        Db::scalar(generalDb,
                   "SELECT EXISTS (SELECT 1 FROM " + Db::bracket(ledger)
                       + ".[Journal] WHERE [Module] = ? AND [Description] = ? AND [Transaction Date] = ?)",
                   {QString(Module), name, stored});
    if (!paid)
        return paid.error();
    // With no journal row, the employee is not paid.
    if (!paid.value().toBool())
        return false;
    // The journal names whom it paid: a name two employees bear tells neither's pays.
    auto named =
        Db::scalar(othersDb,
                   "SELECT count(*) FROM " + Db::bracket(others)
                       + ".[Payroll] WHERE ifnull([First Name], '') || ' ' || ifnull([Last Name], '') "
                         "= ? COLLATE NOCASE",
                   {employee.fullName()});
    if (!named)
        return named.error();
    // When two or more employees share the name (ignoring case), the journal row cannot be told
    // apart, so only the Last Pay test counts. For example, two "Ann Lee" rows give a count of 2,
    // and the result is false.
    return named.value().toLongLong() <= 1;
}

Error paidAlready(const Employee& employee, const QDate& date, bool checkToPrint)
{
    // checkToPrint replaces the closing period with the clause about the check; "Nothing was
    // posted." ends both forms.
    return Error{ErrorKind::Conflict,
                 {},
                 QStringLiteral("%1 is paid for %2 already%3 Nothing was posted.")
                     .arg(employee.fullName(), DateText::formatShort(date),
                          checkToPrint ? QStringLiteral(": a check printed now could not be posted.")
                                       : QStringLiteral(".")),
                 {}};
}

QString employeeMissingText(qint32 id, const QString& name)
{
    // Adds the posting's closing sentence to the shared text about a deleted employee.
    return employeeGoneText(id, name) + QStringLiteral(" Nothing was posted.");
}

QString noAccountText(const PayLine& line)
{
    return QStringLiteral("The %1 line has no account. Fill in %2. Nothing was posted.")
        .arg(line.caption, line.accountBox);
}

Currency vacationAccrued(Currency wages, double ratePercent)
{
    // The double passes through text with four decimals (4.5 gives "4.5000") into a Currency, then
    // back to text with a per cent sign for defaultValue to evaluate against the wages. A rate
    // that Currency cannot parse accrues 0.
    const auto rate = Currency::parse(QString::number(ratePercent, 'f', 4));
    if (!rate)
        return Currency();
    return defaultValue(rate->toPlainString() + '%', wages);
}

// Wages always get a line, even at zero. Other income, vacation pay, premiums, tax and each shown
// deduction row get a line only when non-zero, and the bank's net pay line comes last. Wages,
// other income, vacation pay and premiums are debits; tax, deductions and net pay are credits.
QVector<PayLine> payLines(const Employee& e, const Settings& settings, const QString& bank,
                          const PayAmounts& pay, const PayBoxes& boxes)
{
    using namespace PayrollText;
    const QString wageGl = accountBox(WageGl, EmployeeTab);
    QVector<PayLine> lines;
    // The wage line's caption is Wage Rate for an hourly pay and Salary otherwise. Vacation pay
    // below shares its account and box.
    lines << PayLine{e.wageType, pay.totals.wages, true, LoadResString(boxes.hourly() ? WageRate : Salary),
                     wageGl};
    if (!pay.box[OtherIncomeBox].isZero())
        lines << PayLine{e.otherGl, pay.box[OtherIncomeBox], true, LoadResString(OtherIncome),
                         accountBox(OtherGl, EmployeeTab)};
    if (!pay.box[VacationPayBox].isZero())
        lines << PayLine{e.wageType, pay.box[VacationPayBox], true, LoadResString(VacationPay), wageGl};
    if (!pay.totals.premiums.isZero())
        lines << PayLine{settings.employerPremium, pay.totals.premiums, true, LoadResString(EmployerPremium),
                         accountBox(EmployerPremium, ConfigureTab)};
    if (!pay.box[TaxBox].isZero())
        lines << PayLine{settings.taxPayable, pay.box[TaxBox], false, LoadResString(TaxWithheld),
                         accountBox(FederalTaxPayable, ConfigureTab)};
    for (int n = 1; n <= DeductionSlots; ++n) {
        if (!boxes.rowShown(n))
            continue;
        // A row's employee part and employer premium share one line on the slot's account; for
        // example, 30 and 20 give one credit of 50.
        const Currency total = pay.box[size_t(employeeBox(n))] + pay.box[size_t(premiumBox(n))];
        if (!total.isZero())
            lines << PayLine{settings.deductionAccount[size_t(n - 1)], total, false,
                             settings.deductionName[size_t(n - 1)],
                             accountBox(MessageNumber(DeductionA.value + n - 1), ConfigureTab)};
    }
    lines << PayLine{bank, pay.totals.net, false, LoadResString(NetPay),
                     accountBox(BankAccount, ConfigureTab)};
    return lines;
}

// Checks in order: write access, the pay date, then the boxes read into amounts (readPay may set
// badBox), and finally the real posting.
Result<Outcome> post(const Request& request, int* badBox)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    auto date = payDate(request);
    if (!date)
        return date.error();
    auto read = readPay(request.boxes, badBox);
    if (!read)
        return read.error();
    return postPay(request, read.value(), date.value(), false);
}

} // namespace PayPosting
