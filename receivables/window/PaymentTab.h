#pragma once

#include "shell/ModuleTab.h"

namespace Receivables {

// The Payment tab of the receivables window: customer payments. Its page is in place, so the
// window's tab order, help contexts and F3 are final; its controls come with the payments.
class PaymentTab : public ModuleTab {
    Q_OBJECT

public:
    explicit PaymentTab(QWidget* parent = nullptr) : ModuleTab(parent) { setObjectName("PaymentTab"); }

    bool openToReadOnlyUser() const override { return false; }
};

} // namespace Receivables
