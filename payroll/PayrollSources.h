#pragma once

#include "platform/RecordSource.h"

#include <QChar>

// The lists the payroll window shows from General.mdb.
namespace PayrollSources {

// The postable accounts (code R or L) of one type (A assets, E expenses, L liabilities) in
// number order: `Account Number` and `Number/Name`.
ListQuery accounts(QChar type);

// The cost centers by name: `ID` and `Name`.
ListQuery costCenters();

} // namespace PayrollSources
