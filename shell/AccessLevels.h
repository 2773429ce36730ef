#pragma once

#include <array>

// What an access level opens: the System menu and, by module index (0 General, 1 Cost Center,
// 2 Payables, 3 Payroll, 4 Banks, 5 Loans and Investments, 6 Receivables), each module. Cost
// Center and Receivables follow their options where the level includes them. A level outside
// 0 to 10 opens nothing.
struct ModuleAccess {
    bool systemMenu = false;
    std::array<bool, 7> module{};
};

ModuleAccess AccessForLevel(int level, bool costCenter, bool receivable);

// The string-table number of a level's name (" 0 - Administrator" ... " 10 - Payroll and Banks Modules").
inline constexpr int LevelNameNumber(int level)
{
    return 723 + level;
}
