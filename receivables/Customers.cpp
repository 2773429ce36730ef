/*
 * Handles the customers of Others.mdb. Numbering, reading and saving go through a party table,
 * while name lookups and list queries run their own bound SQL on `Customers`. Deleting runs in one
 * transaction: an invoice still being entered is first handed to another customer, then the party
 * row is removed. The list queries return ListQuery descriptions and leave the running to the
 * caller.
 */
#include "receivables/Customers.h"

#include "platform/Database.h"
#include "platform/WriteAccess.h"
#include "receivables/ReceivablesMessages.h"
#include "resources/StringTable.h"

#include <QSqlQuery>

namespace Customers {

const Parties::Table<Customer>& table()
{
    // The column names and the member pointers pair up by position: the fourth name is stored from
    // the fourth member. Reordering one list without the other would write boxes into the wrong
    // columns.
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
    // One key, the company name: the Customers tab's list by name, read a page at a time.
    q.order = {SortKey{"[Customers].[Company Name]", false, true}};
    q.paged = true;
    return q;
}

// The name's column compares without letter case; the list orders equal names as they were
// written.
Result<std::optional<Listed>> named(const QSqlDatabase& othersDb, const QString& name)
{
    // Of several customers with the same name, LIMIT 1 after `rowid` picks the earliest written.
    auto found = Db::exec(othersDb,
                          "SELECT [ID], [Company Name] FROM [Customers] WHERE [Company Name] = ? "
                          "ORDER BY [Company Name], rowid LIMIT 1",
                          {name});
    if (!found)
        return found.error();
    // No matching row is an empty result, not an error.
    if (!found.value().next())
        return std::optional<Listed>();
    return std::optional<Listed>(Listed{found.value().value(0).toInt(), found.value().value(1).toString()});
}

Result<qint64> countBefore(const QSqlDatabase& othersDb, const QString& name)
{
    // Names equal to `name` are not counted, so the count is the 0-based row of its first match.
    // With Acme, Baker and Carr, "Baker" gives 1, and "Bz" gives 2, the row of Carr.
    auto counted = Db::scalar(othersDb, "SELECT COUNT(*) FROM [Customers] WHERE [Company Name] < ?", {name});
    if (!counted)
        return counted.error();
    return counted.value().toLongLong();
}

Result<std::optional<QString>> firstNameFrom(const QSqlDatabase& othersDb, const QString& text)
{
    // With Acme, Baker and Carr, "Ba" finds Baker. A text after every name gives a null value,
    // which is read as none.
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

namespace {

// An invoice being entered names a customer only as a stand-in until it is saved, which stores
// the customer chosen: deleting that customer moves the stand-in on to another customer rather
// than taking the invoice and its lines with it. With no other customer on record the delete is
// refused. Runs inside the delete's transaction.
Result<void> keepInvoicesInEntry(const QSqlDatabase& db, qint32 id)
{
    // A draft is an invoice with no amount. The lowest draft number is kept only to name it in the
    // refusal; null means the customer has none, and the delete goes ahead untouched.
    auto entered = Db::scalar(
        db, "SELECT min([Invoice Number]) FROM [Invoice] WHERE [Customer ID] = ? AND [Amount] IS NULL", {id});
    if (!entered)
        return entered.error();
    if (entered.value().isNull())
        return {};
    auto other = Db::scalar(db, "SELECT min([ID]) FROM [Customers] WHERE [ID] <> ?", {id});
    if (!other)
        return other.error();
    if (other.value().isNull()) {
        // Read only to name the customer in the refusal.
        auto name = Db::scalar(db, "SELECT [Company Name] FROM [Customers] WHERE [ID] = ?", {id});
        if (!name)
            return name.error();
        return Error::invalid(QStringLiteral("The customer %1 can not be deleted while invoice %2 is being "
                                             "entered: save or cancel that invoice first.")
                                  .arg(name.value().toString(), entered.value().toString()));
    }
    // Moves every draft of this customer, not only the one named above.
    auto moved =
        Db::exec(db, "UPDATE [Invoice] SET [Customer ID] = ? WHERE [Customer ID] = ? AND [Amount] IS NULL",
                 {other.value(), id});
    if (!moved)
        return moved.error();
    return {};
}

} // namespace

Result<void> remove(const QSqlDatabase& othersDb, qint32 id)
{
    // Checked before the transaction starts, so a read-only user opens none.
    if (auto allowed = WriteAccess::require(); !allowed)
        return allowed.error();
    // The move of the drafts and the delete run in this one transaction, committed only after both
    // have succeeded.
    Db::Transaction transaction(othersDb);
    if (!transaction.started())
        return transaction.startError();
    // Must come before the delete: the delete cascades to the customer's invoices and would take
    // the drafts with them.
    if (auto kept = keepInvoicesInEntry(othersDb, id); !kept)
        return kept;
    if (auto removed = Parties::remove(othersDb, table().kind, id); !removed)
        return removed;
    return transaction.commit();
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
    // The field's own column comes first, in the direction asked for.
    q.order = {SortKey{"[Customers]." + column, order == NameLookup::SortOrder::Descending, false}};
    // Sorting on the company name itself adds no second key, since it would repeat the first. Any
    // other field, for example Phone, orders equal phones by company name. The comparison ignores
    // letter case in case the quoted column comes back differently cased.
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
    // Binds the customer ID to the `?` of either filter.
    q.values = {customerId};
    q.rowKey = "[Invoice].rowid";
    // The default order is by invoice number. A named field replaces it entirely, with no
    // tie-break.
    q.order = {SortKey{"[Invoice].[Invoice Number]", false, true}};
    if (!field.isEmpty()) {
        auto column = Db::quoteColumn(othersDb, QStringLiteral("Invoice"), field);
        // A field that is not a column of `Invoice` is refused with CannotSortOnField, followed by
        // the field as given.
        if (!column)
            return stringError(ErrorKind::InvalidInput, ReceivablesText::CannotSortOnField,
                               LoadResString(ReceivablesText::CannotSortOnField) + field);
        q.order = {SortKey{"[Invoice]." + column.value(), order == NameLookup::SortOrder::Descending, false}};
    }
    return q;
}

} // namespace Customers
