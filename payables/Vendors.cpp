#include "payables/Vendors.h"

namespace Vendors {

const Parties::Table<Vendor>& table()
{
    static const Parties::Table<Vendor> vendors{
        {QStringLiteral("Vendors"),
         QStringLiteral("SELECT VNum FROM [MaxVNumber]"),
         {"Company Name", "Address1", "Address2", "Address3", "AreaCode", "Phone", "Fax", "E-Mail", "Contact",
          "Products", "Credit Line", "Terms", "Remarks"},
         QStringLiteral("Credit Line"),
         MessageNumber()},
        {&Vendor::companyName, &Vendor::address1, &Vendor::address2, &Vendor::address3, &Vendor::areaCode,
         &Vendor::phone, &Vendor::fax, &Vendor::email, &Vendor::contact, &Vendor::products,
         &Vendor::creditLine, &Vendor::terms, &Vendor::remarks}};
    return vendors;
}

} // namespace Vendors
