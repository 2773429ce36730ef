#pragma once

#include "ledger/ReportSelection.h"
#include "platform/ReportJob.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>

// The payroll reports: the list of employees (Payroll0.rpt), every employee's year to date
// (Payroll1.rpt) and one employee's pays with the year to date (Payroll2.rpt).
//
// The one-employee report reads the employee's net-pay lines from a private staging file of its
// own: the lines of module "W" on the bank the pay went through and with the employee's name,
// chosen with bound values. Nothing is staged in a shared table. The year-to-date figures reach
// the report as typed numbers.
namespace PayrollReports {

enum class Report { List, AllEmployees, OneEmployee };

struct Choice {
    Report report = Report::List;
    qint32 employeeId = 0;
    QString employeeName; // as the list showed it: what the report calls an employee deleted since
    bool lastNameFirst = true;
    bool letterhead = true;
    bool printDate = false;
    bool birthDate = false;
    bool startDate = false;
    // The identity number prints only for a user who may write.
    bool ssn = false;
    bool canadian = false;
    Organisation organisation;
    QString reportsFolder;
    QString othersDbPath;
    QString generalDbPath;
    // Where the one-employee report's staging file is made (a folder of the caller's that
    // lives as long as the job).
    QString stagingFolder;
};

// Sets up `job` for the choice: its report file, formulas and data files, the one employee's
// lines staged first.
Result<void> prepare(ReportJob& job, const Choice& choice);

// The staging file's name inside `stagingFolder`, and its table.
inline const QString StagingFile = QStringLiteral("PayLines.db");
inline const QString StagingTable = QStringLiteral("PayLines");

} // namespace PayrollReports
