#pragma once

#include "resources/StringTable.h"

#include <QString>

// The Invoice tab's boxes (`txtInvoice(i)`) and lists (`dbcInvoice(i)`) by index, and its
// messages' title.
namespace InvoiceControls {

enum Box { PostingDate = 0, Number = 1, InvoiceDate = 2, Amount = 3, Charge = 4, Remarks = 5 };
enum List { VendorList = 0, CostCenterList = 1, AccountList = 2 };

// 335 "Accounts Payable".
inline QString title()
{
    return LoadResString(335);
}

} // namespace InvoiceControls
