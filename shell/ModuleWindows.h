#pragma once

#include <functional>

class QWidget;

// The module windows that the main window opens by index (0 General, 1 Cost Center,
// 2 Payables, 3 Payroll, 4 Banks, 5 Loans and Investments, 6 Receivables). Each module folder
// registers how its window is made; a module without a window here cannot be opened.
namespace ModuleWindows {

using Factory = std::function<QWidget*()>;

void registerWindow(int index, Factory factory);
bool has(int index);
// A new window of the module, or null when none is registered.
QWidget* create(int index);

} // namespace ModuleWindows
