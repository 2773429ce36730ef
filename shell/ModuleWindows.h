#pragma once

#include <functional>

class QObject;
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

// The cost centers changed: a center was added, renamed or deleted, the cost-center option was
// switched, or the chart gained or lost an account, and with it every center's ledger. Every
// window that listens reads its list of centers and its centers' accounts again.
void costCentersChanged();
// `listener` is called at each change until `context` is destroyed.
void onCostCentersChanged(QObject* context, std::function<void()> listener);

} // namespace ModuleWindows
