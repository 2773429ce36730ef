#include "shell/AccessLevels.h"

namespace {

enum Mark { No, Yes, Option };

// Rows by level; columns by module index: General, Cost Center, Payables, Payroll, Banks,
// Loans and Investments, Receivables.
constexpr Mark Levels[11][7] = {
    {Yes, Option, Yes, Yes, Yes, Yes, Option}, // 0 Administrator
    {Yes, Option, Yes, Yes, Yes, Yes, Option}, // 1 All Modules
    {No, No, Yes, No, No, No, No},             // 2 Payables
    {No, No, No, No, No, No, Option},          // 3 Receivables
    {No, No, No, Yes, No, No, No},             // 4 Payroll
    {No, No, No, No, Yes, No, No},             // 5 Banks
    {No, No, Yes, No, No, No, Option},         // 6 Payables and Receivables
    {No, No, Yes, Yes, No, No, Option},        // 7 Payables, Receivables and Payroll
    {No, No, Yes, Yes, Yes, No, Option},       // 8 Payables, Receivables, Payroll and Banks
    {No, No, Yes, No, Yes, No, Option},        // 9 Payables, Receivables and Banks
    {No, No, No, Yes, Yes, No, No},            // 10 Payroll and Banks
};

} // namespace

ModuleAccess AccessForLevel(int level, bool costCenter, bool receivable)
{
    ModuleAccess access;
    if (level < 0 || level > 10)
        return access;
    access.systemMenu = level == 0;
    for (int i = 0; i < 7; ++i) {
        const Mark mark = Levels[level][i];
        const bool option = i == 1 ? costCenter : receivable;
        access.module[i] = mark == Yes || (mark == Option && option);
    }
    return access;
}
