#pragma once

#include "ledger/ReportPreparation.h"

#include <QSqlDatabase>
#include <QString>

// The Print command of the general ledger's Reports tab (toolbar P, F9): prepares the chosen
// report on the window's connection `generalDb` (PrepareGeneralReport with the running program's
// settings) and runs `job`, the window's report job, in a preview as large as the screen, or
// to the job's printer or PDF file. The hourglass shows meanwhile. A preparation that stops shows
// its message; a report the report layer cannot run shows its error with the stop icon and the
// title "Reports"; in both cases nothing is printed.
//
// Returns the object name of the control that takes the focus after a message, or the empty text.
QString PrintGeneralReport(const QSqlDatabase& generalDb, const ReportRequest& request, ReportJob& job);
