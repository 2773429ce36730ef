#include "receivables/Customers.h"

#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/RecordTable.h"
#include "platform/WriteAccess.h"
#include "receivables/ReceivablesMessages.h"
#include "resources/StringTable.h"

#include <QSqlQuery>

namespace Customers {

using RecordTable::textOrNull;

Result<qint32> nextId(const QSqlDatabase& othersDb)
{
    return RecordTable::nextId(othersDb, "SELECT CNum FROM [MaxCNumber]");
}

Result<qint64> count(const QSqlDatabase& othersDb)
{
    return RecordTable::count(othersDb, QStringLiteral("Customers"));
}

Result<std::optional<QString>> existingName(const QSqlDatabase& othersDb, const QString& name,
                                            qint32 exceptId)
{
    return RecordTable::text(
        othersDb, "SELECT [Company Name] FROM [Customers] WHERE [Company Name] = ? AND [ID] <> ? LIMIT 1",
        {name, exceptId});
}

Result<std::optional<Customer>> find(const QSqlDatabase& othersDb, qint32 id)
{
    auto r = Db::exec(othersDb,
                      "SELECT [ID], [Company Name], [Address1], [Address2], [Address3], [AreaCode], [Phone], "
                      "[Fax], [E-Mail], [Contact], [Credit Limit], [Terms], [Remarks] FROM [Customers] "
                      "WHERE [ID] = ?",
                      {id});
    if (!r)
        return r.error();
    QSqlQuery& q = r.value();
    if (!q.next())
        return std::optional<Customer>();
    Customer c;
    c.id = q.value(0).toInt();
    QString* texts[] = {&c.companyName, &c.address1, &c.address2, &c.address3, &c.areaCode,
                        &c.phone,       &c.fax,      &c.email,    &c.contact};
    for (int i = 0; i < 9; ++i)
        *texts[i] = q.value(i + 1).toString();
    c.creditLimit = q.value(10).isNull() ? QString() : Currency::fromVariant(q.value(10)).format();
    c.terms = q.value(11).toString();
    c.remarks = q.value(12).toString();
    return std::optional<Customer>(c);
}

Result<void> save(const QSqlDatabase& othersDb, const Customer& customer, bool isNew)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    if (customer.companyName.trimmed().isEmpty())
        return stringError(ErrorKind::InvalidInput, ReceivablesText::CompanyNameMissing);
    QVariant limit;
    if (!customer.creditLimit.trimmed().isEmpty()) {
        const auto amount = Currency::parse(customer.creditLimit);
        if (!amount)
            return stringError(ErrorKind::InvalidInput, ReceivablesText::EnterCurrencyValue);
        limit = amount->toVariant();
    }
    const QVariantList values = {customer.companyName,
                                 textOrNull(customer.address1),
                                 textOrNull(customer.address2),
                                 textOrNull(customer.address3),
                                 textOrNull(customer.areaCode),
                                 textOrNull(customer.phone),
                                 textOrNull(customer.fax),
                                 textOrNull(customer.email),
                                 textOrNull(customer.contact),
                                 limit,
                                 textOrNull(customer.terms),
                                 textOrNull(customer.remarks),
                                 customer.id};
    const QString sql =
        isNew
            ? QStringLiteral("INSERT INTO [Customers] ([Company Name], [Address1], [Address2], [Address3], "
                             "[AreaCode], [Phone], [Fax], [E-Mail], [Contact], [Credit Limit], [Terms], "
                             "[Remarks], [ID]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            : QStringLiteral("UPDATE [Customers] SET [Company Name] = ?, [Address1] = ?, [Address2] = ?, "
                             "[Address3] = ?, [AreaCode] = ?, [Phone] = ?, [Fax] = ?, [E-Mail] = ?, "
                             "[Contact] = ?, [Credit Limit] = ?, [Terms] = ?, [Remarks] = ? WHERE [ID] = ?");
    auto r = Db::exec(othersDb, sql, values);
    if (!r)
        return r.error();
    return {};
}

Result<void> remove(const QSqlDatabase& othersDb, qint32 id)
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    return RecordTable::removeById(othersDb, QStringLiteral("Customers"), id);
}

Result<ListQuery> inFindOrder(const QSqlDatabase& othersDb, const QString& field, NameLookup::SortOrder order)
{
    auto orderBy = NameLookup::findOrder(othersDb, QStringLiteral("Customers"), field, order);
    if (!orderBy)
        return orderBy.error();
    const QString column = Db::quoteColumn(othersDb, QStringLiteral("Customers"), field).value();
    ListQuery q;
    q.from = "[Customers]";
    q.rowKey = "[Customers].rowid";
    q.order = {SortKey{"[Customers]." + column, order == NameLookup::SortOrder::Descending, false}};
    if (column.compare("[Company Name]", Qt::CaseInsensitive) != 0)
        q.order << SortKey{"[Customers].[Company Name]", false, true};
    return q;
}

Result<ListQuery> invoices(const QSqlDatabase& othersDb, qint32 customerId, bool outstandingOnly,
                           const QString& field, NameLookup::SortOrder order)
{
    ListQuery q;
    q.from = "[Invoice]";
    // A number reserved by an invoice still being keyed has no amount yet.
    q.where = outstandingOnly ? "[Customer ID] = ? AND [Balance] > 0"
                              : "[Customer ID] = ? AND [Amount] IS NOT NULL";
    q.values = {customerId};
    q.rowKey = "[Invoice].rowid";
    q.order = {SortKey{"[Invoice].[Invoice Number]", false, true}};
    if (!field.isEmpty()) {
        auto column = Db::quoteColumn(othersDb, QStringLiteral("Invoice"), field);
        if (!column)
            return stringError(ErrorKind::InvalidInput, ReceivablesText::CannotSortOnField,
                               LoadResString(ReceivablesText::CannotSortOnField) + field);
        q.order = {SortKey{"[Invoice]." + column.value(), order == NameLookup::SortOrder::Descending, false}};
    }
    return q;
}

} // namespace Customers
