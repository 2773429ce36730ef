#pragma once

#include "ledger/ReportPreparation.h"
#include "ledger/ReportSelection.h"
#include "platform/ReportJob.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The statements of the cost-center window's Reports tab: the general ledger's report files fed
// with one center's figures (or the main ledger's). Report numbers are those of GeneralReport;
// the tab offers 0, 1, 3, 4 and 5. Names typed by users (the center's name in the titles, its
// ID in the selections) go into formulas and selections as values, never as formula text.

// What a report choice shows on the tab.
struct CenterReportLayout {
    bool codeBoxes = false;   // chkHCode, chkLCode, chkCents (balance sheet, income statement)
    bool dateRange = false;   // the To box, its label and button (income statement, ledger, journal)
    bool ledgerFrame = false; // the account range (ledger)
    int dateFrameCaption = 0; // string number of `frameDate`'s caption
    int startCaption = 0;     // string number of `lblStart`'s caption
};
CenterReportLayout CenterReportLayoutFor(int report);

// Choosing report `report`: formulas 0 to 8 and both selections emptied, sort field 0 on the
// account number, then the title (formula 3) and the record selection of the report.
// `centerName` is the text shown in the tab's center box; `currentCenter` the window's current
// center (trimmed ID, empty for none).
void ChooseCenterReport(ReportJob& job, int report, const QString& centerName, const QString& currentCenter);

// The dates a choice puts into the boxes: today for a single date; the fiscal start to today
// for a range.
ReportDates CenterReportDates(int report, QDate today, QDate fiscalStart);

// What the Print command reads from the tab.
struct CenterReportRequest {
    int report = -1; // the chosen `optReport`, -1 for none
    bool letterhead = true;
    bool printDate = true;
    bool lCodes = true;
    bool cents = false;
    QString from; // txtReport(0)
    QString to;   // txtReport(1), for a range report
    QString ledgerFromText;
    QString ledgerFromAccount;
    QString ledgerToText;
    QString ledgerToAccount;
    QString centerName;    // shown in dbcCostCenter(2)
    QString currentCenter; // CurrentCostCenter
};

// Prepares the chosen report on `generalDb` and sets `job`. Every input is checked first, then
// the figures are computed (balances, and for the ledger the starting balances), and only
// when all of that succeeded is `TempChart` filled. Returns the message to show when the
// report must not be printed; nothing is printed then. The figures are kept in the center's
// table (or `Chart`) as well, unless the user may only read the books: then only `TempChart`
// changes.
std::optional<ReportMessage> PrepareCenterReport(const QSqlDatabase& generalDb,
                                                 const CenterReportRequest& request,
                                                 const ReportContext& context, ReportJob& job);
