#include "payables/Vendors.h"

#include "payables/PayablesMessages.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/RecordTable.h"
#include "platform/WriteAccess.h"

#include <QSqlQuery>

namespace Vendors {

using RecordTable::textOrNull;

Result<qint32> nextId(const QSqlDatabase& othersDb)
{
    return RecordTable::nextId(othersDb, "SELECT VNum FROM [MaxVNumber]");
}

Result<qint64> count(const QSqlDatabase& othersDb)
{
    return RecordTable::count(othersDb, QStringLiteral("Vendors"));
}

Result<std::optional<QString>> existingName(const QSqlDatabase& othersDb, const QString& name)
{
    return RecordTable::text(othersDb,
                             "SELECT [Company Name] FROM [Vendors] WHERE [Company Name] = ? LIMIT 1", {name});
}

Result<std::optional<Vendor>> find(const QSqlDatabase& othersDb, qint32 id)
{
    auto r = Db::exec(
        othersDb,
        "SELECT [ID], [Company Name], [Address1], [Address2], [Address3], [AreaCode], [Phone], [Fax], "
        "[E-Mail], [Contact], [Products], [Credit Line], [Terms], [Remarks] FROM [Vendors] WHERE [ID] = ?",
        {id});
    if (!r)
        return r.error();
    QSqlQuery& q = r.value();
    if (!q.next())
        return std::optional<Vendor>();
    Vendor v;
    v.id = q.value(0).toInt();
    QString* texts[] = {&v.companyName, &v.address1, &v.address2, &v.address3, &v.areaCode,
                        &v.phone,       &v.fax,      &v.email,    &v.contact,  &v.products};
    for (int i = 0; i < 10; ++i)
        *texts[i] = q.value(i + 1).toString();
    v.creditLine = q.value(11).isNull() ? QString() : Currency::fromVariant(q.value(11)).format();
    v.terms = q.value(12).toString();
    v.remarks = q.value(13).toString();
    return std::optional<Vendor>(v);
}

Result<void> save(const QSqlDatabase& othersDb, const Vendor& vendor, bool isNew)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (vendor.companyName.trimmed().isEmpty())
        return stringError(ErrorKind::InvalidInput, PayablesText::CompanyNameMissing);
    QVariant credit;
    if (!vendor.creditLine.trimmed().isEmpty()) {
        const auto amount = Currency::parse(vendor.creditLine);
        if (!amount)
            return Error::fromText(QStringLiteral("Data type conversion error."));
        credit = amount->toVariant();
    }
    const QVariantList values = {vendor.companyName,
                                 textOrNull(vendor.address1),
                                 textOrNull(vendor.address2),
                                 textOrNull(vendor.address3),
                                 textOrNull(vendor.areaCode),
                                 textOrNull(vendor.phone),
                                 textOrNull(vendor.fax),
                                 textOrNull(vendor.email),
                                 textOrNull(vendor.contact),
                                 textOrNull(vendor.products),
                                 credit,
                                 textOrNull(vendor.terms),
                                 textOrNull(vendor.remarks),
                                 vendor.id};
    const QString sql =
        isNew ? QStringLiteral(
            "INSERT INTO [Vendors] ([Company Name], [Address1], [Address2], [Address3], [AreaCode], "
            "[Phone], [Fax], [E-Mail], [Contact], [Products], [Credit Line], [Terms], [Remarks], "
            "[ID]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
              : QStringLiteral(
                  "UPDATE [Vendors] SET [Company Name] = ?, [Address1] = ?, [Address2] = ?, "
                  "[Address3] = ?, [AreaCode] = ?, [Phone] = ?, [Fax] = ?, [E-Mail] = ?, [Contact] = ?, "
                  "[Products] = ?, [Credit Line] = ?, [Terms] = ?, [Remarks] = ? WHERE [ID] = ?");
    auto r = Db::exec(othersDb, sql, values);
    if (!r)
        return r.error();
    return {};
}

Result<void> remove(const QSqlDatabase& othersDb, qint32 id)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    return RecordTable::removeById(othersDb, QStringLiteral("Vendors"), id);
}

} // namespace Vendors
