#pragma once

#include "banks/BankReports.h"

#include <QSqlDatabase>

// Printing a bank report: the choice completed with the organisation, the Reports folder and
// the data files, then run; a failure is shown titled "Print". The monthly reports print the
// rows their last preview computed: from `BankMonthly` of General.mdb where the preview stored
// them, or, for a read-only user, from a work file of their own, so General.mdb stays unchanged.
namespace BankPrinting {

void print(BankReports::PrintChoice choice, bool letterhead, bool printDate,
           const BankReports::MonthlyRows* readOnlyRows = nullptr);

} // namespace BankPrinting
