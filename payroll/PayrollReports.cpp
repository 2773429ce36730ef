/*
 * Prepares a ReportJob for one of three payroll reports from a Choice. Each report starts from a
 * fresh job with the letterhead name, address and printing date in formulas 0 to 2, then gets its
 * report file, its data file and its own formulas. The list and the all-employees report read
 * Others.mdb directly. The one-employee report first copies that employee's net-pay lines from
 * General.mdb's journal into a new file in the staging folder, and reads that file. Deduction
 * captions come from the payroll settings and General.mdb's chart, each file opened read-only on a
 * connection of its own name.
 */
#include "payroll/PayrollReports.h"

#include "payroll/PayrollRecords.h"
#include "platform/Database.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace PayrollReports {

namespace {

// Base name of the connections this file opens: the settings readers append "Others" or "General",
// and the staging file uses it bare, so no two opens share a name.
const QString StagingConnection = QStringLiteral("PayrollStaging");

QString employeeFormula(bool lastNameFirst)
{
    // With lastNameFirst the report builds "Last, First" from the two columns, else "First Last".
    return lastNameFirst ? QStringLiteral("Employee= {Payroll.Last Name} + ', ' + {Payroll.First Name}")
                         : QStringLiteral("Employee= {Payroll.First Name} + ' ' + {Payroll.Last Name}");
}

// On a parse failure the parser's error is handed back and nothing is set at `index`.
Result<void> setParsed(ReportJob& job, int index, const QString& text)
{
    auto formula = ReportFormula::parse(text);
    if (!formula)
        return formula.error();
    job.setFormula(index, formula.value());
    return {};
}

// Formulas 5 to 12: the names of the slots in use. Each file is read on a connection of its own,
// closed once nothing holds it any longer.
Result<void> setDeductionNames(ReportJob& job, const Choice& choice)
{
    // Starts as an error only because the value is assigned inside the scope below, which must end
    // before the connection is closed.
    Result<Payroll::Settings> settings = Error::fromText(QString());
    {
        auto others = Db::open(choice.othersDbPath, StagingConnection + "Others", Db::Access::ReadOnly);
        settings = others ? Payroll::readSettings(others.value()) : Result<Payroll::Settings>(others.error());
    }
    // The braces above end the handle's life first, so the connection is no longer held when it is
    // closed.
    Db::close(StagingConnection + "Others");
    if (!settings)
        return settings.error();
    Payroll::Settings s = settings.value();
    Result<void> named;
    {
        auto general = Db::open(choice.generalDbPath, StagingConnection + "General", Db::Access::ReadOnly);
        named = general ? Payroll::readDeductionNames(general.value(), s) : Result<void>(general.error());
    }
    Db::close(StagingConnection + "General");
    if (!named)
        return named.error();
    // Slot n (1 to 8) goes to formula n + 4: slot 1 sets formula 5 "Deduction1", slot 8 sets
    // formula 12. An unused slot sets nothing.
    for (int n = 1; n <= Payroll::DeductionSlots; ++n) {
        if (s.slotInUse(n - 1))
            job.setFormula(
                n + 4, ReportFormula::quoted(QString("Deduction%1").arg(n), s.deductionName[size_t(n - 1)]));
    }
    return {};
}

// The employee's net-pay lines into the staging file: module "W", the bank the pays went
// through, the employee's name; all bound.
Result<Payroll::Employee> stage(const Choice& choice)
{
    const QString path = QDir(choice.stagingFolder).filePath(StagingFile);
    // Removing the earlier file first keeps lines from a previous report from mixing with this
    // employee's.
    QFile::remove(path);
    Result<Payroll::Employee> result = Error::fromText(QString());
    {
        auto staging = Db::create(path, StagingConnection);
        if (!staging)
            return staging.error();
        QSqlDatabase db = staging.value();
        result = [&]() -> Result<Payroll::Employee> {
            // Others.mdb and General.mdb are attached as schemas "others" and "gl", so one
            // connection reads both and writes into main.
            auto done = Db::withAttached(
                db, {{choice.othersDbPath, "others"}, {choice.generalDbPath, "gl"}},
                [&](const QSqlDatabase& on) -> Result<void> {
                    auto employee = Payroll::readEmployee(on, choice.employeeId, "others");
                    if (!employee)
                        return employee.error();
                    // A row deleted since the list was shown is reported as a conflict, named as
                    // the list showed it.
                    if (!employee.value())
                        return Error{ErrorKind::Conflict,
                                     {},
                                     Payroll::employeeGoneText(choice.employeeId, choice.employeeName),
                                     {}};
                    result = *employee.value();
                    auto settings = Payroll::readSettings(on, "others");
                    if (!settings)
                        return settings.error();
                    auto ledger = Payroll::readLedgerSettings(on, "gl");
                    if (!ledger)
                        return ledger.error();
                    // The lines wanted are those posted on the account the pay credits, which
                    // depends on both sets of settings.
                    const QString bank = Payroll::payBank(settings.value(), ledger.value());
                    if (auto made = Db::exec(
                            on,
                            "CREATE TABLE [main].[PayLines] ([Entry Number] INTEGER, [Account Number] TEXT, "
                            "[Transaction Date] DATETIME TEXT, [Description] TEXT, [Debit] CURRENCY, "
                            "[Credit] CURRENCY, [Check Number] TEXT, [Costcenter] TEXT, "
                            "[Module] TEXT)");
                        !made)
                        return made.error();
                    // Only journal lines of module W on that bank whose description equals the
                    // full name are copied, in date then entry order. For example, first name Jo
                    // and last name Lee match the description "Jo Lee".
                    auto copied =
                        Db::exec(on,
                                 "INSERT INTO [main].[PayLines] ([Entry Number], [Account Number], "
                                 "[Transaction Date], [Description], [Debit], [Credit], [Check Number], "
                                 "[Costcenter], [Module]) SELECT [Entry Number], [Account Number], "
                                 "[Transaction Date], [Description], [Debit], [Credit], [Check Number], "
                                 "[Costcenter], [Module] FROM [gl].[Journal] WHERE [Module] = ? "
                                 "AND [Account Number] = ? AND [Description] = ? "
                                 "ORDER BY [Transaction Date], [Entry Number]",
                                 {QStringLiteral("W"), bank, result.value().fullName()});
                    if (!copied)
                        return copied.error();
                    return {};
                });
            if (!done)
                return done.error();
            return result;
        }();
    }
    // Closed after the scope so the staging handle no longer holds the connection; the file stays
    // for the report to read.
    Db::close(StagingConnection);
    return result;
}

} // namespace

