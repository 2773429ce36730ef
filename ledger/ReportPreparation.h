#pragma once

#include "journal/StatementBalances.h"
#include "ledger/ReportSelection.h"
#include "platform/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The Print command of the general ledger's Reports tab, up to the report layer: it checks the
// tab's choices, computes the figures in memory, puts them into the report's work table
// `TempChart` (and keeps them in `Chart` unless the user may only read the books), and leaves on
// the job the report file, the formulas, the selections and the data files. A past year's
// General.mdb is only read: its figures go into a work file of their own, data file 1.

// What the Print command reads from the Reports tab.
struct ReportRequest {
    int report = BalanceSheetReport; // the chosen `optReport`; -1 when none is chosen
    ShowOption show = ShowOption::CurrentFigures;
    int budgetPeriod = YearlyBudget;
    bool letterhead = true; // chkLetHead
    bool printDate = true;  // chkPrintDate
    bool hCodes = true;     // chkHCode
    bool rsCodes = true;    // chkRSCode
    bool lCodes = true;     // chkLCode
    bool cents = true;      // chkCents
    QString from;           // txtReport(0): From, or As of for a single-date report
    QString to;             // txtReport(1): To
    QString pastYear;       // txtReport(2)
    QString pastFolder;     // txtReport(3)
    QString ledgerFromText; // dbcReport(0): the shown text and the bound account number
    QString ledgerFromAccount;
    QString ledgerToText; // dbcReport(1)
    QString ledgerToAccount;
};

// What the preparation takes from the system settings.
struct ReportContext {
    QString currentFile; // the current General.mdb: data file 0
    QDate fiscalStart;
    Organisation organisation;
};
// The context of the running program: `SystemRs` and the data folder.
ReportContext ReportContextFromSystem();

// Opens the General.mdb of a past year's folder as connection `connection`, read-only and as it
// is (an older file is not upgraded). A folder without that file, or a file without `Chart` and
// `Journal`, gives a message naming the folder.
Result<QSqlDatabase> OpenPastYearGeneral(const QString& folder, const QString& connection);

// Prepares the chosen report on the current file's connection `generalDb` and sets `job`.
// Returns the message to show when the report must not be printed: an input to correct (no
// report, no ending date, no ledger account, a ledger From account after its To account, a date
// or past year that cannot be read, a past year folder without its file) or a failed computation, whose own message it is. Nothing is
// printed after a message, except one marked `thenRun` (the ledger's starting balances could
// not be computed): the report is ready and runs once it is shown. `TempChart` is emptied first
// in every case.
std::optional<ReportMessage> PrepareGeneralReport(const QSqlDatabase& generalDb, const ReportRequest& request,
                                                  const ReportContext& context, ReportJob& job);
