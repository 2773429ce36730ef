/*
 * Describes the vendors once as a Parties::Table and forwards each call either to that table or to
 * the Parties routines with the table's kind. The table pairs the Vendors columns, in order, with
 * the Vendor members they fill, so the two lists must keep the same length and order.
 */
#include "payables/Vendors.h"

namespace Vendors {

const Parties::Table<Vendor>& table()
{
    // A function-local static is built on the first call and shared by every later call; the
    // credit line column is also named on its own, apart from the column list.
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

Result<qint32> nextId(const QSqlDatabase& othersDb)
{
    // The ID comes from the stored query given in the table, through the Parties routine.
    return Parties::nextId(othersDb, table().kind);
}

Result<qint64> count(const QSqlDatabase& othersDb)
{
    return Parties::count(othersDb, table().kind);
}

Result<std::optional<QString>> existingName(const QSqlDatabase& othersDb, const QString& name)
{
    return Parties::existingName(othersDb, table().kind, name);
}

Result<std::optional<Vendor>> find(const QSqlDatabase& othersDb, qint32 id)
{
    return table().find(othersDb, id);
}

Result<qint32> save(const QSqlDatabase& othersDb, const Vendor& vendor, bool isNew,
                    const EditedRow::Opened& opened)
{
    return table().save(othersDb, vendor, isNew, opened);
}

Result<void> remove(const QSqlDatabase& othersDb, qint32 id)
{
    return Parties::remove(othersDb, table().kind, id);
}

} // namespace Vendors