Result<void> prepare(ReportJob& job, const Choice& choice)
{
    // A fresh job, so formulas and data files from an earlier report cannot carry over.
    job = ReportJob();
    job.setFormula(0, NameFormula(choice.letterhead, choice.organisation));
    job.setFormula(1, AddressFormula(choice.letterhead, choice.organisation));
    job.setFormula(2, PrintingDateFormula(choice.printDate));
    switch (choice.report) {
    case Report::List: {
        job.setReportFileName(QDir(choice.reportsFolder).filePath("Payroll0.rpt"));
        job.setDataFile(0, choice.othersDbPath);
        // The identity number needs both the box ticked and write access; WriteAccess::require is
        // asked only when the box is ticked.
        const bool ssn = choice.ssn && WriteAccess::require();
        // Seven texts for formulas 3 to 9; a field not chosen becomes an empty text, so the report
        // prints nothing in its place.
        const QString texts[] = {
            employeeFormula(choice.lastNameFirst),
            choice.birthDate ? "bDateLabel= \"" + LoadResString(529) + ": \"" : "bDateLabel= ''",
            choice.birthDate ? "BirthDate= {Payroll.Birth Date}" : "BirthDate= ''",
            choice.startDate ? "sDateLabel= \"" + LoadResString(530) + ": \"" : "sDateLabel= ''",
            choice.startDate ? "StartDate= {Payroll.Starting Date}" : "StartDate= ''",
            ssn ? (choice.canadian ? "ssnLabel= 'S.I.N.:'" : "ssnLabel= 'S.S.N.:'") : "ssnLabel= ''",
            ssn ? "SSN= {Payroll.SSN}" : "SSN= ''",
        };
        // The first text that fails to parse stops the setup with its error; formulas set before
        // it stay on the job.
        for (int i = 0; i < 7; ++i) {
            if (auto set = setParsed(job, 3 + i, texts[i]); !set)
                return set;
        }
        return {};
    }
    case Report::AllEmployees:
        job.setReportFileName(QDir(choice.reportsFolder).filePath("Payroll1.rpt"));
        job.setDataFile(0, choice.othersDbPath);
        if (auto set = setParsed(job, 3, employeeFormula(choice.lastNameFirst)); !set)
            return set;
        // Captions of the slots in use go into formulas 5 to 12.
        return setDeductionNames(job, choice);
    case Report::OneEmployee: {
        // Staging comes first, so a deleted employee or a failed copy stops here before any report
        // file is named.
        auto staged = stage(choice);
        if (!staged)
            return staged.error();
        const Payroll::Employee& e = staged.value();
        job.setReportFileName(QDir(choice.reportsFolder).filePath("Payroll2.rpt"));
        job.setDataFile(0, QDir(choice.stagingFolder).filePath(StagingFile));
        job.setFormula(3, ReportFormula::quoted("Employee", choice.lastNameFirst
                                                                ? e.lastName + ", " + e.firstName
                                                                : e.fullName()));
        // Formula 4 takes string 548 when the employee's hourly rate is above zero, else string
        // 494.
        job.setFormula(4,
                       ReportFormula::quoted("Wage", LoadResString(e.hourlyRate > Currency() ? 548 : 494)));
        if (auto named = setDeductionNames(job, choice); !named)
            return named;
        // The year-to-date figures go in as typed numbers in formulas 13 to 17; the vacation
        // figure is the vacation paid.
        job.setFormula(13, ReportFormula::number("YTDSalary", e.ytdSalary));
        job.setFormula(14, ReportFormula::number("YTDBenefit", e.ytdBenefits));
        job.setFormula(15, ReportFormula::number("YTDOther", e.ytdOther));
        job.setFormula(16, ReportFormula::number("YTDVacation", e.vacationPaid));
        job.setFormula(17, ReportFormula::number("YTDWithheld", e.ytdTax));
        // Slot n goes to formula 17 + n: slot 1 sets formula 18 "YTDDed1", slot 8 sets formula 25.
        for (int n = 1; n <= Payroll::DeductionSlots; ++n)
            job.setFormula(17 + n,
                           ReportFormula::number(QString("YTDDed%1").arg(n), e.ytdDeduction[size_t(n - 1)]));
        return {};
    }
    }
    return {};
}

} // namespace PayrollReports
