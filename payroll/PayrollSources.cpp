/*
 * Builds the list queries the payroll window binds to General.mdb: postable accounts of one type
 * in number order, and cost centers by name.
 */
#include "payroll/PayrollSources.h"

namespace PayrollSources {

ListQuery accounts(QChar type)
{
    ListQuery q;
    q.columns = "[Account Number], [Number/Name]";
    q.from = "[Chart]";
    q.where = "[Type] = ? AND ([Code] = 'R' OR [Code] = 'L')";
    q.values = {QString(type)};
    q.order = {SortKey{"[Chart].[Account Number]", false, true}};
    q.rowKey = "[Chart].rowid";
    return q;
}

ListQuery costCenters()
{
    ListQuery q;
    q.from = "[Cost Center]";
    q.order = {SortKey{"[Name]", false, true}};
    q.rowKey = "[Cost Center].rowid";
    return q;
}

} // namespace PayrollSources
