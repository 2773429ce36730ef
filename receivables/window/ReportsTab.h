#pragma once

#include "shell/ModuleTab.h"

namespace Receivables {

// The Reports tab of the receivables window. Its page is in place, so the window's tab order,
// help contexts and F3 are final; its report list comes with the receivables reports.
class ReportsTab : public ModuleTab {
    Q_OBJECT

public:
    explicit ReportsTab(QWidget* parent = nullptr) : ModuleTab(parent) { setObjectName("ReportsTab"); }
};

} // namespace Receivables
