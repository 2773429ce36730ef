#include "receivables/Customers.h"

#include "platform/Database.h"
#include "receivables/ReceivablesMessages.h"
#include "resources/StringTable.h"

#include <QSqlQuery>

namespace Customers {

const Parties::Table<Customer>& table()
{
    static const Parties::Table<Customer> customers{
        {QStringLiteral("Customers"),
         QStringLiteral("SELECT CNum FROM [MaxCNumber]"),
         {"Company Name", "Address1", "Address2", "Address3", "AreaCode", "Phone", "Fax", "E-Mail", "Contact",
          "Credit Limit", "Terms", "Remarks"},
         QStringLiteral("Credit Limit"),
         ReceivablesText::EnterCurrencyValue,
         ReceivablesText::CustomerLabel},
        {&Customer::companyName, &Customer::address1, &Customer::address2, &Customer::address3,
         &Customer::areaCode, &Customer::phone, &Customer::fax, &Customer::email, &Customer::contact,
         &Customer::creditLimit, &Customer::terms, &Customer::remarks}};
    return customers;
}

Result<qint32> nextId(const QSqlDatabase& othersDb)
{
    return Parties::nextId(othersDb, table().kind);
}

Result<qint64> count(const QSqlDatabase& othersDb)
{
    return Parties::count(othersDb, table().kind);
}

ListQuery byName()
{
    ListQuery q;
    q.from = "[Customers]";
    q.rowKey = "[Customers].rowid";
    q.order = {SortKey{"[Customers].[Company Name]", false, true}};
    q.paged = true;
    return q;
}

// The name's column compares without letter case; the list orders equal names as they were
// written.
Result<std::optional<Listed>> named(const QSqlDatabase& othersDb, const QString& name)
{
    auto found = Db::exec(othersDb,
                          "SELECT [ID], [Company Name] FROM [Customers] WHERE [Company Name] = ? "
                          "ORDER BY [Company Name], rowid LIMIT 1",
                          {name});
    if (!found)
        return found.error();
    if (!found.value().next())
        return std::optional<Listed>();
    return std::optional<Listed>(Listed{found.value().value(0).toInt(), found.value().value(1).toString()});
}

Result<qint64> countBefore(const QSqlDatabase& othersDb, const QString& name)
{
    auto counted = Db::scalar(othersDb, "SELECT COUNT(*) FROM [Customers] WHERE [Company Name] < ?", {name});
    if (!counted)
        return counted.error();
    return counted.value().toLongLong();
}

Result<std::optional<QString>> firstNameFrom(const QSqlDatabase& othersDb, const QString& text)
{
    auto found = Db::scalar(
        othersDb,
        "SELECT [Company Name] FROM [Customers] WHERE [Company Name] >= ? ORDER BY [Company Name] LIMIT 1",
        {text});
    if (!found)
        return found.error();
    if (found.value().isNull())
        return std::optional<QString>();
    return std::optional<QString>(found.value().toString());
}

Result<std::optional<QString>> existingName(const QSqlDatabase& othersDb, const QString& name,
                                            qint32 exceptId)
{
    return Parties::existingName(othersDb, table().kind, name, exceptId);
}

Result<std::optional<Customer>> find(const QSqlDatabase& othersDb, qint32 id)
{
    return table().find(othersDb, id);
}

Result<qint32> save(const QSqlDatabase& othersDb, const Customer& customer, bool isNew,
                    const EditedRow::Opened& opened)
{
    return table().save(othersDb, customer, isNew, opened);
}

Result<void> remove(const QSqlDatabase& othersDb, qint32 id)
{
    return Parties::remove(othersDb, table().kind, id);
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
